// The frame geometry the skinned controls share. A skinned control draws a
// nine-slice frame part (the button's face, the edit's box, the slider's
// track, the list's selection) that is not a control of the window: the
// frame calls a script makes on the control reach that part here, once for
// all of them, instead of being forwarded by hand in each control.
//
//   class cButtonSysCtrl : public cFrameRectCtrl<cCtrl> { ... };  // the frame is the button
//   class cSliderSysCtrl : public cFramedCtrl<cSliderCtrl> { ... };  // the frame is the track
#pragma once

#include "gui/ctrl.h"
#include "gui/frame_ctrl.h"

namespace zel {

// SetFrame, SetUVFrame and SetTexture go to the frame part; a new frame
// rect lays the control out again (UpdateLayout).
template <class Base>
class cFramedCtrl : public Base {
 public:
  cFramedCtrl(cWindow* window, const cString& name)
      : Base(window, name), frame_(nullptr, cString()) {}

  void SetFrame(float x, float y, float w, float h, float borderX, float borderY,
                int32_t parts) override {
    frame_.SetFrame(x, y, w, h, borderX, borderY, parts);
    this->UpdateLayout();
  }
  void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV,
                  int32_t parts) override {
    frame_.SetUVFrame(u, v, w, h, borderU, borderV, parts);
  }
  void SetTexture(const cString& name, int32_t parts) override { frame_.SetTexture(name, parts); }

  // The frame part (its rect is read from const code too: GetRect is not const).
  cFrameCtrl& FramePart() const { return frame_; }

 private:
  mutable cFrameCtrl frame_;
};

// A control whose rect is its frame's: besides the frame calls, SetRect,
// SetUVRect and Move act on the frame (then the control lays out again),
// and GetRect and HitTest read it.
template <class Base>
class cFrameRectCtrl : public cFramedCtrl<Base> {
 public:
  using cFramedCtrl<Base>::cFramedCtrl;

  void Move(float dx, float dy, int32_t parts) override {
    this->FramePart().Move(dx, dy, parts);
    this->UpdateLayout();
  }
  void SetRect(float x, float y, float w, float h, int32_t parts) override {
    this->FramePart().SetRect(x, y, w, h, parts);
    this->UpdateLayout();
  }
  void SetUVRect(float u, float v, float w, float h, int32_t parts) override {
    this->FramePart().SetUVRect(u, v, w, h, parts);
  }
  bool HitTest(float x, float y) override { return this->FramePart().HitTest(x, y); }
  rect GetRect() override { return this->FramePart().GetRect(); }
};

}  // namespace zel
