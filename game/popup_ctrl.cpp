/*
 * Holds a pop-up's rect and colour and draws sprites about a given point. Every change of the rect
 * is followed by UpdateLayout, with SetFrame going through SetRect.
 */
#include "game/popup_ctrl.h"

#include <algorithm>

#include "engine/render/draw2d.h"
#include "game/services.h"
#include "gui/sys_common.h"

SpriteInfo FindSprite(const zel::cString& texture, const zel::cString& area) {
  cGameServices* services = GetServices();
  return services ? services->GetSpriteInfo(texture, area) : SpriteInfo();
}

uint32_t WhiteWithAlpha(float a) { return PackColour(1.0f, 1.0f, 1.0f, std::clamp(a, 0.0f, 1.0f)); }

void cPopupCtrl::Move(float dx, float dy, int32_t parts) {
  (void)parts;
  rect_.x += dx;
  rect_.y += dy;
  UpdateLayout();
}

void cPopupCtrl::SetRect(float x, float y, float w, float h, int32_t parts) {
  (void)parts;
  rect_ = rect{x, y, w, h};
  UpdateLayout();
}

void cPopupCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY,
                          int32_t parts) {
  (void)borderX;
  (void)borderY;
  SetRect(x, y, w, h, parts);
}

bool cPopupCtrl::FadeStep(float timer, bool in) {
  // Written as a negation so that a NaN timer ends the fade too.
  if (!(timer < 1.0f)) return true;
  // At timer 0.25 alpha is 0.25 fading in and 0.75 fading out. The step that returns true sets no
  // final colour; that is left to the caller.
  SetColour(WhiteWithAlpha(in ? timer : 1.0f - timer));
  return false;
}

void cPopupCtrl::DrawCentred(const SpriteInfo& sprite, vec2 centre, uint32_t argb, float scale) {
  zel::cBatch* batch = zel::sys::BatchOf(*this);
  // The frame count and pointer are tested because frames[0] is read below.
  if (!batch || !sprite.texture || sprite.count < 1 || !sprite.frames) return;
  const float w = sprite.width * scale;
  const float h = sprite.height * scale;
  zel::DrawSprite(*batch, sprite.texture, rect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h},
                  sprite.frames[0], argb);
}
