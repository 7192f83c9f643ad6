// The training hints on a small level of real objects and fake services,
// and the training panel's window function on a window of its own.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "engine/core/text.h"
#include "gui/ctrl.h"
#include "gui/image_ctrl.h"
#include "gui/label_ctrl.h"
#include "gui/window.h"
#include "level/level_widget.h"
#include "level/train.h"
#include "level/train_wf.h"
#include "tests/level/plain_base.h"
#include "tests/support/fake_services.h"
#include "world/object.h"
#include "world/worker.h"

namespace leveltest {
namespace {

// GetResources hands out the address of stock, so a test that writes stock between two steps
// changes what the hints find at the next step.
class Services : public testing_services::FakeServices {
 public:
  ResourceVector* GetResources() override { return &stock; }
  ResourceVector stock{};
};

using TrainLevel = LevelWithBase;

class TrainTest : public testing::Test {
 protected:
  // The base is put at the origin so that the distance of a target can be read straight from its
  // coordinates.
  void SetUp() override {
    zel::SetText(u"TrainTakeFood", u"Take the food");
    zel::SetText(u"TrainPicture", u"Fetch a picture");
    zel::SetText(u"NeedClick", u"(click)");
    level.NewLevel();
    level.GetBase()->SetPosition({0.0f, 0.0f});
  }
  void TearDown() override { level.Clear(); }
  // Objects go in before Start is called: the first hint already has its target when the setup of
  // the level returns, before any step.
  cObject* Add(uint32_t type, const char16_t* name, vec2 at) {
    cObject* object = level.CreateObject(type);
    object->Setup(name);
    object->SetPosition(at);
    return object;
  }
  // The level's hint is made by the setup of the id; the level is played.
  void Start(const char16_t* id) {
    level.SetupLevel(id);
    // Setting the state directly skips the wait for the player's first key.
    level.SetState(kLevelPlaying);
  }
  // Thirty steps make one second of play, the scale behind the step counts in these tests.
  void Steps(int32_t n) {
    for (int32_t i = 0; i < n; ++i) level.TickGame();
  }

  // Members are destroyed in reverse order, so the services outlive the level declared after them.
  Services services;
  TrainLevel level;
};

TEST_F(TrainTest, TheFoodHintPointsAtTheNearestFoodLeftAndWaitsOneSecond) {
  Add(kTypeItem, u"food", {100.0f, 0.0f});
  cObject* nearer = Add(kTypeItem, u"food", {0.0f, 80.0f});
  // At about 14 from the base this food is closer than the ones at 80 and 100, so only its
  // finished state can rule it out.
  cObject* finished = Add(kTypeItem, u"food", {10.0f, 10.0f});
  finished->SetState(kStateFinished);
  Start(u"000");
  cTrain* hint = level.GetTrainHint();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->GetTargetObject(), nearer);
  EXPECT_EQ(hint->GetText().Utf8String(), "Take the food");
  // 33 is 32 + 1, the arrow on the side of smaller x and smaller y; the panel tests below show
  // where each value puts it.
  EXPECT_EQ(hint->GetFlags(), 33u);
  EXPECT_FALSE(hint->NeedsClick());
  // 29 steps stay just under the second and two more pass it, which leaves one step of tolerance
  // around the 30th.
  Steps(29);
  EXPECT_EQ(hint->GetState(), kTrainWaiting);
  Steps(2);
  EXPECT_EQ(hint->GetState(), kTrainShown);
}

TEST_F(TrainTest, AFinishedHintHandsOverToTheNextWhichWaitsForItsOwnCondition) {
  cObject* food = Add(kTypeItem, u"food", {100.0f, 0.0f});
  cObject* tree = Add(kTypeBarrier, u"tree00", {200.0f, 0.0f});
  Start(u"000");
  services.stock = {0, 5, 0, 0};
  Steps(40);
  ASSERT_EQ(level.GetTrainHint()->GetState(), kTrainShown);
  food->SetState(kStateFinished);
  Steps(1);  // done and over in one step: the next hint takes its place
  cTrain* next = level.GetTrainHint();
  ASSERT_NE(next, nullptr);
  // The next hint is recognised by its run-time class; the spelling of name() depends on the
  // compiler, so only a part of it is searched for.
  EXPECT_EQ(std::string(typeid(*next).name()).find("cBarTree") != std::string::npos, true);
  EXPECT_EQ(next->GetTargetObject(), tree);
  // Not shown while the food is 9 or less, shown at the first step at 10.
  Steps(40);
  // Forty steps are longer than the delay of the food hint, so it is the stock of 5 that holds
  // this one back. With that time already spent, a single step is enough once the stock allows it.
  EXPECT_EQ(next->GetState(), kTrainWaiting);
  services.stock = {0, 9, 0, 0};
  Steps(1);
  EXPECT_EQ(next->GetState(), kTrainWaiting);
  services.stock = {0, 10, 0, 0};
  Steps(1);
  EXPECT_EQ(next->GetState(), kTrainShown);
}

// The hint prefers a worker that is not yet running home, even a farther one. When both are
// running nobody is left to prefer, and the nearer is shown.
TEST_F(TrainTest, TheSaveWorkerHintShowsAWorkerStillCutOffRatherThanOneTheTreeFreed) {
  // Whether the nearer worker, the farther one, walk home when the tree
  // falls, and the worker the next hint shows.
  struct Case {
    bool nearerFree;
    bool fartherFree;
    bool showsNearer;
  };
  for (const Case c : {Case{true, false, false}, Case{false, false, true}, Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.nearerFree << c.fartherFree);
    // Each case starts from a new level, whose new base has to be placed again.
    level.NewLevel();
    level.GetBase()->SetPosition({0.0f, 0.0f});
    cObject* food = Add(kTypeItem, u"food", {100.0f, 0.0f});
    cObject* tree = Add(kTypeBarrier, u"tree00", {200.0f, 0.0f});
    auto* nearer = static_cast<cWorker*>(Add(kTypeWorker, u"in_barrier", {220.0f, 0.0f}));
    auto* farther = static_cast<cWorker*>(Add(kTypeWorker, u"in_barrier", {400.0f, 0.0f}));
    Start(u"000");
    // 30 food is above the 10 the tree hint waits for, so that hint can show within the second run
    // of 40 steps.
    services.stock = {0, 30, 0, 0};
    Steps(40);
    food->SetState(kStateFinished);
    Steps(40);
    ASSERT_EQ(level.GetTrainHint()->GetState(), kTrainShown);
    // The modes are set before the tree is finished, because the step that ends the tree hint also
    // picks the worker for the next one.
    if (c.nearerFree) nearer->SetMode(kModeRunning);
    if (c.fartherFree) farther->SetMode(kModeRunning);
    tree->SetState(kStateFinished);
    Steps(1);
    cTrain* save = level.GetTrainHint();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetTargetObject(), c.showsNearer ? nearer : farther);
  }
}

TEST_F(TrainTest, AClickHintIsReadByAKeyOrAfterTenSecondsAndTheLastEndsTheChain) {
  Add(kTypeItem, u"picture", {100.0f, 0.0f});
  Add(kTypeItem, u"bonus_food", {50.0f, 50.0f});
  Start(u"004");
  cTrain* picture = level.GetTrainHint();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->NeedsClick());
  // 20 steps are two thirds of a second, so this hint has a shorter delay than the food hint.
  Steps(20);
  ASSERT_EQ(picture->GetState(), kTrainShown);
  level.OnInput(zel::InputKeyDown, 'A');
  // The key marks the hint as done at once; the handover to the next hint takes a step.
  EXPECT_EQ(picture->GetState(), kTrainDone);
  Steps(1);
  cTrain* bonus = level.GetTrainHint();
  ASSERT_NE(bonus, nullptr);
  ASSERT_NE(bonus, picture);
  EXPECT_EQ(bonus->GetFlags(), 9u);
  int32_t shown = 0;
  // The limit of 100 keeps the test from hanging if the hint never shows.
  while (bonus->GetState() != kTrainShown && shown < 100) {
    Steps(1);
    ++shown;
  }
  ASSERT_EQ(bonus->GetState(), kTrainShown);
  // 0.6 s at 30 steps a second is 18 steps.
  EXPECT_NEAR(shown, 18, 1);  // its own 0.6 s
  // Nobody reads it: ten seconds after it showed it counts as read.
  int32_t read = 0;
  while (bonus->GetState() == kTrainShown && read < 400) {
    Steps(1);
    ++read;
  }
  EXPECT_NEAR(read, 300, 2);
  EXPECT_EQ(bonus->GetState(), kTrainDone);
  Steps(1);  // closed; the last of its chain ends the chain
  // The last hint remains the level's hint for one more step with its chain marked finished, and
  // only then does the level drop it.
  ASSERT_EQ(level.GetTrainHint(), bonus);
  EXPECT_TRUE(bonus->IsChainFinished());
  Steps(1);
  EXPECT_EQ(level.GetTrainHint(), nullptr);
}

// Unlike a chain that was read to its end, a chain stopped by a missing target leaves its hint
// with the level, in the over state, however long play goes on.
TEST_F(TrainTest, AHintWithoutItsTargetNeverShowsAndStopsItsChain) {
  Start(u"000");  // no food on this level
  Steps(40);
  ASSERT_NE(level.GetTrainHint(), nullptr);
  EXPECT_EQ(level.GetTrainHint()->GetState(), kTrainOver);
  Steps(100);
  EXPECT_EQ(level.GetTrainHint()->GetState(), kTrainOver);
}

// One name is tried for each prefix from train0 to train6. An unknown or empty name must give
// null, not some default hint.
TEST_F(TrainTest, EveryHintTheSetupNamesExistsAndNoOtherNameMakesOne) {
  for (const char16_t* name :
       {u"train0::cTakeFood", u"train1::cHospital", u"train2::cFire", u"train3::cTunnelBuild",
        u"train4::cPicture", u"train5::cBuildSeaport", u"train6::cSavePeople"}) {
    EXPECT_NE(MakeTrainHint(name, &level), nullptr) << zel::cString(name).Utf8String();
  }
  EXPECT_EQ(MakeTrainHint(u"train7::cNothing", &level), nullptr);
  EXPECT_EQ(MakeTrainHint(u"", &level), nullptr);
}

// The panel on a window of its own: the three controls the script makes.
class PanelTest : public testing::Test {
 protected:
  void SetUp() override {
    auto function = std::make_unique<cTrainWF>();
    // The window takes over the function object, so a plain pointer is kept for calling the panel.
    panel = function.get();
    window = std::make_unique<zel::cWindow>(nullptr, std::move(function));
    new zel::cImageCtrl(window.get(), u"frame");
    arrow = new zel::cImageCtrl(window.get(), u"arrow");
    text = new zel::cLabelCtrl(window.get(), u"text");
    arrow->SetRect(0.0f, 0.0f, 64.0f, 64.0f, 0);
    // The message is sent once the controls exist, as the panel looks them up when it arrives.
    window->SendMessage(zel::WmFilled, 0, 0);
  }
  testing_services::FakeServices services;
  std::unique_ptr<zel::cWindow> window;
  cTrainWF* panel = nullptr;
  zel::cCtrl* arrow = nullptr;
  zel::cLabelCtrl* text = nullptr;
};

TEST_F(PanelTest, TheArrowStandsBesideThePointOnTheSideTheFlagsNameAndPointsBack) {
  zel::SetText(u"NeedClick", u"(click)");
  ASSERT_FALSE(panel->IsDisabled());
  struct Case {
    uint32_t flags;
    rect expected;
  };
  // The gap of 30 is taken from or added to the point: for 33, x is 500 - 30 = 470 and y is 400 -
  // 30 = 370. On the side of smaller x the width is negative, on the side of smaller y the height
  // is, which mirrors the 64 by 64 picture. With 1 or 32 alone, the other axis falls to the larger
  // side.
  const Case cases[] = {{33, {470.0f, 370.0f, -64.0f, -64.0f}},
                        {12, {530.0f, 430.0f, 64.0f, 64.0f}},
                        {1, {470.0f, 430.0f, -64.0f, 64.0f}},
                        {32, {530.0f, 370.0f, 64.0f, -64.0f}}};
  for (const Case& c : cases) {
    panel->Place(u"Look here", {500.0f, 400.0f}, 30.0f, false, c.flags);
    const rect r = arrow->GetRect();
    EXPECT_EQ(r.x, c.expected.x) << c.flags;
    EXPECT_EQ(r.y, c.expected.y) << c.flags;
    EXPECT_EQ(r.w, c.expected.w) << c.flags;
    EXPECT_EQ(r.h, c.expected.h) << c.flags;
  }
  EXPECT_EQ(text->GetLabelText().Utf8String(), "Look here");
  panel->Place(u"Look here", {500.0f, 400.0f}, 30.0f, true, 33);
  EXPECT_EQ(text->GetLabelText().Utf8String(), "Look here\n(click)");
}

TEST_F(PanelTest, ThePanelMovesUpWhileWhatTheHintShowsWouldLieUnderIt) {
  zel::cCtrl* frame = window->FindControl(u"frame");
  frame->SetRect(352.0f, 66.0f, 452.0f, 132.0f, 0);
  text->SetRect(376.0f, 84.0f, 404.0f, 96.0f, 0);
  // The controls were moved after the first such message, so it is sent again for the panel to
  // take these places as its normal ones.
  window->SendMessage(zel::WmFilled, 0, 0);
  struct Case {
    vec2 point;
    uint32_t flags;
    float frameY;
    const char* what;
  };
  // The frame covers x 352 to 804 and y 66 to 198. In the second case the arrow runs from y 230
  // down to 166 and overlaps it; in the third it runs from 290 to 354 and does not. The cases
  // share one panel, so the later ones also check that it returns to 66 after being raised.
  const Case cases[] = {
      {{576.0f, 172.0f}, 12, cTrainWF::kRaisedY, "a worker under the panel"},
      {{600.0f, 260.0f}, 33, cTrainWF::kRaisedY, "the arrow below its point reaches the panel"},
      {{600.0f, 260.0f}, 12, 66.0f, "the arrow above its point, all clear"},
      {{150.0f, 120.0f}, 12, 66.0f, "beside the panel"},
      {{0.0f, 0.0f}, 12, 66.0f, "no arrow"},
  };
  for (const Case& c : cases) {
    panel->Place(u"Look here", c.point, 30.0f, false, c.flags);
    EXPECT_EQ(frame->GetRect().y, c.frameY) << c.what;
    // 18 is the starting distance, 84 - 66, and must hold in both positions.
    EXPECT_EQ(text->GetRect().y - frame->GetRect().y, 18.0f) << c.what << ": the text goes with its frame";
  }
}

TEST(PanelScriptTest, AWindowWithoutOneOfItsControlsDisablesThePanel) {
  testing_services::FakeServices services;
  auto function = std::make_unique<cTrainWF>();
  cTrainWF* panel = function.get();
  zel::cWindow window(nullptr, std::move(function));
  // Only the frame and the text are made; the arrow is the control left out.
  new zel::cCtrl(&window, u"frame");
  auto* text = new zel::cLabelCtrl(&window, u"text");
  window.SendMessage(zel::WmFilled, 0, 0);
  EXPECT_TRUE(panel->IsDisabled());
  // A disabled panel must ignore the call, so the label stays empty, and drawing must still return
  // normally.
  panel->Place(u"ignored", {1.0f, 1.0f}, 5.0f, false, 33);
  EXPECT_TRUE(text->GetLabelText().Empty());
  EXPECT_EQ(window.SendMessage(zel::WmDraw, 0, 0), 0);
}

}  // namespace
}  // namespace leveltest
