// The world map and the trophy board on the real start-up and data, as a
// player sees them: the main menu over the board, Start opening the map
// with level 0 open, a won level's medal, Escape back to the main menu
// (once), and a trophy bought on the board. Each view is kept as a frame
// dump.
#include <string>

#include <gtest/gtest.h>

#include "backend/window.h"
#include "engine/core/game.h"
#include "game/achieve_screen.h"
#include "game/map_screen.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "screens/achieve_widget.h"
#include "screens/map_widget.h"
#include "tests/support/game_start.h"
#include "tests/support/harness.h"
#include "world/achieve.h"
#include "world/point.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

void PostKey(int32_t key) {
  backend::Message m;
  m.kind = backend::MessageKind::KeyDown;
  m.a = key;
  backend::PostMessage(m);
}

// A press of the left button at a point in GUI units (y upwards) of the
// 1024 x 768 window.
void PostPress(vec2 at) {
  backend::Message move;
  move.kind = backend::MessageKind::MouseMove;
  move.a = static_cast<int32_t>(at.x);
  move.b = 768 - static_cast<int32_t>(at.y);
  backend::PostMessage(move);
  backend::Message down = move;
  down.kind = backend::MessageKind::MouseDown;
  down.c = 0;
  backend::PostMessage(down);
  backend::Message up = down;
  up.kind = backend::MessageKind::MouseUp;
  backend::PostMessage(up);
}

bool Shown(const char16_t* window) {
  cGUI* gui = cGUI::Get();
  return gui != nullptr && gui->IsWindowShown(window);
}

TEST(ScreensEndToEnd, TheMapAndTheBoardAsAPlayerSeesThem) {
  Harness h("screens");
  testing_play::StartTheGame(h, [](cPlayer& ann) {
    ann.introPending = false;
    ann.bank = 20000;
  });
  int64_t menu = -1;
  cTolvar* app = nullptr;
  cMapWidget* map = nullptr;
  cAchieveWidget* board = nullptr;
  struct Seen {
    bool menuOverBoard = false;
    bool mapAfterStart = false;
    int32_t selectedAtStart = -1;
    int32_t firstMedal = -1;
    bool menuAfterEscape = false;
    bool stillMenu = false;
    int32_t bankAfterBuying = -1;
    int32_t trophyMode = -1;
  } seen;
  int64_t now = 0;
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    now = frame;
    if (menu < 0 && game.GetFocusName() == u"achieve") {
      menu = frame;
      app = dynamic_cast<cTolvar*>(gMiddle);
      map = app ? dynamic_cast<cMapWidget*>(app->GetMapWidget()) : nullptr;
      board = app ? dynamic_cast<cAchieveWidget*>(app->GetAchieveWidget()) : nullptr;
      h.Capture(frame + 20);
    }
    if (menu < 0 || !map || !board) return;
    const int64_t t = frame - menu;
    if (t == 20) seen.menuOverBoard = board->IsMenuMode() && Shown(u"main");
    if (t == 25) PostKey(13);  // Enter: Start
    if (t == 50) {
      seen.mapAfterStart = game.GetFocusName() == u"map" && Shown(u"map");
      seen.selectedAtStart = map->GetSelectedLevel();
      seen.firstMedal = map->GetMedal(0);
      h.Capture(frame + 10);
    }
    if (t == 70) {
      // Level 0 won with gold, as the result window reports it.
      map->SetMedal(0, kMedalGold);
      map->SetCurrentLevel(1);
      h.Capture(frame + 10);
    }
    if (t == 90) PostKey(27);  // Escape: back to the main menu
    if (t == 100) seen.menuAfterEscape = game.GetFocusName() == u"achieve" && Shown(u"main");
    if (t == 130) {
      seen.stillMenu = game.GetFocusName() == u"achieve" && board->IsMenuMode() && Shown(u"main");
      app->ChangeWidget(u"achieve", u"menu");
    }
    if (t == 150) {
      for (cObject* o : board->Trophies()) {
        if (o->GetName() == zel::cString(u"019")) PostPress(o->GetPosition());
      }
    }
    if (t == 220) {
      seen.bankAfterBuying = app->GetBank();
      for (cObject* o : board->Trophies()) {
        if (o->GetName() == zel::cString(u"019")) seen.trophyMode = static_cast<cAchieve*>(o)->GetMode();
      }
      // The pointer rests on an unbought trophy: its glow and frame.
      for (cObject* o : board->Trophies()) {
        if (o->GetName() == zel::cString(u"003")) {
          backend::Message move;
          move.kind = backend::MessageKind::MouseMove;
          move.a = static_cast<int32_t>(o->GetPosition().x);
          move.b = 768 - static_cast<int32_t>(o->GetPosition().y);
          backend::PostMessage(move);
        }
      }
      h.Capture(frame + 25);
    }
  });
  // Loading takes its frames first (seven an item); the run ends once the
  // last frame asked for is drawn.
  const testing_shell::RunResult run =
      h.RunUntil([&](cGame&) { return menu > 0 && now > menu + 250; }, 4000);
  ASSERT_EQ(run.code, 0);
  ASSERT_TRUE(run.reached);
  EXPECT_TRUE(seen.menuOverBoard);
  EXPECT_TRUE(seen.mapAfterStart);
  EXPECT_EQ(seen.selectedAtStart, 0);
  EXPECT_EQ(seen.firstMedal, kMedalOpen);
  EXPECT_TRUE(seen.menuAfterEscape);
  EXPECT_TRUE(seen.stillMenu) << "Escape acted once: the menu stays";
  EXPECT_EQ(seen.bankAfterBuying, 19000);
  EXPECT_EQ(seen.trophyMode, kAchieveShown);

  EXPECT_FALSE(h.WritePngAs(menu + 20, "screens_menu_over_board").empty());
  EXPECT_FALSE(h.WritePngAs(menu + 60, "screens_map_start").empty());
  EXPECT_FALSE(h.WritePngAs(menu + 80, "screens_map_gold").empty());
  EXPECT_FALSE(h.WritePngAs(menu + 245, "screens_board").empty());
  // The map's picture fills the screen behind its points.
  const Frame* mapFrame = h.Captured(menu + 80);
  ASSERT_NE(mapFrame, nullptr);
  EXPECT_GT(mapFrame->CountUnlike(0, 0, 1024, 640, 0xFF000000u), 600000);
}

}  // namespace
