// One fixed step of the level's game logic and the per-frame level clock.
#include <algorithm>
#include <cmath>

#include "game/achieve_screen.h"
#include "game/effects.h"
#include "game/particles.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "gui/sys_progress.h"
#include "level/hint_wf.h"
#include "level/level_wf.h"
#include "level/level_widget.h"
#include "level/level_windows.h"
#include "world/finish_man.h"
#include "world/node.h"
#include "world/build.h"
#include "world/object.h"
#include "world/road.h"

namespace {

// Timers in TickGame advance by this constant and not by measured time, so they keep real time
// only at 30 calls a second. Update works with the measured seconds instead.
constexpr float kStep = 1.0f / 30.0f;
constexpr float kProductionCycle = 10.0f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHoverRefresh = 0.3f;
constexpr float kFinishDelay = 3.0f;

// The next value of the application's generator (s = s x 69069 + 1).
int32_t NextRandom() {
  cGameServices* services = GetServices();
  if (!services) return 0;
  int32_t& seed = services->RandomSeed();
  // The product is formed unsigned because it wraps around at 32 bits, which signed arithmetic
  // does not allow.
  seed = static_cast<int32_t>(static_cast<uint32_t>(seed) * 69069u + 1u);
  // Callers get the low 15 bits, 0 to 32767, so dividing by 32768 gives a fraction from 0 to just
  // under 1. The seed keeps all its bits.
  return seed & 0x7FFF;
}

void Sound(int32_t id) {
  if (cGameServices* services = GetServices()) services->PlaySound(id);
}

// Objects higher on the screen first.
bool CompareByY(cObject* a, cObject* b) { return a->GetRect().y > b->GetRect().y; }

}  // namespace

// Moves the running bonuses on and pays the extra production. oldCycle is the production timer
// before this step; together with the current value it shows which points of the cycle were just
// passed.
void cLevelWidget::StepBonusTimers(float oldCycle) {
  for (size_t i = 0; i < bonusTimers_.size();) {
    BonusTimer& timer = bonusTimers_[i];
    if (timer.elapsed != timer.duration) timer.elapsed += kStep;
    if (timer.elapsed >= timer.duration) {
      timer.value = timer.target;
      // Copied before the erase, which leaves the timer reference dangling. The entry is gone
      // before ApplyBonus runs, and i stays put because the next timer has moved into its place.
      const BonusKind kind = timer.kind;
      bonusTimers_.erase(bonusTimers_.begin() + static_cast<std::ptrdiff_t>(i));
      ApplyBonus(kind, false);
      continue;
    }
    // Straight-line blend: from 1 to 2, half of the duration gives 1.5. A duration of 0 has
    // already ended above, so it never reaches this division.
    timer.value = timer.start + (timer.target - timer.start) * timer.elapsed / timer.duration;
    ++i;
  }
  // The extra production at a quarter, a half and three quarters of a cycle.
  bool passed = false;
  for (float point : {2.5f, 5.0f, 7.5f}) {
    // True only in the step that crosses a point, such as 2.49 to 2.52, so a point pays once per
    // cycle. In the step where the timer returns to 0 no point matches, and the full income is
    // collected by TickGame.
    if (oldCycle < point && productionTimer_ >= point) passed = true;
  }
  if (!passed) return;
  const bool food = IsBonusActive(kBonusFood);
  const bool wood = IsBonusActive(kBonusWood);
  const bool money = IsBonusActive(kBonusMoney);
  if (!food && !wood && !money) return;
  bool collected = false;
  for (cObject* build : CollectAll(kTypeBuild)) {
    const zel::cString& name = build->GetName();
    const bool extra = (food && name.Text().starts_with(u"burger")) ||
                       (wood && name.Text().starts_with(u"sawmill")) ||
                       (money && name.Text().starts_with(u"house"));
    if (!extra) continue;
    // Half the profit once more (integer halves; the gas is paid in full).
    if (auto* building = dynamic_cast<cBuild*>(build)) {
      // The profit is swapped for its half, collected and put back; without the restore, later
      // collections would pay the reduced amount. An odd profit of 25 pays 12.
      const ResourceVector profit = building->GetProfitVector();
      ResourceVector half = profit;
      for (int32_t r = 0; r < 3; ++r) half[r] = profit[r] / 2;
      building->SetProfitVector(half);
      building->CollectIncome();
      building->SetProfitVector(profit);
    } else {
      build->CollectIncome();
    }
    collected = true;
  }
  if (collected) Sound(kSoundResIncome);
}

void cLevelWidget::StepLightning() {
  if (weather_ != 2) return;
  Lightning& l = lightning_;
  if (l.strikeCountdown > 0.0f) {
    l.strikeCountdown -= kStep;
  } else {
    // Clearing the gap lets the first flash of the new strike start in this same step.
    l.gap = 0.0f;
    const int32_t r = NextRandom();
    const int32_t r2 = NextRandom();
    // The sum lies between 300 and 500, so a strike has 3 or 4 flashes, and 5 only when the
    // remainder is exactly 200.
    l.flashesLeft = ((r % 201) + 300) / 100;
    // A draw of 16384 gives 30 seconds to the next strike and, below, a bolt at x = 512.
    l.strikeCountdown = 20.0f + 20.0f * static_cast<float>(r2) / 32768.0f;
    // The bolt's place follows from the same draw (no extra one).
    l.boltX = 160.0f + 704.0f * static_cast<float>(r2) / 32768.0f;
    Sound(kSoundLighting);
  }
  if (l.gap > 0.0f) {
    l.gap -= kStep;
  } else if (l.flashesLeft > 0) {
    const int32_t r = NextRandom();
    const int32_t r2 = NextRandom();
    l.flash = 0.12f + 0.05f * static_cast<float>(r) / 32768.0f;
    --l.flashesLeft;
    // The gap of at least 0.2 seconds outlasts the longest flash of 0.17, so one flash fades
    // before the next begins.
    l.gap = 0.2f + 0.05f * static_cast<float>(r2) / 32768.0f;
  }
  l.flash = l.flash > 0.0f ? l.flash - kStep : 0.0f;
}

// The order inside a step matters: timers and bonuses first, then objects, hover, queued events,
// and the test for completion after them.
void cLevelWidget::TickGame() {
  cGameServices* services = GetServices();
  const vec2 pointer = services ? services->GetMousePos() : vec2{-1.0f, -1.0f};

  bool cycleStep = false;
  if (state_ == kLevelPlaying) {
    const float oldCycle = productionTimer_;
    productionTimer_ += kStep;
    if (productionTimer_ >= kProductionCycle) {
      // The overshoot of less than one step is dropped.
      productionTimer_ = 0.0f;
      cycleStep = true;
      Sound(kSoundResIncome);
    }
    UpdateLevelTriggers();
    StepBonusTimers(oldCycle);
  }
  StepTraining();

  // Every object; walked over a snapshot of each layer, since an update may
  // create, move or delete objects.
  cObject* candidate = nullptr;
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    const ObjectList snapshot = GetLayer(layer);
    for (cObject* object : snapshot) {
      // An earlier update may have removed the object or moved it to another layer. One moved to a
      // higher layer is met there, since that layer's snapshot is taken later.
      if (object->GetOwner() != this || object->GetLayer() != layer) continue;
      object->Update();
      if (cycleStep) object->CollectIncome();
      // Later hits overwrite earlier ones, so the object in the highest layer wins.
      if (object->HitTest(pointer)) candidate = object;
    }
  }
  // Sorted after the updates, which may have moved the objects.
  SortLayer(6, CompareByY);

  highlightAngle_ += 0.1f;
  if (highlightAngle_ >= kTwoPi) highlightAngle_ = 0.0f;

  if (candidate != hovered_) {
    hoverTimer_ = 0.0f;
    // Once the level is complete, or while it waits without a start text, the hovered object is
    // frozen. A different candidate then resets the timer on every step, so the refresh below is
    // not reached.
    const bool follows = state_ != kLevelComplete && !(state_ == kLevelWaiting && !startText_);
    if (follows) {
      if (hovered_) PostEvent(hovered_, kEventHoverEnded, 0);
      hovered_ = candidate;
      if (hovered_) PostEvent(hovered_, kEventHoverStarted, 0);
    }
  }
  if (candidate) {
    hoverTimer_ += kStep;
    if (hoverTimer_ > kHoverRefresh) {
      UpdateClickable(candidate);
      if (cHintTLWF* hint = GetHint(*this)) hint->Refresh();
      hoverTimer_ = 0.0f;
    }
  }

  // Drained before the completion test, so task progress reported in this step can already finish
  // the level.
  DrainEvents();

  if (state_ == kLevelPlaying && IsLevelComplete()) SetState(kLevelComplete);
  // The step that completes the level may start the parade at once.
  if (state_ == kLevelComplete && AllWorkersIdle()) {
    // The timer is 0 only before the first of these steps, so the parade starts once. A key or
    // press sets it to 3 seconds, which skips the parade or cuts the wait short.
    if (finishTimer_ == 0.0f) StartFinishParade();
    finishTimer_ += kStep;
    if (finishTimer_ >= kFinishDelay) {
      finishTimer_ = kFinishDelay;
      // The timer stays clamped at the limit and this branch keeps running; the flag makes the
      // window open once.
      if (finishPending_) {
        finishPending_ = false;
        if (cTolvar* app = GetTolvar()) app->ShowWindow(u"finish", 2);
      }
    }
  }

  StepLightning();
  if (effects_) effects_->Update(kStep);
  // One achievement at most is awarded per step.
  if (cTolvar* app = GetTolvar()) {
    if (cAchieveScreen* achieve = app->GetAchieveWidget()) {
      if (const int32_t id = achieve->CheckAchievements()) achieve->AwardAchievement(id);
    }
  }
  if (cupTween_.Step(kStep) == kTweenArrived && cupSound_ != 0) Sound(cupSound_);
}

void cLevelWidget::StartFinishParade() {
  AddFireworks({512.0f, 384.0f}, 384.0f, 200, 0.4f, 2);
  AddFireworks({512.0f, 384.0f}, 384.0f, 400, 0.2f, 2);
  // The workers run from the base past the finish, a second apart.
  curve_NURBS<vec2> path;
  FindPath(path, base_, finish_);
  float delay = 0.0f;
  // A copy, because creating the runners may change the layers during the walk.
  const ObjectList workers = GetLayer(6);
  for (cObject* object : workers) {
    if (!object->IsType(kTypeWorker)) continue;
    if (auto* man = static_cast<cFinishMan*>(CreateObject(kTypeFinishMan))) {
      man->Setup(u"worker");
      man->Start(path, delay);
    }
    // Three workers give starts at 0, 1 and 2 seconds.
    delay += 1.0f;
  }
  // The people of the houses, burger stands and sawmills come out to the
  // road and cheer.
  auto* road = dynamic_cast<cRoad*>(road_);
  if (!road) return;
  for (cObject* build : CollectAll(kTypeBuild)) {
    const zel::cString& name = build->GetName();
    zel::cString kind;
    if (name == u"burger00") {
      kind = u"woman";
    } else if (name == u"sawmill00") {
      kind = u"man";
    } else if (name == u"house00") {
      // Of the 101 possible remainders, 50 give a man and 51 a woman.
      kind = NextRandom() % 101 > 50 ? u"man" : u"woman";
    } else {
      continue;
    }
    const vec2 door = build->GetPlaces().empty() ? build->GetPosition()
                                                 : build->GetPlaces().front()->GetPosition();
    curve_NURBS<vec2> walk;
    walk.AddWeightedPoint(door, 1.0f, 0.0f);
    walk.AddWeightedPoint(road->GetTileCentre(road->NearestTileTo(build)), 1.0f, 1.3f);
    if (auto* man = static_cast<cFinishMan*>(CreateObject(kTypeFinishMan))) {
      man->Setup(kind);
      man->Start(walk, 0.0f);
    }
  }
}

void cLevelWidget::Update(float seconds) {
  if (IsEditor() || state_ != kLevelPlaying) return;
  cTolvar* app = GetTolvar();
  cPlayer* player = app ? app->GetPlayer() : nullptr;
  // Gold time is two thirds of the limit: 280 seconds of 420.
  const float gold = std::max(levelTime_ / 1.5f, 0.0f);
  if (player) {
    // Holds only in the frame that crosses the gold time, so the alarm sounds once.
    if (player->levelTime < gold && player->levelTime + seconds >= gold) {
      Sound(kSoundAlarm);
      // Sparks on the time bar where the gold time runs out.
      if (cLevelWF* hud = GetHud(*this)) {
        cParticleSystem* particles = Particles();
        if (zel::cProgressBarSysCtrl* bar = hud->GetTimeCtrl(); bar && particles) {
          const rect r = bar->GetRect();
          // At gold time a third of the limit remains, 140 of 420 seconds, so the end of the
          // filled part lies a third along the bar.
          particles->AddBurst(30, 5.0f, 0xFF008000u, {r.x + r.w / 3.0f, r.y + r.h / 2.0f});
        }
      }
    }
    player->levelTime += seconds;
  }
  remainingTime_ = std::max(remainingTime_ - seconds, 0.0f);
  UpdateQuake(seconds);
  UpdateMeteors(seconds);
}
