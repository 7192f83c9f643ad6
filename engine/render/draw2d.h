// 2D drawing into the sprite batch: quads, sprites, rotated quads, nine-slice
// frames, circle sectors, glyphs and text, and text measurement. Nothing is
// drawn before the batch is flushed (cRender::FlushBatch). Colours are ARGB
// words; units are those of the current 2D pass (y upwards); texture v
// counts from the bottom of the image.
//
// Text may carry colour runs (DrawTextColored, MeasureTextColored): "^"
// followed by eight hexadecimal digits (red, green, blue, alpha) starts a
// colour, "^^" returns to the colour before the last code.
#pragma once

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/rect.h"
#include "engine/math/string.h"
#include "engine/render/batch.h"
#include "engine/render/font.h"

namespace zel {

using TexturePtr = std::shared_ptr<cTexture>;

// A text argument: an engine string, a UTF-16 literal or a view.
struct TextView {
  TextView(std::u16string_view t) : text(t) {}                // NOLINT
  TextView(const char16_t* t) : text(t ? t : u"") {}          // NOLINT
  TextView(const std::u16string& t) : text(t) {}              // NOLINT
  TextView(const cString& t) : text(t.Text()) {}              // NOLINT
  std::u16string_view text;
};

// A font argument: a shared font, a plain pointer, or none.
struct FontRef {
  FontRef(const cFont* f) : font(f) {}                        // NOLINT
  FontRef(const std::shared_ptr<cFont>& f) : font(f.get()) {} // NOLINT
  FontRef(std::nullptr_t) : font(nullptr) {}                  // NOLINT
  const cFont* font;
};

struct TextSize {
  float width = 0.0f;
  float height = 0.0f;
};

// Six vertices: (x, y), (x + w, y), (x, y + h), (x, y + h), (x + w, y),
// (x + w, y + h), with the matching corners of uv.
void DrawQuad(cBatch& batch, const TexturePtr& texture, const rect& dst, const rect& uv,
              uint32_t argb);
// DrawQuad with the destination rect's four values rounded down.
void DrawSprite(cBatch& batch, const TexturePtr& texture, const rect& dst, const rect& uv,
                uint32_t argb);
// DrawQuad's vertices rotated about the rect's centre by angle radians
// (counter-clockwise with y upwards).
void DrawRotatedQuad(cBatch& batch, const rect& dst, float angle, const TexturePtr& texture,
                     const rect& uv, uint32_t argb);
// Nine-slice frame: borders (bx, by) in destination units, (ubx, uby) in
// texture units; 54 vertices with the centre, 48 without.
void DrawFrame(cBatch& batch, const TexturePtr& texture, const rect& dst, const rect& uv,
               float bx, float by, float ubx, float uby, bool drawCentre, uint32_t argb);
// A circle sector of segments triangles (at least 3) from angle a0 to a1
// (radians) around (cx, cy); the texture coordinates follow the circle
// inscribed in uv.
void DrawSector(cBatch& batch, float cx, float cy, float radius, int32_t segments, float a0,
                float a1, const rect& uv, uint32_t argb, const TexturePtr& texture);

// One glyph at (x, y), the glyph's width by the font's line height, with no
// bearing and no rounding.
void DrawGlyph(cBatch& batch, char16_t unit, float x, float y, FontRef font, uint32_t argb);
// One line, no colour codes; the position is rounded down.
void DrawText(cBatch& batch, TextView text, float x, float y, FontRef font, uint32_t argb);
// One line with colour runs. colour (may be null: opaque white) is the
// starting colour and receives the colour open at the end, so that a
// caller drawing line after line carries it on.
void DrawTextColored(cBatch& batch, TextView text, float x, float y, FontRef font,
                     uint32_t* colour);

// Width: spacing + advance of every unit but the last, plus the last
// unit's glyph width; height: the line height. (0, 0) without a font.
TextSize MeasureText(TextView text, FontRef font);
// The same with colour codes skipped.
TextSize MeasureTextColored(TextView text, FontRef font);

// The texture's address mode becomes clamp (on its device texture too; it
// takes effect at the next binding).
void SetTextureClamp(const TexturePtr& texture);

}  // namespace zel
