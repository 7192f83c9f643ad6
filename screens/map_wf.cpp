/*
 * Shows the bank in the window and turns its keys and buttons into screen changes. The control
 * found on WmFilled is kept and written on WmShown, so the number is that of the last showing.
 * What is not answered here goes on to cBaseWF::OnMessage.
 */
#include "screens/map_wf.h"

#include "engine/math/format.h"
#include "game/map_screen.h"
#include "game/tolvar.h"
#include "gui/ctrl.h"
#include "gui/window.h"

namespace {

void ShowBank(zel::cCtrl* bank) {
  cTolvar* app = GetTolvar();
  if (bank == nullptr || app == nullptr) return;
  zel::cString text;
  zel::Format(text, u"%i", app->GetBank());
  bank->SetText(text, 0);
}

}  // namespace

int32_t cMapWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    switch (code) {
      case zel::WmKeyDown:
        if (p1 == kKeyEnter || p1 == kKeySpace) {
          if (PressControl(window, u"play")) return 1;
        } else if (p1 == kKeyEscape) {
          if (PressControl(window, u"back")) return 1;
        }
        break;
      case zel::WmShown:
        ShowBank(bank_);
        break;
      case zel::WmFilled:
        bank_ = GetControl(u"bank", window);
        break;
      case zel::NotifyClick: {
        const zel::cString name = ControlName(window, p2);
        if (cTolvar* app = GetTolvar()) {
          if (name == u"play") {
            app->ChangeWidget(u"level", u"map");
          } else if (name == u"back") {
            app->ChangeWidget(u"menu", u"map");
          } else if (name == u"achieve") {
            app->ChangeWidget(u"achieve", u"map");
          }
        }
        // Taken whatever the control's name and even without an application, so the base class
        // never sees a click that Acts let through.
        return 1;
      }
      default:
        break;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}
