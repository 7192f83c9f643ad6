// The skinned slider: the slider logic over a nine-slice track and an image
// thumb. Hovering moves the track's UV rect to its next column (vertical) or
// row (horizontal) and the thumb's to its next column.
#pragma once

#include "gui/framed_ctrl.h"
#include "gui/image_ctrl.h"
#include "gui/slider_ctrl.h"

namespace zel {

class cSliderSysCtrl : public cFramedCtrl<cSliderCtrl> {
 public:
  // Texture parts: 2 the thumb, 4 the track, 0 both.
  static constexpr int32_t kPartThumb = 2;
  static constexpr int32_t kPartTrack = 4;

  cSliderSysCtrl(cWindow* window, const cString& name);

  void Draw() override;
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  void Move(float dx, float dy, int32_t parts) override;
  // The thumb's rect (its size; its place follows the value).
  void SetRect(float x, float y, float w, float h, int32_t parts) override;
  void SetUVRect(float u, float v, float w, float h, int32_t parts) override;
  // The frame calls set the track.
  void SetTexture(const cString& name, int32_t parts) override;
  const char16_t* GetClassName() const override { return u"cSliderSysCtrl"; }

  rect GetTrackRect() const override { return FramePart().GetRect(); }
  rect GetThumbRect() const override { return thumb_.GetRect(); }

  bool IsHovered() const { return hovered_; }

 private:
  // GetRect of the parts is not const: they are only read here.
  mutable cImageCtrl thumb_;
  bool hovered_ = false;
};

}  // namespace zel
