/*
 * Runs the message box from key or click to stored result. Enter and Esc are turned into presses
 * of the box's buttons, a click stores the result and closes the window, and hiding it releases
 * the pause taken when it was shown. The setters write into the window remembered at WmFilled, so
 * the box must be filled before its texts and buttons are set.
 */
#include "game/message_box_wf.h"

#include "engine/core/game.h"
#include "engine/math/format.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/window.h"

int32_t cMessageBoxWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    switch (code) {
      case zel::WmKeyDown:
        if (p1 == kKeyEnter) {
          if (PressControl(window, u"ok")) return 1;
        } else if (p1 == kKeyEscape) {
          // An "Ok" box has no visible "cancel": Esc answers "ok" then.
          zel::cCtrl* cancel = GetControl(u"cancel", window);
          // The visibility tested here is the one SetButtons sets from the cancel caption.
          const bool canCancel = cancel && cancel->HasFlag(zel::CtrlVisible);
          if (PressControl(window, canCancel ? u"cancel" : u"ok")) return 1;
        }
        break;
      case zel::WmShown:
        // A box closed any other way than by "ok" answers "cancel".
        result_ = kResultCancel;
        // Shown again while up: the screen is held once only.
        if (!holding_) {
          if (cGame* game = cGame::Get()) game->AddPause(1);
          holding_ = true;
        }
        break;
      case zel::WmHidden:
        if (holding_) {
          if (cGame* game = cGame::Get()) game->AddPause(-1);
          holding_ = false;
        }
        break;
      case zel::WmFilled:
        window_ = window;
        break;
      case zel::NotifyClick: {
        const zel::cString name = ControlName(window, p2);
        if (name.Empty()) break;
        if (name == u"ok") result_ = kResultOk;
        if (name == u"cancel") result_ = kResultCancel;
        // Any named control closes the box, not only the two buttons; one with another name leaves
        // the result set at WmShown, which is cancel.
        if (window && window->GetGUI()) window->GetGUI()->CloseWindow(window->GetName());
        return 1;
      }
      default:
        break;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}

void cMessageBoxWF::SetImages(const zel::cString& image, const zel::cString& icon) {
  if (zel::cCtrl* c = GetControl(u"image", window_)) c->SetTexture(image, 0);
  if (zel::cCtrl* c = GetControl(u"icon", window_)) c->SetTexture(icon, 0);
}

void cMessageBoxWF::SetText(const zel::cString& text, const zel::cString& title) {
  if (!window_) return;
  if (zel::cCtrl* c = GetControl(u"title", window_)) c->SetText(title, 0);
  if (zel::cCtrl* c = GetControl(u"text", window_)) {
    c->SetText(text, 0);
    return;
  }
  const std::u16string& all = text.Text();
  size_t start = 0;
  bool more = true;
  // The labels are counted up from "line0" until one is missing, so a gap in the numbering ends
  // the loop. For "a\nb" and three labels, line0 gets "a", line1 gets "b" and line2 gets an empty
  // string, which clears text left from an earlier message.
  for (int32_t i = 0;; ++i) {
    zel::cString name;
    zel::Format(name, u"line%i", i);
    zel::cCtrl* line = GetControl(name, window_);
    if (!line) break;
    zel::cString piece;
    if (more) {
      const size_t end = all.find(u'\n', start);
      // Without a further newline, npos is passed as the length and takes the rest of the text.
      // After a trailing newline start equals the size, which substr accepts and answers with an
      // empty piece.
      piece = zel::cString(all.substr(start, end == std::u16string::npos ? end : end - start));
      more = end != std::u16string::npos;
      start = more ? end + 1 : all.size();
    }
    line->SetText(piece, 0);
  }
}

void cMessageBoxWF::SetButtons(const zel::cString& ok, const zel::cString& cancel) {
  if (!window_) return;
  if (zel::cCtrl* c = GetControl(u"ok", window_)) c->SetText(ok, 0);
  if (zel::cCtrl* c = GetControl(u"cancel", window_)) {
    // Visibility is set both ways because the same window serves one-button and two-button boxes
    // in turn.
    c->Show(!cancel.Empty());
    if (!cancel.Empty()) c->SetText(cancel, 0);
  }
}
