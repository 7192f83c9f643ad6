// Level 903 of the data build played headless on the real application,
// from its briefing to its result; the clicks that send workers and their
// refusals; a level outside the setup table that is won at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game.h"
#include "engine/core/text.h"
#include "game/player.h"
#include "gui/gui.h"
#include "level/level_widget.h"
#include "tests/support/level_play.h"
#include "world/finish_man.h"
#include "world/object.h"
#include "world/road.h"
#include "world/worker.h"

namespace leveltest {
namespace {

using testing_play::LevelPlay;

bool Posted(const LevelPlay& play, int32_t event) {
  return std::find(play.Events().begin(), play.Events().end(), event) != play.Events().end();
}

std::vector<cWorker*> Workers(const LevelPlay& play) {
  std::vector<cWorker*> workers;
  for (cObject* o : play.FindAll(kTypeWorker, nullptr)) workers.push_back(static_cast<cWorker*>(o));
  return workers;
}

int32_t WorkersOut(const LevelPlay& play) {
  int32_t out = 0;
  for (cWorker* w : Workers(play)) out += w->GetMode() != kModeInBase ? 1 : 0;
  return out;
}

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
  const size_t posted = play.Events().size();
  play.App()->PostEvent(picture, kEventTaskProgress, kTaskItem);
  EXPECT_EQ(play.Level()->GetTasks()[0].done, 0);  // handled at the next step
  play.Step();
  EXPECT_EQ(play.Level()->GetTasks()[0].done, 1);
  EXPECT_EQ(player->pictures, pictures + 1);
  ASSERT_EQ(play.Events().size(), posted + 1);
  EXPECT_EQ(play.Events().back(), kEventTaskProgress);
  EXPECT_NE(play.TaskTexts()[0].find("2)"), std::string::npos) << play.TaskTexts()[0];
}

// The whole level as a player plays it: the pictures beyond the tree wait
// for the tree to be cut; every picture carried home counts; once all three
// are home the level is won, the workers parade past the finish, the
// people of the burger stand and the house come out, and the result window
// opens three seconds later, well inside the gold time.
TEST(LevelPlayTest, Level903IsPlayedFromItsBriefingToItsResultInsideTheGoldTime) {
  LevelPlay play;
  ASSERT_TRUE(play.SelectLevel(u"903"));
  play.CloseBriefing();
  play.Start();
  cLevelWidget* level = play.Level();
  ASSERT_NE(level->GetBase(), nullptr);
  ASSERT_EQ(Workers(play).size(), 2u);
  const std::vector<cObject*> pictures = play.FindAll(kTypeItem, u"picture");
  ASSERT_EQ(pictures.size(), 3u);

  // The far picture lies beyond the tree.
  ASSERT_TRUE(play.ClickObject(pictures[2]));
  EXPECT_EQ(level->GetLastRefusal(), zel::cString(u"PathIsBlocked"));
  EXPECT_EQ(WorkersOut(play), 0);

  // One worker to the tree for 10 food, one to the near picture for nothing.
  ASSERT_TRUE(play.Click(kTypeBarrier, u"tree00"));
  EXPECT_EQ(play.Resources(), (ResourceVector{0, 90, 120, 0}));
  ASSERT_TRUE(play.ClickObject(pictures[0]));
  EXPECT_EQ(WorkersOut(play), 2);

  // The tree falls: the road beyond is open.
  ASSERT_TRUE(play.RunUntil([&] { return Posted(play, kEventObstacleCleared); }, 600));
  EXPECT_EQ(static_cast<cRoad*>(level->GetRoad())->IsTileBlocked(6), false);

  // Whoever is home fetches the next picture still lying there.
  auto fetch = [&] {
    for (cWorker* w : Workers(play)) {
      if (w->IsFree() && play.FindClickable(kTypeItem, u"picture")) play.Click(kTypeItem, u"picture");
    }
    return level->GetState() == kLevelComplete;
  };
  ASSERT_TRUE(play.RunUntil(fetch, 3000)) << play.TaskTexts()[0];
  EXPECT_EQ(level->GetTasks()[0].done, 3);
  EXPECT_NE(play.TaskTexts()[0].find("^00FF00FF"), std::string::npos) << "shown as done";
  EXPECT_EQ(play.App()->GetPlayer()->pictures, 3);
  EXPECT_NE(std::find(play.Sounds().begin(), play.Sounds().end(), kSoundLevelSuccess),
            play.Sounds().end());

  // The parade: both workers and the people of the house and the stand.
  ASSERT_TRUE(play.RunUntil([&] { return !play.FindAll(kTypeFinishMan, nullptr).empty(); }, 300));
  const int64_t paradeStep = play.Steps();
  int32_t workers = 0;
  for (cObject* o : play.FindAll(kTypeFinishMan, nullptr)) {
    workers += static_cast<cFinishMan*>(o)->IsWorker() ? 1 : 0;
  }
  EXPECT_EQ(workers, 2);
  EXPECT_EQ(play.FindAll(kTypeFinishMan, nullptr).size(), 4u);
  EXPECT_FALSE(play.IsWindowShown(u"finish"));
  ASSERT_TRUE(play.RunUntil([&] { return play.IsWindowShown(u"finish"); }, 200));
  EXPECT_EQ(play.Steps() - paradeStep, 90) << "three seconds after the parade set off";

  // The medal goes by the time: the level took less than its gold time.
  const float gold = level->GetLevelTime() / 1.5f;
  EXPECT_LT(play.App()->GetPlayer()->levelTime, gold);
  EXPECT_GT(play.App()->GetPlayer()->levelTime, 10.0f);
  EXPECT_NEAR(level->GetRemainingTime(), 225.0f - play.App()->GetPlayer()->levelTime, 0.1f);
}

// Clicks on level 903's tree and house site, and their refusals.
TEST(LevelPlayTest, AClickSendsTheFirstFreeWorkerAndPaysOrSaysWhyNot) {
  using Act = std::function<void(LevelPlay&)>;
  struct Case {
    const char* label;
    ResourceVector stock;
    Act before;
    Act click;
    const char* refusal;
    ResourceVector after;
    int32_t out;
  };
  const Act tree = [](LevelPlay& p) { p.Click(kTypeBarrier, u"tree00"); };
  const Act house = [](LevelPlay& p) { p.Click(kTypeBuild, u"house00"); };
  const std::vector<Case> cases = {
      {"tree with food", {0, 10, 0, 0}, nullptr, tree, "", {0, 0, 0, 0}, 1},
      {"tree without", {0, 9, 5, 0}, nullptr, tree, "NeedMore", {0, 9, 5, 0}, 0},
      // A tree being cut offers no second place: the click reaches nothing.
      {"tree taken", {0, 20, 0, 0}, tree, tree, "", {0, 10, 0, 0}, 1},
      {"no free worker", {100, 100, 100, 0},
       [&](LevelPlay& p) {
         tree(p);
         p.Click(kTypeItem, u"picture");
       },
       house, "NeedMoreWorkers", {100, 90, 100, 0}, 2},
  };
  for (const Case& c : cases) {
    LevelPlay play;
    ASSERT_TRUE(play.SelectLevel(u"903"));
    play.CloseBriefing();
    play.Start();
    play.SetResources(c.stock);
    if (c.before) c.before(play);
    c.click(play);
    EXPECT_EQ(play.Level()->GetLastRefusal().Utf8String(), c.refusal) << c.label;
    EXPECT_EQ(play.Resources(), c.after) << c.label;
    EXPECT_EQ(WorkersOut(play), c.out) << c.label;
  }
  // The shortfall names what is missing.
  LevelPlay play;
  ASSERT_TRUE(play.SelectLevel(u"903"));
  play.Start();
  play.SetResources({0, 4, 0, 0});
  tree(play);
  EXPECT_EQ(play.Level()->GetLastShortfall(),
            zel::GetText(u"NeedMore") + FormatResources({0, -6, 0, 0}, true));
}

TEST(LevelPlayTest, AClickedWorkerRunsHomeFromTheMiddleOfItsJob) {
  LevelPlay play;
  ASSERT_TRUE(play.SelectLevel(u"903"));
  play.Start();
  ASSERT_TRUE(play.Click(kTypeBarrier, u"tree00"));
  play.Step(20);
  cWorker* worker = nullptr;
  for (cWorker* w : Workers(play)) worker = w->GetMode() == kModeRunning ? w : worker;
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(play.Level()->OnWorkerHitTest(worker));
  EXPECT_EQ(worker->GetTarget(), play.Level()->GetBase());
  ASSERT_TRUE(play.RunUntil([&] { return worker->GetMode() == kModeInBase; }, 300));
  EXPECT_FALSE(Posted(play, kEventObstacleCleared));
}

// A level outside the setup table has no tasks: with its base and finish
// joined by the road it is won on its first playing step, and its result is
// due 90 steps later.
TEST(LevelPlayTest, ALevelOutsideTheTableWithItsFinishJoinedIsWonAtOnce) {
  LevelPlay play;
  ASSERT_TRUE(play.SelectLevel(u"903"));
  cLevelWidget* level = play.Level();
  level->NewLevel();
  auto* road = static_cast<cRoad*>(level->GetRoad());
  road->AddTile(0, {512.0f, 384.0f}, 0.0f);
  road->AddTile(0, {576.0f, 384.0f}, 0.0f);
  level->Compile();
  EXPECT_TRUE(level->GetLevelId().Empty());
  EXPECT_TRUE(level->GetTasks().empty());
  EXPECT_EQ(play.Resources(), ResourceVector{});
  play.CloseBriefing();
  play.Start();
  EXPECT_EQ(level->GetState(), kLevelPlaying);
  play.Step();
  EXPECT_EQ(level->GetState(), kLevelComplete);
  EXPECT_EQ(play.FindAll(kTypeFinishMan, nullptr).size(), 1u) << "its one worker parades";
  play.Step(89);
  EXPECT_FALSE(play.IsWindowShown(u"finish"));
  play.Step();
  EXPECT_TRUE(play.IsWindowShown(u"finish"));
}

}  // namespace
}  // namespace leveltest
