/*
 * Turns window messages into pause menu actions, telling the buttons apart by control name. A
 * handler returns 1 for a message it has dealt with and passes the rest down, from cEscapeTLWF to
 * cEscapeWF and from there to cBaseWF. The game's handler also keeps the pause count of cGame:
 * raised when the window is shown, lowered before a button closes the window or changes the
 * screen.
 */
#include "game/escape_wf.h"

#include "backend/window.h"
#include "engine/core/game.h"
#include "game/level_screen.h"
#include "game/stand_ins.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "gui/window.h"

namespace {

void ReleasePause() {
  if (cGame* game = cGame::Get()) game->AddPause(-1);
}

void Close(zel::cWindow* window) {
  if (window && window->GetGUI()) window->GetGUI()->CloseWindow(window->GetName());
}

}  // namespace

// --- the general pause window --------------------------------------------------------

int32_t cEscapeWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    if ((code == zel::WmKeyDown && p1 == kKeyEscape) || code == zel::WmMButtonDown) {
      // When PressControl reports no press, the message still goes on to cBaseWF.
      if (PressControl(window, u"btResume")) return 1;
    } else if (code == zel::NotifyClick) {
      const zel::cString name = ControlName(window, p2);
      cTolvar* app = GetTolvar();
      if (app && name == u"btOptions") {
        app->ShowWindow(u"options", kShowFromEscape);
        return 1;
      }
      if (name == u"btExit") {
        backend::PostQuit();
        return 1;
      }
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}

// --- the game's pause window -----------------------------------------------------------

int32_t cEscapeTLWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    cGame* game = cGame::Get();
    // Set only from 0, so showing the window over a game that is already paused adds no second
    // hold. There is no return here: the base handlers get WmShown as well.
    if (code == zel::WmShown && game && game->GetPauseCount() == 0) game->SetPauseCount(1);
    if (code == zel::NotifyClick) {
      const zel::cString name = ControlName(window, p2);
      cTolvar* app = GetTolvar();
      if (name == u"btResume") {
        ReleasePause();
        Close(window);
        return 1;
      }
      if (app && name == u"btRestart") {
        ReleasePause();
        app->ReloadLevel();
        Close(window);
        // The restarted level waits for its first click; until then the
        // pointer still highlights objects.
        if (cLevelScreen* level = app->GetLevelScreen()) level->SetHighlightBeforeStart(true);
        return 1;
      }
      if (app && name == u"btEnd") {
        ReleasePause();
        app->ChangeWidget(u"menu", u"level");
        return 1;
      }
    }
  }
  // Esc, the middle button, btOptions and btExit are handled there for this window too.
  return cEscapeWF::OnMessage(window, code, p1, p2);
}
