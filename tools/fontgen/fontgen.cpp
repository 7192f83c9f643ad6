// Renders a bitmap font for the engine: a PNG atlas (white glyphs with
// alpha coverage, the resource pictograms in colour) and the font script
// that fills the glyph table (createFont, initFont, setFontTexture,
// setFontTransform, fillFont), written in UTF-8.
//
// usage: molvane_fontgen <face.ttf> <pixel size> <font name> <out dir>
//                        <family> <style>
// writes <out dir>/<font name>.png and <out dir>/<font name>.lua.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/png_writer.h"

namespace {

// The resource pictograms, at the code points the game prints resources as.
constexpr uint32_t kWood = 0x00BD;
constexpr uint32_t kFood = 0x00BC;
constexpr uint32_t kGold = 0x00BE;
constexpr uint32_t kGas = 0x2030;

struct Cell {
  uint32_t code = 0;
  int width = 0;    // pixels
  int bearing = 0;  // pen to the cell's left edge
  int advance = 0;
  int x = 0, y = 0;             // place in the atlas
  std::vector<uint8_t> rgba;    // width x line height
};

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

Rgba Hex(uint32_t rgb, float a = 1.0f) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// A pictogram is a stack of filled shapes in a unit square (x right, y
// down), painted in order.
using Shape = std::function<bool(float, float)>;
struct Layer {
  Shape inside;
  Rgba colour;
};

Shape Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
  };
}
Shape Circle(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }
Shape Box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
Shape RoundBox(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}
Shape Union(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) || b(x, y); };
}
Shape Minus(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) && !b(x, y); };
}
Shape Ring(float cx, float cy, float rx, float ry, float t) {
  return Minus(Ellipse(cx, cy, rx, ry), Ellipse(cx, cy, rx - t, ry - t));
}
// A band of half-width t along the segment (x0, y0) - (x1, y1).
Shape Bar(float x0, float y0, float x1, float y1, float t) {
  return [=](float x, float y) {
    const float dx = x1 - x0, dy = y1 - y0;
    float k = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy);
    k = std::clamp(k, 0.0f, 1.0f);
    const float px = x0 + k * dx - x, py = y0 + k * dy - y;
    return px * px + py * py <= t * t;
  };
}
Shape Rotated(Shape s, float cx, float cy, float angle) {
  const float c = std::cos(angle), sn = std::sin(angle);
  return [=](float x, float y) {
    const float dx = x - cx, dy = y - cy;
    return s(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
  };
}

std::vector<Layer> Pictogram(uint32_t code) {
  std::vector<Layer> l;
  if (code == kWood) {
    // A log lying on its side, its cut end to the right.
    const Shape body = Union(Box(0.12f, 0.32f, 0.80f, 0.82f), Ellipse(0.12f, 0.57f, 0.09f, 0.25f));
    l.push_back({Union(Box(0.06f, 0.27f, 0.80f, 0.87f), Ellipse(0.11f, 0.57f, 0.11f, 0.30f)),
                 Hex(0x4A2C12)});
    l.push_back({body, Hex(0x8E5B2E)});
    l.push_back({Box(0.18f, 0.47f, 0.62f, 0.52f), Hex(0x5E3A1A)});
    l.push_back({Box(0.28f, 0.66f, 0.70f, 0.71f), Hex(0x5E3A1A)});
    l.push_back({Box(0.14f, 0.36f, 0.50f, 0.39f), Hex(0xB07A45)});
    l.push_back({Ellipse(0.80f, 0.57f, 0.17f, 0.30f), Hex(0x4A2C12)});
    l.push_back({Ellipse(0.80f, 0.57f, 0.13f, 0.25f), Hex(0xE9C58F)});
    l.push_back({Ring(0.80f, 0.57f, 0.08f, 0.15f, 0.035f), Hex(0xA8743E)});
    l.push_back({Ellipse(0.80f, 0.57f, 0.025f, 0.05f), Hex(0xA8743E)});
  } else if (code == kFood) {
    // An apple with a stem and a leaf.
    const Shape outline = Union(Circle(0.37f, 0.60f, 0.31f), Circle(0.63f, 0.60f, 0.31f));
    const Shape fill = Union(Circle(0.37f, 0.60f, 0.26f), Circle(0.63f, 0.60f, 0.26f));
    l.push_back({Box(0.46f, 0.06f, 0.56f, 0.34f), Hex(0x4A2C12)});
    l.push_back({Rotated(Ellipse(0.70f, 0.17f, 0.16f, 0.075f), 0.70f, 0.17f, 0.5f),
                 Hex(0x1F6B1F)});
    l.push_back({Rotated(Ellipse(0.70f, 0.17f, 0.12f, 0.04f), 0.70f, 0.17f, 0.5f),
                 Hex(0x46B83A)});
    l.push_back({outline, Hex(0x6E0B0B)});
    l.push_back({fill, Hex(0xD8262A)});
    l.push_back({Ellipse(0.33f, 0.52f, 0.07f, 0.11f), Hex(0xF59A9A)});
  } else if (code == kGold) {
    // A gold coin seen from the front.
    l.push_back({Circle(0.5f, 0.56f, 0.43f), Hex(0x7A5200)});
    l.push_back({Circle(0.5f, 0.56f, 0.37f), Hex(0xF2B705)});
    l.push_back({Ring(0.5f, 0.56f, 0.29f, 0.29f, 0.05f), Hex(0xC08A00)});
    l.push_back({Box(0.45f, 0.38f, 0.55f, 0.74f), Hex(0xC08A00)});
    l.push_back({Ellipse(0.36f, 0.40f, 0.06f, 0.08f), Hex(0xFFF0A0)});
  } else if (code == kGas) {
    // A fuel can: a handle on top, a slanted spout, the body with its
    // embossed cross and a highlight down its left side.
    l.push_back({Minus(RoundBox(0.18f, 0.02f, 0.58f, 0.30f, 0.06f),
                       Box(0.28f, 0.10f, 0.48f, 0.21f)),
                 Hex(0x5E0808)});
    l.push_back({Minus(RoundBox(0.21f, 0.05f, 0.55f, 0.30f, 0.04f),
                       Box(0.25f, 0.08f, 0.51f, 0.23f)),
                 Hex(0xB01A1A)});
    l.push_back({Bar(0.68f, 0.28f, 0.84f, 0.06f, 0.10f), Hex(0x2E2E2E)});
    l.push_back({Bar(0.68f, 0.28f, 0.84f, 0.06f, 0.06f), Hex(0x9A9A9A)});
    l.push_back({RoundBox(0.10f, 0.22f, 0.90f, 0.98f, 0.10f), Hex(0x5E0808)});
    l.push_back({RoundBox(0.15f, 0.27f, 0.85f, 0.93f, 0.07f), Hex(0xC81E1E)});
    l.push_back({Bar(0.30f, 0.40f, 0.72f, 0.82f, 0.035f), Hex(0x961212)});
    l.push_back({Bar(0.72f, 0.40f, 0.30f, 0.82f, 0.035f), Hex(0x961212)});
    l.push_back({Box(0.19f, 0.33f, 0.24f, 0.87f), Hex(0xEE6A6A)});
  }
  return l;
}

// Paints a pictogram into a cell of size w x h, the picture's square of
// side s with its top-left corner at (ox, oy); 4 x 4 samples per pixel.
void PaintPictogram(Cell& cell, int h, int s, int ox, int oy) {
  const std::vector<Layer> layers = Pictogram(cell.code);
  const int w = cell.width;
  cell.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  constexpr int kSamples = 4;
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      float r = 0, g = 0, b = 0, a = 0;  // premultiplied sum over samples
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = (px - ox + (sx + 0.5f) / kSamples) / s;
          const float y = (py - oy + (sy + 0.5f) / kSamples) / s;
          Rgba c;
          for (const Layer& layer : layers) {
            if (layer.inside(x, y)) c = layer.colour;
          }
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      uint8_t* out = &cell.rgba[(static_cast<size_t>(py) * w + px) * 4];
      if (a > 0) {
        out[0] = static_cast<uint8_t>(std::lround(r / a * 255));
        out[1] = static_cast<uint8_t>(std::lround(g / a * 255));
        out[2] = static_cast<uint8_t>(std::lround(b / a * 255));
        out[3] = static_cast<uint8_t>(std::lround(a / (kSamples * kSamples) * 255));
      }
    }
  }
}

std::vector<uint32_t> CharacterSet() {
  std::vector<uint32_t> codes;
  for (uint32_t c = 0x20; c <= 0x7E; ++c) codes.push_back(c);
  // Latin-1: punctuation, signs and letters; the soft hyphen is invisible
  // and the fractions' code points carry the resource pictograms.
  for (uint32_t c = 0xA1; c <= 0xFF; ++c) {
    if (c == 0xAD || c == kWood || c == kFood || c == kGold) continue;
    codes.push_back(c);
  }
  for (uint32_t c : {kWood, kFood, kGold, kGas}) codes.push_back(c);
  return codes;
}

bool IsPictogram(uint32_t c) { return c == kWood || c == kFood || c == kGold || c == kGas; }

std::string Utf8(uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// The character as a Lua string literal.
std::string LuaChar(uint32_t c) {
  if (c == '"') return "\"\\\"\"";
  if (c == '\\') return "\"\\\\\"";
  return "\"" + Utf8(c) + "\"";
}

std::string LuaQuote(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

int Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "molvane_fontgen: %s %s\n", what, detail.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr,
                 "usage: molvane_fontgen <face.ttf> <pixel size> <font name> <out dir> "
                 "<family> <style>\n");
    return 2;
  }
  const std::string facePath = argv[1];
  const int pixels = std::atoi(argv[2]);
  const std::string name = argv[3];
  const std::string outDir = argv[4];
  const std::string family = argv[5];
  const std::string style = argv[6];
  if (pixels < 6 || pixels > 128) return Fail("bad pixel size", argv[2]);

  FT_Library ft = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&ft) != 0) return Fail("cannot start FreeType", "");
  if (FT_New_Face(ft, facePath.c_str(), 0, &face) != 0) return Fail("cannot open", facePath);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
  // A cell is one line high: the ascender above the baseline and at least
  // the descender below it, so that "_" and the descenders are not cut.
  const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  const int descender = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  const int lineHeight = std::max(static_cast<int>((face->size->metrics.height + 32) >> 6),
                                  ascender + descender);
  const int baseline = ascender;

  const bool mono = FT_IS_FIXED_WIDTH(face);
  int monoAdvance = 0;
  if (mono && FT_Load_Char(face, 'M', FT_LOAD_DEFAULT) == 0) {
    monoAdvance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  }

  std::vector<Cell> cells;
  for (uint32_t code : CharacterSet()) {
    Cell cell;
    cell.code = code;
    if (IsPictogram(code)) {
      // A square picture about the height of a capital, resting a little
      // below the baseline.
      int side = std::max(7, static_cast<int>(std::lround(ascender * 0.95)));
      cell.bearing = std::max(1, pixels / 12);
      cell.advance = side + 2 * cell.bearing;
      if (monoAdvance > 0) {
        // A fixed-width font keeps one step for every character.
        side = std::min(side, monoAdvance);
        cell.bearing = (monoAdvance - side) / 2;
        cell.advance = monoAdvance;
      }
      cell.width = side;
      const int top = std::clamp(baseline - side + std::max(1, side / 10), 0, lineHeight - side);
      PaintPictogram(cell, lineHeight, side, 0, top);
      cells.push_back(std::move(cell));
      continue;
    }
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) return Fail("no glyph for", Utf8(code));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    cell.width = static_cast<int>(bm.width);
    cell.bearing = slot->bitmap_left;
    cell.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    cell.rgba.assign(static_cast<size_t>(cell.width) * lineHeight * 4, 0);
    for (int r = 0; r < static_cast<int>(bm.rows); ++r) {
      const int y = baseline - slot->bitmap_top + r;
      if (y < 0 || y >= lineHeight) continue;  // clipped to the line
      for (int x = 0; x < cell.width; ++x) {
        uint8_t* out = &cell.rgba[(static_cast<size_t>(y) * cell.width + x) * 4];
        out[0] = out[1] = out[2] = 255;
        out[3] = bm.buffer[r * bm.pitch + x];
      }
    }
    cells.push_back(std::move(cell));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(ft);

  // Shelf packing with a transparent gap of 2 pixels around every cell, into
  // the smallest power-of-two atlas that holds them all.
  constexpr int kGap = 2;
  int atlasW = 64, atlasH = 0;
  for (;; atlasW *= 2) {
    int x = kGap, y = kGap;
    for (Cell& c : cells) {
      if (x + c.width + kGap > atlasW) {
        x = kGap;
        y += lineHeight + kGap;
      }
      c.x = x;
      c.y = y;
      x += c.width + kGap;
    }
    int used = y + lineHeight + kGap;
    atlasH = 1;
    while (atlasH < used) atlasH *= 2;
    if (atlasH <= atlasW) break;
  }
  std::vector<uint8_t> atlas(static_cast<size_t>(atlasW) * atlasH * 4, 0);
  // Transparent pixels stay white, so that filtering at a glyph's edge
  // fades its colour out instead of darkening it.
  for (size_t i = 0; i < atlas.size(); i += 4) atlas[i] = atlas[i + 1] = atlas[i + 2] = 255;
  for (const Cell& c : cells) {
    for (int y = 0; y < lineHeight; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const uint8_t* in = &c.rgba[(static_cast<size_t>(y) * c.width + x) * 4];
        uint8_t* out = &atlas[(static_cast<size_t>(c.y + y) * atlasW + c.x + x) * 4];
        if (in[3] == 0) continue;
        std::copy(in, in + 4, out);
      }
    }
  }
  const std::string pngPath = outDir + "/" + name + ".png";
  if (!tools::WritePng(pngPath, atlasW, atlasH, 4, atlas)) return Fail("cannot write", pngPath);

  std::string lua;
  lua += "-- Font \"" + name + "\": " + family + " " + style + ", " + std::to_string(pixels) +
         " px" + (mono ? ", fixed width" : "") + ". Generated by molvane_fontgen.\n";
  lua += "-- The texture \"" + name + "\" is the atlas of the same name beside this script.\n";
  lua += "local font = createFont(" + LuaQuote(name) + ")\n";
  lua += "initFont(font, " + LuaQuote(family) + ", " + LuaQuote(style) + ", " +
         std::to_string(pixels) + ", " + std::to_string(lineHeight) + ")\n";
  lua += "setFontTexture(font, " + LuaQuote(name) + ", " + std::to_string(atlasW) + ", " +
         std::to_string(atlasH) + ")\n";
  lua += "setFontTransform(font, 0, 1, 1)\n";
  lua += "fillFont(font, {\n";
  for (const Cell& c : cells) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "  { ch = %s, fWidth = %d, u = %d, v = %d, cu = %d, cv = %d, fBearingX = %d, "
                  "dx = %d },\n",
                  LuaChar(c.code).c_str(), c.width, c.x, c.y, c.width, lineHeight, c.bearing,
                  c.advance);
    lua += line;
  }
  lua += "})\n";
  const std::string luaPath = outDir + "/" + name + ".lua";
  FILE* f = std::fopen(luaPath.c_str(), "wb");
  if (!f) return Fail("cannot write", luaPath);
  const bool ok = std::fwrite(lua.data(), 1, lua.size(), f) == lua.size();
  if (std::fclose(f) != 0 || !ok) return Fail("cannot write", luaPath);
  return 0;
}
