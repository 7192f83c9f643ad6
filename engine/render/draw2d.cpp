/*
 * Turns 2D shapes and lines of text into triangle vertices written straight into memory reserved
 * from the batch. A drawing function reserves its whole vertex count at once, together with a
 * texture, draws nothing when the reservation returns null, and otherwise has to fill every vertex
 * it asked for. Text goes through a pen that writes six vertices per UTF-16 unit, and coloured
 * text is drawn and measured with the same two tests for colour codes, so both step over the same
 * units.
 */
#include "engine/render/draw2d.h"

#include "engine/render/texture.h"

#include <cmath>
#include <cstring>

namespace zel {

namespace {

inline void Put(Vertex2D& out, float x, float y, float u, float v, uint32_t argb) {
  out.x = x;
  out.y = y;
  out.z = 0.0f;
  out.colour = argb;
  out.u = u;
  out.v = v;
}

// The six vertices of a quad (two triangles sharing the lower-right to
// upper-left diagonal).
inline void PutQuad(Vertex2D* v, const rect& d, const rect& t, uint32_t argb) {
  Put(v[0], d.x, d.y, t.x, t.y, argb);
  Put(v[1], d.x + d.w, d.y, t.x + t.w, t.y, argb);
  Put(v[2], d.x, d.y + d.h, t.x, t.y + t.h, argb);
  // The second triangle reuses corners 2 and 1, so they are copied rather than computed again.
  v[3] = v[2];
  v[4] = v[1];
  Put(v[5], d.x + d.w, d.y + d.h, t.x + t.w, t.y + t.h, argb);
}

// Six vertices that are all zero form two triangles without area, so the quad takes up its place
// in the batch but covers no pixel.
inline void ZeroQuads(Vertex2D* v, size_t quads) {
  std::memset(static_cast<void*>(v), 0, sizeof(Vertex2D) * 6 * quads);
}

// Lower case is folded to upper case first. Other units are not rejected but give their distance
// from '0': 'G' gives 71 - 48 = 23.
inline int HexDigit(char16_t unit) {
  if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
  if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
  return static_cast<int>(unit) - static_cast<int>(u'0');
}

// The mask keeps the result within one byte whatever the two units are, so a channel can't spill
// into its neighbour when the colour is packed. "80" gives 8 * 16 + 0 = 128.
inline uint32_t HexByte(char16_t hi, char16_t lo) {
  return static_cast<uint32_t>(HexDigit(hi) * 16 + HexDigit(lo)) & 0xFFu;
}

// Whether text[i] starts a colour code of nine units ("^RRGGBBAA").
inline bool IsColourCode(std::u16string_view text, size_t i) {
  // Needs i < text.size(), as the subtraction is unsigned. Only the length is checked, not whether
  // the eight units are hexadecimal digits.
  return text[i] == u'^' && text.size() - i - 1 >= 8;
}

inline bool IsReturnCode(std::u16string_view text, size_t i) {
  return text[i] == u'^' && i + 1 < text.size() && text[i + 1] == u'^';
}

// A line of text written into the batch: 6 vertices per unit, reserved at
// once with the font's texture, and the pen starting at the position
// rounded down.
class TextPen {
 public:
  // False, with nothing reserved, for an empty text, without a font, or for
  // a text too long for one reservation.
  bool Begin(cBatch& batch, const cFont* font, std::u16string_view text, float x, float y) {
    // The length is compared before it is multiplied and narrowed to int32_t, so the product stays
    // within kMaxReserve.
    if (text.empty() || !font || text.size() > static_cast<size_t>(cBatch::kMaxReserve / 6)) {
      return false;
    }
    v_ = batch.Reserve(static_cast<int32_t>(text.size() * 6), font->GetTexture());
    if (!v_) return false;
    font_ = font;
    // Only the starting point is rounded; the pen may take fractional positions afterwards through
    // the glyph metrics.
    x_ = std::floor(x);
    y_ = std::floor(y);
    return true;
  }

  // The unit's glyph at the pen moved by its bearing, the glyph's width by
  // the line height; then the pen moves on by advance and spacing.
  void Glyph(char16_t unit, uint32_t argb) {
    const zel::Glyph& g = font_->GetGlyph(unit);
    x_ += g.bearing;
    PutQuad(v_, {x_, y_, g.width, font_->GetLineHeight()}, {g.u, g.v, g.cu, g.cv}, argb);
    v_ += 6;
    // The bearing was added for the quad alone and is taken out again, so the net move is advance
    // plus spacing. With the pen at 10, bearing 1, advance 8 and spacing 2, the quad starts at 11
    // and the pen ends at 20.
    x_ += g.advance - g.bearing + font_->GetSpacing();
  }

  // Units drawn as nothing (the characters of a colour code).
  void Skip(size_t units) {
    // The reservation counted six vertices for the units of a code too, so these are zeroed
    // instead of being left unwritten.
    ZeroQuads(v_, units);
    v_ += 6 * units;
  }

 private:
  // Borrowed from the caller; the font has to outlive the pen.
  const cFont* font_ = nullptr;
  // The next vertex to write. It moves on by six per unit, so glyphs and skips together must not
  // exceed the length given to Begin.
  Vertex2D* v_ = nullptr;
  float x_ = 0.0f;
  float y_ = 0.0f;
};

}  // namespace

void DrawQuad(cBatch& batch, const TexturePtr& texture, const rect& dst, const rect& uv,
              uint32_t argb) {
  Vertex2D* v = batch.Reserve(6, texture);
  if (!v) return;
  PutQuad(v, dst, uv, argb);
}

void DrawSprite(cBatch& batch, const TexturePtr& texture, const rect& dst, const rect& uv,
                uint32_t argb) {
  // Position and size are rounded separately, not the far edge: x 10.6 with w 5.6 covers 10 to 15.
  const rect d{std::floor(dst.x), std::floor(dst.y), std::floor(dst.w), std::floor(dst.h)};
  DrawQuad(batch, texture, d, uv, argb);
}

void DrawRotatedQuad(cBatch& batch, const rect& dst, float angle, const TexturePtr& texture,
                     const rect& uv, uint32_t argb) {
  Vertex2D* v = batch.Reserve(6, texture);
  if (!v) return;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float hw = dst.w * 0.5f;
  const float hh = dst.h * 0.5f;
  const float cx = dst.x + hw;
  const float cy = dst.y + hh;
  // Takes a corner as its offset from the centre, rotates that offset and adds the centre back. At
  // a quarter turn (c = 0, s = 1) the offset (hw, 0) becomes (0, hw).
  auto corner = [&](Vertex2D& out, float dx, float dy, float u, float tv) {
    Put(out, cx + dx * c - dy * s, cy + dx * s + dy * c, u, tv, argb);
  };
  corner(v[0], -hw, -hh, uv.x, uv.y);
  corner(v[1], hw, -hh, uv.x + uv.w, uv.y);
  corner(v[2], -hw, hh, uv.x, uv.y + uv.h);
  v[3] = v[2];
  v[4] = v[1];
  corner(v[5], hw, hh, uv.x + uv.w, uv.y + uv.h);
}

void DrawFrame(cBatch& batch, const TexturePtr& texture, const rect& dst, const rect& uv,
               float bx, float by, float ubx, float uby, bool drawCentre, uint32_t argb) {
  // Triangles over the 4 x 4 grid: the outer ring numbered counter-clockwise
  // from the bottom-left corner (0..11), the inner corners 12..15; the last
  // two triangles are the centre.
  static const uint8_t kTriangles[18][3] = {
      {0, 1, 11},   {11, 1, 12}, {1, 2, 12},   {12, 2, 13},  {2, 3, 13},  {13, 3, 4},
      {13, 4, 14},  {14, 4, 5},  {14, 5, 7},   {7, 5, 6},    {15, 14, 8}, {8, 14, 7},
      {10, 15, 9},  {9, 15, 8},  {11, 12, 10}, {10, 12, 15}, {12, 13, 15}, {15, 13, 14}};
  // Grid column and row of each point.
  static const uint8_t kCell[16][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2},
                                       {3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1},
                                       {1, 1}, {2, 1}, {2, 2}, {1, 2}};
  const int triangles = drawCentre ? 18 : 16;
  Vertex2D* v = batch.Reserve(triangles * 3, texture);
  if (!v) return;
  // The four grid lines of each axis: x 0, w 100 and bx 10 give 0, 10, 90, 100. The inner lines
  // stay in order only while a border is at most half the size.
  const float xs[4] = {dst.x, dst.x + bx, dst.x + dst.w - bx, dst.x + dst.w};
  const float ys[4] = {dst.y, dst.y + by, dst.y + dst.h - by, dst.y + dst.h};
  const float us[4] = {uv.x, uv.x + ubx, uv.x + uv.w - ubx, uv.x + uv.w};
  const float vs[4] = {uv.y, uv.y + uby, uv.y + uv.h - uby, uv.y + uv.h};
  for (int t = 0; t < triangles; ++t) {
    for (int k = 0; k < 3; ++k) {
      // A triangle corner names a grid point, and the point's column and row pick position and
      // texture coordinate alike. Point 11 is column 0, row 1, so it takes xs[0], ys[1], us[0] and
      // vs[1].
      const uint8_t* cell = kCell[kTriangles[t][k]];
      Put(*v++, xs[cell[0]], ys[cell[1]], us[cell[0]], vs[cell[1]], argb);
    }
  }
}

void DrawSector(cBatch& batch, float cx, float cy, float radius, int32_t segments, float a0,
                float a1, const rect& uv, uint32_t argb, const TexturePtr& texture) {
  if (segments < 3) segments = 3;
  // Tested before the multiplication by 3; a count above the limit draws nothing rather than a
  // coarser sector.
  if (segments > cBatch::kMaxReserve / 3) return;
  Vertex2D* v = batch.Reserve(segments * 3, texture);
  if (!v) return;
  const float step = (a1 - a0) / static_cast<float>(segments);
  const float uc = uv.x + uv.w * 0.5f;
  const float vc = uv.y + uv.h * 0.5f;
  // The same cosine and sine place the vertex on the circle and in uv, so angle 0 lands on the
  // middle of uv's right edge.
  auto rim = [&](Vertex2D& out, float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    Put(out, cx + radius * c, cy + radius * s, uc + c * uv.w * 0.5f, vc + s * uv.h * 0.5f, argb);
  };
  for (int32_t i = 0; i < segments; ++i) {
    // Computed from the index instead of summed up, so rounding errors don't build up over many
    // segments.
    const float a = a0 + static_cast<float>(i) * step;
    Put(*v++, cx, cy, uc, vc, argb);
    rim(*v++, a);
    rim(*v++, a + step);
  }
}

void DrawGlyph(cBatch& batch, char16_t unit, float x, float y, FontRef font, uint32_t argb) {
  if (!font.font) return;
  const Glyph& g = font.font->GetGlyph(unit);
  DrawQuad(batch, font.font->GetTexture(), {x, y, g.width, font.font->GetLineHeight()},
           {g.u, g.v, g.cu, g.cv}, argb);
}

void DrawText(cBatch& batch, TextView text, float x, float y, FontRef font, uint32_t argb) {
  TextPen pen;
  if (!pen.Begin(batch, font.font, text.text, x, y)) return;
  for (char16_t unit : text.text) pen.Glyph(unit, argb);
}

void DrawTextColored(cBatch& batch, TextView text, float x, float y, FontRef font,
                     uint32_t* colour) {
  const std::u16string_view t = text.text;
  TextPen pen;
  // On failure *colour stays as it was, so an empty line passes the open colour on unchanged.
  if (!pen.Begin(batch, font.font, t, x, y)) return;
  uint32_t current = colour ? *colour : 0xFFFFFFFFu;
  // With no code read yet, "^^" leaves the starting colour in place.
  uint32_t saved = current;
  size_t i = 0;
  while (i < t.size()) {
    // Has to be tested before the colour code: "^^" followed by seven more units is long enough to
    // pass that test as well.
    if (IsReturnCode(t, i)) {
      current = saved;
      pen.Skip(2);
      i += 2;
    } else if (IsColourCode(t, i)) {
      const uint32_t r = HexByte(t[i + 1], t[i + 2]);
      const uint32_t g = HexByte(t[i + 3], t[i + 4]);
      const uint32_t b = HexByte(t[i + 5], t[i + 6]);
      const uint32_t a = HexByte(t[i + 7], t[i + 8]);
      // Only one earlier colour is kept. After codes A and B, "^^" returns to A, and a second "^^"
      // stays at A.
      saved = current;
      // The text gives alpha last, the vertex word holds it first: "^FF000080" becomes 0x80FF0000.
      current = (a << 24) | (r << 16) | (g << 8) | b;
      pen.Skip(9);
      i += 9;
    } else {
      pen.Glyph(t[i], current);
      ++i;
    }
  }
  if (colour) *colour = current;
}

TextSize MeasureText(TextView text, FontRef font) {
  const cFont* f = font.font;
  if (!f) return {};
  const std::u16string_view t = text.text;
  TextSize size{0.0f, f->GetLineHeight()};
  if (t.empty()) return size;
  const float sp = f->GetSpacing();
  // The last unit counts with its glyph width, since nothing follows it. Two units with advance 8,
  // spacing 1 and a last width of 6 measure 9 + 6 = 15.
  for (size_t i = 0; i + 1 < t.size(); ++i) size.width += sp + f->GetGlyph(t[i]).advance;
  size.width += f->GetGlyph(t.back()).width;
  return size;
}

TextSize MeasureTextColored(TextView text, FontRef font) {
  const cFont* f = font.font;
  if (!f) return {};
  const std::u16string_view t = text.text;
  TextSize size{0.0f, f->GetLineHeight()};
  if (t.empty()) return size;
  const float sp = f->GetSpacing();
  const size_t last = t.size() - 1;
  size_t i = 0;
  while (i < last) {
    if (IsReturnCode(t, i)) {
      i += 2;
    } else if (IsColourCode(t, i)) {
      i += 9;
    } else {
      // A "^" too short for a code is drawn as a glyph, so it is measured
      // as one too.
      size.width += sp + f->GetGlyph(t[i]).advance;
      ++i;
    }
  }
  // A code that ends the text moves i past last, and then no glyph width is added. In "AB^^" last
  // is 3 but i goes from 2 to 4, so the width is that of A and B with their spacing.
  if (i == last) size.width += f->GetGlyph(t[last]).width;
  return size;
}

void SetTextureClamp(const TexturePtr& texture) {
  if (texture) texture->SetAddressMode(AddressClamp);
}

}  // namespace zel
