#include "game/stand_ins.h"

#include "engine/core/game.h"
#include "engine/math/byte_stream.h"
#include "engine/render/render.h"
#include "engine/render/batch.h"
#include "engine/render/texture.h"
#include "gui/gui.h"
#include "gui/gui_render.h"
#include "gui/window.h"

void cStandInScreen::Draw() {
  if (cRender* render = GetRender()) {
    render->SetClearColor(0.06f, 0.09f, 0.14f, 1.0f);
    render->Clear();
  }
  zel::cWidget::Draw();
}

void cAchieveWidget::Draw() {
  cRender* render = GetRender();
  zel::cBatch* batch = cGUI::Get() ? cGUI::Get()->GetBatch() : nullptr;
  std::shared_ptr<zel::cTexture> back = zel::GetTexture(u"gui_loading");
  if (!render || !batch || !back) {
    cStandInScreen::Draw();
    return;
  }
  render->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  render->Clear();
  zel::gui_render::BeginPass(cGame::kVirtualWidth, cGame::kVirtualHeight, true);
  batch->Clear();
  zel::gui_render::Quad(*batch, back, rect{0.0f, 0.0f, cGame::kVirtualWidth, cGame::kVirtualHeight},
                        rect{0.0f, 0.0f, 1.0f, 1.0f}, 0xFFFFFFFFu);
  // The loading bar's track is painted into the picture: the ground at the
  // picture's left edge is drawn across the bottom instead.
  constexpr float kGround = 212.0f;
  zel::gui_render::Quad(*batch, back, rect{0.0f, 0.0f, cGame::kVirtualWidth, kGround},
                        rect{0.004f, 0.0f, 0.006f, kGround / cGame::kVirtualHeight},
                        0xFFFFFFFFu);
  zel::gui_render::Flush(*batch);
  zel::gui_render::EndPass();
  zel::cWidget::Draw();
}

void cMapWidget::LoadProgressState(zel::cByteStream& stream) {
  (void)stream;
  ++progressLoads;
}

// The version word of a progress record with no objects.
void cMapWidget::SaveProgressState(zel::cByteStream& stream) {
  stream.Clear();
  stream.WriteUInt32(1);
}

void cAchieveWidget::LoadProgressState(zel::cByteStream& stream) {
  (void)stream;
  ++progressLoads;
}

void cAchieveWidget::SaveProgressState(zel::cByteStream& stream) {
  stream.Clear();
  stream.WriteUInt32(1);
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
