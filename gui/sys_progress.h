// The skinned progress bar: an image part that shows the left share of its
// image, as wide as the progress (0 to 1) of the whole rect.
#pragma once

#include "gui/ctrl.h"
#include "gui/image_ctrl.h"

namespace zel {

class cProgressBarSysCtrl : public cCtrl {
 public:
  cProgressBarSysCtrl(cWindow* window, const cString& name);

  void Draw() override;
  void UpdateLayout() override;
  void Move(float dx, float dy, int32_t parts) override;
  void SetRect(float x, float y, float w, float h, int32_t parts) override;
  // Stored; it takes effect at the next layout.
  void SetUVRect(float u, float v, float w, float h, int32_t parts) override;
  bool HitTest(float x, float y) override { return IsStrictlyInside(rect_, x, y); }
  rect GetRect() override { return rect_; }
  void SetTexture(const cString& name, int32_t parts) override;
  const char16_t* GetClassName() const override { return u"cProgressBarSysCtrl"; }

  // Clamped to [0, 1] (a NaN counts as 0), then a layout.
  virtual void SetProgress(float progress);
  virtual float GetProgress() const { return progress_; }

  cImageCtrl& GetBar() { return bar_; }

 private:
  cImageCtrl bar_;
  float progress_ = 0.0f;
  rect rect_{0.0f, 0.0f, 0.0f, 0.0f};
  rect uv_{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace zel
