/*
 * Runs the result window from message to message. Filling it looks up the controls, showing it
 * fixes the medal, the final score and the labels, and each update steps one count-up until that
 * goes idle and the phase moves on. Closing first jumps the count-ups to their targets and, once
 * the score stands at its target, stores the result and changes the screen. The score's target is
 * set before the counting starts, so the banked amount does not depend on how far the animation
 * got.
 */
#include "level/finish_wf.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text.h"
#include "engine/math/format.h"
#include "game/achieve_screen.h"
#include "game/cup_ctrl.h"
#include "game/particles.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/text_box.h"
#include "gui/window.h"
#include "level/level_widget.h"

namespace {

// The level whose first win opens the finale.
constexpr int32_t kFinaleLevel = 49;
constexpr int32_t kGoldBonus = 10000;
constexpr int32_t kSilverBonus = 1000;

// Sums are built in 64 bits and limited here, so a total above INT32_MAX stays at that limit
// instead of wrapping to a negative number.
int32_t Clamp32(int64_t n) { return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)); }

// Whole seconds of a time in seconds: 0 for no number or below 0.
int32_t WholeSeconds(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) return 0;
  // The cap keeps the value inside the int32_t range, since converting a larger float is
  // undefined. The fraction is dropped: 59.9 gives 59.
  return static_cast<int32_t>(std::min(seconds, 2.0e9f));
}

// A count-up from 0 (or its start) that lasts a second whatever its target.
void StartLastingASecond(cIntTween& tween, int32_t from, int32_t to) {
  tween.value = from;
  // The speed equals the distance: from 500 to 12500 it is 12000 a second. Subtracting in 64 bits
  // keeps ends that lie far apart from overflowing.
  tween.speed = static_cast<float>(std::llabs(static_cast<int64_t>(to) - from));
  tween.Start(to);
}

template <typename Tween>
void JumpToEnd(Tween& tween) {
  tween.value = tween.target;
  tween.start = tween.target;
  tween.elapsed = 0.0f;
  tween.duration = 0.0f;
}

zel::cString Number(int32_t n) {
  zel::cString text;
  zel::Format(text, u"%i", n);
  return text;
}

}  // namespace

// The gold test must come first, since a time that earns gold also passes the silver test. With a
// limit of 90, 45 left is gold, 10 is silver and 0 is bronze.
int32_t cFinishWF::MedalForTime(float remaining, float limit) {
  if (remaining >= limit * kGoldShare) return kMedalGold;
  if (remaining > 0.0f) return kMedalSilver;
  return kMedalBronze;
}

void cFinishWF::Begin() {
  cTolvar* app = GetTolvar();
  cLevelWidget* level = app ? app->GetLevelWidget() : nullptr;
  cPlayer* player = app ? app->GetPlayer() : nullptr;
  const float remaining = level ? level->GetRemainingTime() : 0.0f;
  medal_ = MedalForTime(remaining, level ? level->GetLevelTime() : 0.0f);

  const float elapsed = player && std::isfinite(player->levelTime) ? player->levelTime : 0.0f;
  time_.value = 0.0f;
  // A speed equal to the distance makes the time count up in one second, like the resources and
  // the score.
  time_.speed = std::fabs(elapsed);
  time_.Start(elapsed);
  ResourceVector earned{};
  if (level) earned = level->GetEarned();
  const int32_t resources = Clamp32(static_cast<int64_t>(earned[kResourceWood]) +
                                    earned[kResourceFood] + earned[kResourceGold]);
  StartLastingASecond(resources_, 0, resources);
  const int32_t builds = player ? player->levelBuildings : 0;
  const int32_t people = player ? player->levelPeople : 0;
  const int32_t fires = player ? player->levelFires : 0;
  for (auto [tween, target] : {std::pair{&buildings_, builds}, std::pair{&people_, people},
                               std::pair{&fires_, fires}}) {
    tween->value = 0;
    tween->speed = kCountPerSecond;
    tween->Start(target);
  }
  // These flags choose the label lines here and the value lines in ShowValues, which keeps the two
  // text boxes level.
  countedPeople_ = people > 0;
  countedFires_ = fires > 0;

  const int32_t bank = app ? app->GetBank() : 0;
  const int64_t medalBonus = medal_ == kMedalGold ? kGoldBonus : medal_ == kMedalSilver ? kSilverBonus : 0;
  // Example: a bank of 2000, 42.7 s left, 350 resources, 3 buildings, 2 people, 1 fire and silver
  // give 2000 + 42 + 350 + 300 + 600 + 200 + 1000 = 4492.
  const int64_t score = static_cast<int64_t>(bank) + WholeSeconds(remaining) + resources +
                        100LL * builds + 300LL * people + 200LL * fires + medalBonus;
  StartLastingASecond(score_, bank, Clamp32(score));

  if (vars_) {
    vars_->SetText(zel::cString(), 0);
    zel::cString labels;
    // The order must match the lines ShowValues writes: time, resources, buildings, people, fires.
    std::vector<const char16_t*> keys = {u"finishTime", u"finishResources", u"finishBuilds"};
    if (countedPeople_) keys.push_back(u"finishPeople");
    if (countedFires_) keys.push_back(u"finishFire");
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i > 0) labels += u"\n";
      labels += zel::GetText(keys[i]);
      labels += u":";
    }
    vars_->SetText(labels, 0);
  }
  ShowScore(bank);
  burstLine_ = 0;
  phase_ = kFinishTime;
  tick_ = cFloatTween(1.0f);
}

void cFinishWF::Count(float seconds) {
  int result = kTweenIdle;
  switch (phase_) {
    case kFinishTime: result = time_.Step(seconds); break;
    case kFinishResources: result = resources_.Step(seconds); break;
    case kFinishBuildings: result = buildings_.Step(seconds); break;
    case kFinishPeople: result = people_.Step(seconds); break;
    case kFinishFires: result = fires_.Step(seconds); break;
    default: result = score_.Step(seconds); break;
  }
  const bool moved = result != kTweenIdle;
  bool burst = false;
  // The step that arrives still counts as movement, so a phase ends on a later update whose step
  // is idle. The score is the last phase and has nothing to move on to.
  if (phase_ < kFinishScore && !moved) {
    // The cup appears when the time has finished counting; gold passes 0.
    if (phase_ == kFinishTime && cup_) cup_->Show(kMedalGold - medal_);
    ++phase_;
    burst = true;
  }
  if (moved) {
    // tick_ works as a stopwatch that runs only while a figure moves and starts again after each
    // arrival. It steps once per update, so a long frame plays one sound at most.
    if (tick_.IsIdle()) {
      tick_.value = 0.0f;
      tick_.Start(kTickSeconds);
    }
    if (tick_.Step(seconds) == kTweenArrived) {
      if (cGameServices* services = GetServices()) services->PlaySound(kSoundCounter);
    }
  }
  ShowValues();
  ShowScore(score_.value);
  if (!burst) return;
  // A level without people or fires has fewer lines: their bursts have no
  // line to sparkle on and are left out rather than thrown into a corner.
  cTolvar* app = GetTolvar();
  cParticleSystem* particles = app ? app->GetParticleSystem() : nullptr;
  if (particles && vals_ && burstLine_ >= 0 &&
      static_cast<size_t>(burstLine_) < vals_->GetLines().size()) {
    const rect r = vals_->GetLineRect(burstLine_);
    particles->AddBurst(kBurstCount, kBurstSpread, 0xFFFFFFFFu, {r.x + r.w / 2.0f, r.y + r.h / 2.0f});
  }
  ++burstLine_;
}

void cFinishWF::ShowValues() {
  if (!vals_) return;
  const int32_t whole = WholeSeconds(time_.value);
  zel::cString text;
  zel::Format(text, u"%02i:%02i", whole / 60, whole % 60);
  // The line break is added even when the figure's phase has not come yet, so the number of lines
  // stays constant and each value stands beside its label.
  auto line = [&](bool shown, const cIntTween& tween) {
    text += u"\n";
    if (shown) text += Number(tween.value);
  };
  line(phase_ >= kFinishResources, resources_);
  line(phase_ >= kFinishBuildings, buildings_);
  if (countedPeople_) line(phase_ >= kFinishPeople, people_);
  if (countedFires_) line(phase_ >= kFinishFires, fires_);
  vals_->SetText(text, 0);
}

void cFinishWF::ShowScore(int32_t score) {
  if (!scoreCtrl_) return;
  zel::cString text;
  zel::Format(text, u"%s: %i", zel::GetText(u"finishScore"), score);
  scoreCtrl_->SetText(text, 0);
}

// phase_ is not changed here, so the cup and the value lines still to come are left to the
// following updates.
void cFinishWF::Complete() {
  JumpToEnd(time_);
  JumpToEnd(resources_);
  JumpToEnd(buildings_);
  JumpToEnd(people_);
  JumpToEnd(fires_);
  JumpToEnd(score_);
}

void cFinishWF::ApplyResult() {
  cTolvar* app = GetTolvar();
  if (!app) return;
  // The target already contains the bank, so only the difference is added: a target of 4492 over a
  // bank of 2000 adds 2492.
  app->AddBank(Clamp32(static_cast<int64_t>(score_.target) - app->GetBank()));
  const int32_t index = app->GetLevelIndex();
  cMapScreen* map = app->GetMapWidget();
  // The finale follows the last level only the first time it is won.
  const bool finale = index == kFinaleLevel && map && map->GetMedal(kFinaleLevel) == kMedalOpen;
  if (map) {
    // Must come after the finale test, which reads the medal this call replaces.
    map->SetMedal(index, medal_);
    map->SetCurrentLevel(index + 1);
  }
  cAchieveScreen* achieve = app->GetAchieveWidget();
  if (achieve) {
    // Runs after the bank and the map have the new result, so the check can take this win into
    // account. An id of 0 awards nothing.
    if (const int32_t id = achieve->CheckAchievements()) achieve->AwardAchievement(id);
  }
  if (finale) {
    app->ChangeWidget(u"comics", u"level");
  } else if (achieve && achieve->CanBuyAny()) {
    app->ChangeWidget(u"achieve", u"level");
  } else {
    app->ChangeWidget(u"map", u"level");
  }
}

int32_t cFinishWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    switch (code) {
      case zel::WmShown:
        Begin();
        break;
      case zel::WmUpdate:
        Count(static_cast<float>(p1) / 1000.0f);
        break;
      case zel::WmKeyDown:
        if (p1 == kKeyEnter || p1 == kKeyEscape || p1 == kKeySpace) {
          if (PressControl(window, u"close")) return 1;
        }
        break;
      case zel::WmFilled:
        vars_ = dynamic_cast<zel::cTextBoxSysCtrl*>(GetControl(u"vars", window));
        vals_ = dynamic_cast<zel::cTextBoxSysCtrl*>(GetControl(u"vals", window));
        scoreCtrl_ = GetControl(u"score", window);
        cup_ = dynamic_cast<cCupCtrl*>(GetControl(u"cup", window));
        // The casts also give null for a control of another type, so a wrong kind is reported just
        // like a missing name.
        if (!vars_ || !vals_ || !scoreCtrl_ || !cup_) return OnError(window, u"Some controls not found");
        break;
      case zel::WmHidden:
        if (cup_) cup_->Reset();
        break;
      case zel::NotifyClick:
        if (ControlName(window, p2) == u"close") {
          // The score counts last, so while it is short of its target the counting is not over.
          if (score_.value != score_.target) {
            Complete();
          } else {
            ApplyResult();
          }
        }
        return 1;
      default:
        break;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}
