/*
 * Draws the training panel and places its arrow. WmFilled finds the controls and notes the frame's
 * resting height, which Place needs; Place then sets the arrow and text and lifts the panel when
 * it would hide the target. WmShown and WmCloseRequest start the fade, which WmUpdate advances and
 * WmDraw applies.
 */
#include "level/train_wf.h"

#include <cmath>

#include "engine/core/text.h"
#include "engine/render/render.h"
#include "game/base_wf.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "level/train.h"
#include "world/rect_util.h"

void cTrainWF::Place(const zel::cString& text, vec2 point, float radius, bool needsClick,
                     uint32_t flags) {
  if (disabled_) return;
  // The point (0, 0) stands for no target: the arrow is not switched on and the panel stays low.
  if (point.x != 0.0f || point.y != 0.0f) arrow_->Show(true);
  const rect r = arrow_->GetRect();
  // The last call may have left a mirrored, negative size, which would flip the arrow the wrong
  // way.
  float w = std::fabs(r.w);
  float h = std::fabs(r.h);
  float x = point.x;
  float y = point.y;
  // A negative size extends left or down from the corner and mirrors the
  // image, so the arrow always points back at the target.
  if ((flags & kTrainArrowLeft) != 0) {
    x -= radius;
    w = -w;
  } else {
    x += radius;
  }
  if ((flags & kTrainArrowBelow) != 0) {
    y -= radius;
    h = -h;
  } else {
    y += radius;
  }
  // Centre (100, 200), radius 20, a 40 by 30 arrow and both flags give x 80, y 180, w -40, h -30:
  // it spans 40 to 80 and 150 to 180.
  arrow_->SetRect(x, y, w, h, 0);
  // What the player must see: the target and the arrow beside it.
  bool covered = false;
  if (point.x != 0.0f || point.y != 0.0f) {
    const rect panel = frame_->GetRect();
    // Tested at the resting height, not the current one, or a raised panel would seem clear and
    // drop back over the target at the next call.
    const rect low{panel.x, lowY_, panel.w, panel.h};
    const rect target{point.x - radius, point.y - radius, 2.0f * radius, 2.0f * radius};
    const rect beside{std::fmin(x, x + w), std::fmin(y, y + h), std::fabs(w), std::fabs(h)};
    covered = RectsOverlap(low, target) || RectsOverlap(low, beside) || PointInRect(point, low);
  }
  // Measured from where the frame is now, so a repeated call does not move it twice.
  const float dy = (covered ? kRaisedY : lowY_) - frame_->GetRect().y;
  if (dy != 0.0f) {
    frame_->Move(0.0f, dy, 0);
    text_->Move(0.0f, dy, 0);
  }
  zel::cString shown = text;
  if (needsClick) shown += zel::cString(u"\n") + zel::GetText(u"NeedClick");
  text_->SetText(shown, 0);
}

int32_t cTrainWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  switch (code) {
    case zel::WmDraw: {
      if (disabled_ || !window) return 0;
      cGUI* gui = window->GetGUI();
      zel::cBatch* batch = gui ? gui->GetBatch() : nullptr;
      if (!batch) return 0;
      cRender* render = GetRender();
      const bool fading = fade_.value < 1.0f;
      if (fading && render) render->SetModulateColor(PackColour(1.0f, 1.0f, 1.0f, fade_.value));
      if (arrow_->HasFlag(zel::CtrlVisible)) arrow_->Draw();
      frame_->Draw();
      text_->Draw();
      // Batched quads must go out before the colour is reset, or they would lose the fade.
      gui->FlushBatch();
      if (fading && render) render->SetModulateColor(0xFFFFFFFFu);
      return 0;
    }
    case zel::WmUpdate:
      fade_.Step(static_cast<float>(p1) / 1000.0f);
      if (fade_.value == 0.0f && window && window->GetGUI()) {
        window->GetGUI()->HideWindow(window->GetName());
      }
      // The default handling below steps the arrow's animation with the
      // other controls.
      break;
    case zel::WmShown:
      fade_.Start(1.0f);
      break;
    case zel::WmCloseRequest:
      // The window hides itself once faded out.
      fade_.Start(0.0f);
      return 0;
    case zel::WmFilled:
      if (window) {
        arrow_ = window->FindControl(u"arrow");
        text_ = window->FindControl(u"text");
        frame_ = window->FindControl(u"frame");
      }
      disabled_ = !arrow_ || !text_ || !frame_;
      if (frame_) lowY_ = frame_->GetRect().y;
      break;
    case zel::WmHidden:
      return ReportWindowHidden(*this, window, p1, p2);
    default:
      break;
  }
  return zel::cWindowFunction::OnMessage(window, code, p1, p2);
}
