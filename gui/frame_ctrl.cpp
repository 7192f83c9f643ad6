/*
 * Stores the geometry, texture and colour of a nine-slice frame and hands them to DrawFrame on
 * each draw. The setters only replace stored values; those that change the on-screen rect also
 * call UpdateLayout, while changes to UVs, texture or colour do not. The parts argument is ignored
 * by every setter here.
 */
#include "gui/frame_ctrl.h"

#include "engine/render/draw2d.h"
#include "engine/render/texture.h"
#include "gui/gui.h"

namespace zel {

void cFrameCtrl::Draw() {
  cBatch* batch = GetGUI() ? GetGUI()->GetBatch() : nullptr;
  if (!batch) return;
  DrawFrame(*batch, texture_, rect_, uv_, borderX_, borderY_, borderU_, borderV_, drawInner_,
            colour_);
}

void cFrameCtrl::Move(float dx, float dy, int32_t parts) {
  (void)parts;
  rect_.x += dx;
  rect_.y += dy;
  UpdateLayout();
}

void cFrameCtrl::SetRect(float x, float y, float w, float h, int32_t parts) {
  (void)parts;
  rect_ = rect{x, y, w, h};
  UpdateLayout();
}

void cFrameCtrl::SetUVRect(float u, float v, float w, float h, int32_t parts) {
  (void)parts;
  uv_ = rect{u, v, w, h};
}

void cFrameCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY,
                          int32_t parts) {
  (void)parts;
  rect_ = rect{x, y, w, h};
  borderX_ = borderX;
  borderY_ = borderY;
  UpdateLayout();
}

void cFrameCtrl::SetUVFrame(float u, float v, float w, float h, float borderU, float borderV,
                            int32_t parts) {
  (void)parts;
  uv_ = rect{u, v, w, h};
  borderU_ = borderU;
  borderV_ = borderV;
}

void cFrameCtrl::SetTexture(const cString& name, int32_t parts) {
  (void)parts;
  texture_ = GetTexture(name);
}

void cFrameCtrl::SetColor(float r, float g, float b, int32_t parts) {
  (void)parts;
  // Alpha is fixed at 1, so this call can change the frame's hue but not its opacity.
  colour_ = PackColour(r, g, b, 1.0f);
}

}  // namespace zel
