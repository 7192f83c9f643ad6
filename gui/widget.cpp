#include "gui/widget.h"

#include <utility>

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
  if (TheRegistrar()) TheRegistrar()(this);
}

cWidget::~cWidget() = default;

void cWidget::Draw() {
  if (cGUI* gui = cGUI::Get()) gui->Draw();
}

}  // namespace zel
