// Drawing the developer console: a translucent panel over the top of the
// screen with a yellow border and scroll bar, the prompt with the input line
// and its caret, and the output lines above it, coloured by their "^x"
// codes.
#include <algorithm>
#include <string_view>

#include "engine/core/console.h"
#include "engine/core/game.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/render.h"

namespace zel {

namespace {

constexpr uint32_t kBackground = 0xDC000000u;  // translucent black
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The console's colour of a "^x" code: the low three bits of x switch red
// (bit 2), green (bit 1) and blue (bit 0) fully on or off.
uint32_t CodeColour(char16_t unit) {
  return 0xFF000000u | ((unit & 4) ? 0x00FF0000u : 0u) | ((unit & 2) ? 0x0000FF00u : 0u) |
         ((unit & 1) ? 0x000000FFu : 0u);
}

// One output line from x 0: the text between codes is drawn piece by piece,
// each code changing the colour of what follows; a "^" at the very end is
// dropped. x advances by the fixed character step.
void DrawLine(cBatch& batch, const cFont* font, std::u16string_view line, float y, float step) {
  uint32_t colour = kYellow;
  float x = 0.0f;
  size_t start = 0;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] != u'^') {
      ++i;
      continue;
    }
    const std::u16string_view piece = line.substr(start, i - start);
    DrawText(batch, piece, x, y, font, colour);
    x += static_cast<float>(piece.size()) * step;
    if (i + 1 < line.size()) colour = CodeColour(line[i + 1]);
    i += 2;
    start = std::min(i, line.size());
  }
  DrawText(batch, line.substr(start), x, y, font, colour);
}

}  // namespace

void cConsole::Draw(float seconds) {
  if (!Prepare(seconds)) return;
  if (slidePosition_ <= 0.0f) return;
  cGame* game = cGame::Get();
  cBatch* batch = game ? game->GetBatch() : nullptr;
  cRender* render = GetRender();
  if (!batch || !render) return;
  const cFont* font = font_.get();

  const float lineHeight = font->GetLineHeight() != 0.0f ? font->GetLineHeight() : 1.0f;
  const float step = font->GetSpacing() + font->GetGlyph(u' ').advance;
  const float top = screenHeight_;
  const float bottom = top - slidePosition_;  // the panel's lower edge

  render->Begin2D(screenWidth_, screenHeight_, false);
  render->SetModulateColor(kWhite);

  // Each group of quads is drawn with its own blending, so the batch is
  // flushed after each.
  render->SetBlendMode(BlendModeAlpha, 0.0f);
  batch->Clear();
  DrawQuad(*batch, nullptr, {0.0f, bottom, screenWidth_, slidePosition_}, {0, 0, 0, 0},
           kBackground);
  render->FlushBatch(*batch);

  render->SetBlendMode(BlendModeNone, 0.0f);
  batch->Clear();
  DrawQuad(*batch, nullptr, {0.0f, bottom - 1.0f, screenWidth_, 1.0f}, {0, 0, 0, 0}, kYellow);
  if (outputCount_ > 0) {
    // Without output lines the bar has no place, so it is left out.
    const float count = static_cast<float>(outputCount_);
    const float share = std::clamp(static_cast<float>(pageLines_ - 1) / count, 0.0f, 1.0f);
    const float barBottom = (count - static_cast<float>(scroll_)) / count * slidePosition_ + bottom;
    DrawQuad(*batch, nullptr, {screenWidth_ - 2.0f, barBottom, 2.0f, slidePosition_ * share},
             {0, 0, 0, 0}, kYellow);
  }
  render->FlushBatch(*batch);

  if (slidePosition_ > lineHeight) {
    render->SetBlendMode(BlendModeAlpha, 0.05f);
    batch->Clear();
    cString prompt(u">");
    prompt += input_;
    DrawText(*batch, prompt, 0.0f, bottom, font, kWhite);
    DrawGlyph(*batch, u'_', step * static_cast<float>(cursor_ + 1), bottom, font, kWhite);
    for (int32_t i = 0; i < pageLines_ && i < outputCount_; ++i) {
      if (scroll_ < i + 1) continue;
      const int32_t index = scroll_ - i - 1;
      if (index < 0 || index >= static_cast<int32_t>(output_.size())) continue;
      DrawLine(*batch, font, output_[static_cast<size_t>(index)].Text(),
               static_cast<float>(i + 1) * lineHeight + bottom, step);
    }
    render->FlushBatch(*batch);
  }
  batch->Clear();
  render->End2D();
}

}  // namespace zel
