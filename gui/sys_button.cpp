#include "gui/sys_button.h"

#include "engine/render/draw2d.h"
#include "gui/sys_common.h"
#include "gui/window_function.h"

namespace zel {

cButtonSysCtrl::cButtonSysCtrl(cWindow* window, const cString& name)
    : cCtrl(window, name), caption_(nullptr, cString()), frame_(nullptr, cString()) {
  caption_.SetAlign(AlignCenter | AlignMiddle, 0);
}

void cButtonSysCtrl::Draw() {
  if (cBatch* batch = sys::BatchOf(*this)) {
    rect uv = frame_.GetUVRect();
    if (!singleFrame_) uv.y -= static_cast<float>(state_) * uv.h;
    DrawFrame(*batch, frame_.GetTexturePtr(), frame_.GetRect(), uv, frame_.GetBorderX(),
              frame_.GetBorderY(), frame_.GetBorderU(), frame_.GetBorderV(), true, 0xFFFFFFFFu);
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
  const rect r = frame_.GetRect();
  caption_.SetRect(r.x, r.y, r.w, r.h, 0);
}

void cButtonSysCtrl::Move(float dx, float dy, int32_t parts) {
  caption_.Move(dx, dy, parts);
  frame_.Move(dx, dy, parts);
  UpdateLayout();
}

void cButtonSysCtrl::SetRect(float x, float y, float w, float h, int32_t parts) {
  frame_.SetRect(x, y, w, h, parts);
  UpdateLayout();
}

void cButtonSysCtrl::SetUVRect(float u, float v, float w, float h, int32_t parts) {
  frame_.SetUVRect(u, v, w, h, parts);
}

void cButtonSysCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY,
                              int32_t parts) {
  frame_.SetFrame(x, y, w, h, borderX, borderY, parts);
  UpdateLayout();
}

void cButtonSysCtrl::SetUVFrame(float u, float v, float w, float h, float borderU,
                                float borderV, int32_t parts) {
  frame_.SetUVFrame(u, v, w, h, borderU, borderV, parts);
}

void cButtonSysCtrl::SetTexture(const cString& name, int32_t parts) {
  frame_.SetTexture(name, parts);
}

void cButtonSysCtrl::SetColor(float r, float g, float b, int32_t parts) {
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
