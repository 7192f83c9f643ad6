// The level's input rules: keys start the level or skip the parade, presses
// become clicks on the first object hit from the top layer down.
#include "game/tolvar.h"
#include "gui/widget.h"
#include "gui/ctrl.h"
#include "level/level_widget.h"
#include "level/train.h"
#include "world/object.h"

namespace {

constexpr int32_t kKeyEscape = 27;
constexpr float kFinishDelay = 3.0f;

}  // namespace

cObject* cLevelWidget::HitTestAt(vec2 point) {
  for (int32_t layer = kLayerCount - 1; layer >= 0; --layer) {
    // Nothing can be clicked while the ground shakes or meteors fall.
    if (disaster_.shakesLeft >= 1 || disaster_.meteorPhase >= 1) return nullptr;
    for (cObject* object : GetLayer(layer)) {
      if (object->HitTest(point)) return object;
    }
  }
  return nullptr;
}

void cLevelWidget::OnGameInput(int32_t kind, int32_t value) {
  if (kind == zel::InputKeyDown) {
    if (value == kKeyEscape) {
      if (cTolvar* app = GetTolvar()) app->ShowWindow(u"escape", 2);
    } else if (state_ == kLevelWaiting) {
      SetState(kLevelPlaying);
    } else if (state_ == kLevelComplete) {
      finishTimer_ = kFinishDelay;
    }
    AcknowledgeTrainHint();
    return;
  }
  if (kind != zel::InputButtonDown) return;
  if (state_ == kLevelWaiting) {
    SetState(kLevelPlaying);
  } else if (state_ == kLevelComplete) {
    finishTimer_ = kFinishDelay;
    return;
  } else if (state_ != kLevelPlaying) {
    return;
  }
  cGameServices* services = GetServices();
  if (!services) return;
  const vec2 pointer = services->GetMousePos();
  if (cObject* hit = HitTestAt(pointer)) OnClick(hit);
  // A press on the training panel completes a hint that waits for a click.
  if (zel::cCtrl* frame = cTrain::FindTrainControl(u"frame")) {
    const rect r = frame->GetRect();
    if (pointer.x >= r.x && pointer.x <= r.x + r.w && pointer.y >= r.y && pointer.y <= r.y + r.h) {
      AcknowledgeTrainHint();
    }
  }
}
