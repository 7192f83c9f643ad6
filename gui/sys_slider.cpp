/*
 * Draws a slider as a framed track and an image thumb, while the messages go on to cSliderCtrl for
 * the slider logic. Entering and leaving only set a flag, which Draw turns into shifted UV rects.
 * Calls that move the parts or resize the thumb end in a new layout, since the thumb's place
 * depends on the track.
 */
#include "gui/sys_slider.h"

#include "engine/render/draw2d.h"
#include "gui/sys_common.h"
#include "gui/window_function.h"

namespace zel {

cSliderSysCtrl::cSliderSysCtrl(cWindow* window, const cString& name)
    : cFramedCtrl(window, name), thumb_(nullptr, cString()) {}

void cSliderSysCtrl::Draw() {
  cBatch* batch = sys::BatchOf(*this);
  if (!batch) return;
  // The shift is made on a copy, so the stored UV rect stays the normal one and leaving needs no
  // undo. This is also why the frame is drawn through DrawFrame with its parameters spelled out.
  rect uv = FramePart().GetUVRect();
  if (hovered_) {
    if (IsVertical()) {
      uv.x += uv.w;
    } else {
      // The hovered row lies at the smaller v: a rect at 0.5 with height 0.25 moves to 0.25.
      uv.y -= uv.h;
    }
  }
  cFrameCtrl& track = FramePart();
  DrawFrame(*batch, track.GetTexturePtr(), track.GetRect(), uv, track.GetBorderX(),
            track.GetBorderY(), track.GetBorderU(), track.GetBorderV(), track.IsDrawInner(),
            track.GetColour());
  rect thumbUV = thumb_.GetUVRect();
  if (hovered_) thumbUV.x += thumbUV.w;
  DrawQuad(*batch, thumb_.GetTexturePtr(), thumb_.GetRect(), thumbUV, 0xFFFFFFFFu);
}

int32_t cSliderSysCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  if (code == WmCtrlMouseEnter) {
    hovered_ = true;
    sys::PlayCtrlSound(*this, u"mouse_in");
  } else if (code == WmCtrlMouseLeave) {
    hovered_ = false;
  }
  return cSliderCtrl::ProcessMessage(code, p1, p2);
}

void cSliderSysCtrl::Move(float dx, float dy, int32_t parts) {
  thumb_.Move(dx, dy, parts);
  FramePart().Move(dx, dy, parts);
  UpdateLayout();
}

void cSliderSysCtrl::SetRect(float x, float y, float w, float h, int32_t parts) {
  thumb_.SetRect(x, y, w, h, parts);
  UpdateLayout();
}

void cSliderSysCtrl::SetUVRect(float u, float v, float w, float h, int32_t parts) {
  thumb_.SetUVRect(u, v, w, h, parts);
}

void cSliderSysCtrl::SetTexture(const cString& name, int32_t parts) {
  // 0 and 6 both reach the two parts; a value with neither bit, such as 1, changes nothing.
  if (parts == 0 || (parts & kPartThumb)) thumb_.SetTexture(name, 0);
  if (parts == 0 || (parts & kPartTrack)) FramePart().SetTexture(name, 0);
}

}  // namespace zel
