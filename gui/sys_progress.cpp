/*
 * Shows progress by cutting an image short. The whole rect, the whole UV rect and the progress are
 * stored here, and the layout derives the image part's geometry from them, so nothing accumulates
 * in the part itself.
 */
#include "gui/sys_progress.h"

#include <cmath>

namespace zel {

cProgressBarSysCtrl::cProgressBarSysCtrl(cWindow* window, const cString& name)
    : cCtrl(window, name), bar_(nullptr, cString()) {}

void cProgressBarSysCtrl::Draw() { bar_.Draw(); }

void cProgressBarSysCtrl::UpdateLayout() {
  // Both widths shrink by the same factor, so the image is cropped, not squeezed: at 0.25 a rect
  // 200 wide shows 50 units and a quarter of the UV width.
  bar_.SetRect(rect_.x, rect_.y, rect_.w * progress_, rect_.h, 0);
  bar_.SetUVRect(uv_.x, uv_.y, uv_.w * progress_, uv_.h, 0);
}

void cProgressBarSysCtrl::Move(float dx, float dy, int32_t parts) {
  (void)parts;
  rect_.x += dx;
  rect_.y += dy;
  UpdateLayout();
}

void cProgressBarSysCtrl::SetRect(float x, float y, float w, float h, int32_t parts) {
  (void)parts;
  rect_ = rect{x, y, w, h};
  UpdateLayout();
}

void cProgressBarSysCtrl::SetUVRect(float u, float v, float w, float h, int32_t parts) {
  (void)parts;
  uv_ = rect{u, v, w, h};
}

void cProgressBarSysCtrl::SetTexture(const cString& name, int32_t parts) {
  bar_.SetTexture(name, parts);
}

void cProgressBarSysCtrl::SetProgress(float progress) {
  // Every comparison with NaN is false, so the clamp below would let it through.
  if (std::isnan(progress)) progress = 0.0f;
  progress_ = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
  UpdateLayout();
}

}  // namespace zel
