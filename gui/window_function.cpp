/*
 * Default handling of a window's messages: it draws and steps the controls in index order, sends
 * keys to the focused control and pointer input to the hovered one. A mouse move decides which
 * control is hovered, and the button messages rely on that stored choice without testing a
 * position again. A consumed press moves the focus, which then decides who gets the keys and who
 * else hears of moves and releases. Controls answer 0 for consumed while this function answers 1
 * for handled, so input results are inverted on the way out.
 */
#include "gui/window_function.h"

#include "engine/render/batch.h"
#include "engine/core/text.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/widget.h"
#include "gui/window.h"

namespace zel {

namespace {

bool Reachable(const cCtrl* c) {
  return c && c->HasFlag(CtrlVisible) && !c->HasFlag(CtrlIgnored);
}

// The release (7) and the hover reset (33) end what a press or a hover
// began, so they reach the control even when it was hidden or ignored since:
// a slider hidden while dragged must stop dragging.
int32_t SendEnding(cCtrl* c, int32_t code, int32_t p1, int32_t p2) {
  return c ? c->ProcessMessage(code, p1, p2) : 1;
}

}  // namespace

int32_t cWindowFunction::OnMessage(cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (!window) return 0;
  switch (code) {
    case WmDraw: {
      cGUI* gui = window->GetGUI();
      cBatch* batch = gui ? gui->GetBatch() : nullptr;
      if (!batch) return 0;
      batch->Clear();
      for (size_t i = 0; i < window->GetControlCount(); ++i) {
        cCtrl* c = window->GetControl(static_cast<int32_t>(i));
        // Later controls paint over earlier ones. Ignored controls are still drawn; they only miss
        // input and updates.
        if (c && c->HasFlag(CtrlVisible)) c->Draw();
      }
      gui->FlushBatch();
      return 0;
    }
    case WmUpdate: {
      // By index: a control's handler may add controls meanwhile.
      for (size_t i = 0; i < window->GetControlCount(); ++i) {
        cCtrl* c = window->GetControl(static_cast<int32_t>(i));
        if (Reachable(c)) c->ProcessMessage(WmUpdate, p1, p2);
      }
      float timer = window->GetHoverTimer();
      if (timer >= 0.0f) {
        timer -= static_cast<float>(static_cast<uint32_t>(p1)) / 1000.0f;
        if (timer <= 0.0f) {
          // A negative timer means off. It is switched off before the message goes out, so one
          // rest is reported once and a handler may start the timer again.
          window->SetHoverTimer(-1.0f);
          cCtrl* hovered = window->GetHoverControl();
          window->SendMessage(WmHoverRest, 0, hovered ? hovered->GetId() : -1);
        } else {
          window->SetHoverTimer(timer);
        }
      }
      return 0;
    }
    case WmKeyDown:
    case WmChar: {
      cCtrl* focused = window->GetFocusControl();
      if (!focused) return 0;
      return window->SendToCtrl(focused, code, p1, p2) == 0 ? 1 : 0;
    }
    case WmMouseMove: {
      const float x = static_cast<float>(PointX(p2));
      const float y = static_cast<float>(PointY(p2));
      cCtrl* found = nullptr;
      for (size_t i = 0; i < window->GetControlCount(); ++i) {
        cCtrl* c = window->GetControl(static_cast<int32_t>(i));
        // There is no early exit: where controls overlap, the last hit wins, which is the one
        // drawn on top.
        if (Reachable(c) && c->HitTest(x, y)) found = c;
      }
      cCtrl* old = window->GetHoverControl();
      if (found != old) {
        // The new hover is stored before the leave and enter messages, so their handlers already
        // see it.
        window->SetHoverControl(found);
        window->SetHoverTimer(found ? 0.5f : -1.0f);
        SendEnding(old, WmCtrlMouseLeave, 0, 0);
        if (Reachable(found)) found->ProcessMessage(WmCtrlMouseEnter, 0, 0);
      }
      // Read again, because those handlers may have changed the hover.
      cCtrl* hovered = window->GetHoverControl();
      int32_t result = 0;
      if (Reachable(hovered)) result = hovered->ProcessMessage(WmMouseMove, p1, p2) == 0 ? 1 : 0;
      cCtrl* focused = window->GetFocusControl();
      // The focused control follows the pointer outside its own area too, so a drag can go on
      // there; its answer does not count.
      if (focused != hovered && Reachable(focused)) focused->ProcessMessage(WmMouseMove, p1, p2);
      return result;
    }
    case WmLButtonDown: {
      cCtrl* hovered = window->GetHoverControl();
      if (!hovered || hovered->HasFlag(CtrlDisabled)) return 0;
      // A press the control does not consume leaves the focus where it was.
      if (window->SendToCtrl(hovered, WmLButtonDown, p1, p2) != 0) return 0;
      window->SetFocusControl(hovered);
      return 1;
    }
    case WmLButtonUp: {
      cCtrl* hovered = window->GetHoverControl();
      SendEnding(hovered, WmLButtonUp, p1, p2);
      cCtrl* focused = window->GetFocusControl();
      // The comparison keeps a control that is both hovered and focused from getting the release
      // twice.
      if (focused != hovered) SendEnding(focused, WmLButtonUp, p1, p2);
      return 0;
    }
    case WmCloseRequest:
      if (cGUI* gui = window->GetGUI()) gui->HideWindow(window->GetName());
      return 0;
    case WmActivated: {
      cGUI* gui = window->GetGUI();
      if (!gui) return 0;
      int32_t x = 0;
      int32_t y = 0;
      gui->GetPointerPos(x, y);
      gui->ScreenToGui(x, y);
      // A made-up move at the current pointer position finds the hovered control at once, without
      // waiting for the mouse to move.
      window->SendMessage(WmMouseMove, 0, PackPoint(x, y));
      return 0;
    }
    case WmDeactivated: {
      window->SetFocusControl(nullptr);
      // 33 only when there is a hovered control to tell.
      if (cCtrl* hovered = window->GetHoverControl()) {
        SendEnding(hovered, WmCtrlMouseLeave, 0, 0);
      }
      window->SetHoverControl(nullptr);
      window->SetHoverTimer(-1.0f);
      return 0;
    }
    case WmRelocalize:
      for (size_t i = 0; i < window->GetControlCount(); ++i) {
        cCtrl* c = window->GetControl(static_cast<int32_t>(i));
        if (!c) continue;
        const cString& id = c->GetText();
        // A copy of the entry: SetText may store it as the control's text.
        if (!id.Empty() && id[0] == u'[') c->SetText(cString(GetText(id)), 0);
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace zel
