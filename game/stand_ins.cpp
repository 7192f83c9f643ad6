/*
 * Runs the base handler first, then passes a hidden window's name to gMiddle, and returns the
 * base's result.
 */
#include "game/stand_ins.h"

#include "gui/window.h"

int32_t cStandInWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  const int32_t result = zel::cWindowFunction::OnMessage(window, code, p1, p2);
  if (code == zel::WmHidden && window != nullptr && gMiddle != nullptr) {
    gMiddle->OnWindowClosed(window->GetName());
  }
  return result;
}
