/*
 * Maps a value to a thumb position and a dragged pointer back to a value. SetValue clamps and
 * calls UpdateLayout, which places the thumb through SetRect only if it has to move. Dragging
 * needs both the focus and a held button, so the focus message must arrive before the press for
 * the press itself to count.
 */
#include "gui/slider_ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/math/clamp.h"
#include "gui/widget.h"
#include "gui/window_function.h"

namespace zel {

namespace {

// lo first, then hi: a track shorter than the thumb gives its start.
float ClampLowFirst(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

void cSliderCtrl::SetValue(float value) {
  // NaN is filtered first because it would get through or distort the min/max clamp. The layout
  // runs either way.
  if (!std::isnan(value)) value_ = std::max(min_, std::min(value, max_));
  UpdateLayout();
}

void cSliderCtrl::SetMinMax(float min, float max) {
  min_ = min;
  max_ = max;
  if (min_ > max_) max_ = min_;
  SetValue(value_);
}

void cSliderCtrl::UpdateLayout() {
  const rect track = GetTrackRect();
  const rect thumb = GetThumbRect();
  // An empty range puts the thumb at the track's start instead of dividing by zero.
  const float t = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  if (!vertical_) {
    // Centres the thumb on the value's point, then keeps it within the track. Value 50 of 0 to
    // 100, track x 10 and width 200, thumb width 20: 10 + 100 - 10 = 100, within 10 to 190.
    x = ClampLowFirst(track.x + t * track.w - thumb.w / 2.0f, track.x,
                      track.x + track.w - thumb.w);
    y = track.y + (track.h - thumb.h) / 2.0f;
  } else {
    y = ClampLowFirst(track.y + t * track.h - thumb.h / 2.0f, track.y,
                      track.y + track.h - thumb.h);
    x = track.x + (track.w - thumb.w) / 2.0f;
  }
  // A non-finite place is never passed on (it would never equal the thumb
  // and re-layout without end).
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (x == thumb.x && y == thumb.y) return;
  SetRect(x, y, thumb.w, thumb.h, 0);
}

bool cSliderCtrl::HitTest(float x, float y) {
  return IsStrictlyInside(GetTrackRect(), x, y) || IsStrictlyInside(GetThumbRect(), x, y);
}

int32_t cSliderCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  switch (code) {
    case WmCtrlFocusGained:
      hasFocus_ = true;
      break;
    case WmCtrlFocusLost:
      hasFocus_ = false;
      break;
    case WmLButtonDown:
      dragging_ = true;
      // A press acts like a move at once, so the value jumps to the pointer without waiting for a
      // drag.
      [[fallthrough]];
    case WmMouseMove:
      if (hasFocus_ && dragging_) {
        const rect track = GetTrackRect();
        const float along = vertical_ ? static_cast<float>(PointY(p2)) - track.y
                                      : static_cast<float>(PointX(p2)) - track.x;
        const float length = vertical_ ? track.h : track.w;
        // A track of no length moves nothing.
        if (length != 0.0f) SetValue(min_ + along / length * (max_ - min_));
        // Posted for each drag step, even if the value stayed the same, and as an integer; the
        // exact value comes from GetValue.
        PostToWindow(NotifySliderMoved, ClampToInt<int32_t>(value_), GetId());
      }
      break;
    case WmLButtonUp:
      dragging_ = false;
      break;
    default:
      break;
  }
  return cCtrl::ProcessMessage(code, p1, p2);
}

}  // namespace zel
