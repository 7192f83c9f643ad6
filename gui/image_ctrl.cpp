/*
 * Holds a rect, UV rect, texture and tint and turns them into one quad in the GUI's batch at each
 * Draw. The parts arguments are ignored: an image has just one part.
 */
#include "gui/image_ctrl.h"

#include "engine/render/draw2d.h"
#include "engine/render/texture.h"
#include "gui/gui.h"

namespace zel {

void cImageCtrl::Draw() {
  cBatch* batch = GetGUI() ? GetGUI()->GetBatch() : nullptr;
  if (batch) DrawQuad(*batch, texture_, rect_, uv_, colour_);
}

void cImageCtrl::Move(float dx, float dy, int32_t parts) {
  (void)parts;
  rect_.x += dx;
  rect_.y += dy;
  UpdateLayout();
}

void cImageCtrl::SetRect(float x, float y, float w, float h, int32_t parts) {
  (void)parts;
  rect_ = rect{x, y, w, h};
  UpdateLayout();
}

void cImageCtrl::SetUVRect(float u, float v, float w, float h, int32_t parts) {
  (void)parts;
  uv_ = rect{u, v, w, h};
}

void cImageCtrl::SetTexture(const cString& name, int32_t parts) {
  (void)parts;
  texture_ = GetTexture(name);
}

void cImageCtrl::SetColor(float r, float g, float b, int32_t parts) {
  (void)parts;
  // Alpha is fixed at 1, so a tint set here is opaque.
  colour_ = PackColour(r, g, b, 1.0f);
}

}  // namespace zel
