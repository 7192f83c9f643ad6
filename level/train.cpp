/*
 * Drives one training hint through its states. Construction starts the delay; Update runs it in
 * fixed steps, then asks the virtual IsReady and IsDone and calls Show and Next in between. Show
 * hands the target's centre and radius to the training window function, which places the arrow. A
 * derived hint has to set its text and target before Show runs.
 */
#include "level/train.h"

#include <cmath>

#include "engine/core/text.h"
#include "game/tolvar.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "level/level_widget.h"
#include "level/train_wf.h"
#include "world/object.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;
constexpr float kEpsilon = 1.1920929e-7f;

}  // namespace

cTrain::cTrain(cLevelWidget* level) : level_(level) { RestartDelay(kDelay); }

// A fresh tween drops progress already made. At 1/30 s a step the default 0.6 s lasts about 18
// updates.
void cTrain::RestartDelay(float seconds) {
  delay_ = cFloatTween(1.0f);
  delay_.Start(seconds);
}

void cTrain::SetTextId(const char16_t* id) { text_ = zel::GetText(id); }

cObject* cTrain::FindNearest(uint32_t typeMask, const char16_t* name,
                             const std::function<bool(cObject*)>& keep) const {
  if (!level_) return nullptr;
  cObject* base = level_->GetBase();
  if (!base) return nullptr;
  const zel::cString wanted = name ? zel::cString(name) : zel::cString();
  cObject* nearest = nullptr;
  float best = 0.0f;
  for (cObject* object : level_->CollectAll(typeMask)) {
    // Finished objects are dropped only when a name is given; without one they still count.
    if (!wanted.Empty() && (object->GetName() != wanted || object->GetState() == kStateFinished)) {
      continue;
    }
    if (keep && !keep(object)) continue;
    const vec2 d = object->GetPosition() - base->GetPosition();
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    if (!nearest || distance < best) {
      nearest = object;
      best = distance;
    }
  }
  return nearest;
}

zel::cCtrl* cTrain::FindHudControl(const char16_t* name) {
  cGUI* gui = cGUI::Get();
  zel::cWindow* hud = gui ? gui->GetWindow(u"level") : nullptr;
  return hud ? hud->FindControl(name) : nullptr;
}

zel::cCtrl* cTrain::FindTrainControl(const char16_t* name) {
  cGUI* gui = cGUI::Get();
  zel::cWindow* panel = gui ? gui->GetWindow(u"train") : nullptr;
  return panel ? panel->FindControl(name) : nullptr;
}

void cTrain::Show() {
  vec2 centre;
  float radius = 0.0f;
  // An object target wins over a control.
  if (targetObject_) {
    const rect r = targetObject_->GetRect();
    centre = {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
    radius = targetObject_->GetApproachRadius();
    // Written as a negated test so that NaN falls back too; a 60 by 90 rect then gives 20.
    if (!(radius > kEpsilon)) radius = std::min(r.w, r.h) / 3.0f;
  } else if (targetControl_) {
    const rect r = targetControl_->GetRect();
    centre = {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
    radius = r.h / 2.0f;
  } else {
    // Nothing to point at: the hint is over and its chain stops here.
    state_ = kTrainOver;
    // Next is not called, so chainFinished_ stays false.
    return;
  }
  if (auto* panel = dynamic_cast<cTrainWF*>(level_ ? level_->GetTrainFunction() : nullptr)) {
    panel->Place(text_, centre, radius, needsClick_, flags_);
  }
  if (cTolvar* app = GetTolvar()) app->ShowWindow(u"train", 2);
  state_ = kTrainShown;
}

void cTrain::Update() {
  if (delay_.Step(kStep) == kTweenMoving) return;
  // One step may pass through several states, in this order.
  if (state_ == kTrainWaiting && IsReady()) Show();
  // A hint already fulfilled when it is shown is closed again in this same step and hands over at
  // once.
  if (state_ == kTrainShown && IsDone()) state_ = kTrainDone;
  if (state_ == kTrainDone) {
    if (cGUI* gui = cGUI::Get()) gui->CloseWindow(u"train");
    state_ = kTrainOver;
    // The level takes the next hint; this one is not touched after.
    Next();
  }
}
