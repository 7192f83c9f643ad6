// The geometry the level's pop-ups share (the achievement notice, the bonus
// timer and the medal cup): a rect of their own that Move shifts and SetRect
// and SetFrame set (the frame's border means nothing to them), a hit test
// strictly inside it, and their sprites drawn centred on its centre.
#pragma once

#include <cstdint>

#include "engine/app/texture_info.h"
#include "engine/math/vec.h"
#include "gui/ctrl.h"

class cPopupCtrl : public zel::cCtrl {
 public:
  cPopupCtrl(zel::cWindow* window, const zel::cString& name) : cCtrl(window, name) {}

  void Move(float dx, float dy, int32_t parts) override;
  void SetRect(float x, float y, float w, float h, int32_t parts) override;
  void SetFrame(float x, float y, float w, float h, float borderX, float borderY,
                int32_t parts) override;
  bool HitTest(float x, float y) override { return zel::IsStrictlyInside(rect_, x, y); }
  rect GetRect() override { return rect_; }

  // The colour the pop-up draws in now (ARGB).
  uint32_t GetColour() const { return colour_; }

 protected:
  vec2 Centre() const { return vec2{rect_.x + rect_.w * 0.5f, rect_.y + rect_.h * 0.5f}; }
  const rect& Rect() const { return rect_; }
  void SetColour(uint32_t argb) { colour_ = argb; }
  // One step of a fade that lasts a second: while timer is below 1 the
  // pop-up is white with alpha timer (fading in) or 1 - timer (fading out).
  // True, with nothing changed, once the fade is over.
  bool FadeStep(float timer, bool in);
  // Frame 0 of the sprite, its size times scale, centred on centre (the
  // destination rounded down to whole pixels); nothing for a sprite without
  // texture.
  void DrawCentred(const SpriteInfo& sprite, vec2 centre, uint32_t argb, float scale = 1.0f);

 private:
  rect rect_{0.0f, 0.0f, 0.0f, 0.0f};
  // White and transparent until the pop-up fades in.
  uint32_t colour_ = 0x00FFFFFFu;
};

// The sprite of that area of the texture through the game's sprite lookup
// (its own warning when missing); without texture when there are no game
// services.
SpriteInfo FindSprite(const zel::cString& texture, const zel::cString& area);

// White with an alpha of a (0..1).
uint32_t WhiteWithAlpha(float a);
