// The achievements screen: the profile's achievements awarded once each,
// buying trophies with the bank (never from behind the main menu), the
// share bought, and the trophies' modes in "achieve.dat" through a change
// of player.
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "tests/screens/screens_fixture.h"

namespace screenstest {
namespace {

// The level's popup, as the achievements screen announces through it.
class RecordingPopup : public cAchievementPopup {
 public:
  // Keeps the announcement instead of drawing it, so tests can check both what was shown and how
  // often.
  void ShowAchievement(const zel::cString& icon, const zel::cString& text) override {
    shown.push_back({icon, text});
  }
  // In order of announcement, so back() is the latest one.
  std::vector<std::pair<zel::cString, zel::cString>> shown;
};

class AchieveTest : public ScreensTest {
 protected:
  // The base set-up has to run first, since Board() is used right after it.
  void SetUp() override {
    ScreensTest::SetUp();
    Board().SetAchievementPopup(&popup_);
  }
  // The board is given this object's address, so it is a member and lives as long as the test body
  // runs.
  RecordingPopup popup_;
};

TEST_F(AchieveTest, EachAchievementIsAwardedOnceWhenItsCounterReachesItsThreshold) {
  // The id counts from 1, while the player's flags are indexed from 0: id 2 is achievements[1].
  // The counter is a pointer to a member, so one loop can drive every kind of count.
  struct Rule {
    int32_t cPlayer::*counter;
    int32_t threshold;
    int32_t id;
  };
  // The rules share one player and their counters are not reset, so the thresholds of one counter
  // must ascend. With 11000 before 2000, both gold rules would be reached at once and the
  // single-id checks would fail.
  const Rule rules[] = {
      {&cPlayer::goldTotal, 2000, 2},   {&cPlayer::goldTotal, 11000, 4},
      {&cPlayer::fires, 15, 15},        {&cPlayer::fires, 30, 6},
      {&cPlayer::buildings, 10, 18},    {&cPlayer::buildings, 150, 7},
      {&cPlayer::buildings, 250, 19},   {&cPlayer::pictures, 40, 9},
      {&cPlayer::pictures, 100, 16},    {&cPlayer::people, 55, 17},
      {&cPlayer::people, 100, 14},      {&cPlayer::people, 150, 10},
  };
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.id);
    // One below the threshold must give nothing. For the second gold rule that is 10999, which is
    // past 2000, but id 2 has already been awarded by then.
    player_->*rule.counter = rule.threshold - 1;
    EXPECT_EQ(Board().CheckAchievements(), 0);
    player_->*rule.counter = rule.threshold;
    ASSERT_EQ(Board().CheckAchievements(), rule.id);
    // Read again for each rule, because every award adds 5000 to the same bank.
    const int32_t bank = player_->bank;
    Board().AwardAchievement(rule.id);
    EXPECT_NE(player_->achievements[rule.id - 1], 0);
    EXPECT_EQ(player_->bank, bank + 5000);
    ASSERT_FALSE(popup_.shown.empty());
    EXPECT_EQ(popup_.shown.back().first, zel::cString(u"000"));
    zel::cString textId;
    // Text ids follow the flag's index, and the f after the number is a plain letter: id 2 gives
    // "Achieve001f".
    zel::Format(textId, u"Achieve%03if", rule.id - 1);
    EXPECT_EQ(popup_.shown.back().second, zel::GetText(textId));
    EXPECT_FALSE(popup_.shown.back().second.Empty()) << "the text is in the locale";
    // Once only: the next check has nothing, a second award does nothing.
    EXPECT_EQ(Board().CheckAchievements(), 0);
    Board().AwardAchievement(rule.id);
    EXPECT_EQ(player_->bank, bank + 5000);
  }
  // One announcement a rule, so the repeated awards in the loop showed nothing.
  EXPECT_EQ(popup_.shown.size(), std::size(rules));
  // The flags no rule sets stay clear.
  for (int32_t flag : {0, 2, 4, 7, 10, 11, 12, 19, 29}) EXPECT_EQ(player_->achievements[flag], 0);
}

TEST_F(AchieveTest, SeveralReachedAtOnceAreAwardedOneACallLowestFirst) {
  // Above all three people thresholds, 55, 100 and 150, so ids 17, 14 and 10 are due together.
  player_->people = 200;
  std::vector<int32_t> ids;
  // 0 means that nothing is left and ends the loop; it cannot clash with an id, which is one above
  // its flag's index.
  while (int32_t id = Board().CheckAchievements()) {
    Board().AwardAchievement(id);
    ids.push_back(id);
  }
  // Lowest goes by id and not by threshold: id 10 has the highest threshold, 150, and still comes
  // first.
  EXPECT_EQ(ids, (std::vector<int32_t>{10, 14, 17}));
}

TEST_F(AchieveTest, APressBuysAnAffordableTrophyOnlyOutsideTheMenu) {
  // The cases share one trophy and run in order: the last one needs the purchase made by the
  // third.
  struct Case {
    const char* what;
    bool menu;
    int32_t bank;
    int32_t modeAfter;
    int32_t bankAfter;
  };
  // Trophy "019" costs 1000.
  const Case cases[] = {
      {"behind the main menu", true, 5000, kAchieveLocked, 5000},
      {"without enough bank", false, 999, kAchieveLocked, 999},
      {"with enough bank", false, 1500, kAchieveUnlocking, 500},
      {"a second press on the bought one", false, 1500, kAchieveUnlocking, 1500},
  };
  app_->ChangeWidget(u"achieve", u"map");
  cAchieve* trophy = Trophy(u"019");
  ASSERT_NE(trophy, nullptr);
  Board().FixedUpdate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board().SetMenuMode(c.menu);
    // Set anew for each case, so the 500 left by the purchase does not carry over and the last
    // press could afford the trophy.
    player_->bank = c.bank;
    PointAt(trophy->GetPosition());
    Board().OnInput(zel::InputButtonDown, 0);
    EXPECT_EQ(trophy->GetMode(), c.modeAfter);
    EXPECT_EQ(player_->bank, c.bankAfter);
  }
  // A trophy still fading in counts as bought. The board has 21, "000" to "020".
  EXPECT_FLOAT_EQ(Board().GetBoughtFraction(), 1.0f / 21.0f);
}

TEST_F(AchieveTest, ABoughtTrophyFadesInAndIsNeitherClickableNorHinted) {
  app_->ChangeWidget(u"achieve", u"map");
  cAchieve* trophy = Trophy(u"019");
  // Exactly the price, which must be enough, and the purchase then leaves a bank of 0.
  player_->bank = 1000;
  PointAt(trophy->GetPosition());
  // Hovering is worked out in the fixed step from the pointer's place, so a step must follow
  // PointAt before GetHovered is read.
  Board().FixedUpdate();
  ASSERT_EQ(Board().GetHovered(), trophy);
  EXPECT_EQ(trophy->GetHighlight(), 1) << "affordable";
  EXPECT_TRUE(Board().CanBuyAny());
  Board().OnInput(zel::InputButtonDown, 0);
  ASSERT_EQ(trophy->GetMode(), kAchieveUnlocking);
  EXPECT_FALSE(Board().CanBuyAny()) << "nothing else costs 0";
  EXPECT_FALSE(trophy->HitTest(trophy->GetPosition()));
  EXPECT_TRUE(trophy->GetHint().Empty());
  int steps = 0;
  // The limit of 100 ends the loop if the fade never finishes; the mode check below then fails
  // instead of the test hanging.
  while (trophy->GetMode() != kAchieveShown && steps < 100) {
    Board().FixedUpdate();
    ++steps;
  }
  EXPECT_EQ(trophy->GetMode(), kAchieveShown);
  EXPECT_EQ(trophy->GetColour(), 0xFFFFFFFFu);
  EXPECT_LE(steps, 52);
}

TEST_F(AchieveTest, InMenuModeNoTrophyIsHovered) {
  app_->ChangeWidget(u"menu", u"loading");
  ASSERT_TRUE(Board().IsMenuMode());
  PointAt(Trophy(u"000")->GetPosition());
  for (int i = 0; i < 3; ++i) Board().FixedUpdate();
  EXPECT_EQ(Board().GetHovered(), nullptr);
  // The pointer is not moved again: the same place that gave no hover behind the menu gives one
  // after leaving it.
  app_->ChangeWidget(u"achieve", u"menu");
  Board().FixedUpdate();
  EXPECT_EQ(Board().GetHovered(), Trophy(u"000"));
}

TEST_F(AchieveTest, TheTrophiesComeBackAfterAChangeOfPlayer) {
  // The modes are set directly, without a purchase, so the bank plays no part here.
  Trophy(u"003")->SetMode(kAchieveShown);
  Trophy(u"011")->SetMode(kAchieveUnlocking);
  cPlayerBase* bob = app_->CreatePlayer(zel::cString());
  app_->AddPlayer(bob, true);
  // The change stores the leaving player's modes and loads the new one's; Bob, being new, starts
  // with nothing bought.
  app_->ChangePlayer(bob);
  EXPECT_EQ(Board().GetBoughtFraction(), 0.0f);
  app_->ChangePlayer(player_);
  EXPECT_EQ(Trophy(u"003")->GetMode(), kAchieveShown);
  // A tile saved while fading in finishes its fade.
  EXPECT_EQ(Trophy(u"011")->GetMode(), kAchieveUnlocking);
  // The shown and the fading trophy both count, which gives 2 of 21.
  EXPECT_FLOAT_EQ(Board().GetBoughtFraction(), 2.0f / 21.0f);
}

TEST_F(AchieveTest, TrophiesAShortFileDoesNotHoldAreNotThePreviousPlayersOnes) {
  cPlayerBase* bob = app_->CreatePlayer(zel::cString());
  app_->AddPlayer(bob, true);
  app_->ChangePlayer(bob);
  app_->ChangePlayer(player_);  // Bob's "achieve.dat" written
  // Set while the first player is current, so the board holds values that could leak into Bob's
  // when his file runs out.
  Trophy(u"003")->SetMode(kAchieveShown);
  Trophy(u"011")->SetMode(kAchieveShown);
  // Bob's file holds its version only (a damaged disk).
  const std::string file = temp_.Os("app/profile/") +
                           static_cast<cPlayer*>(bob)->GetFolderName().Utf8String() +
                           "/achieve.dat";
  // Four bytes, the number 1 with its lowest byte first, and no trophy mode after it. It is
  // written while Bob is not the current player, so leaving the first player does not overwrite
  // it.
  testfiles::WriteOsFile(file, std::vector<uint8_t>{1, 0, 0, 0});
  app_->ChangePlayer(bob);
  // Trophies the file does not cover must go back to locked rather than keep the mode they had on
  // the board.
  EXPECT_EQ(Trophy(u"003")->GetMode(), kAchieveLocked);
  EXPECT_EQ(Trophy(u"011")->GetMode(), kAchieveLocked);
  EXPECT_EQ(Board().GetBoughtFraction(), 0.0f);
}

TEST(AchieveHighlight, ASmallTrophyGrowsItsFrameByTheShortfallOnEachSide) {
  // The width of 60 falls 24 short, and that is added on each side: x is 100 - 24 = 76 and the
  // width 60 + 48 = 108. The vertical extent is left alone.
  const rect r = cAchieveWidget::HighlightRect(rect{100.0f, 200.0f, 60.0f, 90.0f});
  EXPECT_EQ(r.x, 76.0f);
  EXPECT_EQ(r.w, 108.0f);
  EXPECT_EQ(r.y, 200.0f);
  EXPECT_EQ(r.h, 90.0f);
}

TEST(AchievePrice, TrophiesOutsideTheBoardCostNothing) {
  EXPECT_EQ(cAchieve::PriceOf(u"000"), 30000);
  EXPECT_EQ(cAchieve::PriceOf(u"019"), 1000);
  EXPECT_EQ(cAchieve::PriceOf(u"020"), 30000);
  // "020" is the last trophy, so this is the first id past the board.
  EXPECT_EQ(cAchieve::PriceOf(u"021"), 0);
  // The id is matched as written, with its leading zero: "19" is not taken for "019".
  EXPECT_EQ(cAchieve::PriceOf(u"19"), 0);
}

}  // namespace
}  // namespace screenstest
