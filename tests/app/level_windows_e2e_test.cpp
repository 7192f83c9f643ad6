// The level's windows on the real start-up and data, as a player sees them:
// the briefing of level 903, its HUD while it is played, and the result
// window of a level won with plenty of time (the gold cup), each kept as a
// frame dump.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game.h"
#include "engine/math/byte_stream.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "level/finish_wf.h"
#include "level/level_widget.h"
#include "tests/support/game_start.h"
#include "tests/support/harness.h"
#include "tests/support/level_play.h"
#include "world/object_records.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

// Pixels of the box (rows from the top) whose colour is gold: red and green
// high, blue well below them.
int GoldPixels(const Frame& f, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
  return f.CountWhere(x0, y0, x1, y1, [](uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r > 170 && g > 120 && b < r - 60;
  });
}

void Keep(const Harness& h, int64_t frame, const char* name) {
  const std::string png = h.WritePng(frame);
  ASSERT_FALSE(png.empty()) << name;
  std::filesystem::copy_file(png, std::filesystem::path(png).parent_path() / (std::string("level_") + name + ".png"),
                             std::filesystem::copy_options::overwrite_existing);
}

TEST(LevelWindowsEndToEnd, TheBriefingTheHudAndTheResultAsAPlayerSeesThem) {
  Harness h("level_windows");
  testing_play::StartTheGame(h);
  int64_t entered = -1, started = -1, won = -1, result = -1, now = 0;
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    now = frame;
    auto* app = dynamic_cast<cTolvar*>(gMiddle);
    if (!app) return;
    cLevelWidget* level = app->GetLevelWidget();
    cGUI* gui = game.GetGUI();
    if (entered < 0 && game.GetFocusName() == u"achieve") {
      const int32_t index = testing_play::FindLevelIndex(*app, u"903");
      ASSERT_GE(index, 0);
      app->ChangeWidget(u"level", u"map");
      app->SelectLevel(index);
      // The briefing of the level just chosen.
      app->ShowWindow(u"start", kShowFromMenu);
      entered = frame;
      h.Capture(frame + 30);
      // "close" on Enter, then the first key starts the level.
      h.Key(frame + 35, 13);
      h.Key(frame + 60, 0x41);
      h.Capture(frame + 150);
    }
    if (entered >= 0 && started < 0 && level && level->GetState() == kLevelPlaying) started = frame;
    if (started >= 0 && won < 0 && frame == entered + 160 && level) {
      // Won at once: the parade runs and the result window opens 3 s later.
      level->SetState(kLevelComplete);
      won = frame;
    }
    if (won >= 0 && result < 0 && gui && gui->IsWindowShown(u"finish")) {
      result = frame;
      // Once every figure has counted up.
      h.Capture(frame + 150);
    }
  });
  const testing_shell::RunResult run =
      h.RunUntil([&](cGame&) { return result >= 0 && now >= result + 151; }, 4000);
  ASSERT_EQ(run.code, 0);
  ASSERT_GT(entered, 0);
  ASSERT_GT(started, entered) << "a key after the briefing starts the level";
  ASSERT_GT(result, won);

  const Frame* briefing = h.Captured(entered + 30);
  const Frame* hud = h.Captured(entered + 150);
  const Frame* finish = h.Captured(result + 150);
  ASSERT_TRUE(briefing && hud && finish);
  Keep(h, entered + 30, "briefing");
  Keep(h, entered + 150, "hud");
  Keep(h, result + 150, "result_gold");
  // The gold cup stands in the result window's top half.
  EXPECT_GT(GoldPixels(*finish, 448, 180, 576, 308), 1500);
  const std::string log = h.ReadLog();
  EXPECT_EQ(log.find("Some controls not found"), std::string::npos);
}

}  // namespace
