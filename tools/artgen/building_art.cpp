// The buildings and the scenery of the levels, seen from the front and a
// little above like the rest of the level art: warm walls, clear roofs, a
// soft shadow at the foot. Each building has its site: five frames from
// the pegged-out plot to the roof beams, shown as the work goes on.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/artgen/atlas.h"
#include "tools/artgen/sprites.h"

namespace artgen {
namespace {

const Rgba kOutline = Hex(0x2B2118);
const Rgba kTimber = Hex(0x8A5A32);
const Rgba kTimberDark = Hex(0x5E3B1F);
const Rgba kDirt = Hex(0x9C7A52);
const Rgba kGlass = Hex(0x9FD3F0);

// A filled rectangle with a dark outline.
void Box(Image& img, float x0, float y0, float x1, float y1, const Rgba& fill, float radius = 1.5f) {
  img.RoundRect(x0 - 1.2f, y0 - 1.2f, x1 + 1.2f, y1 + 1.2f, radius + 1.0f, kOutline);
  img.RoundRect(x0, y0, x1, y1, radius, fill);
}

void Shape(Image& img, const std::vector<Point>& p, const Rgba& fill) {
  img.Fill([&](float x, float y) { return SdPolygon(x, y, p) - 1.2f; }, kOutline);
  img.Polygon(p, fill);
}

// The soft oval shadow a building casts on the grass.
void FootShadow(Image& img, float cx, float cy, float rx, float ry) {
  img.Shade([&](float x, float y) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return Hex(0x000000, 0.35f * Smooth(1.0f, 0.3f, std::sqrt(dx * dx + dy * dy)));
  });
}

void Window(Image& img, float x, float y, float w, float h) {
  Box(img, x, y, x + w, y + h, kGlass, 1.0f);
  img.RoundRect(x + w * 0.5f - 0.6f, y, x + w * 0.5f + 0.6f, y + h, 0, kOutline);
  img.RoundRect(x, y + h * 0.5f - 0.6f, x + w, y + h * 0.5f + 0.6f, 0, kOutline);
  img.RoundRect(x + 1, y + 1, x + w * 0.45f, y + h * 0.4f, 0.5f, Hex(0xFFFFFF, 0.5f));
}

// What a building is made of: its wall box (in frame pixels), wall and roof
// colours, the roof's height, and its own details painted over the walls.
struct House {
  float x0, x1, wallTop, ground, roof;
  Rgba wall, roofColour;
  std::function<void(Image&)> details;
};

void GableRoof(Image& img, const House& h, float overhang) {
  const float mid = (h.x0 + h.x1) * 0.5f;
  Shape(img, {{h.x0 - overhang, h.wallTop + 2}, {mid, h.wallTop - h.roof}, {h.x1 + overhang, h.wallTop + 2}},
        h.roofColour);
  // Roof boards.
  for (float t = 0.2f; t < 1.0f; t += 0.2f) {
    const float y = h.wallTop - h.roof + h.roof * t;
    const float half = (h.x1 - h.x0) * 0.5f * t + overhang * t;
    img.Capsule({mid - half + 2, y}, {mid + half - 2, y}, 0.6f, Lerp(h.roofColour, Hex(0x000000), 0.25f));
  }
}

void Built(Image& img, const House& h) {
  FootShadow(img, (h.x0 + h.x1) * 0.5f, h.ground, (h.x1 - h.x0) * 0.62f, 7);
  Box(img, h.x0, h.wallTop, h.x1, h.ground, h.wall);
  // A darker plinth.
  img.RoundRect(h.x0, h.ground - 4, h.x1, h.ground, 0, Lerp(h.wall, Hex(0x000000), 0.3f));
  GableRoof(img, h, 6);
  if (h.details) h.details(img);
}

// Five stages of the site: the pegged plot, the floor, the posts, the walls
// going up with a scaffold, the walls with the roof beams.
void Site(Image& img, const House& h, int stage) {
  const float mid = (h.x0 + h.x1) * 0.5f;
  FootShadow(img, mid, h.ground, (h.x1 - h.x0) * 0.62f, 6);
  img.RoundRect(h.x0 - 6, h.ground - 7, h.x1 + 6, h.ground + 2, 4, kDirt);
  for (float x : {h.x0 - 3, h.x1 + 3}) Box(img, x - 1, h.ground - 12, x + 1, h.ground - 2, kTimber, 0.5f);
  img.Capsule({h.x0 - 3, h.ground - 10}, {h.x1 + 3, h.ground - 10}, 0.5f, Hex(0xF2E6C8));
  if (stage >= 1) Box(img, h.x0, h.ground - 6, h.x1, h.ground, Hex(0xB39B7A), 0.5f);
  if (stage >= 2) {
    const float top = stage >= 3 ? h.wallTop : h.ground - (h.ground - h.wallTop) * 0.7f;
    for (float x = h.x0; x <= h.x1 + 0.1f; x += (h.x1 - h.x0) / 4) Box(img, x - 1.5f, top, x + 1.5f, h.ground - 6, kTimber, 0.5f);
    img.Capsule({h.x0, top + 1}, {h.x1, top + 1}, 1.3f, kTimberDark);
  }
  if (stage >= 3) {
    const float wallUp = stage >= 4 ? h.wallTop + 2 : h.ground - (h.ground - h.wallTop) * 0.55f;
    Box(img, h.x0 + 1, wallUp, h.x1 - 1, h.ground - 6, Lerp(h.wall, Hex(0xFFFFFF), 0.1f), 0.5f);
    // Scaffold poles and a plank in front.
    for (float x : {h.x0 + 4, h.x1 - 4}) img.Capsule({x, h.wallTop - 6}, {x, h.ground}, 1.1f, kTimberDark);
    Box(img, h.x0 + 2, wallUp + 8, h.x1 - 2, wallUp + 11, kTimber, 0.5f);
  }
  if (stage >= 4) {
    const float top = h.wallTop - h.roof;
    img.Capsule({h.x0 - 4, h.wallTop + 1}, {mid, top}, 1.4f, kTimberDark);
    img.Capsule({h.x1 + 4, h.wallTop + 1}, {mid, top}, 1.4f, kTimberDark);
    img.Capsule({h.x0 + (mid - h.x0) * 0.5f, h.wallTop - h.roof * 0.5f},
                {h.x1 - (h.x1 - mid) * 0.5f, h.wallTop - h.roof * 0.5f}, 1.0f, kTimber);
  }
  // A stack of planks waiting beside the plot.
  const int planks = 4 - stage;
  for (int i = 0; i < planks; ++i) Box(img, h.x1 - 8, h.ground - 3 - i * 3.2f, h.x1 + 10, h.ground - 0.5f - i * 3.2f, kTimber, 0.5f);
}

House HouseKind(float w, float h) {
  House k{w * 0.2f, w * 0.8f, h * 0.48f, h - 8, h * 0.36f, Hex(0xF1E1BE), Hex(0xB8452F), nullptr};
  k.details = [k](Image& img) {
    Box(img, 0.5f * (k.x0 + k.x1) - 6, k.ground - 22, 0.5f * (k.x0 + k.x1) + 6, k.ground - 4, Hex(0x7A4A26), 1.0f);
    img.Disc(0.5f * (k.x0 + k.x1) + 3.5f, k.ground - 13, 1.1f, Hex(0xE9C48A));
    Window(img, k.x0 + 5, k.wallTop + 8, 11, 10);
    Window(img, k.x1 - 16, k.wallTop + 8, 11, 10);
    // The chimney with a curl of smoke.
    Box(img, k.x1 - 14, k.wallTop - k.roof * 0.75f, k.x1 - 8, k.wallTop - k.roof * 0.3f, Hex(0x9A4B3A), 0.5f);
  };
  return k;
}

House BurgerKind(float w, float h) {
  House k{w * 0.16f, w * 0.84f, h * 0.5f, h - 8, h * 0.2f, Hex(0xF6D7A0), Hex(0xD9443A), nullptr};
  k.details = [k, w](Image& img) {
    // A striped awning over the counter.
    const float y0 = k.wallTop + 6, y1 = k.wallTop + 16;
    for (int i = 0; i < 8; ++i) {
      const float a = k.x0 - 2 + (k.x1 - k.x0 + 4) * i / 8.0f, b = k.x0 - 2 + (k.x1 - k.x0 + 4) * (i + 1) / 8.0f;
      img.Polygon({{a, y0}, {b, y0}, {b, y1}, {a, y1}}, i % 2 ? Hex(0xFFFFFF) : Hex(0xD9443A));
    }
    img.Capsule({k.x0 - 2, y1}, {k.x1 + 2, y1}, 0.8f, kOutline);
    Box(img, k.x0 + 3, k.ground - 16, k.x1 - 3, k.ground - 4, Hex(0xC98E45), 1.0f);
    // The burger sign on the roof.
    const float cx = w * 0.5f, cy = k.wallTop - k.roof - 8;
    img.Disc(cx, cy, 11.5f, kOutline);
    img.RoundRect(cx - 10, cy - 9, cx + 10, cy - 1, 5, Hex(0xE8A84A));
    img.RoundRect(cx - 10.5f, cy - 1, cx + 10.5f, cy + 2, 1, Hex(0x5FB040));
    img.RoundRect(cx - 10, cy + 2, cx + 10, cy + 5, 1, Hex(0x7A3A1E));
    img.RoundRect(cx - 10, cy + 5, cx + 10, cy + 9, 3, Hex(0xE8A84A));
    for (float sx : {-5.0f, 0.0f, 5.0f}) img.Disc(cx + sx, cy - 6, 0.8f, Hex(0xFFF4DC));
  };
  return k;
}

House SawmillKind(float w, float h) {
  House k{w * 0.14f, w * 0.7f, h * 0.46f, h - 8, h * 0.3f, Hex(0xB07A48), Hex(0x6E7F52), nullptr};
  k.details = [k, w](Image& img) {
    for (float x = k.x0 + 6; x < k.x1; x += 7) img.Capsule({x, k.wallTop + 3}, {x, k.ground - 5}, 0.5f, kTimberDark);
    Box(img, k.x0 + 10, k.ground - 24, k.x0 + 26, k.ground - 4, Hex(0x4A2E18), 1.0f);
    // The round saw blade beside the shed and a pile of logs.
    const float cx = w * 0.84f, cy = k.ground - 20;
    img.Disc(cx, cy, 12.5f, kOutline);
    img.Disc(cx, cy, 11, Hex(0xC9CED6));
    for (int i = 0; i < 12; ++i) {
      const float a = kTau * i / 12.0f;
      img.Disc(cx + 11.5f * std::cos(a), cy + 11.5f * std::sin(a), 1.4f, Hex(0x9AA0A8));
    }
    img.Disc(cx, cy, 3, Hex(0x5A6068));
    for (int i = 0; i < 3; ++i) {
      const float lx = k.x0 + 4 + i * 9.0f;
      img.Disc(lx, k.ground - 2, 4.6f, kOutline);
      img.Disc(lx, k.ground - 2, 3.6f, Hex(0xD9B07A));
      img.Ring(lx, k.ground - 2, 1.8f, 0.5f, Hex(0x8A5A32));
    }
  };
  return k;
}

House SeaportKind(float w, float h) {
  House k{w * 0.2f, w * 0.72f, h * 0.45f, h - 16, h * 0.3f, Hex(0xDCE6EE), Hex(0x2F5F9A), nullptr};
  k.details = [k, w, h](Image& img) {
    // The pier in front, on posts in the water.
    Box(img, w * 0.05f, h - 16, w * 0.95f, h - 10, Hex(0xA87A4A), 0.5f);
    for (float x = w * 0.1f; x < w * 0.95f; x += w * 0.16f) Box(img, x - 1.5f, h - 10, x + 1.5f, h - 3, kTimberDark, 0.5f);
    Window(img, k.x0 + 6, k.wallTop + 7, 12, 10);
    Box(img, k.x1 - 20, k.ground - 22, k.x1 - 8, k.ground - 2, Hex(0x2F5F9A), 1.0f);
    // An anchor sign.
    const float cx = w * 0.85f, cy = h * 0.38f;
    img.Disc(cx, cy, 9.5f, kOutline);
    img.Disc(cx, cy, 8.5f, Hex(0xFFF4DC));
    img.Capsule({cx, cy - 5}, {cx, cy + 5}, 1.0f, Hex(0x2F5F9A));
    img.Capsule({cx - 4, cy + 3}, {cx, cy + 5.5f}, 1.0f, Hex(0x2F5F9A));
    img.Capsule({cx + 4, cy + 3}, {cx, cy + 5.5f}, 1.0f, Hex(0x2F5F9A));
    img.Capsule({cx - 3, cy - 3}, {cx + 3, cy - 3}, 1.0f, Hex(0x2F5F9A));
  };
  return k;
}

// A hospital of white walls under a low red roof: a red cross on the left,
// the sign board across the right half of the front where the hats of the
// medics at home are shown, wide glass doors.
House HospitalKind(float w, float h) {
  House k{w * 0.1f, w * 0.9f, h * 0.28f, h - 8, h * 0.12f, Hex(0xF4F6F8), Hex(0xC8412F), nullptr};
  k.details = [k, w, h](Image& img) {
    const float mid = w * 0.5f;
    // The hats hang from 20 above the centre: the board holds three.
    const float boardTop = h * 0.5f - 23;
    Box(img, mid - 3, boardTop, mid + 47, boardTop + 16, Hex(0xDCE9F2), 1.5f);
    // The red cross on a white disc.
    const float cx = k.x0 + 20, cy = boardTop + 8;
    img.Disc(cx, cy, 12.5f, kOutline);
    img.Disc(cx, cy, 11.3f, Hex(0xFFFFFF));
    img.RoundRect(cx - 8, cy - 2.8f, cx + 8, cy + 2.8f, 0.8f, Hex(0xD8302A));
    img.RoundRect(cx - 2.8f, cy - 8, cx + 2.8f, cy + 8, 0.8f, Hex(0xD8302A));
    // A row of windows and the glass doors.
    for (float x = k.x0 + 6; x < k.x1 - 12; x += 19) {
      if (x > mid - 14 && x < mid + 4) continue;
      Window(img, x, k.ground - 30, 12, 11);
    }
    Box(img, mid - 11, k.ground - 24, mid + 11, k.ground - 4, kGlass, 1.0f);
    img.RoundRect(mid - 0.6f, k.ground - 24, mid + 0.6f, k.ground - 4, 0, kOutline);
    img.RoundRect(mid - 14, k.ground - 28, mid + 14, k.ground - 25, 1.0f, Hex(0xC8412F));
  };
  return k;
}

// The gas tower: a tall, narrow pump house of riveted steel under a pointed
// roof, a ladder up its side and the yellow fuel-can sign.
House TowerKind(float w, float h) {
  House k{w * 0.26f, w * 0.74f, h * 0.26f, h - 8, h * 0.14f, Hex(0x8FA3B4), Hex(0xC8412F), nullptr};
  k.details = [k, w](Image& img) {
    // Riveted bands.
    for (float y = k.wallTop + 10; y < k.ground - 8; y += 16) {
      img.Capsule({k.x0 + 2, y}, {k.x1 - 2, y}, 0.8f, Hex(0x5E7080));
      for (float x = k.x0 + 5; x < k.x1 - 3; x += 6) img.Disc(x, y - 2.5f, 0.8f, Hex(0xC6D2DC));
    }
    // The ladder on the right side.
    const float lx = k.x1 - 7;
    for (float x : {lx - 3, lx + 3}) img.Capsule({x, k.wallTop + 4}, {x, k.ground - 4}, 0.8f, Hex(0x3A3A3A));
    for (float y = k.wallTop + 8; y < k.ground - 4; y += 6) img.Capsule({lx - 3, y}, {lx + 3, y}, 0.6f, Hex(0x3A3A3A));
    // The sign: a yellow disc with a red fuel can.
    const float cx = w * 0.5f - 4, cy = k.wallTop + 24;
    img.Disc(cx, cy, 11.0f, kOutline);
    img.Disc(cx, cy, 9.8f, Hex(0xF2C230));
    img.RoundRect(cx - 5, cy - 4, cx + 5, cy + 7, 1.5f, Hex(0xD8302A));
    img.RoundRect(cx - 2, cy - 7, cx + 3, cy - 4, 0.8f, Hex(0xD8302A));
    // The door.
    Box(img, cx - 6, k.ground - 22, cx + 6, k.ground - 4, Hex(0x5E4632), 1.0f);
  };
  return k;
}

// The tunnel: a rocky mountain with the road going into it. The site is
// the bare rock face, dug deeper stage by stage behind timber props; the
// finished tunnel has a stone arch round its dark mouth.
const Rgba kRock = Hex(0x8C8478);
const Rgba kRockDark = Hex(0x625B52);
const Rgba kRockLight = Hex(0xB4AC9E);

void Mountain(Image& img) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  FootShadow(img, w * 0.5f, h - 8, w * 0.48f, 8);
  const std::vector<Point> outline = {{4, h - 8},          {w * 0.16f, h * 0.42f}, {w * 0.3f, h * 0.3f},
                                      {w * 0.44f, h * 0.1f}, {w * 0.56f, h * 0.16f}, {w * 0.7f, h * 0.08f},
                                      {w * 0.84f, h * 0.34f}, {w - 4, h - 8}};
  Shape(img, outline, kRock);
  // Strata and cracks, darker to the right where the light does not reach.
  img.Polygon({{w * 0.7f, h * 0.08f}, {w * 0.84f, h * 0.34f}, {w - 5, h - 9}, {w * 0.78f, h - 9}, {w * 0.66f, h * 0.3f}},
              Hex(0x000000, 0.14f));
  img.Polygon({{w * 0.44f, h * 0.1f}, {w * 0.5f, h * 0.13f}, {w * 0.42f, h * 0.34f}, {w * 0.36f, h * 0.3f}},
              Hex(0xFFFFFF, 0.16f));
  for (const auto& [a, b] : std::vector<std::pair<Point, Point>>{{{w * 0.22f, h * 0.5f}, {w * 0.32f, h * 0.44f}},
                                                                 {{w * 0.6f, h * 0.3f}, {w * 0.68f, h * 0.38f}},
                                                                 {{w * 0.76f, h * 0.5f}, {w * 0.86f, h * 0.56f}},
                                                                 {{w * 0.12f, h * 0.7f}, {w * 0.2f, h * 0.66f}}}) {
    img.Capsule(a, b, 0.9f, kRockDark);
  }
  // Grass at the foot and a few tufts on the slopes.
  img.RoundRect(6, h - 14, w - 6, h - 8, 3.0f, Hex(0x5E9E3A));
  for (const Point& t : std::vector<Point>{{w * 0.2f, h * 0.56f}, {w * 0.8f, h * 0.46f}, {w * 0.34f, h * 0.36f}}) {
    img.Disc(t.x, t.y, 3.2f, Hex(0x5E9E3A));
    img.Disc(t.x + 3, t.y + 1, 2.4f, Hex(0x76B84A));
  }
}

// An arch: a half disc on a box, standing on the ground line.
float SdArch(float x, float y, float cx, float ground, float half, float tall) {
  const float spring = ground - tall + half;
  return std::min(SdRoundRect(x, y, cx - half, spring, cx + half, ground, 0.0f), SdCircle(x, y, cx, spring, half));
}

// The tunnel mouth: an arch of the given depth (0 nothing dug, 1 the whole
// mouth) standing on the ground line.
void Mouth(Image& img, float depth) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  const float cx = w * 0.5f, ground = h - 10, half = 22 * depth, tall = 44 * depth;
  if (depth <= 0.0f) return;
  img.Fill([&](float x, float y) { return SdArch(x, y, cx, ground, half, tall); }, Hex(0x1C1814));
  // The far light of a finished tunnel, or the rock still to dig.
  img.Shade([&](float x, float y) {
    const float d = std::hypot((x - cx) / std::max(half, 1.0f), (y - ground + tall * 0.35f) / std::max(tall, 1.0f));
    return Hex(0x4A3E30, 0.6f * Smooth(0.7f, 0.2f, d) * (SdArch(x, y, cx, ground, half, tall) < 0 ? 1.0f : 0.0f));
  });
}

void TimberProps(Image& img, float depth) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  const float cx = w * 0.5f, ground = h - 10, half = 22 * depth, tall = 44 * depth;
  for (float x : {cx - half + 3, cx + half - 3}) Box(img, x - 2.5f, ground - tall * 0.7f, x + 2.5f, ground, kTimber, 0.8f);
  Box(img, cx - half + 1, ground - tall * 0.7f - 5, cx + half - 1, ground - tall * 0.7f, kTimberDark, 0.8f);
}

void StoneArch(Image& img) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  const float cx = w * 0.5f, ground = h - 10;
  // Dressed stones round the mouth, laid along the arch.
  for (int i = 0; i <= 10; ++i) {
    const float a = 3.14159265f * static_cast<float>(i) / 10.0f;
    const float x = cx + std::cos(a) * 26, y = ground - 22 - std::sin(a) * 24;
    img.Disc(x, y, 5.4f, kOutline);
    img.Disc(x, y, 4.4f, i % 2 ? kRockLight : Lerp(kRockLight, Hex(0xFFFFFF), 0.2f));
  }
  for (float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 3; ++i) {
      const float y = ground - 4 - 7.0f * static_cast<float>(i);
      Box(img, cx + side * 26 - 5, y - 6, cx + side * 26 + 5, y, i % 2 ? kRockLight : Hex(0xC8C0B2), 1.0f);
    }
  }
}

// The road going into the mouth.
void TunnelRoad(Image& img) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  const float cx = w * 0.5f;
  img.Polygon({{cx - 20, h - 10}, {cx + 20, h - 10}, {cx + 26, h - 2}, {cx - 26, h - 2}}, kDirt);
}

void TunnelBuilt(Image& img, int) {
  Mountain(img);
  TunnelRoad(img);
  Mouth(img, 1.0f);
  StoneArch(img);
}

// Five stages: the mouth marked in chalk on the rock, then dug a quarter,
// a half, three quarters and to its full size, the timber props following.
void TunnelSite(Image& img, int stage) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  Mountain(img);
  if (stage == 0) {
    const float cx = w * 0.5f, ground = h - 10;
    for (int i = 0; i <= 12; ++i) {
      const float a = 3.14159265f * static_cast<float>(i) / 12.0f;
      img.Disc(cx + std::cos(a) * 22, ground - 22 - std::sin(a) * 22, 1.3f, Hex(0xF4F0E6));
    }
    for (float x : {w * 0.5f - 22, w * 0.5f + 22}) img.Capsule({x, ground - 22}, {x, ground}, 1.1f, Hex(0xF4F0E6));
    return;
  }
  const float depth = 0.25f * static_cast<float>(stage);
  TunnelRoad(img);
  Mouth(img, depth);
  if (stage >= 2) TimberProps(img, depth);
  // The rubble dug out so far, beside the mouth.
  for (int i = 0; i < stage + 1; ++i) {
    const float x = w * 0.5f + 30 + static_cast<float>(i % 3) * 6, y = h - 12 - static_cast<float>(i / 3) * 5;
    img.Disc(x, y, 3.6f, kOutline);
    img.Disc(x, y, 2.8f, kRockLight);
  }
}

// The doctor's hat of a medic at home: a white cap with a red cross.
void DoctorHat(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  img.RoundRect(1, 1, w - 1, h - 1.5f, 4.0f, kOutline);
  img.RoundRect(2.2f, 2.2f, w - 2.2f, h - 2.7f, 3.2f, Hex(0xFFFFFF));
  img.RoundRect(1, h - 4.5f, w - 1, h - 1, 1.0f, kOutline);
  img.RoundRect(2, h - 3.8f, w - 2, h - 1.8f, 0.6f, Hex(0xDCE3EA));
  const float cx = w * 0.5f, cy = h * 0.42f;
  img.RoundRect(cx - 3.5f, cy - 1.2f, cx + 3.5f, cy + 1.2f, 0.3f, Hex(0xD8302A));
  img.RoundRect(cx - 1.2f, cy - 3.5f, cx + 1.2f, cy + 3.5f, 0.3f, Hex(0xD8302A));
}

House BaseKind(float w, float h) {
  House k{w * 0.12f, w * 0.88f, h * 0.5f, h - 8, h * 0.34f, Hex(0xE9D2A6), Hex(0x3F7F4A), nullptr};
  k.details = [k, w](Image& img) {
    const float mid = w * 0.5f;
    Box(img, mid - 10, k.ground - 26, mid + 10, k.ground - 4, Hex(0x6E4424), 2.0f);
    img.Capsule({mid, k.ground - 25}, {mid, k.ground - 5}, 0.6f, kOutline);
    Window(img, k.x0 + 6, k.wallTop + 8, 13, 11);
    Window(img, k.x1 - 19, k.wallTop + 8, 13, 11);
    // The crew's flag on the roof.
    const float top = k.wallTop - k.roof;
    img.Capsule({mid, top + 2}, {mid, top - 18}, 0.9f, kOutline);
    Shape(img, {{mid + 1, top - 18}, {mid + 15, top - 14}, {mid + 1, top - 10}}, Hex(0xE9C48A));
  };
  return k;
}

struct BuildingArt {
  const char* name;
  int w, h;
  House (*kind)(float w, float h);
};

const BuildingArt kBuildings[] = {
    {"base00", 128, 112, BaseKind},       {"house00", 96, 96, HouseKind},
    {"burger00", 96, 96, BurgerKind},     {"sawmill00", 112, 96, SawmillKind},
    {"seaport00", 128, 104, SeaportKind},
};

// --- scenery -------------------------------------------------------------------------

// A tree standing on the frame's bottom middle: trunk, then a crown of
// overlapping discs lit from the upper left.
void Tree(Image& img, uint32_t leaf, uint32_t dark, float crown, uint32_t seed, bool pine) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  const float cx = w * 0.5f;
  FootShadow(img, cx, h - 5, w * 0.32f, 4.5f);
  Box(img, cx - 3.5f, h * 0.5f, cx + 3.5f, h - 5, kTimber, 1.0f);
  if (pine) {
    for (int i = 0; i < 3; ++i) {
      const float top = h * (0.05f + 0.2f * i), bottom = h * (0.42f + 0.18f * i), half = w * (0.22f + 0.1f * i);
      Shape(img, {{cx, top}, {cx + half, bottom}, {cx - half, bottom}}, Hex(i % 2 ? dark : leaf));
    }
    return;
  }
  Random r(seed);
  const float cy = h * 0.36f;
  for (int i = 0; i < 7; ++i) {
    const float a = kTau * i / 7.0f;
    img.Disc(cx + crown * 0.55f * std::cos(a), cy + crown * 0.45f * std::sin(a), crown * 0.52f + 1.2f, kOutline);
  }
  for (int i = 0; i < 7; ++i) {
    const float a = kTau * i / 7.0f;
    img.Disc(cx + crown * 0.55f * std::cos(a), cy + crown * 0.45f * std::sin(a), crown * 0.52f, Hex(dark));
  }
  img.Disc(cx - crown * 0.12f, cy - crown * 0.12f, crown * 0.72f, Hex(leaf));
  for (int i = 0; i < 9; ++i) {
    img.Disc(cx - crown * 0.6f + r.Next() * crown * 1.1f, cy - crown * 0.6f + r.Next() * crown * 0.9f,
             2.2f + r.Next() * 2, Lerp(Hex(leaf), Hex(0xFFFFFF), 0.25f));
  }
}

void Flower(Image& img, uint32_t petal) {
  const float c = img.W() * 0.5f;
  img.Capsule({c, c + 2}, {c, static_cast<float>(img.H()) - 2}, 1.0f, Hex(0x3F7F22));
  for (int i = 0; i < 5; ++i) {
    const float a = kTau * i / 5.0f;
    img.Disc(c + 4.2f * std::cos(a), c - 1 + 4.2f * std::sin(a), 3.3f, Hex(petal));
  }
  img.Disc(c, c - 1, 2.2f, Hex(0xF2C53D));
}

void Rock(Image& img, uint32_t seed) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  Random r(seed);
  std::vector<Point> p;
  for (int i = 0; i < 9; ++i) {
    const float a = kTau * i / 9.0f + 0.3f;
    const float k = 0.8f + 0.2f * r.Next();
    p.push_back({w * 0.5f + w * 0.42f * k * std::cos(a), h * 0.55f + h * 0.4f * k * std::sin(a)});
  }
  FootShadow(img, w * 0.5f, h - 3, w * 0.45f, 3);
  Shape(img, p, Hex(0x8E939A));
  img.Disc(w * 0.4f, h * 0.4f, h * 0.18f, Hex(0xB5BAC0));
}

// A rowing boat loaded with logs, seen from the side.
void WoodBoat(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  for (int i = 0; i < 3; ++i) {
    const float y = h * 0.42f - i * 5.0f, x0 = w * 0.24f + i * 4, x1 = w * 0.76f - i * 4;
    img.Capsule({x0, y}, {x1, y}, 3.6f, kOutline);
    img.Capsule({x0, y}, {x1, y}, 2.8f, Hex(0xC99A62));
    img.Disc(x1, y, 2.6f, Hex(0xE8C9A0));
  }
  Shape(img, {{w * 0.04f, h * 0.5f}, {w * 0.96f, h * 0.5f}, {w * 0.82f, h * 0.86f}, {w * 0.18f, h * 0.86f}}, Hex(0x8A5A32));
  img.Capsule({w * 0.1f, h * 0.6f}, {w * 0.9f, h * 0.6f}, 0.7f, kTimberDark);
  img.Capsule({w * 0.1f, h * 0.5f}, {w * 0.9f, h * 0.5f}, 1.2f, Hex(0xB88A56));
  img.Shade([&](float x, float y) {
    return Hex(0x6FB3D9, 0.55f * Smooth(h * 0.8f, h * 0.95f, y) * (0.7f + 0.3f * std::sin(x * 0.4f)));
  });
}

// A tree on fire: the crown with flames licking up, four flickering frames.
void FireTree(Image& img, int frame) {
  Tree(img, 0x6E8A3A, 0x4A5E28, 22, 17, false);
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  for (int i = 0; i < 5; ++i) {
    const float x = w * (0.25f + 0.125f * i);
    const float tall = 14 + 8 * std::sin(static_cast<float>(frame) * 1.7f + static_cast<float>(i) * 2.1f);
    const float base = h * 0.42f;
    Shape(img, {{x - 6, base}, {x + 6, base}, {x + std::sin(static_cast<float>(frame + i)) * 2.0f, base - tall - 10}}, Hex(0xE8561E));
    img.Polygon({{x - 3, base}, {x + 3, base}, {x, base - tall}}, Hex(0xFFD04A));
  }
  img.Shade([&](float x, float y) {
    const float d = std::hypot(x - w * 0.5f, y - h * 0.35f);
    return Hex(0xFFB040, 0.18f * Smooth(28, 4, d));
  });
}

// What is left once the fire is out: a charred trunk with bare branches.
void DoneTree(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  const float cx = w * 0.5f;
  FootShadow(img, cx, h - 5, w * 0.3f, 4.5f);
  const Rgba charred = Hex(0x3A2E26);
  img.Capsule({cx, h - 6}, {cx, h * 0.3f}, 4.5f, kOutline);
  img.Capsule({cx, h - 6}, {cx, h * 0.3f}, 3.5f, charred);
  for (const auto& [a, b] : std::vector<std::pair<Point, Point>>{
           {{cx, h * 0.5f}, {cx - 16, h * 0.3f}}, {{cx, h * 0.42f}, {cx + 15, h * 0.22f}},
           {{cx - 9, h * 0.38f}, {cx - 14, h * 0.2f}}, {{cx, h * 0.32f}, {cx + 4, h * 0.12f}}}) {
    img.Capsule(a, b, 2.2f, kOutline);
    img.Capsule(a, b, 1.4f, charred);
  }
  for (int i = 0; i < 6; ++i) img.Disc(cx - 10 + i * 4.0f, h - 5, 1.6f, Hex(0x5A5A5A));
}

}  // namespace

void AddBuildingArt(Atlas& build00) {
  for (const BuildingArt& b : kBuildings) {
    const House kind = b.kind(static_cast<float>(b.w), static_cast<float>(b.h));
    build00.Add(b.name, b.w, b.h, 1, 1, 30.0f, [kind](Image& img, int) { Built(img, kind); });
    if (std::string(b.name) == "base00") continue;  // the base is there from the start
    build00.Add(std::string(b.name) + "_br", b.w, b.h, 5, 1, 30.0f,
                [kind](Image& img, int stage) { Site(img, kind, stage); });
  }
}

bool WriteHospitalArt(const std::string& folder, const std::string& scripts) {
  // Extended sprites centred on the object's position, like the grid ones.
  const int w = 128, h = 112;
  const House kind = HospitalKind(static_cast<float>(w), static_cast<float>(h));
  Atlas build01("build01", 512);
  build01.AddEx("hospital00", w, h, 1, 30.0f, w * 0.5f, h * 0.5f, [kind](Image& img, int) { Built(img, kind); });
  build01.AddEx("hospital00_br", w, h, 5, 30.0f, w * 0.5f, h * 0.5f,
                [kind](Image& img, int stage) { Site(img, kind, stage); });
  build01.AddEx("doctor_hat", 15, 13, 1, 30.0f, 7.5f, 6.5f, DoctorHat);
  const int tw = 80, th = 128;
  const House tower = TowerKind(static_cast<float>(tw), static_cast<float>(th));
  build01.AddEx("tower00", tw, th, 1, 30.0f, tw * 0.5f, th * 0.5f, [tower](Image& img, int) { Built(img, tower); });
  build01.AddEx("tower00_br", tw, th, 5, 30.0f, tw * 0.5f, th * 0.5f,
                [tower](Image& img, int stage) { Site(img, tower, stage); });
  const int nw = 128, nh = 112;
  build01.AddEx("tunnelbuild00", nw, nh, 1, 30.0f, nw * 0.5f, nh * 0.5f, TunnelBuilt);
  build01.AddEx("tunnelbuild00_br", nw, nh, 5, 30.0f, nw * 0.5f, nh * 0.5f, TunnelSite);
  return build01.Write(folder, scripts);
}

bool WriteDecorArt(const std::string& folder, const std::string& scripts) {
  Atlas decor("decor00", 512);
  decor.Add("tree00", 64, 96, 1, 1, 30.0f, [](Image& img, int) { Tree(img, 0x6DB33F, 0x3F7F22, 24, 3, false); });
  decor.Add("tree01", 64, 96, 1, 1, 30.0f, [](Image& img, int) { Tree(img, 0x8CC04A, 0x4F8A2A, 20, 9, false); });
  decor.Add("tree02", 64, 96, 1, 1, 30.0f, [](Image& img, int) { Tree(img, 0x3F8A4A, 0x245A30, 0, 0, true); });
  decor.Add("tree03", 64, 96, 1, 1, 30.0f, [](Image& img, int) { Tree(img, 0xA8C84A, 0x6E8A2A, 18, 21, false); });
  decor.Add("fire_tree", 64, 96, 4, 1, 8.0f, FireTree);
  decor.Add("done_tree", 64, 96, 1, 1, 30.0f, DoneTree);
  decor.Add("boat_wood", 80, 48, 1, 1, 30.0f, WoodBoat);
  decor.Add("flower00", 24, 24, 1, 1, 30.0f, [](Image& img, int) { Flower(img, 0xF2F2F2); });
  decor.Add("flower01", 24, 24, 1, 1, 30.0f, [](Image& img, int) { Flower(img, 0xE8566A); });
  decor.Add("flower02", 24, 24, 1, 1, 30.0f, [](Image& img, int) { Flower(img, 0x8A7AE8); });
  decor.Add("rock00", 40, 28, 1, 1, 30.0f, [](Image& img, int) { Rock(img, 5); });
  decor.Add("rock01", 32, 24, 1, 1, 30.0f, [](Image& img, int) { Rock(img, 11); });
  return decor.Write(folder, scripts);
}

}  // namespace artgen
