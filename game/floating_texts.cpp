/*
 * Keeps a list of texts that Add fills, Update ages, lifts and removes, and Draw puts into the
 * batch given at construction.
 */
#include "game/floating_texts.h"

#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "gui/ctrl.h"

namespace {
constexpr float kTextLife = 2.0f;
constexpr float kRiseSpeed = 12.0f;  // units a second
}  // namespace

cFloatingTexts::cFloatingTexts(zel::cBatch& batch, std::shared_ptr<zel::cFont> font)
    : batch_(batch), font_(std::move(font)) {}

void cFloatingTexts::Add(const zel::cString& text, vec2 centre) {
  const zel::TextSize size = zel::MeasureText(text, font_);
  FloatingText t;
  t.lifeLeft = kTextLife;
  t.text = text;
  // From the centre to the corner: a text measured 40 by 10 and centred on (100, 50) starts at
  // (80, 45).
  t.position = centre - vec2(size.width / 2.0f, size.height / 2.0f);
  t.colour = 0xFFFFFFFFu;
  texts_.push_back(std::move(t));
}

void cFloatingTexts::Update(float seconds) {
  for (auto it = texts_.begin(); it != texts_.end();) {
    it->lifeLeft -= seconds;
    if (it->lifeLeft <= 0.0f) {
      it = texts_.erase(it);
      continue;
    }
    it->position.y += kRiseSpeed * seconds;
    // The seconds left serve directly as the alpha: 0.25 s before the end the text is a quarter
    // opaque. Before the last second the white set by Add stays.
    if (it->lifeLeft < 1.0f) it->colour = PackColour(1.0f, 1.0f, 1.0f, it->lifeLeft);
    ++it;
  }
}

void cFloatingTexts::Draw() {
  batch_.Clear();
  for (const FloatingText& t : texts_) {
    zel::DrawText(batch_, t.text, t.position.x, t.position.y, font_, t.colour);
  }
  if (cRender* render = GetRender()) render->FlushBatch(batch_);
}
