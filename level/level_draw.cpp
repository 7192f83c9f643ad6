// The level's scene: the layers with their blending, the hover highlight,
// the particle passes, the effects and the overlays (lightning, the
// press-any-key text, the disaster alert).
#include <cmath>

#include "engine/core/text.h"
#include "engine/render/matrix.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/render.h"
#include "game/effects.h"
#include "game/floating_texts.h"
#include "game/particles.h"
#include "level/level_widget.h"
#include "world/object.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// This grey is added to the scene rather than laid over it, so it raises each colour channel by 64
// of 255, about a quarter.
constexpr uint32_t kLightning = 0xFF404040u;

// ARGB from the components (each 0 to 1).
uint32_t PackColour(float r, float g, float b, float a) {
  // Clamping keeps an out-of-range component from spilling into the neighbouring channel's bits,
  // and the added half rounds to nearest: 0.2 becomes 51.5 and is cut to 51.
  auto byte = [](float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint32_t>(v * 255.0f + 0.5f);
  };
  return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

}  // namespace

void cLevelWidget::DrawLayer(int32_t layer) {
  // The loop walks a copy of the list, so an object that joins or leaves the layer while drawing
  // does not disturb it.
  const ObjectList snapshot = GetLayer(layer);
  for (cObject* object : snapshot) object->Draw();
}

void cLevelWidget::DrawHighlight() {
  zel::cBatch* batch = GetBatch();
  if (!batch || !highlight_.texture || highlight_.count < 1) return;
  auto frame = [&](const rect& around, int32_t index, float angle) {
    // The frame breathes about its centre: at angle 0 it stands 2 units out at the left and right,
    // a quarter turn later 2 units out above and below instead, and at half a turn 2 units in at
    // the sides.
    const float dx = 2.0f * std::cos(angle);
    const float dy = 2.0f * std::sin(angle);
    const rect dst{around.x - dx, around.y - dy, around.w + 2.0f * dx, around.h + 2.0f * dy};
    const int32_t i = index < highlight_.count ? index : 0;
    zel::DrawQuad(*batch, highlight_.texture, dst, highlight_.frames[i], kWhite);
  };
  if (hovered_) frame(hovered_->GetSelectRect(), hovered_->GetHighlight(), highlightAngle_);
  if (startText_ && base_) frame(base_->GetSelectRect(), 0, 2.0f * highlightAngle_);
}

void cLevelWidget::DrawGame() {
  cRender* render = GetRender();
  zel::cBatch* batch = GetBatch();
  if (!render || !batch) return;
  // The blend state applies when the batch is flushed, so the quads collected so far must go out
  // before it changes; clearing keeps them from being drawn twice.
  auto flush = [&] {
    render->FlushBatch(*batch);
    batch->Clear();
  };
  // A shake to the left leaves the scene in place (kept as the game does).
  if (disaster_.shakeOffset.x > 1.1920929e-7f) {
    render->SetTransform(zel::TransformWorld,
                         zel::cMatrix::Translation(disaster_.shakeOffset.x,
                                                   disaster_.shakeOffset.y, 0.0f));
  }
  DrawLayer(0);
  flush();
  render->SetBlend(zel::BlendOne, zel::BlendOne);
  DrawLayer(1);
  flush();
  render->SetBlend(zel::BlendSrcAlpha, zel::BlendInvSrcAlpha);
  cParticleSystem* particles = Particles();
  for (int32_t layer = 2; layer < kLayerCount; ++layer) {
    DrawLayer(layer);
    // The highlight joins the batch of layer 2, so its frames lie over that layer and under layer
    // 3.
    if (layer == 2) DrawHighlight();
    flush();
    if (layer == 2) {
      render->SetMaterialColor(1.0f, 1.0f, 1.0f, 1.0f);
      render->SetTexture(nullptr);
      render->SetBlendMode(zel::BlendModeAlpha, 0.0f);
    } else if (layer == 7) {
      if (particles) particles->Render(2);
      if (effects_) effects_->Draw();
      flush();
    } else if (layer == 9) {
      if (particles) particles->Render(3);
    }
  }
  DrawMeteors();
  if (floatingTexts_) floatingTexts_->Draw();
  flush();
  render->SetBlendMode(zel::BlendModeNone, 0.0f);
  DrawOverlays();
}

void cLevelWidget::DrawOverlays() {
  cRender* render = GetRender();
  zel::cBatch* batch = GetBatch();
  auto flush = [&] {
    render->FlushBatch(*batch);
    batch->Clear();
  };
  if (weather_ == 2 && lightning_.flash > 0.0f) {
    render->SetBlend(zel::BlendOne, zel::BlendOne);
    zel::DrawQuad(*batch, nullptr, rect{0.0f, 0.0f, 1024.0f, 768.0f}, rect{0.0f, 0.0f, 1.0f, 1.0f},
                  kLightning);
    if (bolt_.texture && bolt_.count > 0) {
      // The bolt is centred on boltX with its foot on the bottom edge: a height of 500 gives h =
      // 450 and a top at 318.
      const float w = bolt_.width * 1.25f, h = bolt_.height * 0.9f;
      zel::DrawQuad(*batch, bolt_.texture, rect{lightning_.boltX - w / 2.0f, 768.0f - h, w, h},
                    bolt_.frames[0], kWhite);
    }
    flush();
    render->SetBlendMode(zel::BlendModeNone, 0.0f);
  }
  if (!font_) return;
  auto centred = [&](const zel::cString& text, float band, uint32_t argb) {
    // The text is centred in a strip from the top edge down to band: with band 60, a text 20 high
    // starts at y = 20.
    const zel::TextSize size = zel::MeasureText(text, font_);
    render->SetBlendMode(zel::BlendModeAlpha, 0.0f);
    zel::DrawText(*batch, text, (1024.0f - size.width) / 2.0f, (band - size.height) / 2.0f,
                  font_, argb);
    flush();
    render->SetBlendMode(zel::BlendModeNone, 0.0f);
  };
  if (startText_) centred(pressAnyKey_, 60.0f, kWhite);
  float countdown = -1.0f;
  const char16_t* alert = nullptr;
  // Only a negative value means no alert, zero still counts as running, and the quake wins when
  // both run.
  if (disaster_.quakeAlert >= 0.0f) {
    countdown = disaster_.quakeAlert;
    alert = u"AlertTremble";
  } else if (disaster_.meteorAlert >= 0.0f) {
    countdown = disaster_.meteorAlert;
    alert = u"AlertMeteors";
  }
  if (alert) {
    // The fraction is the opacity: 2.75 gives 0.75, so while the countdown falls the text fades
    // out within each unit and jumps back to nearly full at the start of the next.
    const float fade = countdown - std::floor(countdown);
    centred(zel::GetText(alert), 260.0f, PackColour(1.0f, 0.2f, 0.0f, fade));
  }
}
