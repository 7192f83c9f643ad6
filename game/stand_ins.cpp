#include "game/stand_ins.h"

#include "engine/core/game.h"
#include "engine/math/byte_stream.h"
#include "engine/render/render.h"
#include "gui/window.h"

void cStandInScreen::Draw() {
  if (cRender* render = GetRender()) {
    render->SetClearColor(0.06f, 0.09f, 0.14f, 1.0f);
    render->Clear();
  }
  zel::cWidget::Draw();
}

bool cLevelWidget::LoadLevel(zel::cByteStream* record) {
  ++levelLoads;
  lastRecord = record;
  return record != nullptr;
}

void cLevelWidget::PostEvent(cObject* object, int32_t event, int32_t parameter) {
  events.push_back(Event{object, event, parameter});
}

void cLevelWidget::AddEarned(const ResourceVector& amount) {
  for (int32_t i = 0; i < kResourceCount; ++i) earned[i] += amount[i];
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

void cMessageBoxWF::SetText(const zel::cString& newText, const zel::cString& newTitle) {
  text = newText;
  title = newTitle;
  result_ = -1;
}

void cMessageBoxWF::SetImages(const zel::cString& newImage, const zel::cString& newIcon) {
  image = newImage;
  icon = newIcon;
}

void cMessageBoxWF::SetButtons(const zel::cString& first, const zel::cString& second) {
  firstButton = first;
  secondButton = second;
}
