// A first level won, on the real start-up, main loop and data, as a new
// player sees it: Start in the main menu opens the world map with only
// level 0 open; Play starts it; the bot of level_bot.h plays it by presses
// of the mouse to its result; the result window's "close" banks the score
// and the game comes back to the map (through the trophy room when the bank
// buys a trophy). The map then shows the medal the result gave on point 0
// and point 1 open and chosen; the profile's "map.dat" keeps both for the
// next start. The map before and after is kept as
// <build>/frames/map_before_win.png and map_after_win.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/window.h"
#include "engine/core/game.h"
#include "game/map_screen.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "level/finish_wf.h"
#include "level/level_widget.h"
#include "screens/map_widget.h"
#include "tests/level/level_bot.h"
#include "tests/support/game_start.h"
#include "tests/support/harness.h"
#include "tests/support/level_play.h"
#include "world/point.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

constexpr int32_t kFade = 20;  // frames a modal window takes to fade in

bool Shown(cGame& game, const char16_t* window) { return game.GetGUI()->IsWindowShown(window); }

// A press of the left button on a control of a shown window, as the player
// clicks it; false when there is no such control.
bool PressControl(cGame& game, const char16_t* window, const char16_t* control) {
  zel::cWindow* w = game.GetGUI()->GetWindow(window);
  zel::cCtrl* c = w ? w->FindControl(control) : nullptr;
  if (!c) return false;
  const rect r = c->GetRect();
  testing_play::PressAtLevelPoint({r.x + r.w / 2.0f, r.y + r.h / 2.0f});
  return true;
}

// Where a level's point stands on the map (y upwards), or (-1, -1).
vec2 PointPosition(cMapWidget& map, int32_t level) {
  for (cObject* o : map.Points()) {
    if (static_cast<cPoint*>(o)->levelIndex == level) return o->GetPosition();
  }
  return {-1.0f, -1.0f};
}

// How many pixels of the square around a map point differ clearly between
// two frames.
int32_t Changed(const Frame& before, const Frame& after, vec2 at, int32_t half) {
  const auto x0 = static_cast<uint32_t>(std::max(0.0f, at.x - half));
  const auto y0 = static_cast<uint32_t>(std::max(0.0f, 768.0f - at.y - half));
  int32_t n = 0;
  for (uint32_t y = y0; y < y0 + 2 * half && y < after.height; ++y) {
    for (uint32_t x = x0; x < x0 + 2 * half && x < after.width; ++x) {
      const uint32_t a = before.Pixel(x, y), b = after.Pixel(x, y);
      int32_t d = 0;
      for (int shift : {0, 8, 16}) d += std::abs(static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF));
      n += d > 60;
    }
  }
  return n;
}

TEST(MapAfterWin, TheFirstLevelWonShowsItsMedalOnTheMapAndOpensTheNext) {
  Harness h("map_after_win");
  testing_play::StartTheGame(h, [](cPlayer& ann) { ann.introPending = false; });
  cTolvar* app = nullptr;
  cMapWidget* map = nullptr;
  cLevelWidget* level = nullptr;
  std::unique_ptr<testing_bot::LevelBot> bot;
  enum class Phase { kMenu, kFreshMap, kBriefing, kPlaying, kResult, kBack, kMapAfter, kDone };
  Phase phase = Phase::kMenu;
  int64_t since = -1;  // the frame the phase began
  struct Seen {
    int32_t freshMedal0 = -1, freshMedal1 = -1, freshSelected = -1;
    int32_t playedIndex = -1;
    int32_t resultMedal = -1;
    int32_t medal0 = -1, medal1 = -1, selected = -1;
    vec2 at0, at1;  // where points 0 and 1 stand
  } seen;
  int64_t before = -1, briefing = -1, after = -1, now = 0;
  auto next = [&](Phase p, int64_t frame) {
    phase = p;
    since = frame;
  };
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    now = frame;
    const zel::cString focus = game.GetFocusName();
    const int64_t t = since < 0 ? 0 : frame - since;
    switch (phase) {
      case Phase::kMenu:
        if (focus != u"achieve") return;
        app = dynamic_cast<cTolvar*>(gMiddle);
        map = app ? dynamic_cast<cMapWidget*>(app->GetMapWidget()) : nullptr;
        level = app ? app->GetLevelWidget() : nullptr;
        if (!map || !level) return;
        testing_play::PostWindowMessage(backend::MessageKind::KeyDown, 13, 0, 0);  // Start
        next(Phase::kFreshMap, frame);
        break;
      case Phase::kFreshMap:
        if (focus != u"map") return;
        if (before < 0) {
          seen.freshMedal0 = map->GetMedal(0);
          seen.freshMedal1 = map->GetMedal(1);
          seen.freshSelected = map->GetSelectedLevel();
          before = frame + kFade + 10;
          h.Capture(before);
        }
        if (frame == before + 1) {
          PressControl(game, u"map", u"play");
          next(Phase::kBriefing, frame);
        }
        break;
      case Phase::kBriefing:
        if (focus != u"level") return;
        if (briefing < 0 && Shown(game, u"start")) briefing = frame;
        if (briefing < 0) return;
        if (frame == briefing + kFade + 10) PressControl(game, u"start", u"close");
        if (frame > briefing + kFade + 10 && !Shown(game, u"start")) {
          // The first key starts the level.
          testing_play::PostWindowMessage(backend::MessageKind::KeyDown, 0x20, 0, 0);
          seen.playedIndex = app->GetLevelIndex();
          bot = std::make_unique<testing_bot::LevelBot>(
              *level,
              [&] {
                const ResourceVector* r = app->GetResources();
                return r ? *r : ResourceVector{};
              },
              testing_play::PressAtLevelPoint);
          next(Phase::kPlaying, frame);
        }
        break;
      case Phase::kPlaying:
        if (level->GetState() == kLevelPlaying && frame % 10 == 0) bot->Decide(frame);
        if (Shown(game, u"finish")) next(Phase::kResult, frame);
        break;
      case Phase::kResult:
        // Once every figure has counted up, "close".
        if (t == 150) {
          if (auto* finish = dynamic_cast<cFinishWF*>(game.GetGUI()->GetWindow(u"finish")->GetFunction())) {
            seen.resultMedal = finish->GetMedal();
          }
          PressControl(game, u"finish", u"close");
          next(Phase::kBack, frame);
        }
        break;
      case Phase::kBack:
        // A bank that buys a trophy shows the trophy room first; its "back"
        // leads to the map.
        if (focus == u"achieve" && Shown(game, u"achieve") && t > 0 && (t % (kFade + 10)) == 0) {
          PressControl(game, u"achieve", u"back");
        }
        if (focus == u"map") next(Phase::kMapAfter, frame);
        break;
      case Phase::kMapAfter:
        if (t == kFade + 10) {
          seen.medal0 = map->GetMedal(0);
          seen.medal1 = map->GetMedal(1);
          seen.selected = map->GetSelectedLevel();
          seen.at0 = PointPosition(*map, 0);
          seen.at1 = PointPosition(*map, 1);
          after = frame;
          h.Capture(after);
          next(Phase::kDone, frame);
        }
        break;
      case Phase::kDone:
        break;
    }
  });
  const testing_shell::RunResult run =
      h.RunUntil([&](cGame&) { return phase == Phase::kDone && now > after + 2; }, 9000);
  ASSERT_EQ(run.code, 0);
  ASSERT_TRUE(run.reached) << "stopped in phase " << static_cast<int>(phase);

  // A fresh profile: level 0 open and chosen, level 1 locked.
  EXPECT_EQ(seen.freshMedal0, kMedalOpen);
  EXPECT_EQ(seen.freshMedal1, kMedalLocked);
  EXPECT_EQ(seen.freshSelected, 0);
  EXPECT_EQ(seen.playedIndex, 0) << "Play starts the chosen level";
  // The result's medal on point 0; point 1 open and chosen.
  EXPECT_GE(seen.resultMedal, kMedalBronze);
  EXPECT_EQ(seen.medal0, seen.resultMedal);
  EXPECT_EQ(seen.medal1, kMedalOpen);
  EXPECT_EQ(seen.selected, 1);

  // What the player sees: both points look different after the win.
  const Frame* mapBefore = h.Captured(before);
  const Frame* mapAfter = h.Captured(after);
  ASSERT_TRUE(mapBefore && mapAfter);
  EXPECT_FALSE(h.WritePngAs(before, "map_before_win").empty());
  EXPECT_FALSE(h.WritePngAs(after, "map_after_win").empty());
  EXPECT_GT(Changed(*mapBefore, *mapAfter, seen.at0, 24), 150) << "the medal on point 0";
  EXPECT_GT(Changed(*mapBefore, *mapAfter, seen.at1, 24), 150) << "point 1 shown open";

  // The profile kept it: at the next start the map is as it was left.
  const std::string saved = h.AppFolder() + "/profile/plr000/map.dat";
  EXPECT_TRUE(std::filesystem::exists(saved)) << saved;
  testing_play::StartTheGameAgain(h);
  int32_t medal0 = -1, medal1 = -1, selected = -1;
  h.SetEveryFrame([&](int64_t, cGame& game) {
    if (medal0 >= 0 || game.GetFocusName() != u"achieve") return;
    auto* again = dynamic_cast<cTolvar*>(gMiddle);
    cMapScreen* restored = again ? again->GetMapWidget() : nullptr;
    if (!restored) return;
    medal0 = restored->GetMedal(0);
    medal1 = restored->GetMedal(1);
    selected = restored->GetSelectedLevel();
  });
  const testing_shell::RunResult second = h.RunUntil([&](cGame&) { return medal0 >= 0; }, 3000);
  ASSERT_EQ(second.code, 0);
  ASSERT_TRUE(second.reached);
  EXPECT_EQ(medal0, seen.resultMedal);
  EXPECT_EQ(medal1, kMedalOpen);
  EXPECT_EQ(selected, 1);
}

}  // namespace
