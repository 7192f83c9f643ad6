// The training level "000" on the real application, window scripts and
// data, played the way a player who follows its hints plays it: each hint
// of the crew's chain shows on the panel "train" with its text and its
// arrow beside what it is about, the player does what it asks (the object
// under the arrow clicked, the road cleared, a key, a press on the panel),
// the next hint follows; after the last one the level is played out to its
// result. A level won already teaches nothing more: played again, it shows
// no hint.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/text.h"
#include "game/map_screen.h"
#include "gui/ctrl.h"
#include "gui/label_ctrl.h"
#include "level/level_widget.h"
#include "level/train.h"
#include "tests/level/level_bot.h"
#include "tests/support/level_play.h"
#include "world/object.h"
#include "world/worker.h"

namespace {

using testing_play::LevelPlay;

constexpr int32_t kHintSteps = 30 * 30;   // a hint shows within half a minute of play
constexpr int32_t kRetrySteps = 60;      // a refused click is tried again 2 s later
constexpr int32_t kStepsPerDecision = 10;

vec2 Centre(const rect& r) { return {r.x + r.w / 2.0f, r.y + r.h / 2.0f}; }

// The class name of the running hint ("cTakeFood"), empty for none.
std::string HintClass(const cTrain* hint) {
  if (!hint) return {};
  const std::string mangled = typeid(*hint).name();
  for (const char* name : {"cTakeFood", "cBarTree", "cSaveWorker", "cBuildBurger", "cPanelTask", "cLevelTime",
                           "cBuildHouse"}) {
    if (mangled.find(name) != std::string::npos && mangled.find("train0") != std::string::npos) return name;
  }
  return mangled;
}

// What the player sees of the training panel.
struct Panel {
  bool shown = false;
  std::string text;
  bool arrowShown = false;
  vec2 arrowTip;  // the arrow's corner that points back at the target
};

Panel ReadPanel(const LevelPlay& play) {
  Panel panel;
  panel.shown = play.IsWindowShown(u"train");
  if (auto* text = dynamic_cast<zel::cLabelCtrl*>(cTrain::FindTrainControl(u"text"))) {
    // As the panel lays it out (the wrap ends the text with a space).
    panel.text = text->GetLabelText().Utf8String();
    while (!panel.text.empty() && panel.text.back() == ' ') panel.text.pop_back();
  }
  if (zel::cCtrl* arrow = cTrain::FindTrainControl(u"arrow")) {
    panel.arrowShown = arrow->HasFlag(zel::CtrlVisible);
    const rect r = arrow->GetRect();
    panel.arrowTip = {r.x, r.y};
  }
  return panel;
}

float Apart(vec2 a, vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The object of that type and name whose centre lies nearest the point
// (finished ones left out), or null.
cObject* NearestTo(const LevelPlay& play, vec2 at, uint32_t type, const char16_t* name) {
  cObject* best = nullptr;
  float distance = std::numeric_limits<float>::max();
  for (cObject* o : play.FindAll(type, name)) {
    if (o->GetState() == kStateFinished) continue;
    const float d = Apart(Centre(o->GetRect()), at);
    if (d < distance) {
      best = o;
      distance = d;
    }
  }
  return best;
}

class TrainingLevel : public ::testing::Test {
 protected:
  // The briefing read and closed (Enter, once its fade-in has run), then the
  // first key: the level is played.
  void StartLevel000() {
    ASSERT_TRUE(play.SelectLevel(u"000"));
    ASSERT_TRUE(play.IsWindowShown(u"start"));
    play.Step(20);
    play.Key(13);
    ASSERT_TRUE(play.RunUntil([&] { return !play.IsWindowShown(u"start"); }, 60)) << "the briefing closes";
    play.Key(0x20);
    ASSERT_EQ(play.Level()->GetState(), kLevelPlaying);
  }

  cTrain* Hint() const { return play.Level()->GetTrainHint(); }

  // Steps, keeping the order in which the hints showed on the panel.
  void Step(int32_t steps = 1) {
    for (int32_t i = 0; i < steps; ++i) {
      play.Step();
      cTrain* hint = Hint();
      if (hint && hint->GetState() == kTrainShown && play.IsWindowShown(u"train") &&
          (shownOrder.empty() || shownOrder.back() != HintClass(hint))) {
        shownOrder.push_back(HintClass(hint));
      }
    }
  }
  bool RunUntil(const std::function<bool()>& done, int32_t limit) {
    for (int32_t i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // Clicks the object until the level takes the job (a worker on its way,
  // the building started); a road still closed is opened first by clicking
  // the tree nearest the object. False when it never takes it.
  bool ClickUntilTaken(cObject* object, int32_t limit) {
    const int32_t state = object->GetState();
    for (int32_t waited = 0; waited < limit; waited += kRetrySteps) {
      play.ClickObject(object);
      Step();
      if (object->GetBusyPlaces() > 0 || object->GetState() != state) return true;
      if (play.Level()->GetLastRefusal() == zel::cString(u"PathIsBlocked")) {
        if (cObject* tree = NearestTo(play, Centre(object->GetRect()), kTypeBarrier, u"tree00")) {
          play.ClickObject(tree);
        }
      }
      Step(kRetrySteps);
    }
    return false;
  }

  LevelPlay play;
  std::vector<std::string> shownOrder;
};

TEST_F(TrainingLevel, APlayerWhoFollowsTheHintsOfLevel000MeetsThemInTheirOrderAndReachesTheResult) {
  StartLevel000();
  enum class Asks { kClickTarget, kFreeTheWorker, kKey, kPressThePanel };
  struct Lesson {
    const char* hintClass;
    const char16_t* textId;
    uint32_t targetType;  // 0: a control of the HUD
    const char16_t* targetName;
    Asks asks;
  };
  const Lesson chain[] = {
      {"cTakeFood", u"TrainTakeFood", kTypeItem, u"food", Asks::kClickTarget},
      {"cBarTree", u"TrainBarTree", kTypeBarrier, u"tree00", Asks::kClickTarget},
      {"cSaveWorker", u"TrainSaveWorker", kTypeWorker, u"in_barrier", Asks::kFreeTheWorker},
      {"cBuildBurger", u"TrainBuildBurger", kTypeBuild, u"burger00", Asks::kClickTarget},
      {"cPanelTask", u"TrainPanelTask", 0, u"task_frame00", Asks::kKey},
      {"cLevelTime", u"TrainLevelTime", 0, u"time", Asks::kPressThePanel},
      {"cBuildHouse", u"TrainBuildHouse", kTypeBuild, u"house00", Asks::kClickTarget},
  };
  const std::string needClick = "\n" + zel::GetText(u"NeedClick").Utf8String();
  for (const Lesson& step : chain) {
    SCOPED_TRACE(step.hintClass);
    // The hint shows: the panel with its text, the arrow beside its target.
    ASSERT_TRUE(RunUntil([&] { return Hint() && Hint()->GetState() == kTrainShown; }, kHintSteps))
        << "the hint never showed; running: " << HintClass(Hint());
    cTrain* hint = Hint();
    EXPECT_EQ(HintClass(hint), step.hintClass);
    Step();  // the panel's window hears its show message
    const Panel panel = ReadPanel(play);
    EXPECT_TRUE(panel.shown);
    const bool click = step.asks == Asks::kKey || step.asks == Asks::kPressThePanel;
    EXPECT_EQ(panel.text, zel::GetText(step.textId).Utf8String() + (click ? needClick : ""));
    EXPECT_TRUE(panel.arrowShown);
    // What the arrow points at: the nearest thing of the kind the text
    // names, which is the hint's own target.
    cObject* pointed = nullptr;
    if (step.targetType != 0) {
      pointed = NearestTo(play, panel.arrowTip, step.targetType, step.targetName);
      ASSERT_NE(pointed, nullptr);
      EXPECT_EQ(pointed, hint->GetTargetObject());
      EXPECT_LT(Apart(panel.arrowTip, Centre(pointed->GetRect())), 120.0f);
    } else {
      zel::cCtrl* control = cTrain::FindHudControl(step.targetName);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control, hint->GetTargetControl());
      EXPECT_LT(Apart(panel.arrowTip, Centre(control->GetRect())), 120.0f);
    }

    // The player does what the hint asks.
    switch (step.asks) {
      case Asks::kClickTarget:
        ASSERT_TRUE(ClickUntilTaken(pointed, kHintSteps)) << "the level never took the click";
        break;
      case Asks::kFreeTheWorker: {
        // Still cut off: the tree beside it closes its road.
        ASSERT_EQ(static_cast<cWorker*>(pointed)->GetMode(), kModeTrapped);
        cObject* tree = NearestTo(play, Centre(pointed->GetRect()), kTypeBarrier, u"tree00");
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(ClickUntilTaken(tree, kHintSteps));
        break;
      }
      case Asks::kKey:
        play.Key('A');
        break;
      case Asks::kPressThePanel: {
        // A press on the panel's frame where no object lies under it.
        zel::cCtrl* frame = cTrain::FindTrainControl(u"frame");
        ASSERT_NE(frame, nullptr);
        const rect r = frame->GetRect();
        vec2 at{r.x + 12.0f, r.y + 12.0f};
        for (cObject* o : play.FindAll(kAllObjectTypes, nullptr)) ASSERT_FALSE(o->HitTest(at));
        play.ClickAt(at);
        break;
      }
    }
    // Done: the chain moves on (the last hint ends it); a hint that was
    // read goes at once, not by its ten seconds running out.
    ASSERT_TRUE(RunUntil([&] { return Hint() != hint; }, click ? 3 : kHintSteps * 3)) << "the hint was never done";
  }
  EXPECT_EQ(Hint(), nullptr) << "the last hint ends the chain";
  const std::vector<std::string> expected = {"cTakeFood", "cBarTree",   "cSaveWorker", "cBuildBurger",
                                             "cPanelTask", "cLevelTime", "cBuildHouse"};
  EXPECT_EQ(shownOrder, expected);
  ASSERT_TRUE(RunUntil([&] { return !play.IsWindowShown(u"train"); }, 60)) << "the panel fades out";

  // The rest of the level played out, to its result.
  cLevelWidget& level = *play.Level();
  testing_bot::LevelBot bot(
      level, [&] { return play.Resources(); }, [&](vec2 at) { play.ClickAt(at); });
  ASSERT_TRUE(RunUntil(
      [&] {
        if (level.GetState() == kLevelComplete) return true;
        if (play.Steps() % kStepsPerDecision == 0) bot.Decide(play.Steps());
        return false;
      },
      static_cast<int32_t>(level.GetRemainingTime() * 30.0f)))
      << "the level was not finished in its time";
  EXPECT_TRUE(RunUntil([&] { return play.IsWindowShown(u"finish"); }, 30 * 30)) << "the result shows";
  EXPECT_FALSE(play.IsWindowShown(u"train"));
  EXPECT_EQ(shownOrder, expected) << "no hint after the chain ended";
}

// The hint of level 000 by the medal its map point carries.
TEST(TrainingReplay, ALevelWonAlreadyShowsNoHintWhenPlayedAgain) {
  struct Case {
    int32_t medal;
    bool hint;
  };
  for (const Case c : {Case{kMedalOpen, true}, Case{kMedalBronze, false}, Case{kMedalSilver, false},
                       Case{kMedalGold, false}}) {
    SCOPED_TRACE(c.medal);
    LevelPlay play;
    const int32_t index = testing_play::FindLevelIndex(*play.App(), u"000");
    ASSERT_GE(index, 0);
    cMapScreen* map = play.App()->GetMapWidget();
    ASSERT_NE(map, nullptr);
    map->SetMedal(index, c.medal);
    ASSERT_TRUE(play.SelectLevel(u"000"));
    play.CloseBriefing();
    play.Start();
    ASSERT_EQ(play.Level()->GetState(), kLevelPlaying);
    bool shown = false;
    play.RunUntil(
        [&] {
          shown = shown || play.IsWindowShown(u"train");
          return false;
        },
        90);
    EXPECT_EQ(shown, c.hint);
    EXPECT_EQ(play.Level()->GetTrainHint() != nullptr, c.hint);
  }
}

}  // namespace
