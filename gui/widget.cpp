/*
 * Ties a screen's lifetime to a registered handle and announces it to the installed registrar.
 */
#include "gui/widget.h"

#include <utility>

#include "engine/core/handles.h"
#include "gui/gui.h"

namespace zel {

namespace {
cWidget::Registrar& TheRegistrar() {
  static cWidget::Registrar registrar;
  return registrar;
}
}  // namespace

void cWidget::SetRegistrar(Registrar registrar) { TheRegistrar() = std::move(registrar); }

cWidget::cWidget(const cString& name) : name_(name) {
  RegisterHandle(HandleKind::Widget, this);
  // The derived part does not exist yet, so virtual calls from the registrar reach cWidget's own
  // versions.
  if (TheRegistrar()) TheRegistrar()(this);
}

cWidget::~cWidget() { UnregisterHandle(HandleKind::Widget, this); }

void cWidget::Draw() {
  if (cGUI* gui = cGUI::Get()) gui->Draw();
}

}  // namespace zel
