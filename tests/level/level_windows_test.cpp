// The level's windows on the real application and window scripts, played
// headless on level 903 (225 s, one task of three pictures): the briefing
// and its keys, the result window's medal, count-ups and score, the hint
// bubble beside an object, and the HUD's task panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "engine/core/text.h"
#include "game/flying_sprites.h"
#include "game/player.h"
#include "game/services.h"
#include "gui/frame_ctrl.h"
#include "gui/gui.h"
#include "gui/label_ctrl.h"
#include "gui/sys_progress.h"
#include "gui/text_box.h"
#include "gui/window.h"
#include "level/finish_wf.h"
#include "level/hint_wf.h"
#include "level/level_wf.h"
#include "level/level_widget.h"
#include "level/start_wf.h"
#include "tests/support/level_play.h"
#include "world/object.h"

namespace levelwindows {
namespace {

using testing_play::LevelPlay;

std::string Utf8(const zel::cString& s) { return s.Utf8String(); }

zel::cWindow* Window(LevelPlay& play, const char16_t* name) { return play.Game()->GetGUI()->GetWindow(name); }

template <typename T>
T* FunctionOf(LevelPlay& play, const char16_t* name) {
  zel::cWindow* window = Window(play, name);
  return window ? dynamic_cast<T*>(window->GetFunction()) : nullptr;
}

// What a label shows now (a text box's wrap adds a space at the end).
std::string Text(LevelPlay& play, const char16_t* window, const char16_t* control) {
  zel::cWindow* w = Window(play, window);
  auto* label = w ? dynamic_cast<zel::cLabelCtrl*>(w->FindControl(control)) : nullptr;
  if (!label) return "<missing>";
  std::string text = Utf8(label->GetLabelText());
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool Shown(LevelPlay& play, const char16_t* name) { return play.Game()->GetGUI()->IsWindowShown(name); }

int Count(const std::vector<int32_t>& sounds, int32_t id, size_t from = 0) {
  return static_cast<int>(std::count(sounds.begin() + static_cast<std::ptrdiff_t>(from), sounds.end(), id));
}

// Level 903 entered and started: the briefing closed by its button, then a
// key.
void Enter(LevelPlay& play) {
  ASSERT_TRUE(play.SelectLevel(u"903"));
  play.Step(20);
  play.Game()->OnKeyDown(13);
  play.Step(20);
  play.Start();
  play.Step();
  ASSERT_EQ(play.Level()->GetState(), kLevelPlaying);
}

// The level won now: the parade, and the result window 3 s later.
cFinishWF* Win(LevelPlay& play) {
  play.Level()->SetState(kLevelComplete);
  EXPECT_TRUE(play.RunUntil([&] { return Shown(play, u"finish"); }, 200));
  return FunctionOf<cFinishWF>(play, u"finish");
}

std::vector<std::string> Lines(LevelPlay& play, const char16_t* window, const char16_t* control) {
  auto* box = dynamic_cast<zel::cTextBoxSysCtrl*>(Window(play, window)->FindControl(control));
  std::vector<std::string> out;
  if (!box) return out;
  for (const zel::cString& line : box->GetLines()) {
    std::string s = Utf8(line);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    out.push_back(s);
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// --- the briefing ----------------------------------------------------------------------

TEST(BriefingTest, MedalTimesAreMinutesAndSecondsRoundedDownToFive) {
  struct Case {
    float seconds;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {345.0f / 1.5f, "03:50"}, {345.0f, "05:45"}, {150.0f, "02:30"}, {59.9f, "00:55"},
      {4.9f, "00:00"},          {0.0f, "00:00"},   {-3.0f, "00:00"},  {NAN, "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8(cStartWF::FormatMedalTime(c.seconds)), c.shown) << c.seconds;
}

TEST(BriefingTest, ShowsTheTasksTheHintAndTheMedalTimesOfTheLevel) {
  LevelPlay play;
  ASSERT_TRUE(play.SelectLevel(u"903"));
  play.Step(20);
  ASSERT_TRUE(Shown(play, u"start"));
  EXPECT_EQ(Lines(play, u"start", u"goals"), std::vector<std::string>{Utf8(zel::GetText(u"Picture_3"))});
  EXPECT_EQ(Text(play, u"start", u"hint"), Utf8(zel::GetText(u"levelhint903")));
  EXPECT_EQ(Text(play, u"start", u"gold"), "02:30");
  EXPECT_EQ(Text(play, u"start", u"silver"), "03:45");
  EXPECT_FALSE(FunctionOf<cStartWF>(play, u"start")->IsDisabled());
}

TEST(BriefingTest, EnterEscapeOrSpaceCloseItIntoTheHudAndTheKeyGoesNoFurther) {
  for (int32_t key : {13, 27, 32}) {
    LevelPlay play;
    ASSERT_TRUE(play.SelectLevel(u"903"));
    play.Step(20);
    EXPECT_EQ(play.Game()->OnKeyDown(key), 1) << key;
    play.Step(30);
    EXPECT_FALSE(Shown(play, u"start")) << key;
    EXPECT_TRUE(Shown(play, u"level")) << key;
    EXPECT_FALSE(Shown(play, u"escape")) << key;
    // The level waits, showing its press-any-key text.
    EXPECT_EQ(play.Level()->GetState(), kLevelWaiting) << key;
    EXPECT_TRUE(play.Level()->IsStartTextShown()) << key;
  }
}

TEST(BriefingTest, OtherKeysWhileItIsOpenDoNotStartTheLevel) {
  LevelPlay play;
  ASSERT_TRUE(play.SelectLevel(u"903"));
  play.Step(20);
  play.Game()->OnKeyDown(0x41);
  play.Step(5);
  EXPECT_TRUE(Shown(play, u"start"));
  EXPECT_EQ(play.Level()->GetState(), kLevelWaiting);
}

TEST(BriefingTest, AfterItClosesTheFirstKeyStartsTheLevel) {
  LevelPlay play;
  ASSERT_TRUE(play.SelectLevel(u"903"));
  play.Step(20);
  zel::cWindow* start = Window(play, u"start");
  ASSERT_NE(start, nullptr);
  // A click on "close", as the player makes it.
  start->SendMessage(zel::NotifyClick, 0, start->FindControlIndex(u"close"));
  play.Step(30);
  ASSERT_TRUE(Shown(play, u"level"));
  const size_t before = play.Sounds().size();
  play.Game()->OnKeyDown(0x41);
  play.Step();
  EXPECT_EQ(play.Level()->GetState(), kLevelPlaying);
  EXPECT_EQ(Count(play.Sounds(), kSoundStartGame, before), 1);
  EXPECT_FALSE(play.Level()->IsStartTextShown());
}

// --- the result ------------------------------------------------------------------------

TEST(ResultTest, TheMedalComesFromTheTimeLeftAtItsLimits) {
  struct Case {
    float remaining;
    float limit;
    int32_t medal;
  };
  const std::vector<Case> cases = {
      {75.0f, 225.0f, 4},   // exactly a third left
      {74.99f, 225.0f, 3},  // just below a third
      {225.0f, 225.0f, 4},  {115.0f, 345.0f, 4}, {0.01f, 225.0f, 3},
      {0.0f, 225.0f, 2},    // nothing left
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cFinishWF::MedalForTime(c.remaining, c.limit), c.medal) << c.remaining << " of " << c.limit;
  }
}

TEST(ResultTest, EachFigureCountsUpInTurnAndTheScoreAddsThemToTheBank) {
  LevelPlay play;
  Enter(play);
  cPlayer* player = play.App()->GetPlayer();
  ASSERT_NE(player, nullptr);
  // 125.7 s left of 225, 40 wood, 30 food, 10 gold and 5 gas earned, two
  // buildings and one person, no fire, and 1000 in the bank.
  play.Level()->Update(99.3f);
  play.App()->Earn({40, 30, 10, 5});
  player->levelBuildings = 2;
  player->levelPeople = 1;
  player->levelFires = 0;
  player->bank = 1000;
  cFinishWF* finish = Win(play);
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->GetMedal(), 4);
  EXPECT_EQ(finish->GetScoreCount().target, 1000 + 125 + 80 + 200 + 300 + 10000);
  EXPECT_EQ(Lines(play, u"finish", u"vars").size(), 4u) << "people counted, fires not";
  // The figures count one after the other, the score last.
  std::vector<int32_t> phases;
  ASSERT_TRUE(play.RunUntil([&] {
    if (phases.empty() || phases.back() != finish->GetPhase()) phases.push_back(finish->GetPhase());
    return finish->GetPhase() == kFinishScore && finish->GetScoreCount().IsIdle();
  }, 600));
  EXPECT_EQ(phases, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(finish->GetBurstLine(), 5);
  EXPECT_EQ(Lines(play, u"finish", u"vals"), (std::vector<std::string>{"01:39", "80", "2", "1"}));
  EXPECT_EQ(Text(play, u"finish", u"score"), Utf8(zel::GetText(u"finishScore")) + ": 11705");
  // Closing banks the score and leaves the level.
  zel::cWindow* window = Window(play, u"finish");
  window->SendMessage(zel::NotifyClick, 0, window->FindControlIndex(u"close"));
  EXPECT_EQ(player->bank, 11705);
  EXPECT_NE(play.Game()->GetFocusName(), zel::cString(u"level"));
}

TEST(ResultTest, ACountUpWithNothingToCountEndsAtOnceAndTheTicksStopWithTheScore) {
  LevelPlay play;
  Enter(play);
  // Won before a second passed: no time, no resources, nothing counted.
  cPlayer* player = play.App()->GetPlayer();
  player->levelTime = 0.0f;
  player->levelBuildings = 0;
  player->levelPeople = 0;
  player->levelFires = 0;
  play.Level()->ResetEarned();
  cFinishWF* finish = Win(play);
  ASSERT_NE(finish, nullptr);
  ASSERT_TRUE(play.RunUntil([&] { return finish->GetPhase() == kFinishScore; }, 30));
  EXPECT_TRUE(std::isfinite(finish->GetTimeCount().value));
  EXPECT_EQ(finish->GetTimeCount().value, 0.0f);
  EXPECT_EQ(Lines(play, u"finish", u"vals"), (std::vector<std::string>{"00:00", "0", "0"}));
  // Only the score moves now: a second of ticks (one every fourth update of
  // 33 ms), then silence.
  const size_t from = play.Sounds().size();
  ASSERT_TRUE(play.RunUntil([&] { return finish->GetScoreCount().IsIdle(); }, 60));
  const int ticks = Count(play.Sounds(), kSoundCounter, from);
  EXPECT_GE(ticks, 6);
  EXPECT_LE(ticks, 10);
  const size_t done = play.Sounds().size();
  play.Step(90);
  EXPECT_EQ(Count(play.Sounds(), kSoundCounter, done), 0);
  EXPECT_EQ(finish->GetScoreCount().value, finish->GetScoreCount().target);
}

TEST(ResultTest, TheFirstCloseOnlyCompletesTheCountingAndTheSecondAppliesTheResult) {
  LevelPlay play;
  Enter(play);
  cPlayer* player = play.App()->GetPlayer();
  player->bank = 50;
  cFinishWF* finish = Win(play);
  ASSERT_NE(finish, nullptr);
  play.Step(3);
  ASSERT_LT(finish->GetPhase(), kFinishScore);
  const int32_t target = finish->GetScoreCount().target;
  play.Game()->OnKeyDown(13);
  EXPECT_EQ(finish->GetScoreCount().value, target);
  EXPECT_EQ(player->bank, 50);
  EXPECT_TRUE(Shown(play, u"finish"));
  play.Step(10);
  EXPECT_EQ(finish->GetPhase(), kFinishScore);
  EXPECT_EQ(play.Game()->OnKeyDown(32), 1);
  EXPECT_EQ(player->bank, target);
}

// --- the hint bubble -----------------------------------------------------------------------

// An object of a given rectangle for the bubble to stand beside.
class Spot : public cObject {
 public:
  Spot(vec2 at, rect area) : cObject(nullptr), area_(area) { SetPosition(at); }
  rect GetRect() override { return area_; }

 private:
  rect area_;
};

TEST(HintBubbleTest, OpensBesideTheObjectOnItsLeftNearTheRightEdgeAndBelowItNearTheTop) {
  LevelPlay play;
  Enter(play);
  cHintTLWF* hint = FunctionOf<cHintTLWF>(play, u"hint");
  ASSERT_NE(hint, nullptr);
  zel::cWindow* window = Window(play, u"hint");
  struct Case {
    vec2 at;
    bool left;
    bool below;
  };
  const std::vector<Case> cases = {{{400, 300}, false, false}, {{1000, 300}, true, false},
                                   {{400, 750}, false, true},  {{1000, 750}, true, true}};
  for (const Case& c : cases) {
    Spot spot(c.at, {c.at.x - 30, c.at.y - 30, 60, 60});
    hint->Show(u"A hint of two lines\nthe second one", &spot, false);
    play.Step(30);
    const rect frame = window->FindControl(u"frame")->GetRect();
    EXPECT_EQ(frame.x < c.at.x, c.left) << c.at.x << "," << c.at.y;
    EXPECT_EQ(frame.y < c.at.y, c.below) << c.at.x << "," << c.at.y;
    EXPECT_LE(frame.x + frame.w, 1024.0f);
    EXPECT_LE(frame.y + frame.h, 768.0f);
    hint->Forget();
    play.Step(10);
  }
}

TEST(HintBubbleTest, AMessageFadesInStaysAndGoesWhileANewTextFadesTheOldOneOutFirst) {
  LevelPlay play;
  Enter(play);
  cHintTLWF* hint = FunctionOf<cHintTLWF>(play, u"hint");
  ASSERT_NE(hint, nullptr);
  Spot spot({400, 300}, {370, 270, 60, 60});
  hint->Show(u"First", &spot, false);
  play.Step(8);
  EXPECT_EQ(hint->GetAlpha(), 1.0f);
  EXPECT_TRUE(Shown(play, u"hint"));
  hint->Show(u"Second", &spot, false);
  play.Step(2);
  EXPECT_LT(hint->GetAlpha(), 1.0f) << "the old text fades out first";
  EXPECT_EQ(Text(play, u"hint", u"text"), "First");
  play.Step(6);
  EXPECT_EQ(Text(play, u"hint", u"text"), "Second");
  // A message stays 1.67 s, then fades out and its window closes.
  ASSERT_TRUE(play.RunUntil([&] { return !Shown(play, u"hint"); }, 90));
  EXPECT_EQ(hint->GetAlpha(), 0.0f);
  // Nothing is shown for an empty text or without an object.
  hint->Show(zel::cString(), &spot, false);
  hint->Show(u"No object", nullptr, false);
  play.Step(3);
  EXPECT_FALSE(Shown(play, u"hint"));
}

TEST(HintBubbleTest, AClickThatCannotBeServedSaysWhyBesideTheObject) {
  LevelPlay play;
  Enter(play);
  // The first picture beyond the tree: no road leads there yet.
  cObject* picture = nullptr;
  for (cObject* object : play.Level()->CollectAll(kTypeItem)) {
    if (object->GetName() == u"picture" && object->GetPosition().x > 512.0f) {
      picture = object;
      break;
    }
  }
  ASSERT_NE(picture, nullptr);
  const rect r = picture->GetRect();
  const vec2 centre{r.x + r.w / 2.0f, r.y + r.h / 2.0f};
  // The pointer rests on the picture: its own hint shows, pinned.
  play.App()->cursor = centre;
  play.Step(15);
  cHintTLWF* hint = FunctionOf<cHintTLWF>(play, u"hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->GetObject(), picture);
  EXPECT_TRUE(hint->IsPinned());
  // The click: the reason takes the bubble's place.
  play.ClickAt(centre);
  play.Step(8);
  EXPECT_EQ(Utf8(play.Level()->GetLastRefusal()), "PathIsBlocked");
  EXPECT_TRUE(Shown(play, u"hint"));
  EXPECT_EQ(Utf8(hint->GetText()), Utf8(zel::GetText(u"PathIsBlocked")));
  EXPECT_EQ(hint->GetObject(), picture);
  EXPECT_FALSE(hint->IsPinned());
  // Up and to the right of the picture.
  const rect frame = Window(play, u"hint")->FindControl(u"frame")->GetRect();
  EXPECT_NEAR(frame.x, picture->GetPosition().x + r.w / 3.0f, 1.0f);
  EXPECT_NEAR(frame.y, picture->GetPosition().y + r.h / 3.0f, 1.0f);
}

// --- the HUD ------------------------------------------------------------------------------

TEST(HudTest, ShowsTheStockAndTheTimeLeftAndStrikesADoneTaskWithASparkle) {
  LevelPlay play;
  Enter(play);
  play.Step(4);
  const ResourceVector stock = play.Resources();
  EXPECT_EQ(Text(play, u"level", u"food"), std::to_string(stock[kResourceFood]));
  EXPECT_EQ(Text(play, u"level", u"gold"), std::to_string(stock[kResourceGold]));
  cLevelWF* hud = FunctionOf<cLevelWF>(play, u"level");
  ASSERT_NE(hud, nullptr);
  EXPECT_NEAR(hud->GetTimeCtrl()->GetProgress(),
              play.Level()->GetRemainingTime() / play.Level()->GetLevelTime(), 0.01f);
  // The task panel hangs from the top edge, one line for the one task.
  const rect frame = hud->GetTaskFrame()->GetRect();
  EXPECT_NEAR(frame.y + frame.h, 771.0f, 0.01f);
  // Three pictures home: the line is struck and sparkles, and as no task is
  // left the task sound stays silent.
  cObject* picture = nullptr;
  for (cObject* object : play.Level()->CollectAll(kTypeItem)) {
    if (object->GetName() == u"picture") picture = object;
  }
  ASSERT_NE(picture, nullptr);
  const size_t sparklesBefore = play.App()->GetFlyingSprites()->GetSprites().size();
  const size_t soundsBefore = play.Sounds().size();
  for (int i = 0; i < 3; ++i) play.Level()->PostEvent(picture, kEventTaskProgress, kTaskItem);
  play.Step();
  EXPECT_EQ(hud->GetTaskCtrl()->GetStrikes().at(0), 1);
  EXPECT_EQ(play.App()->GetFlyingSprites()->GetSprites().size(), sparklesBefore + 2);
  EXPECT_EQ(Count(play.Sounds(), kSoundTaskDone, soundsBefore), 0);
}

TEST(HudTest, TheMenuButtonOpensThePauseWindow) {
  LevelPlay play;
  Enter(play);
  zel::cWindow* hud = Window(play, u"level");
  hud->SendMessage(zel::NotifyClick, 0, hud->FindControlIndex(u"menu"));
  play.Step(2);
  EXPECT_TRUE(Shown(play, u"escape"));
  EXPECT_TRUE(Shown(play, u"level"));
}

}  // namespace
}  // namespace levelwindows
