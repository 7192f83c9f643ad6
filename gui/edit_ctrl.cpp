#include "gui/edit_ctrl.h"

#include "engine/sound/sound.h"
#include "gui/gui.h"
#include "gui/window_function.h"

namespace zel {

namespace {
constexpr int32_t kKeyBackspace = 8;
constexpr int32_t kKeyEnter = 13;

}  // namespace

bool cEditCtrl::IsAccepted(char16_t unit) {
  if (unit < 0x20 || unit == 0x7F) return false;
  return unit != 0x60 && unit != 0x7E && unit != 0xA8 && unit != 0xB8;
}

int32_t cEditCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  switch (code) {
    case WmKeyDown:
      if (p1 == kKeyBackspace) {
        cString text = GetEditText();
        if (!text.Empty()) {
          text.Text().pop_back();
          SetText(text, 0);
          PostToWindow(NotifyEditChanged, 0, GetId());
        }
      } else if (p1 == kKeyEnter) {
        PostToWindow(NotifyEditEnter, 0, GetId());
      }
      // A focused edit takes every key, Escape included.
      return 0;
    case WmChar: {
      const char16_t unit = static_cast<char16_t>(p1);
      // Every character message sounds like typing, also one refused: a
      // control character (Tab, Escape, and the characters of Backspace and
      // Enter, which act through their key message) or one over the limit.
      if (IsAccepted(unit)) {
        cString text = GetEditText();
        if (static_cast<int64_t>(text.Length()) < maxLength_) {
          text += unit;
          SetText(text, 0);
          PostToWindow(NotifyEditChanged, 0, GetId());
        }
      }
      if (cGUI* gui = GetGUI()) {
        gui->PlaySound(u"typing");
      } else {
        cSound(cString(u"typing")).Play();
      }
      return 0;
    }
    case WmCtrlFocusLost:
      PostToWindow(NotifyEditFocusLost, 0, GetId());
      return 0;
    case WmCtrlMouseEnter:
    case WmCtrlMouseLeave:
      return cCtrl::ProcessMessage(code, p1, p2);
    default:
      return 0;
  }
}

}  // namespace zel
