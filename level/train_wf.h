// The window function of the training panel, window "train": a frame with
// the hint's text and an arrow placed beside the point the hint is about.
// The level's training hints place it (Place) and open the window; the
// achievements screen places it for its own pointer. The panel fades in
// and out over half a second and hides itself when faded out.
#pragma once

#include <cstdint>

#include "engine/math/string.h"
#include "engine/math/tween.h"
#include "engine/math/vec.h"
#include "gui/window_function.h"

namespace zel {
class cCtrl;
}

class cTrainWF : public zel::cWindowFunction {
 public:
  static constexpr float kFadeSpeed = 2.0f;
  // Where the panel's lower edge goes when it would hide what a hint is
  // about: up in the middle, clear of the clock.
  static constexpr float kRaisedY = 500.0f;

  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;

  // The arrow beside point, radius away from it, on the side the flags
  // name (TrainPlacement), mirrored to point back at it; the text (with the
  // "NeedClick" line when the hint waits for a click). Nothing while the
  // window lacks one of its controls. When the point or the arrow would lie
  // under the panel, the panel (frame and text) moves up to kRaisedY, and
  // back down for a hint elsewhere.
  void Place(const zel::cString& text, vec2 point, float radius, bool needsClick,
             uint32_t flags);

  bool IsDisabled() const { return disabled_; }
  float GetFade() const { return fade_.value; }
  zel::cCtrl* GetFrame() const { return frame_; }
  zel::cCtrl* GetArrow() const { return arrow_; }
  zel::cCtrl* GetTextCtrl() const { return text_; }

 private:
  cFloatTween fade_{kFadeSpeed};
  bool disabled_ = true;
  float lowY_ = 0.0f;  // the panel's lower edge as the window script sets it
  zel::cCtrl* frame_ = nullptr;
  zel::cCtrl* arrow_ = nullptr;
  zel::cCtrl* text_ = nullptr;
};
