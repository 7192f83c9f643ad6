// Five levels from across the map as a player sees them mid-play, on the
// real start-up, main loop and data: the level chosen, its briefing closed,
// the level started by a key, and the bot of level_bot.h playing it by
// presses of the mouse for a while; the frame is kept as
// <build>/frames/level<id>_midplay.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backend/window.h"
#include "engine/core/game.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "level/level_widget.h"
#include "tests/level/level_bot.h"
#include "tests/support/game_start.h"
#include "tests/support/harness.h"
#include "tests/support/level_play.h"
#include "world/helicopter.h"
#include "world/object_records.h"
#include "world/medic.h"
#include "world/worker.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

// Workers, medics and the helicopter that are out on a job.
int32_t UnitsOut(cLevelWidget& level) {
  ObjectList units;
  level.Collect(units, kTypeWorker | kTypeMedic | kTypeHelicopter, -1);
  int32_t out = 0;
  std::string missing;
  for (cObject* o : units) {
    if (o->GetType() == kTypeWorker) out += static_cast<cWorker*>(o)->GetMode() >= kModeRunning;
    if (o->GetType() == kTypeMedic) out += static_cast<cMedic*>(o)->GetMode() >= 3;
    if (o->GetType() == kTypeHelicopter) out += static_cast<cHelicopter*>(o)->GetMode() >= 2;
  }
  return out;
}

struct Shot {
  const char16_t* id;
  int32_t seconds;  // of play before the frame is kept
};

class LevelMidPlay : public ::testing::TestWithParam<Shot> {};

TEST_P(LevelMidPlay, ShowsTheLevelWithItsCrewAtWork) {
  const Shot shot = GetParam();
  const std::string id = zel::cString(shot.id).Utf8String();
  Harness h("level" + id + "_bot");
  h.SetDrawEveryFrame(false);
  testing_play::StartTheGame(h);
  int64_t menu = -1;
  int64_t kept = -1;
  int32_t out = 0;
  std::string missing;
  std::unique_ptr<testing_bot::LevelBot> bot;
  const int64_t play = static_cast<int64_t>(shot.seconds) * 30;
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    if (menu < 0 && game.GetFocusName() == u"achieve") menu = frame;
    if (menu < 0 || kept >= 0) return;
    auto* app = dynamic_cast<cTolvar*>(gMiddle);
    if (!app) return;
    cLevelWidget* level = app->GetLevelWidget();
    if (frame == menu + 5) {
      // The level screen loads the map's choice as it comes up; then this one.
      app->ChangeWidget(u"level", u"map");
      app->SelectLevel(testing_play::FindLevelIndex(*app, shot.id));
      missing = testing_bot::WhatTheGameCannotShowYet(*app->GetLevelRecord(testing_play::FindLevelIndex(*app, shot.id)), *level);
    }
    if (frame == menu + 10) {
      game.GetGUI()->HideWindow(u"start");
      level->SetHighlightBeforeStart(true);
    }
    if (frame == menu + 12) {
      testing_play::PostWindowMessage(backend::MessageKind::KeyDown, 0x20, 0, 0);
      bot = std::make_unique<testing_bot::LevelBot>(
          *level, [app] { const ResourceVector* r = app->GetResources(); return r ? *r : ResourceVector{}; },
          testing_play::PressAtLevelPoint);
    }
    if (bot && frame > menu + 14 && frame % 10 == 0) bot->Decide(frame);
    if (frame == menu + 14 + play) {
      kept = frame;
      h.Capture(frame);
      out = UnitsOut(*level);
    }
  });
  ASSERT_EQ(h.RunUntil([&](cGame&) { return kept >= 0; }, 3000 + play).code, 0);
  ASSERT_GE(kept, 0);
  if (!missing.empty()) GTEST_SKIP() << "level " << id << ": " << missing;
  EXPECT_GT(out, 0) << "someone of the crew is out on a job";
  const Frame* f = h.Captured(kept);
  ASSERT_NE(f, nullptr);
  const std::string png = h.WritePng(kept);
  ASSERT_FALSE(png.empty());
  std::filesystem::copy_file(png, std::filesystem::path(png).parent_path() / ("level" + id + "_midplay.png"),
                             std::filesystem::copy_options::overwrite_existing);
  // The scene is drawn, not the empty clear colour.
  EXPECT_GT(f->CountUnlike(0, 0, 1023, 767, 0xFF004040u), 600000);
}

// The first level, the treasure hunt, the avalanche, the meteor shower, the
// gold rush and the tunnel dug through the mountain.
INSTANTIATE_TEST_SUITE_P(AcrossTheMap, LevelMidPlay,
                         ::testing::Values(Shot{u"000", 25}, Shot{u"005", 20}, Shot{u"037", 9},
                                           Shot{u"032", 25}, Shot{u"030", 12}, Shot{u"027", 70}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           return "Level" + zel::cString(info.param.id).Utf8String();
                         });

}  // namespace
