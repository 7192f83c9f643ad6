/*
 * Keeps a window's controls in creation order and passes messages either to its window function or
 * straight to one control. Focus and hover are plain pointers beside the owning list, so they keep
 * nothing alive. Lookup by name goes through the index; a missing name yields the control count,
 * which GetControl turns into null.
 */
#include "gui/window.h"

#include "engine/core/handles.h"
#include "gui/ctrl.h"
#include "gui/window_function.h"

namespace zel {

cWindow::cWindow(cGUI* gui, std::unique_ptr<cWindowFunction> function)
    : gui_(gui), function_(std::move(function)) {
  if (!function_) function_ = std::make_unique<cWindowFunction>();
  RegisterHandle(HandleKind::Window, this);
}

cWindow::~cWindow() {
  UnregisterHandle(HandleKind::Window, this);
  // Focus and hover are cleared before the controls they may point to are destroyed, and function_
  // outlives the controls.
  focused_ = nullptr;
  hovered_ = nullptr;
  controls_.clear();
  function_.reset();
}

int32_t cWindow::SendMessage(int32_t code, int32_t p1, int32_t p2) {
  return function_ ? function_->OnMessage(this, code, p1, p2) : 0;
}

int32_t cWindow::SendToCtrl(cCtrl* control, int32_t code, int32_t p1, int32_t p2) {
  // 1 reads as not consumed, so the caller treats the input as still free.
  if (!control || !control->HasFlag(CtrlVisible) || control->HasFlag(CtrlIgnored)) return 1;
  return control->ProcessMessage(code, p1, p2);
}

int32_t cWindow::AddControl(cCtrl* control) {
  controls_.emplace_back(control);
  return static_cast<int32_t>(controls_.size() - 1);
}

cCtrl* cWindow::GetControl(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= controls_.size()) return nullptr;
  return controls_[static_cast<size_t>(index)].get();
}

int32_t cWindow::FindControlIndex(const cString& name) const {
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i]->GetName() == name) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(controls_.size());
}

cCtrl* cWindow::FindControl(const cString& name) const {
  return GetControl(FindControlIndex(name));
}

void cWindow::SetFocusControl(cCtrl* control) {
  if (control == focused_) return;
  cCtrl* old = focused_;
  focused_ = control;
  // The focus is replaced first, so that a control reacting to 35 or 34
  // already sees the new state.
  auto reachable = [](cCtrl* c) {
    return c && c->HasFlag(CtrlVisible) && !c->HasFlag(CtrlIgnored);
  };
  if (reachable(old)) old->ProcessMessage(WmCtrlFocusLost, 0, 0);
  if (reachable(control)) control->ProcessMessage(WmCtrlFocusGained, 0, 0);
}

void cWindow::MoveTo(float x, float y) {
  // The shift comes from the stored position, so that must stay old until the controls have moved:
  // from (10, 20) to (15, 18) is a Move of (5, -2).
  const float dx = x - x_;
  const float dy = y - y_;
  for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->Move(dx, dy, 0);
  x_ = x;
  y_ = y;
}

}  // namespace zel
