// The textures of the game's own controls, in the palette of the interface
// (dusk blue, warm gold, cream): "gui_main" (the achievement banner and the
// bonus badge with its timer face and glass), "gui_cup" (the three medal
// cups, the achievement medal "000" and the six bonus icons) and "editor"
// (the palette's button face, its panel and the editor's tool icons).
#include <cmath>
#include <vector>

#include "tools/artgen/atlas.h"
#include "tools/artgen/sprites.h"

namespace artgen {
namespace {

const Rgba kCream = Hex(0xFFF4DC);
const Rgba kInk = Hex(0x1E1A14);

// Coverage of a shape given by its signed distance at a pixel centre.
float Cover(float sd) { return std::clamp(0.5f - sd, 0.0f, 1.0f); }

// A colour with its alpha scaled by the coverage of sd.
Rgba Covered(Rgba c, float sd) {
  c.a *= Cover(sd);
  return c;
}

void Shadowed(Image& img) { img.ShadowUnder(1.5f, 2.0f, 2.0f, Hex(0x000000, 0.45f)); }

// --- metal ----------------------------------------------------------------------------

// Light, middle and dark tone of a polished metal.
struct Metal {
  Rgba light, mid, dark;
};
const Metal kGold{Hex(0xFFF1A6), Hex(0xE8B02A), Hex(0x8A5A0E)};
const Metal kSilver{Hex(0xFFFFFF), Hex(0xC4CAD4), Hex(0x5E6670)};
const Metal kBronze{Hex(0xFFC89A), Hex(0xC0703A), Hex(0x5E2C10)};

// The shade of a round metal body across its width: u is -1 at the left edge
// and 1 at the right; a bright band left of the middle, dark edges.
Rgba MetalAt(const Metal& m, float u) {
  const float edge = Smooth(0.25f, 1.05f, std::fabs(u));
  Rgba c = Lerp(m.mid, m.dark, edge);
  const float band = std::exp(-((u + 0.38f) / 0.2f) * ((u + 0.38f) / 0.2f));
  c = Lerp(c, m.light, band * 0.95f);
  // A second, fainter reflection right of the middle.
  const float back = std::exp(-((u - 0.55f) / 0.12f) * ((u - 0.55f) / 0.12f));
  return Lerp(c, m.light, back * 0.35f);
}

// Fills the shape sd with the metal, shaded across cx +- half.
template <typename Sd>
void MetalFill(Image& img, const Metal& m, Sd sd, float cx, float half) {
  img.Shade([&](float x, float y) { return Covered(MetalAt(m, (x - cx) / half), sd(x, y)); });
}

// A five-pointed star's outline around (cx, cy).
std::vector<Point> Star(float cx, float cy, float outer, float inner) {
  std::vector<Point> p;
  for (int i = 0; i < 10; ++i) {
    const float a = -kTau / 4 + kTau * static_cast<float>(i) / 10.0f;
    const float r = i % 2 == 0 ? outer : inner;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

// A trophy cup of the metal on a dark wooden plinth with a small plate.
void Cup(Image& img, const Metal& m) {
  const float cx = img.W() / 2.0f;
  // Handles: thick rings on both sides, the bowl covers their inner half.
  for (float side : {-1.0f, 1.0f}) {
    const float hx = cx + side * 37.0f, hy = 38.0f;
    MetalFill(img, m, [&](float x, float y) { return std::fabs(SdCircle(x, y, hx, hy, 13.0f)) - 3.2f; },
              hx, 16.0f);
  }
  // The bowl: a disc cut flat at its top.
  auto bowl = [&](float x, float y) { return std::max(SdCircle(x, y, cx, 26.0f, 40.0f), 14.0f - y); };
  MetalFill(img, m, bowl, cx, 40.0f);
  // The rim, a lit lip across the top.
  MetalFill(img, m, [&](float x, float y) { return SdSegment(x, y, {cx - 38, 14}, {cx + 38, 14}) - 3.4f; },
            cx, 42.0f);
  img.Capsule({cx - 34, 13}, {cx + 30, 13}, 1.0f, Lerp(m.light, Hex(0xFFFFFF), 0.5f));
  // An embossed star on the bowl: a dark outline and a light face.
  const std::vector<Point> star = Star(cx, 36.0f, 13.5f, 5.8f);
  img.Fill([&](float x, float y) { return SdPolygon(x, y, star) - 1.2f; }, Lerp(m.dark, Hex(0x000000), 0.2f));
  img.Fill([&](float x, float y) { return SdPolygon(x, y, star); }, Lerp(m.light, m.mid, 0.25f));
  // Stem, knot and foot.
  const std::vector<Point> stem = {{cx - 7, 64}, {cx + 7, 64}, {cx + 4, 80}, {cx + 14, 92}, {cx - 14, 92}, {cx - 4, 80}};
  MetalFill(img, m, [&](float x, float y) { return SdPolygon(x, y, stem); }, cx, 14.0f);
  MetalFill(img, m, [&](float x, float y) { return SdCircle(x, y, cx, 76.0f, 6.5f); }, cx, 7.0f);
  MetalFill(img, m, [&](float x, float y) { return SdRoundRect(x, y, cx - 24, 91, cx + 24, 100, 3); }, cx, 24.0f);
  // The plinth: dark polished wood with a metal plate.
  img.Shade([&](float x, float y) {
    Rgba c = Lerp(Hex(0x6A4028), Hex(0x2E1A10), (y - 100) / 18.0f);
    return Covered(c, SdRoundRect(x, y, cx - 32, 100, cx + 32, 118, 3));
  });
  img.RoundRect(cx - 31, 100.5f, cx + 31, 102, 1, Hex(0x9A6A48, 0.8f));
  MetalFill(img, m, [&](float x, float y) { return SdRoundRect(x, y, cx - 14, 105, cx + 14, 113, 1.5f); }, cx, 14.0f);
  Shadowed(img);
}

// --- bonus icons (64 x 64) ---------------------------------------------------------------

// A running shoe: a red trainer with white sole and laces, speed lines behind.
void RunIcon(Image& img, int) {
  for (float y : {24.0f, 32.0f, 40.0f}) img.Capsule({3, y}, {12 - (y - 24) * 0.2f, y}, 1.8f, Hex(0x7A8CA8, 0.9f));
  const std::vector<Point> upper = {{14, 47}, {15, 30}, {20, 22}, {27, 22}, {31, 30}, {42, 34}, {54, 38}, {59, 44}, {59, 47}};
  img.Fill([&](float x, float y) { return SdPolygon(x, y, upper) - 1.4f; }, Hex(0x5A1410));
  img.Shade([&](float x, float y) {
    Rgba c = Lerp(Hex(0xFF6A50), Hex(0xC22A1E), (y - 22) / 25.0f);
    return Covered(c, SdPolygon(x, y, upper));
  });
  // A white stripe along the side and the laces.
  img.Capsule({22, 40}, {44, 36}, 2.0f, Hex(0xFFFFFF, 0.9f));
  for (int i = 0; i < 3; ++i) {
    const float x = 28.0f + i * 5.0f;
    img.Capsule({x, 27.0f + i * 1.5f}, {x + 4, 31.0f + i * 1.5f}, 1.2f, Hex(0xFFFFFF));
  }
  // The sole: white with a grey tread.
  img.Capsule({13, 49}, {59, 49}, 4.2f, Hex(0x5A5A60));
  img.Capsule({13, 48}, {59, 48}, 3.4f, Hex(0xF4F4F0));
  for (float x = 18; x < 58; x += 6) img.Capsule({x, 52}, {x + 2, 52}, 0.9f, Hex(0x8A8A90));
  Shadowed(img);
}

// Food: a shiny red apple with a stalk and a green leaf.
void FoodIcon(Image& img, int) {
  auto apple = [](float x, float y) {
    return std::min(SdCircle(x, y, 25, 37, 17), SdCircle(x, y, 39, 37, 17));
  };
  img.Fill([&](float x, float y) { return apple(x, y) - 1.2f; }, Hex(0x5A0E0C));
  img.Shade([&](float x, float y) {
    Rgba c = Lerp(Hex(0xF24A3A), Hex(0xA01818), Smooth(20, 56, y + (x - 32) * 0.3f));
    return Covered(c, apple(x, y));
  });
  // The dimple at the top and the gloss.
  img.Disc(32, 22, 3.0f, Hex(0x7A1010, 0.8f));
  img.Fill([](float x, float y) { return SdCircle(x, y, 22, 32, 6) + 0.5f * std::fabs(x - 22); }, Hex(0xFFFFFF, 0.55f));
  img.Capsule({32, 22}, {35, 10}, 2.0f, Hex(0x5A3A1A));
  const std::vector<Point> leaf = {{36, 14}, {44, 7}, {54, 8}, {47, 15}};
  img.Fill([&](float x, float y) { return SdPolygon(x, y, leaf) - 1.5f; }, Hex(0x3E9A3A));
  img.Capsule({37, 13}, {50, 9}, 0.6f, Hex(0x1E5A1E));
  Shadowed(img);
}

// Wood: three logs stacked in a pyramid, their cut ends with year rings.
void WoodIcon(Image& img, int) {
  const Point ends[] = {{19, 44}, {45, 44}, {32, 22}};
  for (const Point& p : ends) {
    img.Disc(p.x, p.y, 13.5f, Hex(0x5A3418));
    img.Shade([&](float x, float y) {
      Rgba c = Lerp(Hex(0xF2CE8E), Hex(0xC8914E), std::hypot(x - p.x, y - p.y) / 11.5f);
      return Covered(c, SdCircle(x, y, p.x, p.y, 11.5f));
    });
    for (float r : {3.5f, 7.0f}) img.Ring(p.x, p.y, r, 1.1f, Hex(0xA86A34, 0.8f));
    img.Disc(p.x, p.y, 1.4f, Hex(0x8A5024));
  }
  Shadowed(img);
}

// One gold coin seen from above at (cx, cy): rim, face and a star.
void Coin(Image& img, float cx, float cy, float r) {
  MetalFill(img, kGold, [&](float x, float y) { return SdCircle(x, y, cx, cy, r); }, cx, r);
  img.Ring(cx, cy, r - 3.0f, 1.2f, Hex(0x9A6A12, 0.9f));
  const std::vector<Point> star = Star(cx, cy + 0.5f, r * 0.5f, r * 0.22f);
  img.Fill([&](float x, float y) { return SdPolygon(x, y, star); }, Hex(0xA8741A));
}

// Money: a stack of gold coins with one coin standing in front.
void MoneyIcon(Image& img, int) {
  for (int i = 0; i < 5; ++i) {
    const float y = 52.0f - i * 6.0f;
    auto edge = [&](float x, float yy) {
      const float dx = (x - 24) / 17.0f, dy = (yy - y) / 5.0f;
      return (std::sqrt(dx * dx + dy * dy) - 1.0f) * 5.0f;
    };
    img.Fill([&](float x, float yy) { return edge(x, yy) - 1.0f; }, Hex(0x6A4208));
    MetalFill(img, kGold, edge, 24, 17);
  }
  Coin(img, 44, 42, 15);
  Shadowed(img);
}

// The helicopter: an orange rescue helicopter in side view.
void HelicopterIcon(Image& img, int) {
  const Rgba body = Hex(0xF07A2A), dark = Hex(0x6A2A0A);
  // Tail boom, tail fin and tail rotor.
  img.Capsule({30, 32}, {58, 26}, 4.2f, dark);
  img.Capsule({30, 32}, {58, 26}, 3.0f, body);
  img.Capsule({57, 18}, {58, 30}, 2.4f, body);
  img.Ring(57.5f, 26, 5.0f, 1.2f, Hex(0x3A3A40, 0.8f));
  // Cabin.
  auto cabin = [](float x, float y) {
    const float dx = (x - 25) / 18.0f, dy = (y - 34) / 12.0f;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * 12.0f;
  };
  img.Fill([&](float x, float y) { return cabin(x, y) - 1.3f; }, dark);
  img.Shade([&](float x, float y) { return Covered(Lerp(Hex(0xFFA25A), Hex(0xC8501A), (y - 22) / 24.0f), cabin(x, y)); });
  // The window, a light blue bubble at the front of the cabin.
  img.Shade([&](float x, float y) {
    const float d = std::max({SdCircle(x, y, 17, 33, 10), y - 36.0f, cabin(x, y) + 2.0f});
    return Covered(Lerp(Hex(0xCFF0FF), Hex(0x5AA8D8), (y - 24) / 12.0f), d);
  });
  // A white band along the cabin.
  img.Capsule({14, 40}, {40, 40}, 1.4f, Hex(0xFFFFFF, 0.8f));
  // Mast and main rotor.
  img.RoundRect(23, 17, 27, 23, 1, Hex(0x3A3A40));
  img.Capsule({3, 16}, {49, 16}, 1.8f, Hex(0x2A2A30));
  img.Disc(25, 16, 2.6f, Hex(0x5A5A60));
  // Skids with two struts.
  img.Capsule({17, 46}, {19, 52}, 1.1f, Hex(0x3A3A40));
  img.Capsule({33, 46}, {31, 52}, 1.1f, Hex(0x3A3A40));
  img.Capsule({9, 52}, {41, 52}, 1.6f, Hex(0x3A3A40));
  Shadowed(img);
}

// The boat: a white motor boat with a red stripe and a cabin on blue waves.
void BoatIcon(Image& img, int) {
  // The water: a wavy band at the bottom.
  img.Shade([](float x, float y) {
    const float top = 48.0f + 2.0f * std::sin(x * 0.35f);
    Rgba c = Lerp(Hex(0x6AC0F0), Hex(0x1E6AB0), (y - top) / 12.0f);
    return Covered(c, std::max(top - y, SdRoundRect(x, y, 2, 40, 62, 60, 8)));
  });
  const std::vector<Point> hull = {{4, 34}, {60, 34}, {52, 50}, {12, 50}};
  img.Fill([&](float x, float y) { return SdPolygon(x, y, hull) - 1.3f; }, Hex(0x2A3A4A));
  img.Fill([&](float x, float y) { return SdPolygon(x, y, hull); }, Hex(0xF6F6F2));
  img.Fill([&](float x, float y) { return std::max(SdPolygon(x, y, hull), std::fabs(y - 41.0f) - 2.4f); }, Hex(0xD8342A));
  // The cabin with two windows and a mast with a flag.
  img.RoundRect(18, 22, 42, 34, 3, Hex(0x2A3A4A));
  img.RoundRect(19.5f, 23.5f, 40.5f, 34, 2, Hex(0xFFFFFF));
  img.RoundRect(22, 26, 29, 31, 1, Hex(0x5AA8D8));
  img.RoundRect(32, 26, 39, 31, 1, Hex(0x5AA8D8));
  img.Capsule({30, 8}, {30, 22}, 1.0f, Hex(0x3A3A40));
  img.Polygon({{31, 8}, {42, 11.5f}, {31, 15}}, Hex(0xE9C48A));
  // Foam at the bow.
  img.Capsule({54, 50}, {60, 48}, 1.3f, Hex(0xFFFFFF, 0.9f));
  Shadowed(img);
}

// The achievement medal: a gold star on a blue medallion with a gold rim.
void MedalIcon(Image& img, int) {
  const float c = 32;
  img.Disc(c, c, 26, Hex(0x7A5212));
  MetalFill(img, kGold, [&](float x, float y) { return SdCircle(x, y, c, c, 25); }, c, 25);
  img.Shade([&](float x, float y) {
    return Covered(Lerp(Hex(0x4A82D8), Hex(0x1A3C80), (y - 12) / 40.0f), SdCircle(x, y, c, c, 19.5f));
  });
  const std::vector<Point> star = Star(c, c + 1, 15, 6.5f);
  img.Fill([&](float x, float y) { return SdPolygon(x, y, star) - 1.0f; }, Hex(0x6A4208));
  MetalFill(img, kGold, [&](float x, float y) { return SdPolygon(x, y, star); }, c, 15);
  Shadowed(img);
}

// --- gui_main -----------------------------------------------------------------------------

// The achievement banner: a dark blue band with a gold edge and, at its left,
// the well the trophy's icon sits in (its centre 33 px from the left edge).
void AchieveBack(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  img.RoundRect(4, 6, w - 4, h - 6, 14, Hex(0x6A5230));
  img.Shade([&](float x, float y) {
    Rgba c = Lerp(Hex(0x2A3E66), Hex(0x111C30), (y - 8) / (h - 16));
    return Covered(c, SdRoundRect(x, y, 6, 8, w - 6, h - 8, 12));
  });
  img.Shade([&](float x, float y) {
    Rgba c = Lerp(Hex(0x0A1220), Hex(0x1E2E4C), (y - 6) / (h - 12));
    return Covered(c, SdCircle(x, y, 33, h / 2 + 1, h / 2 - 7));
  });
  img.ShadowUnder(0.0f, 2.0f, 3.0f, Hex(0x000000, 0.5f));
}

// Drawn over the banner, its text and its icon: the gold ring of the icon
// well and a soft gloss along the band's top.
void AchieveTop(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  img.Shade([&](float x, float y) {
    const float band = SdRoundRect(x, y, 10, 10, w - 10, h / 2, 8);
    return Hex(0xFFFFFF, 0.14f * Cover(band) * Smooth(h / 2, 10, y));
  });
  img.Ring(33, h / 2 + 1, h / 2 - 7, 3.2f, Hex(0xE9C48A));
  img.Ring(33, h / 2 + 1, h / 2 - 8.5f, 0.8f, Hex(0xFFF1C0, 0.9f));
  img.Fill([&](float x, float y) { return std::fabs(SdRoundRect(x, y, 6, 8, w - 6, h - 8, 12)) - 0.8f; },
           Hex(0xE9C48A, 0.9f));
}

// The bonus badge: a gold-rimmed disc with a bright sky face.
void BonusBack(Image& img, int) {
  const float c = img.W() / 2.0f;
  img.Disc(c, c, c - 3, Hex(0x6A4A1A));
  MetalFill(img, kGold, [&](float x, float y) { return SdCircle(x, y, c, c, c - 4); }, c, c - 4);
  img.Shade([&](float x, float y) {
    return Covered(Lerp(Hex(0xD8F0FF), Hex(0x7ABCE8), (y - 10) / (2 * c - 20)), SdCircle(x, y, c, c, c - 11));
  });
  Shadowed(img);
}

// The timer face: the part of the face whose time has run, a dark veil as a
// disc that fills the frame (drawn as a pie of the spent share).
void BonusTimer(Image& img, int) {
  const float c = img.W() / 2.0f;
  img.Fill([&](float x, float y) { return SdCircle(x, y, c, c, c - 1); }, Hex(0x0C1830, 0.62f));
}

// The glass over the badge: a bright crescent of light and a thin rim.
void BonusGlass(Image& img, int) {
  const float c = img.W() / 2.0f, r = c - 11;
  img.Shade([&](float x, float y) {
    const float crescent = std::max(SdCircle(x, y, c, c, r - 2), -SdCircle(x, y, c + 8, c + 10, r));
    return Hex(0xFFFFFF, 0.45f * Cover(crescent) * Smooth(c + r, c - r, y));
  });
  img.Ring(c, c, r, 1.2f, Hex(0xFFFFFF, 0.35f));
  img.Disc(c - r * 0.45f, c - r * 0.5f, 3.0f, Hex(0xFFFFFF, 0.7f));
}

// --- editor --------------------------------------------------------------------------------

// The palette's button face: a raised slate tile with a light top edge.
void EditorButton(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  img.RoundRect(1, 1, w - 1, h - 1, 7, Hex(0x0A101A));
  img.Shade([&](float x, float y) {
    return Covered(Lerp(Hex(0x5A6E90), Hex(0x2A3850), (y - 2) / (h - 4)), SdRoundRect(x, y, 2.5f, 2.5f, w - 2.5f, h - 2.5f, 6));
  });
  img.Capsule({8, 4.5f}, {w - 8, 4.5f}, 1.0f, Hex(0xB0C4E4, 0.7f));
}

// The palette's panel: dark blue with a gold edge.
void EditorBack(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  img.RoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, 10, Hex(0xB8955E));
  img.Shade([&](float x, float y) {
    return Covered(Lerp(Hex(0x1E2C48), Hex(0x0E1626), y / h), SdRoundRect(x, y, 3, 3, w - 3, h - 3, 8));
  });
}

// A tool icon on a round slate badge.
void ToolBadge(Image& img) {
  const float c = img.W() / 2.0f;
  img.Disc(c, c, c - 2, Hex(0x0A101A));
  img.Shade([&](float x, float y) {
    return Covered(Lerp(Hex(0x6A80A8), Hex(0x2E3E5C), (y - 3) / (2 * c - 6)), SdCircle(x, y, c, c, c - 3.5f));
  });
}

// A road: a grey strip with a dashed white middle line, kerbs of grass.
void RoadIcon(Image& img, int) {
  ToolBadge(img);
  const float c = img.W() / 2.0f;
  auto inside = [&](float x, float y) { return SdCircle(x, y, c, c, c - 5); };
  img.Shade([&](float x, float y) {
    return Covered(Hex(0x4A8A3A), std::max(inside(x, y), std::fabs(x - c) - 15));
  });
  img.Shade([&](float x, float y) {
    return Covered(Hex(0x5A5A60), std::max(inside(x, y), std::fabs(x - c) - 10));
  });
  for (float y = 8; y < 2 * c; y += 10) img.Capsule({c, y}, {c, y + 4}, 1.3f, Hex(0xFFFFFF));
}

// Information: a cream "i" on blue.
void InfoIcon(Image& img, int) {
  const float c = img.W() / 2.0f;
  img.Disc(c, c, c - 2, Hex(0x1B3C72));
  img.Shade([&](float x, float y) {
    return Covered(Lerp(Hex(0x6FA6EA), Hex(0x2E62B4), (y - 3) / (2 * c - 6)), SdCircle(x, y, c, c, c - 3.5f));
  });
  img.Disc(c, c * 0.55f, c * 0.13f, kCream);
  img.RoundRect(c - c * 0.12f, c * 0.8f, c + c * 0.12f, c * 1.5f, 1.5f, kCream);
  img.RoundRect(c - c * 0.25f, c * 1.42f, c + c * 0.25f, c * 1.56f, 1, kCream);
}

// Freeze: a white snowflake on ice blue.
void FreezeIcon(Image& img, int) {
  const float c = img.W() / 2.0f;
  img.Disc(c, c, c - 2, Hex(0x1A4A6A));
  img.Shade([&](float x, float y) {
    return Covered(Lerp(Hex(0xA8E4FF), Hex(0x4A9ACE), (y - 3) / (2 * c - 6)), SdCircle(x, y, c, c, c - 3.5f));
  });
  const float r = c * 0.66f;
  for (int i = 0; i < 6; ++i) {
    const float a = kTau * static_cast<float>(i) / 6.0f;
    const Point tip{c + r * std::cos(a), c + r * std::sin(a)};
    img.Capsule({c, c}, tip, 1.6f, Hex(0xFFFFFF));
    for (float side : {-1.0f, 1.0f}) {
      const float b = a + side * 0.7f;
      const Point from{c + r * 0.55f * std::cos(a), c + r * 0.55f * std::sin(a)};
      img.Capsule(from, {from.x + r * 0.3f * std::cos(b), from.y + r * 0.3f * std::sin(b)}, 1.2f, Hex(0xFFFFFF));
    }
  }
}

// Save: a blue floppy disk with its label and shutter.
void SaveIcon(Image& img, int) {
  ToolBadge(img);
  const float w = static_cast<float>(img.W());
  const float a = w * 0.22f, b = w * 0.78f;
  img.RoundRect(a - 1, a - 1, b + 1, b + 1, 3, Hex(0x0A1426));
  img.RoundRect(a, a, b, b, 2.5f, Hex(0x2E62B4));
  img.RoundRect(a + 5, a, b - 5, a + (b - a) * 0.32f, 1, Hex(0xC8D0DC));
  img.RoundRect(b - 13, a + 2, b - 9, a + (b - a) * 0.28f, 0.5f, Hex(0x2E62B4));
  img.RoundRect(a + 4, a + (b - a) * 0.5f, b - 4, b - 2, 1.5f, kCream);
  for (int i = 0; i < 3; ++i) {
    const float y = a + (b - a) * (0.6f + i * 0.11f);
    img.Capsule({a + 8, y}, {b - 8, y}, 0.6f, Hex(0x8A8A90));
  }
}

// An arrow to the left (-1) or to the right (1).
void Arrow(Image& img, float dir) {
  ToolBadge(img);
  const float c = img.W() / 2.0f, s = c * 0.55f;
  const std::vector<Point> arrow = {{c + dir * s, c},           {c - dir * s * 0.1f, c - s},
                                    {c - dir * s * 0.1f, c - s * 0.42f}, {c - dir * s, c - s * 0.42f},
                                    {c - dir * s, c + s * 0.42f}, {c - dir * s * 0.1f, c + s * 0.42f},
                                    {c - dir * s * 0.1f, c + s}};
  img.Fill([&](float x, float y) { return SdPolygon(x, y, arrow) - 1.0f; }, kInk);
  img.Fill([&](float x, float y) { return SdPolygon(x, y, arrow); }, Hex(0xE9C48A));
}

// An arrow up (-1) or down (1) on the badge: the level moves in the list.
void VerticalArrow(Image& img, float dir) {
  ToolBadge(img);
  const float c = img.W() / 2.0f, s = c * 0.55f;
  const std::vector<Point> arrow = {{c, c + dir * s},           {c - s, c - dir * s * 0.1f},
                                    {c - s * 0.42f, c - dir * s * 0.1f}, {c - s * 0.42f, c - dir * s},
                                    {c + s * 0.42f, c - dir * s}, {c + s * 0.42f, c - dir * s * 0.1f},
                                    {c + s, c - dir * s * 0.1f}};
  img.Fill([&](float x, float y) { return SdPolygon(x, y, arrow) - 1.0f; }, kInk);
  img.Fill([&](float x, float y) { return SdPolygon(x, y, arrow); }, Hex(0xE9C48A));
}

// The level list: three cream pages stacked on the badge.
void LevelsIcon(Image& img, int) {
  ToolBadge(img);
  const float w = static_cast<float>(img.W());
  for (int i = 2; i >= 0; --i) {
    const float o = static_cast<float>(i) * 4.0f;
    img.RoundRect(w * 0.28f + o - 1, w * 0.22f + o - 1, w * 0.64f + o + 1, w * 0.66f + o + 1, 2, kInk);
    img.RoundRect(w * 0.28f + o, w * 0.22f + o, w * 0.64f + o, w * 0.66f + o, 1.5f, kCream);
  }
}

// A level added (a green plus) or deleted (a red cross) on a page.
void LevelChangeIcon(Image& img, bool add) {
  ToolBadge(img);
  const float w = static_cast<float>(img.W());
  const float c = w / 2.0f;
  img.RoundRect(w * 0.26f, w * 0.2f, w * 0.74f, w * 0.8f, 2, kCream);
  const Rgba mark = add ? Hex(0x3FA34D) : Hex(0xD2483C);
  const float r = w * 0.17f;
  if (add) {
    img.Capsule({c - r, c}, {c + r, c}, 3.0f, mark);
    img.Capsule({c, c - r}, {c, c + r}, 3.0f, mark);
  } else {
    img.Capsule({c - r, c - r}, {c + r, c + r}, 3.0f, mark);
    img.Capsule({c - r, c + r}, {c + r, c - r}, 3.0f, mark);
  }
}

// A work place: a gold ring with a dark centre, as the editor marks nodes.
void NodeIcon(Image& img, int) {
  ToolBadge(img);
  const float c = img.W() / 2.0f;
  img.Disc(c, c, c * 0.5f, kInk);
  img.Disc(c, c, c * 0.42f, Hex(0xE9C48A));
  img.Disc(c, c, c * 0.2f, Hex(0x2E3E5C));
}

// The training panel's arrow, frame i of 8: a thick golden arrow along the
// diagonal with its tip at the lower-left corner, nudging towards it and
// back (the panel mirrors it to point the other ways).
void TrainArrow(Image& img, int frame) {
  const float pi = 3.14159265f;
  const float nudge = 6.0f * (0.5f - 0.5f * std::cos(frame * pi / 4.0f));
  const float s = img.W() / 128.0f;
  const float c = img.W() / 2.0f;
  // Along the arrow (u towards the tip) and across it (v), in pixels.
  const float len = 50.0f * s, head = 36.0f * s, half = 26.0f * s, shaft = 10.0f * s;
  const std::vector<Point> local = {{len, 0},           {len - head, -half}, {len - head, -shaft},
                                    {-len, -shaft},     {-len, shaft},       {len - head, shaft},
                                    {len - head, half}};
  // The tip points down and to the left (the image's y grows downwards).
  const float dx = -0.70710678f, dy = 0.70710678f;
  std::vector<Point> arrow;
  for (const Point& p : local) {
    const float u = p.x - nudge * s + 6.0f * s, v = p.y;
    arrow.push_back({c + u * dx - v * dy, c + u * dy + v * dx});
  }
  img.Fill([&](float x, float y) { return SdPolygon(x, y, arrow) - 2.0f * s; }, Hex(0x4A2A06));
  img.Fill([&](float x, float y) { return SdPolygon(x, y, arrow); }, Hex(0xF2B33D));
  // A lighter band along the upper edge of the shaft and head.
  img.Fill([&](float x, float y) { return SdPolygon(x, y, arrow) + 4.0f * s; }, Hex(0xFFD86E));
  Shadowed(img);
}

}  // namespace

bool WriteControlArt(const std::string& folder, const std::string& scripts) {
  Atlas main("gui_main", 512);
  main.Add("ach_back", 320, 72, 1, 1, 30.0f, AchieveBack);
  main.Add("ach_top", 320, 72, 1, 1, 30.0f, AchieveTop);
  main.Add("bonus_back", 96, 96, 1, 1, 30.0f, BonusBack);
  main.Add("bonus_timer", 74, 74, 1, 1, 30.0f, BonusTimer);
  main.Add("bonus_glass", 96, 96, 1, 1, 30.0f, BonusGlass);
  bool ok = main.Write(folder, scripts);

  Atlas cup("gui_cup", 512);
  cup.Add("gold", 128, 128, 1, 1, 30.0f, [](Image& img, int) { Cup(img, kGold); });
  cup.Add("silver", 128, 128, 1, 1, 30.0f, [](Image& img, int) { Cup(img, kSilver); });
  cup.Add("bronze", 128, 128, 1, 1, 30.0f, [](Image& img, int) { Cup(img, kBronze); });
  cup.Add("000", 64, 64, 1, 1, 30.0f, MedalIcon);
  cup.Add("bonus_run", 64, 64, 1, 1, 30.0f, RunIcon);
  cup.Add("bonus_food", 64, 64, 1, 1, 30.0f, FoodIcon);
  cup.Add("bonus_wood", 64, 64, 1, 1, 30.0f, WoodIcon);
  cup.Add("bonus_money", 64, 64, 1, 1, 30.0f, MoneyIcon);
  cup.Add("bonus_helicopter", 64, 64, 1, 1, 30.0f, HelicopterIcon);
  cup.Add("bonus_boat", 64, 64, 1, 1, 30.0f, BoatIcon);
  ok &= cup.Write(folder, scripts);

  Atlas editor("editor", 256);
  editor.Add("_button", 64, 64, 1, 1, 30.0f, EditorButton);
  editor.Add("back", 128, 64, 1, 1, 30.0f, EditorBack);
  editor.Add("_road", 48, 48, 1, 1, 30.0f, RoadIcon);
  editor.Add("_info", 48, 48, 1, 1, 30.0f, InfoIcon);
  editor.Add("_freeze", 48, 48, 1, 1, 30.0f, FreezeIcon);
  editor.Add("_save", 48, 48, 1, 1, 30.0f, SaveIcon);
  editor.Add("_prev", 48, 48, 1, 1, 30.0f, [](Image& img, int) { Arrow(img, -1.0f); });
  editor.Add("_next", 48, 48, 1, 1, 30.0f, [](Image& img, int) { Arrow(img, 1.0f); });
  editor.Add("_level", 48, 48, 1, 1, 30.0f, LevelsIcon);
  editor.Add("_node", 48, 48, 1, 1, 30.0f, NodeIcon);
  editor.Add("level_add", 48, 48, 1, 1, 30.0f, [](Image& img, int) { LevelChangeIcon(img, true); });
  editor.Add("level_del", 48, 48, 1, 1, 30.0f, [](Image& img, int) { LevelChangeIcon(img, false); });
  editor.Add("level_up", 48, 48, 1, 1, 30.0f, [](Image& img, int) { VerticalArrow(img, -1.0f); });
  editor.Add("level_down", 48, 48, 1, 1, 30.0f, [](Image& img, int) { VerticalArrow(img, 1.0f); });
  ok &= editor.Write(folder, scripts);

  // One sheet of 4 x 2 frames filling the whole texture: the window script
  // plays it as an animation control's tile set.
  Atlas arrow("train_arrow", 512, 256);
  arrow.Add("arrow", 128, 128, 4, 2, 12.0f, TrainArrow);
  ok &= arrow.Write(folder, scripts);
  return ok;
}

}  // namespace artgen
