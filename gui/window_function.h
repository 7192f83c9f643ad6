// The object that receives every message of a window. The default one
// routes input to the window's controls and keeps hover and focus; game
// window functions derive from it and pass on what they do not handle.
#pragma once

#include <cstdint>

namespace zel {

class cWindow;

// The codes a window function receives. A position (p2 of the mouse codes)
// is PackPoint (x, y) in GUI units, y upwards.
enum WindowMessage : int32_t {
  WmNone = 0,  // input without a window code (button index 2)
  WmDraw = 1,
  WmUpdate = 2,  // p1: elapsed milliseconds
  WmKeyDown = 3,  // p1: virtual key
  WmChar = 4,     // p1: UTF-16 unit
  WmMouseMove = 5,
  WmLButtonDown = 6,
  WmLButtonUp = 7,
  WmCreated = 8,
  WmDestroyed = 9,
  WmShown = 10,
  WmCloseRequest = 11,
  WmFilled = 12,
  WmHidden = 14,
  WmActivated = 15,
  WmDeactivated = 16,
  WmMButtonDown = 17,
  WmMButtonUp = 18,
  WmHoverRest = 19,  // p2: id of the hovered control
  WmRelocalize = 20,
  WmCtrlMouseEnter = 32,  // p2: control id
  WmCtrlMouseLeave = 33,  // p2: control id
  // From a window to its controls only.
  WmCtrlFocusGained = 34,
  WmCtrlFocusLost = 35,
};

// The notifications a window function receives from its controls; p2 is
// always the id of the sending control.
enum CtrlNotify : int32_t {
  NotifyClick = 48,
  NotifyCheckToggled = 49,  // p1: new state
  NotifyEditChanged = 50,
  NotifyEditEnter = 35,
  NotifySliderMoved = 51,  // p1: value truncated toward zero
  NotifyEditFocusLost = 52,
  NotifyItemSelected = 53,  // p1: item index; sent at once
};

class cWindowFunction {
 public:
  cWindowFunction() = default;
  virtual ~cWindowFunction() = default;
  cWindowFunction(const cWindowFunction&) = delete;
  cWindowFunction& operator=(const cWindowFunction&) = delete;

  // 1: handled (for input codes: taken, it goes no further); anything
  // else, 0 by convention: not handled.
  virtual int32_t OnMessage(cWindow* window, int32_t code, int32_t p1, int32_t p2);
};

}  // namespace zel
