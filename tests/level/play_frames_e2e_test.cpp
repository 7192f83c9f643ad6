// Level 903 as a player sees it mid-play, on the real start-up, main loop
// and data: the briefing closed, the level started by a key, a click on the
// tree and one on the near picture, and soon after both
// workers on the road; kept as <build>/frames/level903_play.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backend/window.h"
#include "engine/core/game.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "level/level_widget.h"
#include "tests/support/game_start.h"
#include "tests/support/harness.h"
#include "tests/support/level_play.h"
#include "world/worker.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

vec2 Centre(cObject* object) {
  const rect r = object->GetRect();
  return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

cObject* First(cLevelWidget* level, uint32_t type, const char16_t* name) {
  ObjectList list;
  level->Collect(list, type, -1);
  for (cObject* o : list) {
    if (o->GetName() == name) return o;
  }
  return nullptr;
}

TEST(LevelPlayFrames, Level903MidPlayShowsItsWorkersOnTheRoad) {
  Harness h("level903_play");
  testing_play::StartTheGame(h);
  int64_t menu = -1;
  int64_t shot = -1;
  int32_t running = 0;
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    if (menu < 0 && game.GetFocusName() == u"achieve") menu = frame;
    if (menu < 0) return;
    auto* app = dynamic_cast<cTolvar*>(gMiddle);
    if (!app) return;
    cLevelWidget* level = app->GetLevelWidget();
    if (frame == menu + 5) {
      // The level screen comes up with the map's choice; then level 903.
      app->ChangeWidget(u"level", u"map");
      app->SelectLevel(testing_play::FindLevelIndex(*app, u"903"));
    }
    if (frame == menu + 10) {
      game.GetGUI()->HideWindow(u"start");
      level->SetHighlightBeforeStart(true);
    }
    if (frame == menu + 12) testing_play::PostWindowMessage(backend::MessageKind::KeyDown, 0x20, 0, 0);
    if (frame == menu + 14) {
      if (cObject* tree = First(level, kTypeBarrier, u"tree00")) testing_play::PressAtLevelPoint(Centre(tree));
    }
    if (frame == menu + 16) {
      if (cObject* picture = First(level, kTypeItem, u"picture")) testing_play::PressAtLevelPoint(Centre(picture));
    }
    if (frame == menu + 28) {
      shot = frame;
      h.Capture(frame);
      ObjectList workers;
      level->Collect(workers, kTypeWorker, 6);
      for (cObject* o : workers) running += static_cast<cWorker*>(o)->GetMode() == kModeRunning;
    }
  });
  ASSERT_EQ(h.RunUntil([&](cGame&) { return shot >= 0; }, 1500).code, 0);
  ASSERT_GE(shot, 0);
  EXPECT_EQ(running, 2) << "both workers on their way";
  const Frame* f = h.Captured(shot);
  ASSERT_NE(f, nullptr);
  const std::string png = h.WritePng(shot);
  ASSERT_FALSE(png.empty());
  std::filesystem::copy_file(png, std::filesystem::path(png).parent_path() / "level903_play.png",
                             std::filesystem::copy_options::overwrite_existing);
  // The road band of the background across the middle of the screen is not
  // the empty clear colour.
  EXPECT_GT(f->CountUnlike(0, 440, 1023, 500, 0xFF004040u), 20000);
}

}  // namespace
