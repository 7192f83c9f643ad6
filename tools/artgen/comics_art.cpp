// The comics' pictures under texture/comics: the intro's three scenes (the
// storm over the valley at night, the roads cut the morning after, the crew
// setting out at dawn) and the finale's two (the valley rebuilt, the feast),
// each a 1024 x 768 picture on a 1024 x 1024 sheet (area "picture" at the
// top), and the pieces the comic files move over them: falling rain, a
// lightning bolt, the walking crew and a firework burst.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/atlas.h"
#include "tools/artgen/image.h"
#include "tools/artgen/sprites.h"

namespace artgen {
namespace {

// The sky from its top colour to the horizon's, over the whole picture.
void Sky(Image& img, uint32_t top, uint32_t horizon, float horizonY) {
  img.Shade([&](float, float y) {
    Rgba c = Lerp(Hex(top), Hex(horizon), Smooth(0.0f, horizonY, y));
    c.a = 1.0f;
    return c;
  });
}

// Clouds above maxY: noise of two colours, thicker with cover.
void Clouds(Image& img, uint32_t seed, uint32_t dark, uint32_t light, float cover, float maxY,
            float stretch = 1.0f) {
  img.Shade([&](float x, float y) {
    if (y > maxY) return Rgba{};
    const float n = Fbm(x * 0.0035f / stretch, y * 0.009f, seed, 5);
    const float fade = 1.0f - Smooth(maxY * 0.55f, maxY, y);
    const float a = Smooth(1.0f - cover, 1.0f - cover + 0.22f, n) * fade;
    const float lit = Smooth(0.55f, 0.85f, Fbm(x * 0.008f, y * 0.016f, seed + 5, 3));
    Rgba c = Lerp(Hex(dark), Hex(light), lit);
    c.a = a;
    return c;
  });
}

// A ridge: everything below y = base - height * noise(x), in the colour,
// darker towards the bottom by shade.
void Ridge(Image& img, float base, float height, uint32_t seed, uint32_t colour, uint32_t foot,
           float freq = 0.004f) {
  img.Shade([&](float x, float y) {
    const float edge = base - height * Fbm(x * freq, 0.37f, seed, 4);
    const float cover = std::clamp(y - edge + 0.5f, 0.0f, 1.0f);
    Rgba c = Lerp(Hex(colour), Hex(foot), Smooth(edge, 768.0f, y));
    c.a = cover;
    return c;
  });
}

// A road along the points, wider towards the viewer (radius r0 at the first
// point, r1 at the last), with a light centre line.
void Road(Image& img, const std::vector<Point>& path, float r0, float r1, uint32_t colour,
          uint32_t edge) {
  const int steps = 80;
  auto at = [&](float t) {
    const float f = t * static_cast<float>(path.size() - 1);
    const size_t i = std::min(path.size() - 2, static_cast<size_t>(f));
    const float k = f - static_cast<float>(i);
    return Point{path[i].x + (path[i + 1].x - path[i].x) * k, path[i].y + (path[i + 1].y - path[i].y) * k};
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (int s = 0; s < steps; ++s) {
      const float t0 = static_cast<float>(s) / steps, t1 = static_cast<float>(s + 1) / steps;
      const float r = r0 + (r1 - r0) * t0;
      img.Capsule(at(t0), at(t1), pass == 0 ? r + 3.0f : r, Hex(pass == 0 ? edge : colour));
    }
  }
}

// A little house standing on (cx, base), s wide.
void House(Image& img, float cx, float base, float s, uint32_t wall, uint32_t roof, bool lit) {
  const float h = s * 0.62f;
  img.RoundRect(cx - s * 0.5f, base - h, cx + s * 0.5f, base, 2.0f, Hex(wall));
  img.RoundRect(cx - s * 0.5f, base - h, cx - s * 0.38f, base, 1.0f, Hex(0x000000, 0.18f));
  img.Polygon({{cx - s * 0.62f, base - h + 2}, {cx, base - h - s * 0.48f}, {cx + s * 0.62f, base - h + 2}},
              Hex(roof));
  img.Polygon({{cx - s * 0.62f, base - h + 2}, {cx, base - h - s * 0.48f}, {cx - s * 0.1f, base - h + 2}},
              Hex(0xFFFFFF, 0.12f));
  const Rgba window = lit ? Hex(0xFFD46A) : Hex(0x3A4E66);
  const float w = s * 0.16f;
  for (float wx : {cx - s * 0.28f, cx + s * 0.12f}) {
    if (lit) img.Disc(wx + w / 2, base - h * 0.55f, w * 1.6f, Hex(0xFFD46A, 0.18f));
    img.RoundRect(wx, base - h * 0.72f, wx + w, base - h * 0.72f + w, 1.0f, window);
  }
  img.RoundRect(cx - s * 0.06f, base - h * 0.45f, cx + s * 0.06f, base, 1.0f, Hex(0x5A3A22));
}

// A fir tree standing on (x, base), leaning its tip by lean pixels.
void Fir(Image& img, float x, float base, float h, uint32_t colour, float lean = 0.0f) {
  img.Capsule({x, base}, {x + lean * 0.1f, base - h * 0.2f}, h * 0.035f, Hex(0x4A3322));
  for (int tier = 0; tier < 3; ++tier) {
    const float t0 = 0.18f + 0.26f * tier, t1 = t0 + 0.5f;
    const float yb = base - h * t0, yt = base - h * std::min(1.0f, t1);
    const float half = h * (0.3f - 0.07f * tier);
    const float shift = lean * (t0 + t1) * 0.5f;
    img.Polygon({{x - half + shift * 0.7f, yb}, {x + lean * std::min(1.0f, t1), yt}, {x + half + shift * 0.7f, yb}},
                Hex(colour));
  }
}

// A round leafy tree.
void Leafy(Image& img, float x, float base, float h, uint32_t colour, uint32_t light) {
  img.Capsule({x, base}, {x, base - h * 0.5f}, h * 0.05f, Hex(0x5A3D26));
  img.Disc(x, base - h * 0.62f, h * 0.3f, Hex(colour));
  img.Disc(x - h * 0.18f, base - h * 0.5f, h * 0.2f, Hex(colour));
  img.Disc(x + h * 0.18f, base - h * 0.52f, h * 0.21f, Hex(colour));
  img.Disc(x - h * 0.08f, base - h * 0.72f, h * 0.14f, Hex(light, 0.7f));
}

// A crew member walking, feet on (x, base), s tall, stepping by phase.
void Worker(Image& img, float x, float base, float s, uint32_t vest, int tool, float phase, bool helmet = true) {
  const float step = std::sin(phase) * s * 0.1f;
  const Rgba trousers = Hex(0x34465E), boots = Hex(0x2A2A2A);
  img.Capsule({x - s * 0.04f, base - s * 0.42f}, {x - s * 0.04f - step, base - s * 0.03f}, s * 0.045f, trousers);
  img.Capsule({x + s * 0.04f, base - s * 0.42f}, {x + s * 0.04f + step, base - s * 0.03f}, s * 0.045f, trousers);
  img.Capsule({x - s * 0.04f - step, base - s * 0.02f}, {x - step + s * 0.03f, base - s * 0.02f}, s * 0.035f, boots);
  img.Capsule({x + s * 0.04f + step, base - s * 0.02f}, {x + step + s * 0.11f, base - s * 0.02f}, s * 0.035f, boots);
  img.RoundRect(x - s * 0.12f, base - s * 0.78f, x + s * 0.12f, base - s * 0.38f, s * 0.06f, Hex(vest));
  // The crew's vests carry a bright stripe.
  if (helmet) img.RoundRect(x - s * 0.12f, base - s * 0.62f, x + s * 0.12f, base - s * 0.57f, 0.0f, Hex(0xF4F0C8));
  // The arm swinging forward holds the tool.
  const Point shoulder{x + s * 0.04f, base - s * 0.72f}, hand{x + s * 0.16f + step * 0.5f, base - s * 0.48f};
  if (tool == 1) {  // an axe over the shoulder
    img.Capsule({x - s * 0.2f, base - s * 0.95f}, {x + s * 0.14f, base - s * 0.52f}, s * 0.022f, Hex(0x8A5A32));
    img.Polygon({{x - s * 0.26f, base - s * 0.99f}, {x - s * 0.13f, base - s * 1.03f}, {x - s * 0.16f, base - s * 0.88f}},
                Hex(0xB8C0C8));
  } else if (tool == 2) {  // a shovel carried low
    img.Capsule({x + s * 0.1f, base - s * 0.66f}, {x + s * 0.34f, base - s * 0.18f}, s * 0.022f, Hex(0x8A5A32));
    img.RoundRect(x + s * 0.3f, base - s * 0.22f, x + s * 0.42f, base - s * 0.06f, s * 0.03f, Hex(0x9AA4AC));
  } else if (tool == 3) {  // a toolbox
    img.RoundRect(hand.x - s * 0.08f, hand.y - s * 0.02f, hand.x + s * 0.1f, hand.y + s * 0.12f, s * 0.02f,
                  Hex(0xC8342C));
  }
  img.Capsule(shoulder, hand, s * 0.04f, Hex(vest));
  img.Disc(hand.x, hand.y, s * 0.035f, Hex(0xE8B48A));
  img.Disc(x, base - s * 0.88f, s * 0.09f, Hex(0xE8B48A));
  if (!helmet) {  // a villager: hair instead of the crew's helmet
    img.Fill([=](float px, float py) {
      return std::max(SdCircle(px, py, x, base - s * 0.9f, s * 0.095f), py - (base - s * 0.89f));
    }, Hex(0x4A3020), x - s * 0.11f, base - s * 1.0f, x + s * 0.11f, base - s * 0.88f);
    return;
  }
  // The helmet.
  img.Fill([=](float px, float py) {
    return std::max(SdCircle(px, py, x, base - s * 0.9f, s * 0.1f), py - (base - s * 0.9f));
  }, Hex(0xF6C62E), x - s * 0.12f, base - s * 1.02f, x + s * 0.14f, base - s * 0.88f);
  img.Capsule({x - s * 0.1f, base - s * 0.9f}, {x + s * 0.15f, base - s * 0.9f}, s * 0.02f, Hex(0xE0A820));
}

// Darker edges, so the caption band and the picture's frame read well.
void Vignette(Image& img, float strength) {
  for (int y = 0; y < img.H(); ++y) {
    for (int x = 0; x < img.W(); ++x) {
      const float dx = (x - 512.0f) / 512.0f, dy = (y - 384.0f) / 384.0f;
      const float k = 1.0f - strength * Smooth(0.45f, 1.5f, dx * dx + dy * dy);
      Rgba& p = img.At(x, y);
      p = {p.r * k, p.g * k, p.b * k, p.a};
    }
  }
}

// Rain streaks over a picture (the storm's scenes keep a few in the art; the
// falling rain is its own layer).
void Streaks(Image& img, uint32_t seed, int count, float alpha) {
  Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    const float x = rnd.Next() * 1100.0f - 40.0f, y = rnd.Next() * 700.0f, l = 14.0f + 16.0f * rnd.Next();
    img.Capsule({x, y}, {x - l * 0.28f, y + l}, 0.7f, Hex(0xC8D4E0, alpha));
  }
}

// The valley's river across the picture, half as wide as given, from its
// banks' colour to its middle's with a froth of foam, and the road that comes
// down to it from the front and goes on beyond it (the intro's second scene
// and the finale's first share the place).
void RiverAndRoad(Image& img, float half, uint32_t bank, uint32_t middle, uint32_t foam, float froth,
                  uint32_t seed, uint32_t road, uint32_t roadEdge) {
  img.Shade([&](float x, float y) {
    const float centre = 500.0f + 30.0f * std::sin(x * 0.006f) - x * 0.05f;
    const float d = std::fabs(y - centre);
    if (d > half) return Rgba{};
    Rgba c = Lerp(Hex(bank), Hex(middle), Smooth(half, half * 0.2f, d));
    c = Lerp(c, Hex(foam), froth * Smooth(0.66f, 0.8f, Fbm(x * 0.045f, y * 0.2f, seed, 2)));
    c.a = std::clamp(half + 0.5f - d, 0.0f, 1.0f);
    return c;
  });
  Road(img, {{180, 800}, {260, 690}, {380, 590}, {440, 545}}, 56.0f, 24.0f, road, roadEdge);
  Road(img, {{560, 455}, {640, 400}, {720, 350}, {760, 320}}, 20.0f, 7.0f, road, roadEdge);
}

void PaintStorm(Image& img) {
  Sky(img, 0x10161F, 0x364254, 430.0f);
  Clouds(img, 11, 0x1A212B, 0x4A5668, 0.75f, 470.0f, 1.4f);
  // The glow where lightning struck behind the clouds.
  img.Shade([](float x, float y) {
    const float d = std::sqrt((x - 760) * (x - 760) + (y - 140) * (y - 140) * 2.0f);
    Rgba c = Hex(0x9AB0D8);
    c.a = 0.35f * Smooth(300.0f, 0.0f, d);
    return c;
  });
  Ridge(img, 420.0f, 110.0f, 3, 0x26303E, 0x222A36, 0.003f);
  Ridge(img, 480.0f, 45.0f, 8, 0x213428, 0x14201A);
  Road(img, {{560, 790}, {470, 680}, {560, 600}, {640, 540}, {600, 490}}, 44.0f, 6.0f, 0x4E4C44, 0x2E3028);
  House(img, 380.0f, 600.0f, 64.0f, 0x6A6258, 0x5A2E28, true);
  House(img, 720.0f, 560.0f, 48.0f, 0x625C54, 0x4E3028, true);
  House(img, 680.0f, 505.0f, 30.0f, 0x5A544E, 0x48302A, true);
  House(img, 250.0f, 660.0f, 80.0f, 0x6E665A, 0x5E3028, false);
  for (int i = 0; i < 14; ++i) {
    const float x = i < 7 ? 20.0f + i * 38.0f : 790.0f + (i - 7) * 36.0f;
    const float base = 560.0f + (i % 3) * 40.0f + (i < 7 ? 0.0f : -30.0f);
    Fir(img, x, base + 60.0f, 110.0f + 25.0f * (i % 4), 0x142319, 18.0f);
  }
  Streaks(img, 21, 500, 0.18f);
  Vignette(img, 0.55f);
}

void PaintRoads(Image& img) {
  Sky(img, 0x56616F, 0x9AA4AE, 300.0f);
  Clouds(img, 31, 0x626C7A, 0xA8B0B8, 0.6f, 300.0f, 1.6f);
  Ridge(img, 290.0f, 70.0f, 5, 0x5E7464, 0x587060, 0.003f);
  Ridge(img, 330.0f, 30.0f, 9, 0x557A48, 0x3E6234);
  // The swollen river across the valley, muddy and quick, and the road
  // that comes down to it and goes on beyond.
  RiverAndRoad(img, 50.0f, 0x6A6650, 0x4E6470, 0xC8CCC0, 0.35f, 41, 0x8A8270, 0x5E5A4C);
  // The bridge, broken in the middle: two stumps of planks and posts.
  const Rgba wood = Hex(0x7A5434), dark = Hex(0x4E3420);
  img.Polygon({{430, 548}, {500, 500}, {494, 494}, {486, 506}, {478, 498}, {424, 536}}, wood);
  img.Polygon({{560, 458}, {530, 476}, {536, 482}, {542, 474}, {548, 482}, {566, 468}}, wood);
  for (float px : {440.0f, 470.0f, 548.0f}) img.Capsule({px, 530 - (px - 440) * 0.5f}, {px, 580 - (px - 440) * 0.5f}, 4.0f, dark);
  // A boulder slide on the far road.
  Random rnd(7);
  for (int i = 0; i < 9; ++i) {
    const float x = 680 + rnd.Next() * 70, y = 330 + rnd.Next() * 40, r = 8 + rnd.Next() * 10;
    img.Disc(x, y, r, Hex(0x6E6C66));
    img.Disc(x - r * 0.3f, y - r * 0.3f, r * 0.45f, Hex(0xA8A49A, 0.6f));
  }
  // Trees on the banks, and one fallen right across the near road.
  for (int i = 0; i < 8; ++i) Fir(img, 40.0f + i * 45.0f, 400.0f + (i % 2) * 25.0f, 90.0f, 0x2E4E30, 6.0f);
  for (int i = 0; i < 6; ++i) Fir(img, 780.0f + i * 42.0f, 430.0f + (i % 2) * 30.0f, 100.0f, 0x2E4E30, 6.0f);
  Leafy(img, 860.0f, 640.0f, 150.0f, 0x3E6A34, 0x6A9A4A);
  img.Capsule({90, 700}, {440, 612}, 16.0f, Hex(0x6B4A2E));
  img.Capsule({90, 694}, {440, 606}, 6.0f, Hex(0x8E6840));
  for (int i = 0; i < 7; ++i) {
    const float x = 300 + i * 22.0f, y = 640 - i * 5.5f;
    img.Disc(x, y - 18, 20.0f - i, Hex(0x2E5A2C));
    img.Disc(x + 6, y - 24, 10.0f, Hex(0x4C7E3C, 0.8f));
  }
  // The torn roots.
  img.Disc(80, 702, 30.0f, Hex(0x5A3E28));
  for (int i = 0; i < 6; ++i) img.Capsule({80, 702}, {80 - 40 * std::cos(i * 1.1f), 702 + 36 * std::sin(i * 1.1f)}, 3.0f, Hex(0x4A3220));
  // Puddles on the road.
  img.Disc(330, 730, 26.0f, Hex(0x8CA0B0, 0.55f));
  img.Disc(238, 742, 18.0f, Hex(0x8CA0B0, 0.5f));
  Streaks(img, 23, 250, 0.12f);
  Vignette(img, 0.4f);
}

void PaintCrew(Image& img) {
  Sky(img, 0x4E7CB2, 0xF6B47A, 390.0f);
  // The rising sun and its glow.
  img.Shade([](float x, float y) {
    const float d = std::sqrt((x - 840) * (x - 840) + (y - 385) * (y - 385));
    Rgba c = Hex(0xFFE2A8);
    c.a = 0.6f * Smooth(380.0f, 0.0f, d);
    return c;
  });
  img.Disc(840, 385, 46.0f, Hex(0xFFF2C8));
  Clouds(img, 51, 0xD88C78, 0xFAD2B4, 0.35f, 330.0f, 2.0f);
  Ridge(img, 400.0f, 70.0f, 12, 0x7C8A8E, 0x8C9A90, 0.003f);
  Ridge(img, 440.0f, 40.0f, 14, 0x6A9A52, 0x5E9036);
  img.Shade([](float x, float y) {
    if (y < 430.0f) return Rgba{};
    Rgba c = Lerp(Hex(0x7DB84A), Hex(0x5E9A36), Smooth(430.0f, 768.0f, y));
    c = Lerp(c, Hex(0xA3D062), 0.25f * Smooth(0.55f, 0.9f, Fbm(x * 0.05f, y * 0.05f, 61, 2)));
    c.a = std::clamp(y - 440.0f - 12.0f * Fbm(x * 0.01f, 0.1f, 62, 3), 0.0f, 1.0f);
    return c;
  });
  // The road leaves the base on the left and runs off into the valley.
  Road(img, {{-40, 620}, {300, 615}, {560, 600}, {760, 540}, {860, 470}}, 34.0f, 8.0f, 0xC8B48A, 0x9A8A68);
  // The crew's base: a wide wooden shed with its door open, and a flag.
  img.RoundRect(40, 430, 300, 590, 3.0f, Hex(0xA8683A));
  for (int i = 0; i < 13; ++i) img.Capsule({46.0f + i * 20, 436}, {46.0f + i * 20, 586}, 0.8f, Hex(0x7A4A28, 0.6f));
  img.Polygon({{24, 436}, {170, 360}, {316, 436}}, Hex(0x3E6A8A));
  img.Polygon({{24, 436}, {170, 360}, {150, 436}}, Hex(0xFFFFFF, 0.12f));
  img.RoundRect(110, 490, 230, 590, 2.0f, Hex(0x2E2018));
  img.RoundRect(118, 498, 222, 590, 2.0f, Hex(0x4A3628));
  img.RoundRect(60, 470, 96, 500, 2.0f, Hex(0xFFE6A0));
  img.RoundRect(254, 470, 290, 500, 2.0f, Hex(0xFFE6A0));
  img.Capsule({330, 600}, {330, 380}, 3.0f, Hex(0xD0D4D8));
  img.Polygon({{333, 384}, {398, 398}, {333, 416}}, Hex(0xE8542C));
  // A cart of tools by the door, and barrels.
  img.RoundRect(240, 556, 300, 590, 3.0f, Hex(0x7A5434));
  img.Disc(252, 594, 9.0f, Hex(0x3A2A1E));
  img.Disc(290, 594, 9.0f, Hex(0x3A2A1E));
  img.RoundRect(20, 552, 44, 592, 4.0f, Hex(0x5A6E84));
  for (int i = 0; i < 9; ++i) Leafy(img, 420.0f + i * 70.0f + (i % 2) * 20.0f, 480.0f + (i % 3) * 14.0f, 70.0f, 0x4E8A3A, 0x8CC060);
  Fir(img, 960, 720, 200, 0x2E5A30);
  Fir(img, 900, 740, 150, 0x2E5A30);
  Vignette(img, 0.3f);
}

void PaintRebuilt(Image& img) {
  Sky(img, 0x4F9BE0, 0xCFEAF8, 330.0f);
  img.Disc(170, 110, 44.0f, Hex(0xFFF6C8));
  img.Disc(170, 110, 70.0f, Hex(0xFFF6C8, 0.25f));
  Clouds(img, 71, 0xDCE8F2, 0xFFFFFF, 0.3f, 260.0f, 1.6f);
  Ridge(img, 320.0f, 80.0f, 17, 0x6E9AAE, 0x7AA6A8, 0.003f);
  Ridge(img, 360.0f, 40.0f, 19, 0x6AAE4A, 0x5E9A36);
  // The river, calm and blue, the mended road and the new bridge.
  RiverAndRoad(img, 44.0f, 0x7CC0E4, 0x3C86C0, 0xFFFFFF, 0.3f, 43, 0xD8C49A, 0xA89670);
  img.Polygon({{424, 540}, {566, 452}, {578, 470}, {436, 560}}, Hex(0xA0703E));
  for (int i = 0; i <= 10; ++i) {
    const float t = i / 10.0f;
    img.Capsule({424 + 142 * t, 536 - 88 * t}, {424 + 142 * t, 520 - 88 * t}, 2.0f, Hex(0x6A4424));
  }
  img.Capsule({424, 520}, {566, 432}, 2.5f, Hex(0x6A4424));
  // The village rebuilt along the roads.
  House(img, 120, 600, 90, 0xF2E6CC, 0xC8402E, false);
  House(img, 640, 640, 100, 0xF4E8D0, 0xB83A2A, false);
  House(img, 780, 600, 80, 0xEEDFC2, 0xC8502E, false);
  House(img, 690, 330, 40, 0xF0E4CC, 0xC8402E, false);
  House(img, 820, 300, 34, 0xF0E4CC, 0xB8402E, false);
  House(img, 300, 420, 50, 0xF2E6CC, 0xC84A2E, false);
  for (int i = 0; i < 7; ++i) Leafy(img, 40.0f + i * 140.0f + (i % 2) * 30.0f, 440.0f - (i % 3) * 12.0f, 80.0f, 0x4E9A3A, 0x9AD064);
  Leafy(img, 930, 700, 170, 0x3E8A34, 0x8CC860);
  Fir(img, 30, 740, 170, 0x2E6A34);
  // Flowers in the meadow.
  Random rnd(5);
  for (int i = 0; i < 160; ++i) {
    const float x = rnd.Next() * 1024.0f, y = 560.0f + rnd.Next() * 200.0f;
    const Rgba under = img.At(static_cast<int>(x), static_cast<int>(std::min(767.0f, y)));
    if (under.g < under.r || under.b > under.g) continue;
    img.Disc(x, y, 2.2f, Hex(i % 3 == 0 ? 0xFFF4DC : (i % 3 == 1 ? 0xF2D24A : 0xE86A8A)));
  }
  Vignette(img, 0.25f);
}

void PaintFeast(Image& img) {
  Sky(img, 0x2A2250, 0xE88A5A, 420.0f);
  Clouds(img, 81, 0x4A3A6A, 0xC87A7A, 0.3f, 300.0f, 2.0f);
  // Bursts of fireworks painted into the evening sky.
  auto burst = [&](float cx, float cy, float r, uint32_t colour) {
    for (int i = 0; i < 24; ++i) {
      const float a = i * kTau / 24.0f;
      img.Capsule({cx + r * 0.3f * std::cos(a), cy + r * 0.3f * std::sin(a)}, {cx + r * std::cos(a), cy + r * std::sin(a)},
                  1.6f, Hex(colour, 0.85f));
      img.Disc(cx + r * std::cos(a), cy + r * std::sin(a), 2.6f, Hex(0xFFFFFF, 0.9f));
    }
    img.Disc(cx, cy, r * 0.25f, Hex(colour, 0.25f));
  };
  burst(260, 150, 70, 0xF6D04A);
  burst(780, 110, 56, 0x6AD0F6);
  Ridge(img, 420.0f, 70.0f, 23, 0x3A3A5A, 0x443E5E, 0.003f);
  Ridge(img, 470.0f, 30.0f, 29, 0x3E5A3A, 0x2A4228);
  // The square: lanterns on a string, houses lit, long tables.
  House(img, 140, 560, 120, 0xD8C8A8, 0x9A3A2A, true);
  House(img, 880, 560, 120, 0xD8C8A8, 0x9A3A2A, true);
  House(img, 500, 490, 60, 0xD0C0A0, 0x8A342A, true);
  img.RoundRect(0, 560, 1024, 768, 0.0f, Hex(0x6E5A46));
  img.Shade([](float x, float y) {
    if (y < 560.0f) return Rgba{};
    Rgba c = Hex(0x8A7458);
    c.a = 0.35f * Smooth(0.6f, 0.75f, Fbm(x * 0.06f, y * 0.09f, 91, 2));
    return c;
  });
  for (int i = 0; i <= 20; ++i) {
    const float x = 180 + i * 33.0f, sag = 40.0f * std::sin(i / 20.0f * 3.14159f);
    if (i < 20) img.Capsule({x, 430 + sag}, {x + 33.0f, 430 + 40.0f * std::sin((i + 1) / 20.0f * 3.14159f)}, 1.0f, Hex(0x2A2A2A));
    img.Disc(x, 440 + sag, 13.0f, Hex(i % 2 ? 0xFFC84A : 0xFF7A4A, 0.14f));
    img.RoundRect(x - 6, 432 + sag, x + 6, 448 + sag, 4.0f, Hex(i % 2 ? 0xFFC84A : 0xFF7A4A));
  }
  img.RoundRect(300, 600, 720, 626, 4.0f, Hex(0x8A5A32));
  img.Capsule({320, 626}, {320, 660}, 4.0f, Hex(0x5A3A22));
  img.Capsule({700, 626}, {700, 660}, 4.0f, Hex(0x5A3A22));
  for (int i = 0; i < 8; ++i) {
    img.Disc(330.0f + i * 52, 596, 9.0f, Hex(i % 2 ? 0xE8D4A0 : 0xD85A3A));
  }
  // The crew among the villagers, cheering.
  const uint32_t shirts[] = {0x4A7AB8, 0xB84A6A, 0x6AA84A, 0xC8A03A};
  for (int i = 0; i < 4; ++i) {
    const bool crew = i % 2 == 1;
    Worker(img, 190.0f + i * 70.0f, 690.0f, 130.0f, crew ? 0xF07A22 : shirts[i], 0, i * 0.8f, crew);
  }
  for (int i = 0; i < 4; ++i) {
    const bool crew = i % 2 == 0;
    Worker(img, 600.0f + i * 70.0f, 690.0f, 130.0f, crew ? 0xF07A22 : shirts[i], i == 1 ? 3 : 0, i * 0.6f, crew);
  }
  Vignette(img, 0.35f);
}

// A whole picture on its sheet.
bool WritePicture(const std::string& name, const std::function<void(Image&)>& paint, const std::string& folder,
                  const std::string& scripts) {
  Atlas sheet(name, 1024, 1024);
  sheet.Add("picture", 1024, 768, 1, 1, 0.0f, [&](Image& frame, int) { paint(frame); });
  return sheet.Write(folder, scripts);
}

}  // namespace

bool WriteComicsArt(const std::string& folder, const std::string& scripts) {
  bool ok = WritePicture("comic_storm", PaintStorm, folder, scripts) &&
            WritePicture("comic_roads", PaintRoads, folder, scripts) &&
            WritePicture("comic_crew", PaintCrew, folder, scripts) &&
            WritePicture("comic_rebuilt", PaintRebuilt, folder, scripts) &&
            WritePicture("comic_feast", PaintFeast, folder, scripts);

  // Falling rain: a tile of streaks the comic scrolls down, seamless both
  // ways.
  Atlas rain("comic_rain", 256, 256);
  rain.Add("rain", 256, 256, 1, 1, 0.0f, [](Image& img, int) {
    Random rnd(3);
    for (int i = 0; i < 70; ++i) {
      const float x = rnd.Next() * 256.0f, y = rnd.Next() * 256.0f, l = 18.0f + 20.0f * rnd.Next();
      const float a = 0.25f + 0.3f * rnd.Next();
      for (int ox = -256; ox <= 256; ox += 256)
        for (int oy = -256; oy <= 256; oy += 256)
          img.Capsule({x + ox, y + oy}, {x + ox - l * 0.25f, y + oy + l}, 0.9f, Hex(0xD8E4F0, a));
    }
  });
  ok = ok && rain.Write(folder, scripts);

  // The lightning bolt, with its glow.
  Atlas bolt("comic_bolt", 256, 512);
  bolt.Add("bolt", 256, 512, 1, 1, 0.0f, [](Image& img, int) {
    std::vector<Point> p{{150, 0}, {120, 90}, {146, 110}, {98, 220}, {124, 236}, {70, 360}, {96, 372}, {48, 500}};
    for (int pass = 0; pass < 3; ++pass) {
      for (size_t i = 0; i + 1 < p.size(); ++i) {
        const float r = pass == 0 ? 18.0f : (pass == 1 ? 6.0f : 2.5f);
        const Rgba c = pass == 0 ? Hex(0x9AB8FF, 0.18f) : (pass == 1 ? Hex(0xC8DAFF, 0.7f) : Hex(0xFFFFFF));
        img.Capsule(p[i], p[i + 1], r, c);
      }
    }
    img.Capsule({98, 220}, {40, 270}, 2.0f, Hex(0xE0EAFF, 0.8f));
    img.Capsule({70, 360}, {150, 420}, 1.6f, Hex(0xE0EAFF, 0.7f));
  });
  ok = ok && bolt.Write(folder, scripts);

  // The crew of three walking to the right, feet on the bottom edge.
  Atlas crew("comic_crew_walk", 512, 256);
  crew.Add("walk", 512, 256, 1, 1, 0.0f, [](Image& img, int) {
    Worker(img, 110, 250, 200, 0xF07A22, 1, 0.9f);
    Worker(img, 250, 250, 200, 0xF07A22, 2, -0.6f);
    Worker(img, 390, 250, 200, 0xF07A22, 3, 0.3f);
  });
  ok = ok && crew.Write(folder, scripts);

  // A firework burst.
  Atlas fire("comic_burst", 256, 256);
  fire.Add("burst", 256, 256, 1, 1, 0.0f, [](Image& img, int) {
    for (int i = 0; i < 32; ++i) {
      const float a = i * kTau / 32.0f, r = i % 2 ? 110.0f : 90.0f;
      img.Capsule({128 + 30 * std::cos(a), 128 + 30 * std::sin(a)}, {128 + r * std::cos(a), 128 + r * std::sin(a)}, 2.0f,
                  Hex(i % 3 ? 0xFFD86A : 0xFF8A6A, 0.9f));
      img.Disc(128 + r * std::cos(a), 128 + r * std::sin(a), 3.5f, Hex(0xFFFFFF));
    }
    img.Disc(128, 128, 30.0f, Hex(0xFFF0C8, 0.35f));
  });
  ok = ok && fire.Write(folder, scripts);
  return ok;
}

}  // namespace artgen
