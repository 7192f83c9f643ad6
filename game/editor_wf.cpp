/*
 * Connects the controls of the freeze and level name windows to the focused editor screen. On
 * being shown a window fills its controls from that screen, and toggles or the ok button write
 * back to it. Keys are turned into clicks on named controls, which arrive in the same OnMessage,
 * so closing is coded once. The screen is looked up anew for each message rather than stored, and
 * may be null.
 */
#include "game/editor_wf.h"

#include "engine/math/format.h"
#include "game/editor_screen.h"
#include "game/tolvar.h"
#include "gui/edit_ctrl.h"
#include "gui/gui.h"
#include "gui/sys_check.h"
#include "gui/window.h"

namespace {

constexpr int32_t kLayers = 10;

cEditorScreen* FocusedEditor() {
  cTolvar* app = GetTolvar();
  return app ? app->GetFocusedEditor() : nullptr;
}

void Close(zel::cWindow* window) {
  if (window && window->GetGUI()) window->GetGUI()->CloseWindow(window->GetName());
}

// Layer 3 gives "layer3", the name the check boxes are both found and recognised by.
zel::cString LayerControl(int32_t layer) {
  zel::cString name;
  zel::Format(name, u"layer%i", layer);
  return name;
}

}  // namespace

int32_t cFreezeWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    switch (code) {
      // Leaves by break, not return, because cBaseWF must also hear this message to start the
      // fade-in.
      case zel::WmShown:
        if (cEditorScreen* screen = FocusedEditor()) {
          for (int32_t layer = 0; layer < kLayers; ++layer) {
            auto* check = dynamic_cast<zel::cCheckBoxSysCtrl*>(GetControl(LayerControl(layer), window));
            if (check) check->SetChecked(screen->IsLayerFrozen(layer));
          }
        }
        break;
      case zel::WmKeyDown:
        // The key is taken only if the button exists; otherwise Escape and Enter go on to cBaseWF.
        if ((p1 == kKeyEscape || p1 == kKeyEnter) && PressControl(window, u"ok")) return 1;
        break;
      case zel::NotifyCheckToggled: {
        const zel::cString name = ControlName(window, p2);
        cEditorScreen* screen = FocusedEditor();
        // A null screen ends the loop at once, and the toggle still counts as handled.
        for (int32_t layer = 0; screen && layer < kLayers; ++layer) {
          if (name == LayerControl(layer)) screen->SetLayerFrozen(layer, p1 != 0);
        }
        return 1;
      }
      case zel::NotifyClick:
        if (ControlName(window, p2) == u"ok") {
          Close(window);
          return 1;
        }
        break;
      default:
        break;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}

int32_t cLevelNameWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    switch (code) {
      case zel::WmShown:
        if (zel::cCtrl* name = GetControl(u"name", window)) {
          cEditorScreen* screen = FocusedEditor();
          name->SetText(screen ? screen->GetEditedName() : zel::cString(), 0);
          // The window cannot be null here, since GetControl finds nothing without one.
          window->SetFocusControl(name);
        }
        break;
      case zel::WmKeyDown:
        if (p1 == kKeyEscape && PressControl(window, u"cancel")) return 1;
        if (p1 == kKeyEnter && PressControl(window, u"ok")) return 1;
        break;
      case zel::NotifyClick: {
        const zel::cString clicked = ControlName(window, p2);
        if (clicked == u"ok") {
          auto* edit = dynamic_cast<zel::cEditCtrl*>(GetControl(u"name", window));
          // Both the screen and the edit control are needed to store the name; the window closes
          // either way.
          if (cEditorScreen* screen = FocusedEditor(); screen && edit) {
            screen->SetEditedName(edit->GetEditText());
          }
          Close(window);
          return 1;
        }
        if (clicked == u"cancel") {
          Close(window);
          return 1;
        }
        break;
      }
      default:
        break;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}
