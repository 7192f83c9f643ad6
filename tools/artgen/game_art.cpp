// The interface textures of the game, in the palette of the title cards:
// dusk blue, warm gold and cream.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

#include "tools/artgen/atlas.h"
#include "tools/artgen/sprites.h"

namespace artgen {
namespace {

const Rgba kCream = Hex(0xFFF4DC);
const Rgba kGold = Hex(0xE9C48A);
const Rgba kInk = Hex(0x1E1A14);

// One glyph of a face, its ink box centred on (cx, cy).
bool Glyph(Image& img, const std::string& face_path, char ch, int size, float cx, float cy, const Rgba& c) {
  FT_Library ft = nullptr;
  FT_Face face = nullptr;
  bool ok = FT_Init_FreeType(&ft) == 0 && FT_New_Face(ft, face_path.c_str(), 0, &face) == 0 &&
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0 &&
            FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER) == 0;
  if (ok) {
    const FT_Bitmap& bm = face->glyph->bitmap;
    int ox = static_cast<int>(std::lround(cx - bm.width / 2.0f));
    int oy = static_cast<int>(std::lround(cy - bm.rows / 2.0f));
    for (unsigned row = 0; row < bm.rows; ++row)
      for (unsigned col = 0; col < bm.width; ++col)
        img.Over(ox + static_cast<int>(col), oy + static_cast<int>(row), c,
                 bm.buffer[row * static_cast<unsigned>(bm.pitch) + col] / 255.0f);
  }
  if (face) FT_Done_Face(face);
  if (ft) FT_Done_FreeType(ft);
  if (!ok) std::fprintf(stderr, "molvane_artgen: cannot render a glyph from %s\n", face_path.c_str());
  return ok;
}

}  // namespace

// A whole-texture sprite: one area "base" of one frame.
bool Single(const std::string& name, int w, int h, const std::string& folder, const std::string& scripts,
            const Atlas::Painter& paint) {
  Atlas atlas(name, w, h);
  atlas.Add("base", w, h, 1, 1, 30.0f, paint);
  return atlas.Write(folder, scripts);
}

namespace {

// The side bars beside the 4:3 picture: a dark blue panel with a faint
// lattice, and a gold trim along the edge that meets the picture (the right
// edge; the right-hand bar is drawn mirrored).
void Widescreen(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  img.Shade([&](float x, float y) {
    Rgba c = Lerp(Hex(0x1A2842), Hex(0x0E1524), y / h);
    // Diamond lattice: distance to the nearest diagonal line of a 32 px grid.
    float u = std::fmod(x + y, 32.0f), v = std::fmod(x - y + 4096.0f, 32.0f);
    float d = std::min({u, 32.0f - u, v, 32.0f - v});
    float line = 1.0f - Smooth(0.0f, 1.4f, d);
    c = Lerp(c, Hex(0x2A3B5C), line * 0.8f);
    // Darker towards the outer edge, lighter near the picture.
    c = Lerp(c, Hex(0x080C16), 0.45f * (1.0f - x / w));
    return c;
  });
  // Small gold studs in the middle of every second diamond row.
  for (float y = 16; y < h; y += 64) img.Disc(w * 0.5f, y, 2.2f, Hex(0x8D7650, 0.8f));
  // The trim: a gold band with a bright edge, then a dark line at the very edge.
  img.RoundRect(w - 12, -4, w - 7, h + 4, 0, Hex(0xB8955E));
  img.RoundRect(w - 11, -4, w - 10, h + 4, 0, Hex(0xFFE2A8));
  img.RoundRect(w - 7, -4, w, h + 4, 0, Hex(0x0A0F1A));
  for (float y = 32; y < h; y += 64) {
    img.Polygon({{w - 9.5f, y - 7}, {w - 4.5f, y}, {w - 9.5f, y + 7}, {w - 14.5f, y}}, Hex(0xE9C48A));
    img.Disc(w - 9.5f, y, 1.6f, Hex(0xFFF4DC));
  }
}

// The mouse pointer: a cream arrow with a dark outline and a soft shadow,
// its tip at the top left corner (the pointer's hot spot).
void Pointer(Image& img, int) {
  const std::vector<Point> arrow = {{2, 2}, {2, 24.5f}, {7.6f, 19.4f}, {11.6f, 28.6f}, {15.6f, 26.8f},
                                    {11.6f, 17.9f}, {19, 17.9f}};
  img.Fill([&](float x, float y) { return SdPolygon(x, y, arrow) - 0.9f; }, Hex(0x2A2118));
  img.Fill([&](float x, float y) { return SdPolygon(x, y, arrow) + 0.7f; }, kCream);
  // A warm shade along the lower part of the arrow.
  img.Shade([&](float x, float y) {
    float inside = std::clamp(-SdPolygon(x, y, arrow) - 0.7f, 0.0f, 1.0f);
    return Hex(0xE2C9A0, inside * Smooth(8, 28, y + x * 0.3f) * 0.8f);
  });
  img.ShadowUnder(1.5f, 1.5f, 1.0f, Hex(0x000000, 0.45f));
}

// A round badge: a disc with a light top, a darker rim and a soft shadow.
void Badge(Image& img, uint32_t top, uint32_t bottom, uint32_t rim) {
  const float c = img.W() / 2.0f, r = img.W() / 2.0f - 4;
  img.Disc(c, c, r, Hex(rim));
  img.Shade([&](float x, float y) {
    Rgba fill = Lerp(Hex(top), Hex(bottom), (y - 4) / (2 * r));
    fill.a = std::clamp(0.5f - SdCircle(x, y, c, c, r - 2.5f), 0.0f, 1.0f);
    return fill;
  });
  // A gloss on the upper half.
  img.Shade([&](float x, float y) {
    float d = SdCircle(x, y, c, c * 0.78f, r * 0.72f);
    float inside = std::clamp(0.5f - d, 0.0f, 1.0f) * Smooth(c * 1.1f, c * 0.2f, y);
    return Hex(0xFFFFFF, inside * 0.22f);
  });
}

void Shadowed(Image& img) { img.ShadowUnder(1.5f, 2.0f, 2.0f, Hex(0x000000, 0.45f)); }

bool Icons(const std::string& folder, const std::string& scripts, const std::string& bold) {
  bool ok = true;
  ok &= Single("icon_error", 64, 64, folder, scripts, [](Image& img, int) {
    Badge(img, 0xEE6A5A, 0xB8312A, 0x7A1E1A);
    const float a = 20, b = 44;
    img.Capsule({a, a}, {b, b}, 4.2f, kCream);
    img.Capsule({a, b}, {b, a}, 4.2f, kCream);
    Shadowed(img);
  });
  ok &= Single("icon_info", 64, 64, folder, scripts, [&](Image& img, int) {
    Badge(img, 0x6FA6EA, 0x2E62B4, 0x1B3C72);
    img.Disc(32, 18.5f, 4.4f, kCream);
    img.RoundRect(27.5f, 26, 36.5f, 47, 2.5f, kCream);
    img.RoundRect(24, 44, 40, 48.5f, 2, kCream);
    img.RoundRect(24, 26, 32, 30, 1.5f, kCream);
    Shadowed(img);
  });
  ok &= Single("icon_warning", 64, 64, folder, scripts, [](Image& img, int) {
    const std::vector<Point> tri = {{32, 7}, {59, 54}, {5, 54}};
    img.Fill([&](float x, float y) { return SdPolygon(x, y, tri) - 3.0f; }, Hex(0x7A4E0E));
    img.Shade([&](float x, float y) {
      float inside = std::clamp(0.5f - (SdPolygon(x, y, tri) - 0.5f), 0.0f, 1.0f);
      Rgba c = Lerp(Hex(0xFFD86A), Hex(0xE89A1E), (y - 7) / 47);
      c.a = inside;
      return c;
    });
    img.Capsule({32, 22}, {32, 37}, 3.6f, kInk);
    img.Disc(32, 46, 3.8f, kInk);
    Shadowed(img);
  });
  ok &= Single("icon_question", 64, 64, folder, scripts, [&](Image& img, int) {
    Badge(img, 0x6CCB8E, 0x2E8A55, 0x1A5534);
    ok &= Glyph(img, bold, '?', 40, 32, 32, kCream);
    Shadowed(img);
  });
  ok &= Single("icon_head", 64, 64, folder, scripts, [](Image& img, int) {
    Badge(img, 0xF0C98A, 0xC98E45, 0x7A5222);
    // A player's bust, clipped by the badge: head and shoulders.
    const float c = 32, r = 25.5f;
    img.Shade([&](float x, float y) {
      float head = SdCircle(x, y, 32, 24, 9.5f);
      float body = SdRoundRect(x, y, 14, 37, 50, 70, 16);
      float clip = SdCircle(x, y, c, c, r);
      float d = std::max(std::min(head, body), clip);
      return Hex(0x5A3A1A, std::clamp(0.5f - d, 0.0f, 1.0f));
    });
    img.Shade([&](float x, float y) {
      float head = SdCircle(x, y, 32, 24, 9.5f) + 1.6f;
      float body = SdRoundRect(x, y, 14, 37, 50, 70, 16) + 1.6f;
      float clip = SdCircle(x, y, c, c, r) + 1.6f;
      float d = std::max(std::min(head, body), clip);
      return Hex(0xFFF4DC, std::clamp(0.5f - d, 0.0f, 1.0f));
    });
    Shadowed(img);
  });
  return ok;
}

// The progress bar of buildings and vehicles: frame 0 the bar, frame 1 its
// background, drawn at the same place with the bar cut at the fraction.
void ProgressBar(Image& img, int frame) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  if (frame == 1) {
    img.RoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, 4.5f, Hex(0x0C1420, 0.9f));
    img.Fill([&](float x, float y) { return std::fabs(SdRoundRect(x, y, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 4.5f)) - 0.6f; },
             Hex(0xE9C48A, 0.9f));
    return;
  }
  // The fill runs square to the ends so that a cut bar stays clean.
  // It sits inside the background's gold edge, two pixels in.
  img.Shade([&](float x, float y) {
    float t = (y - 2) / (h - 4);
    Rgba c = t < 0.35f ? Lerp(Hex(0xC8F08A), Hex(0x7CC043), t / 0.35f)
                       : Lerp(Hex(0x7CC043), Hex(0x3F7F22), (t - 0.35f) / 0.65f);
    c.a = std::clamp(0.5f - SdRoundRect(x, y, 2, 2, w - 2, h - 2, 3), 0.0f, 1.0f);
    return c;
  });
}

// The soft elliptic shadow under flying and walking things (tinted when
// drawn).
void Shadow(Image& img, int) {
  const float cx = img.W() / 2.0f, cy = img.H() / 2.0f;
  img.Shade([&](float x, float y) {
    float dx = (x - cx) / (cx - 1), dy = (y - cy) / (cy - 1);
    float d = std::sqrt(dx * dx + dy * dy);
    return Hex(0x000000, 0.6f * Smooth(1.0f, 0.15f, d));
  });
}

}  // namespace

bool WriteGameArt(const std::string& folder, const std::string& scripts, const std::string& fonts) {
  bool ok = Single("widescreen", 128, 512, folder, scripts, Widescreen);
  ok &= Single("cursor_pointer", 32, 32, folder, scripts, Pointer);
  ok &= Icons(folder, scripts, fonts + "/DejaVuSans-Bold.ttf");

  // Sheets that gather many sprites: each later sprite is one more Add.
  Atlas icon00("icon00", 256);
  icon00.Add("progress", 64, 12, 1, 2, 30.0f, ProgressBar);
  AddPickupIcons(icon00);
  ok &= icon00.Write(folder, scripts);

  Atlas build00("build00", 1024);
  build00.Add("shadow", 96, 48, 1, 1, 30.0f, Shadow);
  AddBuildingArt(build00);
  ok &= build00.Write(folder, scripts);
  ok &= WriteDecorArt(folder, scripts);
  ok &= WriteHospitalArt(folder, scripts);
  return ok;
}

}  // namespace artgen
