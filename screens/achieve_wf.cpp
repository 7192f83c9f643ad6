/*
 * Connects the achievements window to the application: the controls are looked up once the window
 * is filled, their contents are refreshed when it is shown and at updates, and a click on "back"
 * changes to the map.
 */
#include "screens/achieve_wf.h"

#include "engine/math/format.h"
#include "game/achieve_screen.h"
#include "game/tolvar.h"
#include "gui/ctrl.h"
#include "gui/sys_progress.h"
#include "gui/window.h"
#include "screens/achieve_widget.h"

namespace {

void ShowBankAndHouse(zel::cCtrl* bank, zel::cCtrl* house) {
  cTolvar* app = GetTolvar();
  if (app == nullptr) return;
  if (bank != nullptr) {
    zel::cString text;
    zel::Format(text, u"%i", app->GetBank());
    bank->SetText(text, 0);
  }
  // The cast gives null for a missing control and for one of another type alike, so such a window
  // simply goes without the bar.
  auto* bar = dynamic_cast<zel::cProgressBarSysCtrl*>(house);
  if (bar != nullptr && app->GetAchieveWidget() != nullptr) {
    bar->SetProgress(app->GetAchieveWidget()->GetBoughtFraction());
  }
}

}  // namespace

int32_t cAchieveWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    switch (code) {
      case zel::WmKeyDown:
        if (p1 == kKeyEscape && PressControl(window, u"back")) return 1;
        break;
      case zel::WmUpdate:
      case zel::WmShown:
        ShowBankAndHouse(bank_, house_);
        break;
      case zel::WmFilled:
        bank_ = GetControl(u"bank", window);
        house_ = GetControl(u"house", window);
        break;
      case zel::NotifyClick: {
        cTolvar* app = GetTolvar();
        if (app != nullptr && ControlName(window, p2) == u"back") {
          app->ChangeWidget(u"map", u"achieve");
        }
        // A click that gets this far is taken whichever control it names, so the base class does
        // not see it.
        return 1;
      }
      default:
        break;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}
