/*
 * Runs a window from shown to hidden on one tween: the shown message aims the fade at 1, a close
 * request aims it at 0, and updates step it until the window can be hidden. Drawing takes its
 * alpha and zoom from that tween, and IsActive reads it too, so a window that is fading out still
 * draws but no longer counts as active. What is not answered here goes on to the default of
 * zel::cWindowFunction. The static helpers let derived window functions find and press controls by
 * name.
 */
#include "game/base_wf.h"

#include "engine/app/middle.h"
#include "engine/core/log.h"
#include "engine/render/matrix.h"
#include "engine/render/render.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/window.h"

int32_t cBaseWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  switch (code) {
    case zel::WmDraw:
      if (fade_.value < 1.0f) {
        // DrawFaded runs the default drawing itself, so returning here keeps the window from being
        // drawn twice.
        DrawFaded(window, p1, p2);
        return 0;
      }
      break;
    case zel::WmUpdate:
      fade_.Step(static_cast<float>(p1) / 1000.0f);
      if (fade_.value <= 0.0f && window) {
        if (cGUI* gui = window->GetGUI()) gui->HideWindow(window->GetName());
      }
      break;
    case zel::WmKeyDown:
      // A closing or disabled window still closes on Esc, and takes it.
      if (!IsActive() && p1 == kKeyEscape) {
        if (window && window->GetGUI()) window->GetGUI()->CloseWindow(window->GetName());
        return 1;
      }
      break;
    case zel::WmShown:
      fade_.Start(1.0f);
      break;
    case zel::WmCloseRequest:
      // Not passed on: the window stays until the fade-out hides it.
      fade_.Start(0.0f);
      return 0;
    case zel::WmHidden:
      // Returned at once, because ReportWindowHidden has already run the default handling.
      return ReportWindowHidden(*this, window, p1, p2);
    default:
      break;
  }
  return zel::cWindowFunction::OnMessage(window, code, p1, p2);
}

void cBaseWF::DrawFaded(zel::cWindow* window, int32_t p1, int32_t p2) {
  cRender* render = GetRender();
  if (!render) {
    zel::cWindowFunction::OnMessage(window, zel::WmDraw, p1, p2);
    return;
  }
  const float v = fade_.value < 0.0f ? 0.0f : fade_.value;
  const float zoom = 1.1f - 0.1f * v;
  cGUI* gui = window ? window->GetGUI() : nullptr;
  // Without a GUI the zoom is centred for a 1024 x 768 screen.
  const float cx = gui ? gui->GetWidth() / 2.0f : 512.0f;
  const float cy = gui ? gui->GetHeight() / 2.0f : 384.0f;
  const zel::cMatrix world = zel::cMatrix::Translation(-cx, -cy, 0.0f) *
                             zel::cMatrix::Scaling(zoom, zoom, 1.0f) *
                             zel::cMatrix::Translation(cx, cy, 0.0f);
  render->SetModulateColor(PackColour(1.0f, 1.0f, 1.0f, v));
  render->SetTransform(zel::TransformWorld, world);
  zel::cWindowFunction::OnMessage(window, zel::WmDraw, p1, p2);
  // Colour and transform belong to the renderer, so they go back to white and identity or later
  // drawing would inherit the fade.
  render->SetModulateColor(0xFFFFFFFFu);
  render->SetTransform(zel::TransformWorld, zel::cMatrix());
}

int32_t ReportWindowHidden(zel::cWindowFunction& function, zel::cWindow* window, int32_t p1,
                           int32_t p2) {
  // The qualified call skips the override; a virtual one would re-enter cBaseWF::OnMessage and
  // recurse without end.
  const int32_t result = function.zel::cWindowFunction::OnMessage(window, zel::WmHidden, p1, p2);
  if (window && gMiddle) gMiddle->OnWindowClosed(window->GetName());
  return result;
}

int32_t cBaseWF::OnError(zel::cWindow* window, const zel::cString& text) {
  disabled_ = true;
  if (!text.Empty()) {
    zel::Log(zel::LogWarning, u"GUI", u"[%s] %s", window ? window->GetName() : zel::cString(),
             text);
  }
  return 0;
}

bool cBaseWF::IsActive() const {
  if (disabled_) return false;
  // Active when settled at either end or heading anywhere but 0: value 0.3 with target 1 is
  // active, value 0.3 with target 0 is not.
  return fade_.target == fade_.value || fade_.target != 0.0f;
}

bool cBaseWF::PressControl(zel::cWindow* window, const zel::cString& name) {
  if (!window) return false;
  const int32_t index = window->FindControlIndex(name);
  if (index < 0 || static_cast<size_t>(index) >= window->GetControlCount()) return false;
  window->SendMessage(zel::NotifyClick, 0, index);
  return true;
}

zel::cCtrl* cBaseWF::GetControl(const zel::cString& name, zel::cWindow* window) {
  return window ? window->FindControl(name) : nullptr;
}

zel::cString cBaseWF::ControlName(zel::cWindow* window, int32_t index) {
  zel::cCtrl* control = window ? window->GetControl(index) : nullptr;
  return control ? control->GetName() : zel::cString();
}
