#include "game/stand_ins.h"

#include "engine/render/render.h"
#include "gui/window.h"

void cStandInScreen::Draw() {
  if (cRender* render = GetRender()) {
    render->SetClearColor(0.06f, 0.09f, 0.14f, 1.0f);
    render->Clear();
  }
  zel::cWidget::Draw();
}

bool cComicsWidget::LoadComic(const zel::cString& name, const zel::cString& path) {
  (void)path;
  comics.push_back(name);
  return false;
}

int32_t cStandInWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  const int32_t result = zel::cWindowFunction::OnMessage(window, code, p1, p2);
  if (code == zel::WmHidden && window != nullptr && gMiddle != nullptr) {
    gMiddle->OnWindowClosed(window->GetName());
  }
  return result;
}
