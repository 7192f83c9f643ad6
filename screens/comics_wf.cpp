/*
 * Turns the window's clicks and Escape into actions: "next" advances the comic, "skip" changes to
 * the map, and other messages go on to the base class.
 */
#include "screens/comics_wf.h"

#include "game/tolvar.h"
#include "screens/comics_widget.h"

int32_t cComicsWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    if (code == zel::WmKeyDown && p1 == kKeyEscape) {
      if (PressControl(window, u"skip")) return 1;
    } else if (code == zel::NotifyClick) {
      const zel::cString name = ControlName(window, p2);
      cTolvar* app = GetTolvar();
      cComicsScreen* screen = app ? app->GetComicsScreen() : nullptr;
      // Null without a screen or for one of another class; "next" then falls through to the base
      // class.
      auto* comics = dynamic_cast<cComicsWidget*>(screen);
      if (name == u"next" && comics) {
        comics->Advance();
        return 1;
      }
      if (name == u"skip" && app) {
        app->ChangeWidget(u"map", u"comics");
        return 1;
      }
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}
