/*
 * Draws, steps and hit-tests the objects of a screen. Draw sets up the frame and hands an emptied
 * batch to the scene callback, which can then work layer by layer: choose a blend, then call
 * DrawLayer, whose flush puts the layer out under that blend. No state is kept here: services,
 * render and GUI are fetched where needed, and when one is null the work that needs it is skipped
 * or replaced.
 */
#include "screens/screen_frame.h"

#include "engine/core/game.h"
#include "engine/files/data_manager.h"
#include "engine/render/batch.h"
#include "engine/render/render.h"
#include "engine/sound/sound.h"
#include "game/hover_hint.h"
#include "game/services.h"
#include "gui/gui.h"
#include "gui/gui_render.h"
#include "world/object.h"

namespace screen_frame {

void Draw(cBaseWidget& screen, const std::function<void(zel::cBatch&)>& scene) {
  cGameServices* services = GetServices();
  zel::cBatch* batch = services != nullptr ? services->GetRender() : nullptr;
  if (cRender* render = GetRender()) {
    render->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    render->Clear();
  }
  if (batch != nullptr) {
    services->DrawSideBars(*batch);
    zel::gui_render::BeginPass(cGame::kVirtualWidth, cGame::kVirtualHeight, true);
    zel::gui_render::ClearBatch(*batch);
    scene(*batch);
    // What the scene left in the batch goes out before blending is switched off; flushed later, it
    // would be drawn under the wrong state.
    Flush(*batch);
    BlendOff();
    zel::gui_render::EndPass();
  }
  // The qualified name bypasses virtual dispatch, so a screen whose own Draw calls this function
  // does not recurse.
  screen.zel::cWidget::Draw();
}

bool LoadLayout(cBaseWidget& screen, const char16_t* path, const char16_t* sender) {
  // Emptied before the read, so a failed load leaves a blank screen and not the old objects.
  screen.Clear();
  zel::cByteStream stream;
  if (cDataManager::ReadBinary(zel::cPath(path), &stream) != zel::FileOk) return false;
  screen.LoadObjects(stream, ObjectFileKind::kLayout, sender);
  return true;
}

void DrawLayer(cBaseWidget& screen, zel::cBatch& batch, int32_t layer) {
  // A snapshot: drawing never changes a layer, but nothing relies on it.
  const ObjectList objects = screen.GetLayer(layer);
  for (cObject* object : objects) object->Draw();
  Flush(batch);
}

void Flush(zel::cBatch& batch) {
  zel::gui_render::Flush(batch);
  zel::gui_render::ClearBatch(batch);
}

void BlendAdditive() {
  if (cRender* render = GetRender()) {
    render->SetBlend(zel::BlendOne, zel::BlendOne);
    render->SetAlphaTest(0, 0.0f);
  }
}

void BlendAlpha() {
  if (cRender* render = GetRender()) {
    render->SetBlend(zel::BlendSrcAlpha, zel::BlendInvSrcAlpha);
    render->SetAlphaTest(0, 0.0f);
  }
}

void BlendOff() {
  if (cRender* render = GetRender()) {
    render->SetBlend(0, 0);
    render->SetAlphaTest(0, 0.0f);
  }
}

cObject* StepAndPick(cBaseWidget& screen, vec2 pointer, bool pick) {
  ObjectList objects;
  screen.Collect(objects, kAllObjectTypes, -1);
  cObject* picked = nullptr;
  for (cObject* object : objects) {
    object->Update();
    // Tested after the object's own step, so the test sees its new state; a later hit replaces an
    // earlier one.
    if (pick && object->HitTest(pointer)) picked = object;
  }
  return picked;
}

cObject* TopmostAt(cBaseWidget& screen, vec2 point, uint32_t mask) {
  for (int32_t layer = kLayerCount - 1; layer >= 0; --layer) {
    const ObjectList objects = screen.GetLayer(layer);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
      // The first hit ends the search even when its kind is wrong: an object on layer 5 hides a
      // wanted one on layer 3.
      if ((*it)->HitTest(point)) return (*it)->IsType(mask) ? *it : nullptr;
    }
  }
  return nullptr;
}

void ShowHint(zel::cWindowFunction* hint, cObject* object) {
  if (auto* bubble = dynamic_cast<cHoverHint*>(hint); bubble != nullptr && object != nullptr) {
    bubble->Show(object->GetHint(), object, false);
  }
}

void HideHint(zel::cWindowFunction* hint) {
  if (auto* bubble = dynamic_cast<cHoverHint*>(hint)) bubble->Hide();
}

void PlayGuiSound(const char16_t* name) {
  if (cGUI* gui = cGUI::Get()) {
    gui->PlaySound(zel::cString(name));
  } else {
    zel::cSound(zel::cString(name)).Play();
  }
}

vec2 Pointer() {
  cGameServices* services = GetServices();
  return services != nullptr ? services->GetMousePos() : vec2();
}

}  // namespace screen_frame
