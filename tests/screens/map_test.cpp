// The world map: which levels are open, the medals it keeps, the level it
// starts, clicks and hover on its points, and its progress in "map.dat"
// through a change of player.
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "game/text_area_ctrl.h"
#include "gui/frame_ctrl.h"
#include "gui/window.h"
#include "tests/screens/screens_fixture.h"

namespace screenstest {
namespace {

using MapTest = ScreensTest;

std::vector<int32_t> Medals(cMapWidget& map) {
  std::vector<int32_t> out;
  for (cObject* o : map.Points()) out.push_back(static_cast<cPoint*>(o)->medal);
  return out;
}

TEST_F(MapTest, AFreshProfileHasOnlyTheFirstLevelOpenAndChosen) {
  ASSERT_EQ(Map().Points().size(), 50u);
  std::vector<int32_t> expected(50, kMedalLocked);
  expected[0] = kMedalOpen;
  EXPECT_EQ(Medals(Map()), expected);
  EXPECT_TRUE(PointOf(0)->current);
  EXPECT_EQ(Map().GetSelectedLevel(), 0);
  // "play" starts the chosen level.
  app_->ChangeWidget(u"level", u"map");
  EXPECT_EQ(game_->GetFocusName(), zel::cString(u"level"));
}

TEST_F(MapTest, MedalsOpenTheNextLevelAndTheBestMedalIsKept) {
  struct Step {
    int32_t level;
    int32_t medal;
    int32_t kept;      // the level's medal afterwards
    int32_t selected;  // the level chosen afterwards
  };
  // What the result window does after each won level: the medal, then the
  // next level.
  const Step steps[] = {
      {0, kMedalSilver, kMedalSilver, 1},  // the next level opens and is chosen
      {1, kMedalGold, kMedalGold, 2},
      {1, kMedalBronze, kMedalGold, 2},    // a worse medal is ignored
      {0, kMedalGold, kMedalGold, 1},      // a better one is kept
      {49, kMedalBronze, kMedalBronze, 0}, // after the finale nothing is chosen
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.level);
    Map().SetMedal(s.level, s.medal);
    Map().SetCurrentLevel(s.level + 1);
    EXPECT_EQ(Map().GetMedal(s.level), s.kept);
    EXPECT_EQ(Map().GetSelectedLevel(), s.selected);
    int32_t chosen = 0;
    for (cObject* o : Map().Points()) chosen += static_cast<cPoint*>(o)->current ? 1 : 0;
    EXPECT_EQ(chosen, s.selected == 0 && s.level == 49 ? 0 : 1);
  }
  // Every level up to the last chosen one is open; the finale opened all.
  for (int32_t level = 0; level < 50; ++level) EXPECT_GE(Map().GetMedal(level), kMedalOpen);
  EXPECT_EQ(Map().GetMedal(50), kMedalLocked) << "no point of that level";
  EXPECT_TRUE(Map().HasGoldMedals(2));
  EXPECT_FALSE(Map().HasGoldMedals(3));
}

TEST_F(MapTest, ChoosingALaterLevelOpensEveryLevelBeforeIt) {
  Map().SetCurrentLevel(4);
  for (int32_t level = 0; level <= 4; ++level) EXPECT_EQ(Map().GetMedal(level), kMedalOpen);
  EXPECT_EQ(Map().GetMedal(5), kMedalLocked);
  EXPECT_EQ(Map().GetSelectedLevel(), 4);
  EXPECT_FALSE(PointOf(0)->current);
  // A negative level is a very large one, compared unsigned: all open.
  Map().SetCurrentLevel(-1);
  EXPECT_EQ(Map().GetMedal(49), kMedalOpen);
  EXPECT_EQ(Map().GetSelectedLevel(), 0);
}

TEST_F(MapTest, APressOnAnOpenPointChoosesItAndALockedPointTakesNoPress) {
  app_->ChangeWidget(u"map", u"menu");
  Map().SetCurrentLevel(2);
  for (int i = 0; i < 2; ++i) Map().FixedUpdate();  // the pictures are played
  struct Case {
    int32_t level;
    int32_t button;
    int32_t chosen;
  };
  const Case cases[] = {{0, 0, 0}, {1, 2, 1}, {5, 0, 1}};  // right press as left; 5 is locked
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PointAt(PointOf(c.level)->GetPosition());
    Map().OnInput(zel::InputButtonDown, c.button);
    EXPECT_EQ(Map().GetSelectedLevel(), c.chosen);
  }
}

TEST_F(MapTest, TheHoveredPointShowsItsNumberAndItsHoveredPicture) {
  app_->ChangeWidget(u"map", u"menu");
  Map().SetMedal(0, kMedalBronze);
  cHintTLWF* hint = Hint();
  ASSERT_NE(hint, nullptr);
  // The bubble's window gets the two controls its script would make.
  zel::cWindow* bubble = Gui()->GetWindow(u"hint");
  ASSERT_NE(bubble, nullptr);
  new zel::cFrameCtrl(bubble, u"frame");
  new cTextAreaCtrl(bubble, u"text");
  bubble->SendMessage(zel::WmFilled, 0, 0);
  Map().FixedUpdate();
  PointAt(PointOf(0)->GetPosition());
  Map().FixedUpdate();
  EXPECT_EQ(Map().GetHovered(), PointOf(0));
  EXPECT_TRUE(hint->IsShown());
  EXPECT_EQ(hint->GetObject(), PointOf(0));
  EXPECT_EQ(hint->GetText(), zel::GetText(u"LevelNumber") + u" 1");
  Map().FixedUpdate();
  EXPECT_EQ(hint->GetObject(), PointOf(0)) << "staying on the point keeps the bubble";
  EXPECT_EQ(PointOf(0)->GetAnimation().frames,
            app_->GetSpriteInfoEx(u"map03_bronzeh").frames);
  PointAt(vec2(1.0f, 1.0f));
  Map().FixedUpdate();
  EXPECT_FALSE(hint->IsShown());
  // The point picks its picture before the map has moved the hover.
  Map().FixedUpdate();
  EXPECT_EQ(PointOf(0)->GetAnimation().frames, app_->GetSpriteInfoEx(u"map03_bronze").frames);
  // A locked point shows nothing and is never hovered.
  PointAt(PointOf(7)->GetPosition());
  Map().FixedUpdate();
  EXPECT_EQ(Map().GetHovered(), nullptr);
  EXPECT_EQ(PointOf(7)->GetRect().w, 0.0f);
}

TEST_F(MapTest, TheMedalsAndTheChoiceComeBackAfterAChangeOfPlayer) {
  Map().SetMedal(0, kMedalGold);
  Map().SetCurrentLevel(1);
  Map().SetMedal(1, kMedalSilver);
  Map().SetCurrentLevel(2);
  const std::vector<int32_t> ann = Medals(Map());

  cPlayerBase* bob = app_->CreatePlayer(zel::cString());
  app_->AddPlayer(bob, true);
  app_->ChangePlayer(bob);
  // A new player starts a new game.
  EXPECT_EQ(Map().GetMedal(0), kMedalOpen);
  EXPECT_EQ(Map().GetMedal(1), kMedalLocked);
  EXPECT_EQ(Map().GetSelectedLevel(), 0);
  Map().SetMedal(0, kMedalBronze);

  app_->ChangePlayer(player_);
  EXPECT_EQ(Medals(Map()), ann);
  EXPECT_EQ(Map().GetSelectedLevel(), 2);
  app_->ChangePlayer(bob);
  EXPECT_EQ(Map().GetMedal(0), kMedalBronze);
  EXPECT_EQ(Map().GetSelectedLevel(), 0);
}

TEST_F(MapTest, PointsAShortMapFileDoesNotHoldStartAsInANewGameNotAsThePreviousPlayersWere) {
  cPlayerBase* bob = app_->CreatePlayer(zel::cString());
  app_->AddPlayer(bob, true);
  app_->ChangePlayer(bob);
  Map().SetMedal(0, kMedalBronze);
  app_->ChangePlayer(player_);  // Bob's "map.dat" written
  Map().SetMedal(0, kMedalGold);
  Map().SetCurrentLevel(1);
  Map().SetMedal(1, kMedalSilver);
  Map().SetCurrentLevel(2);

  // Bob's file cut inside its second point's record (a damaged disk).
  const std::string file = temp_.Os("app/profile/") +
                           static_cast<cPlayer*>(bob)->GetFolderName().Utf8String() + "/map.dat";
  std::vector<uint8_t> bytes = testfiles::ReadOsFile(file);
  ASSERT_GT(bytes.size(), 4u + 13u + 6u);
  bytes.resize(4 + 13 + 6);
  testfiles::WriteOsFile(file, bytes);

  app_->ChangePlayer(bob);
  EXPECT_EQ(CountWarnings("Progress file "), 1) << "the file named as damaged";
  EXPECT_EQ(Map().GetMedal(0), kMedalBronze);
  EXPECT_EQ(Map().GetMedal(1), kMedalLocked) << "Ann's silver";
  EXPECT_EQ(Map().GetMedal(2), kMedalLocked);
  EXPECT_EQ(Map().GetSelectedLevel(), 0);
}

TEST_F(MapTest, TheMapFileIsFiveBytesAPointAfterItsVersion) {
  zel::cByteStream state;
  Map().SaveProgressState(state);
  EXPECT_EQ(state.Size(), 4u + 50u * (8u + 5u));
}

}  // namespace
}  // namespace screenstest
