/*
 * Handles the main menu in two layers: the game's menu takes the messages it treats differently
 * and passes the rest to the general menu, which passes what it leaves over to cBaseWF. A handler
 * that returns 1 ends that chain. The profile label is found when the window is filled and written
 * each time the window is activated, so filling has to come first for the name to appear.
 */
#include "game/main_wf.h"

#include "backend/window.h"
#include "engine/core/text.h"
#include "engine/math/format.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/ctrl.h"
#include "gui/window.h"

// --- the general main menu ---------------------------------------------------------

int32_t cMainWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    switch (code) {
      case zel::WmKeyDown:
        if (p1 == kKeyEscape && PressControl(window, u"btExit")) return 1;
        break;
      case zel::WmFilled:
        profileLabel_ = GetControl(u"lbProfile", window);
        break;
      case zel::WmActivated: {
        cTolvar* app = GetTolvar();
        cPlayer* player = app ? app->GetPlayer() : nullptr;
        // Only an existing profile with an empty name leads to the naming window; with no player
        // at all the label is updated instead.
        if (player && player->GetName().Empty()) {
          app->ShowWindow(u"profile_new", kShowFromMenu);
        } else {
          ShowProfileName();
        }
        break;
      }
      case zel::NotifyClick: {
        const zel::cString name = ControlName(window, p2);
        cTolvar* app = GetTolvar();
        if (!app) break;
        if (name == u"btProfile") {
          app->ShowWindow(u"profile_select", kShowFromMenu);
        } else if (name == u"btOptions") {
          app->ShowWindow(u"options", kShowFromMenu);
        } else if (name == u"btHelp") {
          app->ShowWindow(u"help", kShowFromMenu);
        } else if (name == u"btExit") {
          backend::PostQuit();
        } else {
          // Leaves the switch, not just the if chain, so a click on an unlisted control reaches
          // the base class instead of being reported as handled.
          break;
        }
        return 1;
      }
      default:
        break;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}

// Does nothing until WmFilled has stored the label, or when the window has no "lbProfile".
void cMainWF::ShowProfileName() {
  cTolvar* app = GetTolvar();
  if (!profileLabel_ || !app) return;
  zel::cString text;
  zel::Format(text, zel::cString(zel::GetText(profileLabel_->GetText())).c_str(),
              app->GetPlayerName());
  profileLabel_->SetText(text, 0);
}

// --- the game's main menu ----------------------------------------------------------

int32_t cMainTLWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    if (code == zel::WmKeyDown && (p1 == kKeyEnter || p1 == kKeySpace)) {
      // When the press is not carried out, the key goes on to cMainWF at the end.
      if (PressControl(window, u"btStart")) return 1;
    } else if (code == zel::NotifyClick) {
      const zel::cString name = ControlName(window, p2);
      cTolvar* app = GetTolvar();
      if (app && name == u"btStart") {
        cPlayer* player = app->GetPlayer();
        // Without a player there is no pending intro to look up, so the map is opened.
        app->ChangeWidget(player && player->introPending ? u"comics" : u"map", u"menu");
        return 1;
      }
      if (app && name == u"btExit") {
        // The question instead of the general menu's quit: "Yes" ends the
        // game once the box has hidden.
        app->ShowMessageBox(kIconQuestion, kButtonsYesNo, zel::GetText(u"ConfirmExitGame"),
                            u"exit_game");
        // Calls cBaseWF directly and skips cMainWF, whose "btExit" branch would post the quit
        // before the question is answered.
        cBaseWF::OnMessage(window, code, p1, p2);
        return 1;
      }
      if (app && name == u"btComics") {
        app->ShowWindow(u"credits", kShowFromMenu);
        return 1;
      }
    }
  }
  return cMainWF::OnMessage(window, code, p1, p2);
}
