/*
 * Turns a press followed by a release into one posted click, and swaps the label's colour as the
 * pointer enters and leaves. The messages handled here still go on to cLabelCtrl afterwards.
 */
#include "gui/sys_link.h"

#include "gui/sys_common.h"
#include "gui/window_function.h"

namespace zel {

int32_t cLinkSysCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  switch (code) {
    case WmLButtonDown:
      sys::PlayCtrlSound(*this, u"click");
      pressed_ = true;
      break;
    case WmLButtonUp:
      if (pressed_) {
        pressed_ = false;
        PostToWindow(NotifyClick, 0, GetId());
      }
      break;
    case WmCtrlMouseEnter:
      sys::PlayCtrlSound(*this, u"mouse_in");
      Apply(hover_);
      break;
    case WmCtrlMouseLeave:
      Apply(normal_);
      break;
    default:
      break;
  }
  return cLabelCtrl::ProcessMessage(code, p1, p2);
}

void cLinkSysCtrl::SetColor(float r, float g, float b, int32_t parts) {
  if (parts == 0) {
    normal_ = Colour{r, g, b, 1.0f};
    // Replaces whatever colour is showing, the hover colour included, until the pointer next
    // enters.
    Apply(normal_);
  } else {
    hover_ = Colour{r, g, b, 1.0f};
  }
}

}  // namespace zel
