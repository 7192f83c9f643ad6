// The whole game along the world map, as a new player goes through it: Play
// on the main menu opens the map, Play on the map starts the chosen level,
// the bot (level_bot.h) plays it to its result, the result window's
// Continue sets the medal and opens the next point; whenever a trophy has
// become affordable the trophy board comes up instead of the map and the
// cheapest trophy is bought; the finale comic follows the last level and
// ends on the map. Then a change of player and back: every medal, the
// trophies, the bank and the achievements come back from the profile.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "game/base_wf.h"
#include "game/map_screen.h"
#include "game/player.h"
#include "level/level_widget.h"
#include "screens/achieve_widget.h"
#include "tests/level/level_bot.h"
#include "tests/support/level_play.h"
#include "tests/support/recording_log.h"
#include "world/achieve.h"
#include "world/object_types.h"

namespace {

using testing_play::LevelPlay;

constexpr int32_t kLevels = 50;
constexpr int32_t kStepsPerDecision = 10;
constexpr int32_t kFadeSteps = 60;  // a screen's windows fade in or out

zel::cString Focus(LevelPlay& play) { return play.Game()->GetFocusName(); }

bool StepUntilFocus(LevelPlay& play, const char16_t* name, int32_t limit = kFadeSteps) {
  return play.RunUntil([&] { return Focus(play) == zel::cString(name); }, limit);
}

std::vector<cAchieve*> Trophies(cAchieveWidget& board) {
  std::vector<cAchieve*> out;
  for (cObject* o : board.Trophies()) out.push_back(static_cast<cAchieve*>(o));
  return out;
}

// The cheapest trophy still for sale that the bank covers, pressed as the
// player presses it; false when there is none.
bool BuyTheCheapest(LevelPlay& play, cAchieveWidget& board) {
  cAchieve* cheapest = nullptr;
  for (cAchieve* t : Trophies(board)) {
    if (t->GetMode() != kAchieveLocked || t->GetPrice() > play.App()->GetBank()) continue;
    if (!cheapest || t->GetPrice() < cheapest->GetPrice()) cheapest = t;
  }
  if (!cheapest) return false;
  play.App()->cursor = cheapest->GetPosition();
  play.Step(2);  // the pointer rests on it
  board.OnInput(zel::InputButtonDown, 0);
  return cheapest->GetMode() != kAchieveLocked;
}

struct Progress {
  std::vector<int32_t> medals;
  std::vector<int32_t> trophyModes;
  int32_t bank = 0;
  std::array<int32_t, kAchievementFlagCount> achievements{};
};

Progress ProgressOf(LevelPlay& play, cAchieveWidget& board) {
  Progress p;
  cMapScreen* map = play.App()->GetMapWidget();
  for (int32_t i = 0; i < kLevels; ++i) p.medals.push_back(map->GetMedal(i));
  for (cAchieve* t : Trophies(board)) p.trophyModes.push_back(t->GetMode() == kAchieveLocked ? 0 : 1);
  p.bank = play.App()->GetBank();
  p.achievements = play.App()->GetPlayer()->achievements;
  return p;
}

TEST(Campaign, ANewPlayerPlaysTheFiftyLevelsAlongTheMapBuysTrophiesAndSeesTheFinale) {
  LevelPlay play;
  cTolvar& app = *play.App();
  cMapScreen* map = app.GetMapWidget();
  auto* board = dynamic_cast<cAchieveWidget*>(app.GetAchieveWidget());
  ASSERT_TRUE(map && board);
  app.GetPlayer()->introPending = false;  // the intro has its own tests
  app.ChangeWidget(u"map", u"menu");
  ASSERT_TRUE(StepUntilFocus(play, u"map"));
  EXPECT_EQ(map->GetMedal(0), kMedalOpen);
  EXPECT_EQ(map->GetMedal(1), kMedalLocked);

  int32_t bought = 0;
  for (int32_t i = 0; i < kLevels; ++i) {
    SCOPED_TRACE("map point " + std::to_string(i + 1));
    ASSERT_EQ(Focus(play), zel::cString(u"map"));
    ASSERT_EQ(map->GetSelectedLevel(), i) << "the map chooses the next level";
    // Play on the map: the level's briefing.
    play.Step(kFadeSteps);
    play.Key(kKeyEnter);
    ASSERT_TRUE(StepUntilFocus(play, u"level"));
    ASSERT_EQ(app.GetLevelIndex(), i);
    ASSERT_TRUE(play.RunUntil([&] { return play.IsWindowShown(u"start"); }, kFadeSteps));
    play.Step(20);
    play.CloseBriefing();
    play.Start();
    cLevelWidget& level = *play.Level();
    ASSERT_EQ(level.GetState(), kLevelPlaying);
    testing_bot::LevelBot bot(
        level, [&] { return play.Resources(); }, [&](vec2 at) { play.ClickAt(at); });
    const int64_t from = play.Steps();
    const bool won = play.RunUntil(
        [&] {
          if (level.GetState() == kLevelComplete) return true;
          if (play.Steps() % kStepsPerDecision == 0) bot.Decide(play.Steps());
          return false;
        },
        static_cast<int32_t>((level.GetLevelTime() + 60.0f) * 30.0f));
    ASSERT_TRUE(won) << "level " << level.GetLevelId().Utf8String() << " not finished";
    const float seconds = static_cast<float>(play.Steps() - from) / 30.0f;
    // The parade, the result and its Continue (the first press ends the
    // count-ups, the next one goes on).
    ASSERT_TRUE(play.RunUntil([&] { return play.IsWindowShown(u"finish"); }, 30 * 30));
    play.Step(kFadeSteps);
    for (int32_t press = 0; press < 4 && Focus(play) == zel::cString(u"level"); ++press) {
      play.Key(kKeyEnter);
      play.Step(10);
    }
    ASSERT_NE(Focus(play), zel::cString(u"level")) << "Continue leaves the level";
    EXPECT_GE(map->GetMedal(i), kMedalBronze);
    std::printf("| %2d | %s | %6.1f s | medal %d | bank %d |\n", i + 1, level.GetLevelId().Utf8String().c_str(),
                seconds, map->GetMedal(i), app.GetBank());
    if (i + 1 < kLevels) EXPECT_GE(map->GetMedal(i + 1), kMedalOpen) << "the next level opens";

    if (i + 1 == kLevels) {
      // The finale, once, then the map.
      ASSERT_TRUE(StepUntilFocus(play, u"comics"));
      ASSERT_TRUE(StepUntilFocus(play, u"map", 30 * 240)) << "the finale ends on the map";
      break;
    }
    if (Focus(play) == zel::cString(u"achieve")) {
      // Something can be bought: the board came up for it.
      play.Step(kFadeSteps);
      EXPECT_TRUE(BuyTheCheapest(play, *board));
      ++bought;
      play.Step(10);
      play.Key(kKeyEscape);
    }
    ASSERT_TRUE(StepUntilFocus(play, u"map"));
  }
  EXPECT_GT(bought, 0) << "the bank buys trophies along the way";
  for (int32_t i = 0; i < kLevels; ++i) EXPECT_GE(map->GetMedal(i), kMedalBronze) << "map point " << i + 1;

  // Nothing is lost: another player and back, through the profile's files.
  const Progress before = ProgressOf(play, *board);
  cPlayerBase* ann = app.GetPlayer();
  cPlayerBase* bob = app.CreatePlayer(zel::cString());
  app.AddPlayer(bob, true);
  app.ChangePlayer(bob);
  EXPECT_EQ(map->GetMedal(1), kMedalLocked) << "a new player starts a new game";
  app.ChangePlayer(ann);
  const Progress after = ProgressOf(play, *board);
  EXPECT_EQ(after.medals, before.medals);
  EXPECT_EQ(after.trophyModes, before.trophyModes);
  EXPECT_EQ(after.bank, before.bank);
  EXPECT_EQ(after.achievements, before.achievements);

  // The whole game ran on its own data without a complaint: every picture,
  // sound, text and script it looked for was there.
  for (const char16_t* tag : {zel::LogError, zel::LogWarning}) {
    for (const testing_log::LogEntry& e : play.Log().WithTag(tag)) {
      ADD_FAILURE() << zel::cString(tag).Utf8String() << " " << zel::cString(e.sender).Utf8String() << ": " << zel::cString(e.text).Utf8String();
    }
  }
}

}  // namespace
