// What a player sees of a training hint and of an earthquake on level 903
// of the data build, on the real start-up, application and main loop: the
// training panel with its arrow pointing at the nearest picture, the red
// alert of a coming earthquake, and the scene shaken to the right with dust
// where the cleared tree is about to fall back onto the road. Each is kept
// as a frame dump under <build>/frames/.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game.h"
#include "engine/math/byte_stream.h"
#include "game/level_screen.h"
#include "game/map_screen.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "level/level_widget.h"
#include "level/train.h"
#include "tests/level/plain_base.h"
#include "tests/support/game_layers.h"
#include "tests/support/harness.h"
#include "tests/support/level_play.h"
#include "world/object.h"
#include "world/object_records.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

cLevelScreen* MakeDumpLevel() { return new leveltest::LevelWithBase(); }

cObject* First(cLevelWidget& level, uint32_t type, const char16_t* name) {
  for (cObject* object : level.CollectAll(type)) {
    if (object->GetName() == name) return object;
  }
  return nullptr;
}

std::string Keep(const Harness& h, int64_t frame, const char* name) {
  const std::string png = h.WritePng(frame);
  if (png.empty()) return png;
  const auto copy = std::filesystem::path(png).parent_path() / (std::string(name) + ".png");
  std::filesystem::copy_file(png, copy, std::filesystem::copy_options::overwrite_existing);
  return copy.string();
}

TEST(LevelFramesEndToEnd, ATrainingHintWithItsArrowAndAnEarthquakeMidShake) {
  Harness h("level_frames");
  ConnectGameLayers();
  SetLevelScreenMaker(&MakeDumpLevel);
  h.SetApplication([] { return std::unique_ptr<cMiddle>(new cTolvar()); });
  h.Key(20, 0x20);
  h.Key(40, 0x20);
  cTolvar* app = nullptr;
  cLevelWidget* level = nullptr;
  cObject* tree = nullptr;
  int64_t start = -1, hint = -1, alert = -1, shake = -1;
  cTrain* train = nullptr;
  bool treeBack = false;
  float shakeX = 0.0f;
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    if (!app && game.GetFocusName() == u"achieve") {
      app = dynamic_cast<cTolvar*>(gMiddle);
      const int32_t index = app ? testing_play::FindLevelIndex(*app, u"903") : -1;
      if (index < 0) return;
      // The level screen comes up with the map's choice.
      if (cMapScreen* map = app->GetMapWidget()) map->SetCurrentLevel(index);
      app->ChangeWidget(u"level", u"map");
      level = app->GetLevelWidget();
      start = frame;
      return;
    }
    if (!level || start < 0) return;
    if (frame == start + 5) {
      // The briefing closed and the first key: the level is played, with
      // the picture hint of a training chain.
      game.GetGUI()->HideWindow(u"start");
      level->OnInput(zel::InputKeyDown, 0x20);
      level->SetTrainHint(MakeTrainHint(u"train4::cPicture", level));
      train = level->GetTrainHint();
    }
    if (hint < 0 && train && train->GetState() == kTrainShown) {
      hint = frame + 30;  // faded in
      h.Capture(hint);
    }
    if (hint > 0 && frame == hint + 2 && alert < 0) {
      level->AcknowledgeTrainHint();
      // The tree was cleared before the quake; it falls back.
      tree = First(*level, kTypeBarrier, u"tree00");
      if (!tree) return;
      tree->SetFlags(kFlagTremble);
      tree->SetState(kStateFinished);
      level->Compile();
      level->ArmQuake();
      alert = frame + 6;  // the alert text near the top of its fade
      h.Capture(alert);
    }
    const cLevelWidget::DisasterState& d = level->Disaster();
    if (shake > 0 && d.shakesLeft < 0 && tree) treeBack = tree->GetState() == kStateActive;
    if (alert > 0 && shake < 0 && d.shakesLeft > 4 && d.shakesLeft < 12 && d.shakeOffset.x > 0.0f &&
        d.shakeStep > 0.02f && d.shakeStep < 0.05f) {
      shake = frame;
      shakeX = d.shakeOffset.x;
      h.Capture(shake);
    }
  });
  ASSERT_EQ(h.RunUntil([&](cGame&) { return shake > 0 && h.Captured(shake - 1) != nullptr &&
                                            level->Disaster().shakesLeft < 0; }, 1500).code, 0);
  ASSERT_GT(hint, 0);
  ASSERT_GT(alert, 0);
  ASSERT_GT(shake, 0);
  ASSERT_NE(tree, nullptr);
  for (auto [frame, name] : {std::pair<int64_t, const char*>{hint, "level_train_hint"},
                             {alert, "level_quake_alert"},
                             {shake, "level_quake_shake"}}) {
    ASSERT_NE(h.Captured(frame), nullptr) << name;
    EXPECT_FALSE(Keep(h, frame, name).empty()) << name;
  }
  // The captured frame was drawn shaken to the right.
  EXPECT_GT(shakeX, 0.0f);
  EXPECT_GT(h.Captured(shake)->CountUnlike(0, 0, 1023, 767, 0xFF000000u), 0);
  // After the quake the tree stands on the road again.
  EXPECT_TRUE(treeBack);
  const std::string log = h.ReadLog();
  EXPECT_EQ(log.find("one or more controls not found"), std::string::npos);
}

}  // namespace
