// The base of every game window function: the window fades and grows in
// when shown and fades out growing when closed (hidden once the fade reaches
// 0), tells the application when it has hidden, and turns disabled for good
// when its script left out a control it needs. Keys act on windows by
// pressing a named control, exactly as a click would.
//
// A derived window function handles its own messages only while IsActive
// and passes everything else here. Whatever acts on a key takes it
// (returns 1), so that the key never reaches the screen or window that is
// focused after the action.
#pragma once

#include <cstdint>

#include "engine/math/string.h"
#include "engine/math/tween.h"
#include "gui/window_function.h"

namespace zel {
class cCtrl;
class cWindow;
}  // namespace zel

// The virtual keys the window functions act on.
enum MenuKey : int32_t {
  kKeyEnter = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
};

// The default handling of code 14 (hidden) for any window function, then
// the application hears that the window has closed. Its result.
int32_t ReportWindowHidden(zel::cWindowFunction& function, zel::cWindow* window, int32_t p1,
                           int32_t p2);

class cBaseWF : public zel::cWindowFunction {
 public:
  // The fade runs at 2 per second: half a second in, half a second out.
  static constexpr float kFadeSpeed = 2.0f;

  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;
  // A required control is missing: disabled for good, with the warning
  // "[window] text" (sender "GUI") when the text is not empty. 0.
  virtual int32_t OnError(zel::cWindow* window, const zel::cString& text);
  // False while disabled or fading out.
  virtual bool IsActive() const;

  // The window's function hears code 48 for the named control at once, as
  // if it had been clicked. False (nothing sent) without a window or
  // without such a control.
  static bool PressControl(zel::cWindow* window, const zel::cString& name);
  // The first control of exactly that name, or null.
  static zel::cCtrl* GetControl(const zel::cString& name, zel::cWindow* window);
  // The name of the control at that index; empty for an index outside the
  // window's controls.
  static zel::cString ControlName(zel::cWindow* window, int32_t index);

  float GetFade() const { return fade_.value; }
  float GetFadeTarget() const { return fade_.target; }
  bool IsDisabled() const { return disabled_; }

 protected:
  // Whether a derived window function handles this message itself: while
  // active, and when its window is being shown (which makes it active).
  bool Acts(int32_t code) const {
    return !disabled_ && (code == zel::WmShown || IsActive());
  }

 private:
  // Draws the window faded by v and zoomed by 1.1 - 0.1 v about the centre
  // of the GUI.
  void DrawFaded(zel::cWindow* window, int32_t p1, int32_t p2);

  cFloatTween fade_{kFadeSpeed};
  bool disabled_ = false;
};
