// Level 903 of the data build played headless on the real application.
#include <gtest/gtest.h>

#include "engine/core/game.h"
#include "game/player.h"
#include "gui/gui.h"
#include "level/level_widget.h"
#include "tests/support/level_play.h"
#include "world/object.h"

namespace leveltest {
namespace {

using testing_play::LevelPlay;

TEST(LevelPlayTest, Level903WaitsForItsFirstKeyThenPlaysWithItsStockClockAndTask) {
  LevelPlay play;
  ASSERT_TRUE(play.SelectLevel(u"903"));
  cLevelWidget* level = play.Level();
  EXPECT_EQ(play.Game()->GetFocusName(), zel::cString(u"level"));
  EXPECT_TRUE(play.Game()->GetGUI()->IsWindowShown(u"start"));
  EXPECT_EQ(level->GetState(), kLevelWaiting);
  EXPECT_EQ(level->GetLevelId(), zel::cString(u"903"));
  EXPECT_EQ(play.Resources(), (ResourceVector{0, 100, 120, 0}));
  EXPECT_FLOAT_EQ(level->GetRemainingTime(), 225.0f);
  ASSERT_EQ(play.TaskTexts().size(), 1u);
  EXPECT_NE(play.TaskTexts()[0].find("3)"), std::string::npos) << play.TaskTexts()[0];

  // The briefing closed, the level still waits for the player.
  play.CloseBriefing();
  play.Step(30);
  EXPECT_EQ(level->GetState(), kLevelWaiting);
  EXPECT_FLOAT_EQ(level->GetRemainingTime(), 225.0f);

  play.Start();
  EXPECT_EQ(level->GetState(), kLevelPlaying);
  EXPECT_FALSE(level->IsStartTextShown());
  ASSERT_FALSE(play.Sounds().empty());
  EXPECT_EQ(play.Sounds().back(), kSoundStartGame);
  play.Step(30);
  EXPECT_NEAR(level->GetRemainingTime(), 224.0f, 0.01f);
  EXPECT_NEAR(level->GetProductionTimer(), 1.0f, 0.01f);
}

TEST(LevelPlayTest, APictureDeliveredCountsTheTaskAndThePlayersPictures) {
  LevelPlay play;
  ASSERT_TRUE(play.SelectLevel(u"903"));
  play.CloseBriefing();
  play.Start();
  cObject* picture = play.Find(kTypeItem, u"picture");
  ASSERT_NE(picture, nullptr);
  cPlayer* player = play.App()->GetPlayer();
  ASSERT_NE(player, nullptr);
  const int32_t pictures = player->pictures;
  play.App()->PostEvent(picture, kEventTaskProgress, kTaskItem);
  EXPECT_EQ(play.Level()->GetTasks()[0].done, 0);  // handled at the next step
  play.Step();
  EXPECT_EQ(play.Level()->GetTasks()[0].done, 1);
  EXPECT_EQ(player->pictures, pictures + 1);
  EXPECT_EQ(play.Events(), (std::vector<int32_t>{kEventTaskProgress}));
  EXPECT_NE(play.TaskTexts()[0].find("2)"), std::string::npos) << play.TaskTexts()[0];
}

}  // namespace
}  // namespace leveltest
