// The level's input rules: keys start the level or skip the parade, presses
// become clicks on the first object hit from the top layer down.
#include "game/tolvar.h"
#include "gui/widget.h"
#include "level/level_widget.h"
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
    // STAND-IN: a shown click-hint of the training becomes done.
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
  if (cObject* hit = HitTestAt(services->GetMousePos())) OnClick(hit);
  // STAND-IN: a press on the training window's "frame" completes a
  // click-hint.
}
