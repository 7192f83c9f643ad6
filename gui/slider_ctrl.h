// The slider's logic: a value between min and max set by dragging over the
// track. The plain slider draws nothing and has no parts: its track and
// thumb rects are empty; the skinned slider answers them from its parts.
#pragma once

#include "gui/ctrl.h"

namespace zel {

class cSliderCtrl : public cCtrl {
 public:
  cSliderCtrl(cWindow* window, const cString& name) : cCtrl(window, name) {}

  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  // Moves the thumb to the value's place on the track.
  void UpdateLayout() override;
  bool HitTest(float x, float y) override;
  rect GetRect() override { return GetTrackRect(); }
  const char16_t* GetClassName() const override { return u"cSliderCtrl"; }

  virtual rect GetTrackRect() const { return rect{}; }
  virtual rect GetThumbRect() const { return rect{}; }
  // Clamped to [min, max]; a NaN leaves the value as it is.
  virtual void SetValue(float value);
  virtual float GetValue() const { return value_; }
  // A min above max makes max = min; the value is clamped again.
  virtual void SetMinMax(float min, float max);
  virtual float GetMin() const { return min_; }
  virtual float GetMax() const { return max_; }
  virtual void SetVertical(bool on) { vertical_ = on; }
  virtual bool IsVertical() const { return vertical_; }

  bool HasFocus() const { return hasFocus_; }
  bool IsDragging() const { return dragging_; }

 private:
  float min_ = 0.0f;
  float max_ = 100.0f;
  float value_ = 50.0f;
  bool vertical_ = false;
  bool hasFocus_ = false;
  bool dragging_ = false;
};

}  // namespace zel
