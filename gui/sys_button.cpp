/*
 * Runs a small state machine on mouse messages and uses the state to choose the frame image to
 * draw. The frame's rect is the reference: UpdateLayout copies it to the caption, a label held as
 * a member. Text, font, alignment and colour calls go to that caption, while clicks are posted to
 * the window function.
 */
#include "gui/sys_button.h"

#include "engine/render/draw2d.h"
#include "gui/sys_common.h"
#include "gui/window_function.h"

namespace zel {

cButtonSysCtrl::cButtonSysCtrl(cWindow* window, const cString& name)
    : cFrameRectCtrl(window, name), caption_(nullptr, cString()) {
  caption_.SetAlign(AlignCenter | AlignMiddle, 0);
}

void cButtonSysCtrl::Draw() {
  if (cBatch* batch = sys::BatchOf(*this)) {
    rect uv = FramePart().GetUVRect();
    // The images follow each other towards lower v. With a UV rect at v 0.75 and height 0.25,
    // pressed (1) reads from 0.5 and hovered (2) from 0.25.
    if (!singleFrame_) uv.y -= static_cast<float>(state_) * uv.h;
    DrawFrame(*batch, FramePart().GetTexturePtr(), FramePart().GetRect(), uv, FramePart().GetBorderX(),
              FramePart().GetBorderY(), FramePart().GetBorderU(), FramePart().GetBorderV(), true, 0xFFFFFFFFu);
  }
  caption_.Draw();
}

int32_t cButtonSysCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  switch (code) {
    case WmLButtonDown:
      sys::PlayCtrlSound(*this, u"click");
      state_ = StatePressed;
      break;
    case WmLButtonUp:
      // A leave message resets the state, so a release after the pointer left posts no click.
      // After a click the button shows its normal image until the next enter message, even with
      // the pointer still over it.
      if (state_ == StatePressed) {
        PostToWindow(NotifyClick, 0, GetId());
        state_ = StateNormal;
      }
      break;
    case WmCtrlMouseEnter:
      sys::PlayCtrlSound(*this, u"mouse_in");
      state_ = StateHovered;
      break;
    case WmCtrlMouseLeave:
      state_ = StateNormal;
      break;
    default:
      break;
  }
  return cCtrl::ProcessMessage(code, p1, p2);
}

void cButtonSysCtrl::UpdateLayout() {
  const rect r = FramePart().GetRect();
  caption_.SetRect(r.x, r.y, r.w, r.h, 0);
}

void cButtonSysCtrl::Move(float dx, float dy, int32_t parts) {
  // This shift is relative, whereas UpdateLayout places the caption absolutely from the frame, so
  // a layout after the move does not add the offset twice.
  caption_.Move(dx, dy, parts);
  cFrameRectCtrl::Move(dx, dy, parts);
}

void cButtonSysCtrl::SetColor(float r, float g, float b, int32_t parts) {
  // Colours the caption only; Draw always passes opaque white for the frame.
  caption_.SetColor(r, g, b, parts);
}

void cButtonSysCtrl::SetText(const cString& text, int32_t parts) {
  sys::SetCaptionText(*this, caption_, text, parts);
}

void cButtonSysCtrl::SetFont(const cString& name, int32_t parts) {
  sys::SetCaptionFont(*this, caption_, name, parts);
}

void cButtonSysCtrl::SetAlign(uint32_t flags, int32_t parts) {
  sys::SetCaptionAlign(*this, caption_, flags, parts);
}

}  // namespace zel
