/*
 * Turns a click on a language button into a locale switch, then reopens the options, as "btBack"
 * does without switching. Clicks without a control name or an application go to the base class.
 */
#include "game/locale_wf.h"

#include "engine/core/game.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "gui/window.h"

int32_t cLocaleWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    if (code == zel::WmKeyDown && p1 == kKeyEscape && PressControl(window, u"btBack")) return 1;
    if (code == zel::NotifyClick) {
      const zel::cString name = ControlName(window, p2);
      cTolvar* app = GetTolvar();
      if (name.Empty() || !app) return cBaseWF::OnMessage(window, code, p1, p2);
      if (name != u"btBack") {
        if (cGame* game = cGame::Get()) game->SetLocale(name);
      }
      const int32_t mode = app->GetShowMode();
      if (mode == kShowFromEscape && window->GetGUI()) {
        window->GetGUI()->CloseWindow(window->GetName());
      }
      // Passing the same mode on lets the options' own back button still find the menu or the
      // pause window.
      app->ShowWindow(u"options", mode);
      return 1;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}
