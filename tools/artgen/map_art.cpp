// The art of the screens between levels: the world map's landscape (in two
// halves, "map00_t" over "map00_b") with the trail through its level points,
// the points' medal markers and the running indicator of the chosen level;
// the trophy board (the cabinet "achieve000" over "achieve001"), its trees
// and clouds, the 21 trophies and the highlight frame of a hovered trophy.
//
// The trail and the cabinet's niches follow the positions in the map's and
// the board's recipes (content/level), so the pictures always fit the
// layouts the game loads. The highlight frame of a trophy joins the
// texture "highlight" of the world art.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/artgen/atlas.h"
#include "tools/artgen/sprites.h"

namespace artgen {
namespace {

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;
// The halves of a whole-screen picture: the top 512 rows and the bottom 256.
constexpr int kTopH = 512;
constexpr int kBottomH = 256;

// World (y upwards) to picture rows (top first).
Point ToPicture(Point p) { return {p.x, static_cast<float>(kScreenH) - p.y}; }

// The two halves of a whole-screen picture as textures with one area each.
bool WriteHalves(const Image& whole, const std::string& top, const std::string& bottom,
                 const std::string& folder, const std::string& scripts) {
  Atlas t(top, kScreenW, kTopH);
  t.Add(top, kScreenW, kTopH, 1, 1, 1.0f, [&](Image& img, int) {
    for (int y = 0; y < kTopH; ++y)
      for (int x = 0; x < kScreenW; ++x) img.At(x, y) = whole.At(x, y);
  });
  Atlas b(bottom, kScreenW, kBottomH);
  b.Add(bottom, kScreenW, kBottomH, 1, 1, 1.0f, [&](Image& img, int) {
    for (int y = 0; y < kBottomH; ++y)
      for (int x = 0; x < kScreenW; ++x) img.At(x, y) = whole.At(x, y + kTopH);
  });
  return t.Write(folder, scripts) && b.Write(folder, scripts);
}

// A round crown of leaves on a trunk, lit from the upper left.
void LeafyTree(Image& img, float cx, float base, float size, uint32_t leaf, uint32_t dark) {
  img.Capsule({cx, base}, {cx, base - size * 0.9f}, size * 0.09f, Hex(0x6B4A2E));
  const float r = size * 0.42f;
  img.Disc(cx + size * 0.05f, base - size * 1.0f + size * 0.06f, r, Hex(dark));
  img.Disc(cx - size * 0.18f, base - size * 0.95f, r * 0.75f, Hex(dark));
  img.Disc(cx + size * 0.2f, base - size * 0.92f, r * 0.7f, Hex(dark));
  img.Disc(cx - size * 0.03f, base - size * 1.05f, r * 0.82f, Hex(leaf));
  img.Disc(cx - size * 0.14f, base - size * 1.16f, r * 0.38f, Lerp(Hex(leaf), Hex(0xFFFFFF), 0.25f));
}

// A fir seen from above and aside: three stacked triangles.
void Fir(Image& img, float cx, float base, float size, uint32_t colour) {
  img.Capsule({cx, base}, {cx, base - size * 0.3f}, size * 0.06f, Hex(0x5A3E26));
  for (int tier = 0; tier < 3; ++tier) {
    const float y0 = base - size * (0.2f + 0.27f * tier);
    const float half = size * (0.36f - 0.08f * tier);
    img.Polygon({{cx - half, y0}, {cx + half, y0}, {cx, y0 - size * 0.42f}},
                Lerp(Hex(colour), Hex(0x000000), 0.12f * (2 - tier)));
  }
}

// --- the world map --------------------------------------------------------------

void PaintMap(Image& img, const std::vector<Point>& points) {
  // Meadows in soft patches.
  img.Shade([](float x, float y) {
    const float n = Fbm(x / 180.0f, y / 180.0f, 11u, 4);
    const float m = Fbm(x / 40.0f, y / 40.0f, 12u, 2);
    Rgba c = Lerp(Hex(0x7FB35A), Hex(0x9CC766), n);
    c = Lerp(c, Hex(0x6A9E4C), m * 0.35f);
    return c;
  });
  // Hills and mountains along the top edge.
  Random rnd(7u);
  for (int i = 0; i < 9; ++i) {
    const float cx = 40.0f + i * 120.0f + rnd.Next() * 40.0f;
    const float h = 70.0f + rnd.Next() * 50.0f;
    const float w = 90.0f + rnd.Next() * 40.0f;
    img.Polygon({{cx - w, 70.0f + h * 0.2f}, {cx + w, 70.0f + h * 0.2f}, {cx, 70.0f - h * 0.6f}},
                Hex(0x8C8476));
    img.Polygon({{cx, 70.0f - h * 0.6f}, {cx + w, 70.0f + h * 0.2f}, {cx + w * 0.3f, 70.0f + h * 0.2f}},
                Hex(0x6E675C));
    img.Polygon({{cx - w * 0.28f, 70.0f - h * 0.6f + h * 0.36f},
                 {cx + w * 0.28f, 70.0f - h * 0.6f + h * 0.36f},
                 {cx, 70.0f - h * 0.6f}},
                Hex(0xF4F6F8));
  }
  // A river from the mountains down to a lake on the right.
  std::vector<Point> river;
  for (int i = 0; i <= 40; ++i) {
    const float t = i / 40.0f;
    river.push_back({120.0f + t * 760.0f + 50.0f * std::sin(t * 7.0f), 60.0f + t * 360.0f});
  }
  for (size_t i = 1; i < river.size(); ++i) img.Capsule(river[i - 1], river[i], 15.0f, Hex(0x4F8FBF));
  for (size_t i = 1; i < river.size(); ++i) img.Capsule(river[i - 1], river[i], 9.0f, Hex(0x6FB0DA));
  img.Disc(905.0f, 470.0f, 70.0f, Hex(0x4F8FBF));
  img.Disc(905.0f, 470.0f, 60.0f, Hex(0x6FB0DA));
  img.Disc(885.0f, 455.0f, 18.0f, Hex(0x9FD0EE, 0.6f));
  // The trail through every point, in level order.
  std::vector<Point> trail;
  for (const Point& p : points) trail.push_back(ToPicture(p));
  for (size_t i = 1; i < trail.size(); ++i) img.Capsule(trail[i - 1], trail[i], 9.0f, Hex(0x9C7A4C));
  for (size_t i = 1; i < trail.size(); ++i) img.Capsule(trail[i - 1], trail[i], 6.0f, Hex(0xE2C48E));
  // Bridges where the trail crosses the river are left to the eye: planks
  // under the whole trail near water look right at this scale.
  auto nearTrail = [&](float x, float y, float reach) {
    for (size_t i = 1; i < trail.size(); ++i) {
      if (SdSegment(x, y, trail[i - 1], trail[i]) < reach) return true;
    }
    return false;
  };
  auto nearRiver = [&](float x, float y, float reach) {
    for (size_t i = 1; i < river.size(); ++i) {
      if (SdSegment(x, y, river[i - 1], river[i]) < reach) return true;
    }
    return std::hypot(x - 905.0f, y - 470.0f) < 70.0f + reach;
  };
  // Woods and single trees wherever the trail and the water leave room.
  Random trees(21u);
  for (int i = 0; i < 420; ++i) {
    const float x = trees.Next() * kScreenW;
    const float y = 150.0f + trees.Next() * (kScreenH - 150.0f);
    const float wood = Fbm(x / 160.0f, y / 160.0f, 5u, 3);
    if (wood < 0.5f && trees.Next() > 0.15f) continue;
    if (nearTrail(x, y, 34.0f) || nearRiver(x, y, 18.0f)) continue;
    const float size = 24.0f + trees.Next() * 16.0f;
    if (trees.Next() < 0.5f) {
      Fir(img, x, y, size, 0x2F6B3A);
    } else {
      LeafyTree(img, x, y, size * 0.8f, 0x4C9A3E, 0x357A2E);
    }
  }
  // A village by the first level: little houses with red roofs.
  if (!trail.empty()) {
    const Point start = trail.front();
    for (int i = 0; i < 4; ++i) {
      const float hx = start.x - 30.0f + i * 26.0f;
      const float hy = start.y + 52.0f + (i % 2) * 12.0f;
      if (hx < 10.0f) continue;
      img.RoundRect(hx - 10, hy - 8, hx + 10, hy + 8, 1.5f, Hex(0xEDE3CF));
      img.Polygon({{hx - 13, hy - 7}, {hx + 13, hy - 7}, {hx, hy - 20}}, Hex(0xB8452F));
      img.RoundRect(hx - 3, hy, hx + 3, hy + 8, 0.5f, Hex(0x6B4A2E));
    }
  }
  // The castle of the finale behind the last point.
  if (!trail.empty()) {
    const Point end = trail.back();
    const float cx = end.x + 40.0f, cy = end.y - 10.0f;
    img.RoundRect(cx - 46, cy - 30, cx + 46, cy + 20, 2.0f, Hex(0xC9C1B3));
    for (int t = -1; t <= 1; t += 2) {
      const float tx = cx + t * 42.0f;
      img.RoundRect(tx - 12, cy - 58, tx + 12, cy + 20, 2.0f, Hex(0xB5AC9C));
      img.Polygon({{tx - 15, cy - 56}, {tx + 15, cy - 56}, {tx, cy - 82}}, Hex(0x3F5FA8));
    }
    img.RoundRect(cx - 10, cy - 4, cx + 10, cy + 20, 8.0f, Hex(0x5A3E26));
    img.Polygon({{cx - 2, cy - 82}, {cx - 2, cy - 58}, {cx + 2, cy - 58}, {cx + 2, cy - 82}},
                Hex(0x5A3E26));
    img.Polygon({{cx + 2, cy - 82}, {cx + 22, cy - 76}, {cx + 2, cy - 70}}, Hex(0xE0483A));
  }
  // A soft darkening at the edges frames the map.
  for (int y = 0; y < img.H(); ++y) {
    for (int x = 0; x < img.W(); ++x) {
      const float dx = (x - kScreenW * 0.5f) / (kScreenW * 0.5f);
      const float dy = (y - kScreenH * 0.5f) / (kScreenH * 0.5f);
      const float k = std::clamp((dx * dx + dy * dy - 0.55f) * 0.35f, 0.0f, 0.4f);
      img.Over(x, y, Hex(0x1B2A1A), k);
    }
  }
}

// A level's marker: a round plate with its emblem; hovered, a light ring
// around it.
void Marker(Image& img, uint32_t face, uint32_t rim, bool medal, bool hovered) {
  const float c = img.W() * 0.5f;
  if (hovered) img.Ring(c, c, 25.0f, 4.0f, Hex(0xFFF6C8, 0.9f));
  img.Disc(c + 1.5f, c + 2.5f, 20.0f, Hex(0x000000, 0.35f));
  img.Disc(c, c, 20.0f, Hex(rim));
  img.Disc(c, c, 16.0f, Lerp(Hex(face), Hex(0xFFFFFF), hovered ? 0.25f : 0.0f));
  if (medal) {
    // A five-pointed star.
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
      const float a = -kTau / 4.0f + i * kTau / 10.0f;
      const float r = i % 2 == 0 ? 11.0f : 4.6f;
      star.push_back({c + r * std::cos(a), c + r * std::sin(a) + 0.5f});
    }
    img.Polygon(star, Lerp(Hex(rim), Hex(0xFFFFFF), 0.55f));
  } else {
    // An open level: a small red flag on a pole.
    img.Capsule({c - 4.0f, c + 9.0f}, {c - 4.0f, c - 10.0f}, 1.4f, Hex(0x5A3E26));
    img.Polygon({{c - 3.0f, c - 10.0f}, {c + 9.0f, c - 6.0f}, {c - 3.0f, c - 2.0f}}, Hex(0xD9402F));
  }
  img.Disc(c - 7.0f, c - 8.0f, 4.0f, Hex(0xFFFFFF, 0.35f));
}

// The chosen level's indicator: a gold arrow bobbing over the point.
void Indicator(Image& img, int frame) {
  const float bob = 5.0f * std::sin(frame * kTau / 8.0f);
  const float cx = img.W() * 0.5f, top = 6.0f + bob;
  std::vector<Point> arrow{{cx - 7, top},      {cx + 7, top},      {cx + 7, top + 14},
                           {cx + 14, top + 14}, {cx, top + 30},     {cx - 14, top + 14},
                           {cx - 7, top + 14}};
  Image shape(img.W(), img.H());
  shape.Polygon(arrow, Hex(0xF5C542));
  shape.ShadowUnder(1.5f, 2.0f, 2.0f, Hex(0x000000, 0.45f));
  img.Paste(shape, 0, 0);
  img.Polygon({{cx - 4, top + 2}, {cx + 1, top + 2}, {cx + 1, top + 16}, {cx - 4, top + 16}},
              Hex(0xFFF1B0, 0.8f));
}

bool WriteMapArt(const std::string& folder, const std::string& scripts, const std::string& levels) {
  const std::vector<Point> points = RecipePositions(levels + "/map.recipe", "cPoint");
  if (points.empty()) {
    std::fprintf(stderr, "molvane_artgen: no level points in %s/map.recipe\n", levels.c_str());
    return false;
  }
  Image map(kScreenW, kScreenH);
  PaintMap(map, points);
  bool ok = WriteHalves(map, "map00_t", "map00_b", folder, scripts);

  struct Look {
    const char* name;
    uint32_t face, rim;
    bool medal;
  };
  const Look looks[] = {{"start", 0xF3EBDD, 0x8A6A44, false},
                        {"bronze", 0xD08A4E, 0x8C5326, true},
                        {"silver", 0xD9DEE4, 0x8B95A1, true},
                        {"gold", 0xF6CF4A, 0xB0831C, true}};
  Atlas markers("map03", 256);
  for (const Look& look : looks) {
    for (bool hovered : {false, true}) {
      const std::string name = std::string("map03_") + look.name + (hovered ? "h" : "");
      markers.AddEx(name, 64, 64, 1, 1.0f, 32.0f, 32.0f, [look, hovered](Image& img, int) {
        Marker(img, look.face, look.rim, look.medal, hovered);
      });
    }
  }
  ok &= markers.Write(folder, scripts);

  Atlas current("map04", 512);
  // A point hangs its indicator's frame 20 above its picture; the anchor
  // lowers the frame so that the arrow's tip bobs just above the point.
  current.AddEx("map04_current", 40, 48, 8, 12.0f, 20.0f, 42.0f, Indicator);
  ok &= current.Write(folder, scripts);
  return ok;
}

// --- the trophy board --------------------------------------------------------------

constexpr float kNicheW = 104.0f;
constexpr float kNicheH = 120.0f;

void PaintBoard(Image& img, const std::vector<Point>& tiles) {
  // Sky, a far range of hills and the meadow the cabinet stands on.
  img.Shade([](float, float y) { return Lerp(Hex(0x8CC4EC), Hex(0xDCEFF8), y / 520.0f); });
  img.Fill([](float x, float y) { return 470.0f - 30.0f * std::sin(x / 140.0f) - y; }, Hex(0x9BC28A));
  img.Fill([](float x, float y) { return 560.0f - 22.0f * std::sin(x / 90.0f + 1.0f) - y; },
           Hex(0x7DB35A));
  img.Shade([](float x, float y) {
    return y > 600.0f ? Hex(0x6A9E4C, 0.25f * Fbm(x / 60.0f, y / 60.0f, 3u, 3)) : Rgba{};
  });
  if (tiles.empty()) return;
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const Point& t : tiles) {
    const Point p = ToPicture(t);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  x0 -= kNicheW * 0.5f + 28.0f;
  x1 += kNicheW * 0.5f + 28.0f;
  y0 -= kNicheH * 0.5f + 40.0f;
  y1 += kNicheH * 0.5f + 26.0f;
  // The cabinet: a shadow on the grass, the wooden body, a crown moulding.
  img.RoundRect(x0 + 10, y1 - 6, x1 + 24, y1 + 22, 14.0f, Hex(0x000000, 0.25f));
  img.RoundRect(x0, y0, x1, y1, 10.0f, Hex(0x6E4526));
  img.Shade([&](float x, float y) {
    if (x < x0 + 8 || x > x1 - 8 || y < y0 + 8 || y > y1 - 8) return Rgba{};
    const float grain = Fbm(x / 90.0f, y / 9.0f, 17u, 3);
    return Hex(0x9A6536, 0.35f + 0.4f * grain);
  });
  img.RoundRect(x0 - 14, y0 - 16, x1 + 14, y0 + 8, 6.0f, Hex(0x5A361C));
  img.RoundRect(x0 - 10, y0 - 12, x1 + 10, y0 + 2, 4.0f, Hex(0xB07A45));
  img.RoundRect((x0 + x1) / 2 - 90, y0 - 40, (x0 + x1) / 2 + 90, y0 - 8, 10.0f, Hex(0x5A361C));
  img.RoundRect((x0 + x1) / 2 - 84, y0 - 34, (x0 + x1) / 2 + 84, y0 - 14, 8.0f, Hex(0xE3B341));
  for (int i = 0; i < 5; ++i) {
    img.Disc((x0 + x1) / 2 - 56 + i * 28, y0 - 24, 5.0f, Hex(0xFFF1B0));
  }
  // A niche behind every tile, with a little shelf lip at its foot.
  for (const Point& t : tiles) {
    const Point p = ToPicture(t);
    const float nx0 = p.x - kNicheW * 0.5f, nx1 = p.x + kNicheW * 0.5f;
    const float ny0 = p.y - kNicheH * 0.5f, ny1 = p.y + kNicheH * 0.5f;
    img.RoundRect(nx0 - 3, ny0 - 3, nx1 + 3, ny1 + 3, 12.0f, Hex(0x4A2C16));
    img.RoundRect(nx0, ny0, nx1, ny1, 10.0f, Hex(0x2E1B0E));
    img.Shade([&](float x, float y) {
      if (x < nx0 || x > nx1 || y < ny0 || y > ny1) return Rgba{};
      const float light = 1.0f - std::clamp((y - ny0) / kNicheH, 0.0f, 1.0f);
      return Hex(0x7A4A26, 0.5f * light);
    });
    img.RoundRect(nx0 - 6, ny1 - 8, nx1 + 6, ny1 + 4, 3.0f, Hex(0xB07A45));
  }
}

void Tree0(Image& img, int) { LeafyTree(img, img.W() * 0.5f, img.H() - 4.0f, 150.0f, 0x4C9A3E, 0x357A2E); }
void Tree1(Image& img, int) { Fir(img, img.W() * 0.5f, img.H() - 4.0f, 190.0f, 0x2F6B3A); }

void Cloud(Image& img, int seed) {
  Random r(static_cast<uint32_t>(seed + 3));
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  for (int i = 0; i < 7; ++i) {
    const float cx = w * (0.18f + 0.64f * i / 6.0f) + (r.Next() - 0.5f) * 20.0f;
    const float cy = h * 0.62f - std::sin(i / 6.0f * 3.14159f) * h * 0.22f;
    const float rad = h * (0.22f + 0.12f * std::sin(i / 6.0f * 3.14159f)) + r.Next() * 6.0f;
    img.Disc(cx, cy + 4.0f, rad, Hex(0xB9CFE0, 0.9f));
  }
  for (int i = 0; i < 7; ++i) {
    const float cx = w * (0.18f + 0.64f * i / 6.0f);
    const float cy = h * 0.58f - std::sin(i / 6.0f * 3.14159f) * h * 0.22f;
    const float rad = h * (0.2f + 0.12f * std::sin(i / 6.0f * 3.14159f));
    img.Disc(cx, cy, rad, Hex(0xFFFFFF));
  }
}

// Trophy i: a cup, a star, a medal on a ribbon or a shield, on a small
// plinth, each in its own metal and gem colour.
void Trophy(Image& img, int i) {
  const uint32_t metals[] = {0xF2C744, 0xD9DEE4, 0xD08A4E, 0xF2C744, 0x9FD6E8, 0xE8A0C8, 0xF2C744};
  const uint32_t gems[] = {0xD9402F, 0x3F7FD9, 0x3FAF5A, 0x9A4FD0, 0xE08A2F, 0x2FB0B0, 0xD94F8A};
  const Rgba metal = Hex(metals[i % 7]);
  const Rgba shade = Lerp(metal, Hex(0x000000), 0.35f);
  const Rgba gem = Hex(gems[(i * 3) % 7]);
  const float cx = img.W() * 0.5f;
  const float foot = img.H() - 10.0f;
  Image t(img.W(), img.H());
  // The plinth.
  t.RoundRect(cx - 26, foot - 14, cx + 26, foot, 3.0f, Hex(0x3B2A1E));
  t.RoundRect(cx - 20, foot - 20, cx + 20, foot - 13, 2.0f, Hex(0x5A4030));
  switch (i % 4) {
    case 0: {  // a cup with two handles
      t.Ring(cx - 24, foot - 66, 10.0f, 4.0f, shade);
      t.Ring(cx + 24, foot - 66, 10.0f, 4.0f, shade);
      t.Polygon({{cx - 26, foot - 84}, {cx + 26, foot - 84}, {cx + 16, foot - 52}, {cx - 16, foot - 52}},
                metal);
      t.Disc(cx, foot - 54, 14.0f, metal);
      t.RoundRect(cx - 4, foot - 48, cx + 4, foot - 28, 1.0f, shade);
      t.RoundRect(cx - 14, foot - 30, cx + 14, foot - 20, 3.0f, metal);
      t.Disc(cx, foot - 66, 6.0f, gem);
      break;
    }
    case 1: {  // a star on a stem
      std::vector<Point> star;
      for (int k = 0; k < 10; ++k) {
        const float a = -kTau / 4.0f + k * kTau / 10.0f;
        const float r = k % 2 == 0 ? 32.0f : 14.0f;
        star.push_back({cx + r * std::cos(a), foot - 62 + r * std::sin(a)});
      }
      t.RoundRect(cx - 4, foot - 40, cx + 4, foot - 20, 1.0f, shade);
      t.Polygon(star, metal);
      t.Disc(cx, foot - 62, 7.0f, gem);
      break;
    }
    case 2: {  // a medal on a ribbon
      t.Polygon({{cx - 20, foot - 98}, {cx - 6, foot - 98}, {cx + 6, foot - 62}, {cx - 8, foot - 62}}, gem);
      t.Polygon({{cx + 6, foot - 98}, {cx + 20, foot - 98}, {cx + 8, foot - 62}, {cx - 6, foot - 62}},
                Lerp(gem, Hex(0x000000), 0.3f));
      t.Disc(cx, foot - 48, 24.0f, shade);
      t.Disc(cx, foot - 48, 20.0f, metal);
      t.Ring(cx, foot - 48, 13.0f, 2.0f, shade);
      break;
    }
    default: {  // a shield with a gem
      t.Polygon({{cx - 28, foot - 92}, {cx + 28, foot - 92}, {cx + 24, foot - 48}, {cx, foot - 24},
                 {cx - 24, foot - 48}},
                metal);
      t.Polygon({{cx - 20, foot - 84}, {cx + 20, foot - 84}, {cx + 17, foot - 52}, {cx, foot - 34},
                 {cx - 17, foot - 52}},
                gem);
      t.Disc(cx, foot - 62, 8.0f, metal);
      break;
    }
  }
  // A glint on the metal.
  t.Capsule({cx - 12, foot - 80}, {cx - 6, foot - 70}, 2.0f, Hex(0xFFFFFF, 0.6f));
  t.ShadowUnder(2.0f, 3.0f, 3.0f, Hex(0x000000, 0.4f));
  img.Paste(t, 0, 0);
}

}  // namespace

void PaintTrophyHighlight(Image& img, int frame) {
  const Rgba glow = frame == 0 ? Hex(0xC8D4E4) : Hex(0xFFD25A);
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  // A soft halo inside the 16-pixel border, then the bright rim.
  for (int k = 0; k < 5; ++k) {
    const float inset = 2.0f + k * 2.0f;
    img.Fill([&](float x, float y) {
      return std::fabs(SdRoundRect(x, y, inset, inset, w - inset, h - inset, 12.0f)) - 1.0f;
    }, Rgba{glow.r, glow.g, glow.b, 0.45f - k * 0.08f}, 0, 0, w, h);
  }
  img.Fill([&](float x, float y) {
    return std::fabs(SdRoundRect(x, y, 6.0f, 6.0f, w - 6.0f, h - 6.0f, 10.0f)) - 2.0f;
  }, glow, 0, 0, w, h);
}

namespace {

bool WriteBoardArt(const std::string& folder, const std::string& scripts, const std::string& levels) {
  const std::vector<Point> tiles = RecipePositions(levels + "/achieve.recipe", "cAchieve");
  if (tiles.empty()) {
    std::fprintf(stderr, "molvane_artgen: no trophies in %s/achieve.recipe\n", levels.c_str());
    return false;
  }
  Image board(kScreenW, kScreenH);
  PaintBoard(board, tiles);
  bool ok = WriteHalves(board, "achieve000", "achieve001", folder, scripts);

  Atlas trees("achieve020", 512);
  trees.Add("ach_tree0", 160, 200, 1, 1, 1.0f, Tree0);
  trees.Add("ach_tree1", 160, 200, 1, 1, 1.0f, Tree1);
  ok &= trees.Write(folder, scripts);

  Atlas clouds("achieve021", 512);
  clouds.Add("cloud0", 240, 100, 1, 1, 1.0f, [](Image& img, int) { Cloud(img, 0); });
  clouds.Add("cloud1", 200, 90, 1, 1, 1.0f, [](Image& img, int) { Cloud(img, 5); });
  ok &= clouds.Write(folder, scripts);

  Atlas trophies("achieve030", 1024);
  for (int i = 0; i <= 20; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "achieve030_%03d", i);
    trophies.AddEx(name, 96, 112, 1, 1.0f, 48.0f, 50.0f, [i](Image& img, int) { Trophy(img, i); });
  }
  ok &= trophies.Write(folder, scripts);
  return ok;
}

}  // namespace

bool WriteScreensArt(const std::string& folder, const std::string& scripts, const std::string& levels) {
  return WriteMapArt(folder, scripts, levels) && WriteBoardArt(folder, scripts, levels);
}

}  // namespace artgen
