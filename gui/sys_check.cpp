/*
 * Combines an image for the box and a label for the caption into one control, both placed from a
 * single overall rect. UpdateLayout splits that rect, so moves and resizes change it first and
 * then lay out again. The checked and hovered flags only shift the UV rect at draw time; texture
 * and UV calls go to the box, text and colour calls to the caption.
 */
#include "gui/sys_check.h"

#include "engine/render/draw2d.h"
#include "gui/sys_common.h"
#include "gui/window_function.h"

namespace zel {

cCheckBoxSysCtrl::cCheckBoxSysCtrl(cWindow* window, const cString& name)
    : cCtrl(window, name), caption_(nullptr, cString()), box_(nullptr, cString()) {
  caption_.SetAlign(AlignLeft | AlignMiddle, 0);
  UpdateLayout();
}

void cCheckBoxSysCtrl::Draw() {
  if (cBatch* batch = sys::BatchOf(*this)) {
    rect uv = box_.GetUVRect();
    // The texture holds a 2 by 2 grid: checked moves one image down in v, hovered one to the right
    // in u. From a UV rect of (0, 0.5, 0.5, 0.5), checked and hovered together read at (0.5, 0).
    if (checked_) uv.y -= uv.h;
    if (hovered_) uv.x += uv.w;
    DrawQuad(*batch, box_.GetTexturePtr(), box_.GetRect(), uv, 0xFFFFFFFFu);
  }
  caption_.Draw();
}

int32_t cCheckBoxSysCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  switch (code) {
    case WmLButtonDown:
      // Toggles on the press, not the release, and before posting, so the message carries the new
      // state.
      SetChecked(!IsChecked());
      PostToWindow(NotifyCheckToggled, checked_, GetId());
      sys::PlayCtrlSound(*this, u"click");
      break;
    case WmCtrlMouseEnter:
      sys::PlayCtrlSound(*this, u"mouse_in");
      hovered_ = true;
      break;
    case WmCtrlMouseLeave:
      hovered_ = false;
      break;
    default:
      break;
  }
  return cCtrl::ProcessMessage(code, p1, p2);
}

void cCheckBoxSysCtrl::UpdateLayout() {
  // The box is a square with the control's height as its side, and the caption takes the remaining
  // width. A rect at x 10, 100 wide and 20 high gives a box from 10 to 30 and a caption 80 wide
  // from 30.
  box_.SetRect(whole_.x, whole_.y, whole_.h, whole_.h, 0);
  caption_.SetRect(whole_.x + whole_.h, whole_.y, whole_.w - whole_.h, whole_.h, 0);
}

void cCheckBoxSysCtrl::Move(float dx, float dy, int32_t parts) {
  whole_.x += dx;
  whole_.y += dy;
  box_.Move(dx, dy, parts);
  caption_.Move(dx, dy, parts);
  // Places both parts absolutely from the overall rect, so the relative moves above cannot drift
  // away from it.
  UpdateLayout();
}

void cCheckBoxSysCtrl::SetRect(float x, float y, float w, float h, int32_t parts) {
  whole_ = rect{x, y, w, h};
  // The box briefly gets the full width; the layout below cuts it back to the square.
  box_.SetRect(x, y, w, h, parts);
  UpdateLayout();
}

void cCheckBoxSysCtrl::SetUVRect(float u, float v, float w, float h, int32_t parts) {
  box_.SetUVRect(u, v, w, h, parts);
}

bool cCheckBoxSysCtrl::HitTest(float x, float y) {
  // The label tests its text rect, so the empty space beside a short caption does not react to the
  // mouse.
  return box_.HitTest(x, y) || caption_.HitTest(x, y);
}

void cCheckBoxSysCtrl::SetTexture(const cString& name, int32_t parts) {
  box_.SetTexture(name, parts);
}

void cCheckBoxSysCtrl::SetColor(float r, float g, float b, int32_t parts) {
  caption_.SetColor(r, g, b, parts);
}

void cCheckBoxSysCtrl::SetText(const cString& text, int32_t parts) {
  sys::SetCaptionText(*this, caption_, text, parts);
}

void cCheckBoxSysCtrl::SetFont(const cString& name, int32_t parts) {
  sys::SetCaptionFont(*this, caption_, name, parts);
}

void cCheckBoxSysCtrl::SetAlign(uint32_t flags, int32_t parts) {
  sys::SetCaptionAlign(*this, caption_, flags, parts);
}

}  // namespace zel
