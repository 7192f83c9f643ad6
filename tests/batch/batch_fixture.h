// Shared helpers of the batch tests: distinct texture identities and a
// font with fixed metrics filled in C++.
#pragma once

#include <memory>
#include <vector>

#include "engine/files/image.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace batchtest {

// A texture object for the batch, outside the registry and without a
// device: segments compare texture objects only.
inline std::shared_ptr<zel::cTexture> TextureId() {
  zel::cImage image(1, zel::ImageRgba8, 4, 4);
  return std::make_shared<zel::cTexture>(zel::cString(u"batch_test"), image);
}

// A font with every printable ASCII glyph: width 8, bearing 1, advance 9,
// spacing 2, line height 16; "W" is wider (width 12, advance 13). The UV
// rect of a glyph is (unit, 0, 0.5, 0.25) so tests can tell glyphs apart.
inline std::unique_ptr<zel::cFont> MakeFont() {
  auto font = std::make_unique<zel::cFont>();
  font->SetLineHeight(16.0f);
  font->SetTransform(2.0f, 1.0f, 1.0f);
  for (char16_t c = 0x20; c < 0x7F; ++c) {
    const char16_t text[2] = {c, 0};
    const bool wide = c == u'W';
    font->AddGlyph(zel::cString(text), static_cast<float>(c), 0.0f, 0.5f, 0.25f,
                   wide ? 12.0f : 8.0f, 1.0f, wide ? 13.0f : 9.0f);
  }
  return font;
}

}  // namespace batchtest
