// The pieces of the level's windows, in the palette of the interface (dusk
// blue, warm gold, cream): the HUD's plate (a nine-slice frame behind the
// stock, the clock and the task panel), the four resource icons, the clock
// face and the gold pie that sweeps over it during a production cycle, the
// groove of the time bar, and the cream frame of the hint bubble.
#include <cmath>

#include "tools/artgen/atlas.h"
#include "tools/artgen/image.h"
#include "tools/artgen/sprites.h"

namespace artgen {
namespace {

float Cover(float sd) { return std::clamp(0.5f - sd, 0.0f, 1.0f); }

Rgba Covered(Rgba c, float sd) {
  c.a *= Cover(sd);
  return c;
}

// A dark blue plate with a gold edge, its corners fitting a 16 px border.
void Plate(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  img.Shade([&](float x, float y) {
    Rgba c = Lerp(Hex(0x263A60, 0.92f), Hex(0x101A2E, 0.92f), y / h);
    return Covered(c, SdRoundRect(x, y, 1.5f, 1.5f, w - 1.5f, h - 1.5f, 11));
  });
  img.Fill([&](float x, float y) { return std::fabs(SdRoundRect(x, y, 2.5f, 2.5f, w - 2.5f, h - 2.5f, 10)) - 0.9f; },
           Hex(0xE9C48A, 0.95f));
  img.Fill([&](float x, float y) { return std::fabs(SdRoundRect(x, y, 4.5f, 4.5f, w - 4.5f, h - 4.5f, 8)) - 0.4f; },
           Hex(0xFFF1C0, 0.25f));
}

// A resource icon of the pick-ups, centred on a 64 x 64 texture with a
// soft shadow.
void ResourceIcon(Image& img, const char* what) {
  Image icon(40, 40);
  PickupIcon(icon, what, 0);
  icon.ShadowUnder(1.0f, 1.5f, 1.5f, Hex(0x000000, 0.5f));
  img.Paste(icon, 12, 12);
}

// The clock face under the production pie: a cream dial with twelve marks
// and a gold rim.
void Clock(Image& img, int) {
  const float c = img.W() / 2.0f, r = c - 2;
  img.Disc(c, c, r, Hex(0x6A4A1A));
  img.Shade([&](float x, float y) {
    return Covered(Lerp(Hex(0xFFF8E8), Hex(0xE8D8B8), y / (2 * c)), SdCircle(x, y, c, c, r - 2.5f));
  });
  for (int i = 0; i < 12; ++i) {
    const float a = i * kTau / 12.0f, inner = i % 3 == 0 ? r - 10 : r - 7;
    img.Capsule({c + std::sin(a) * inner, c - std::cos(a) * inner},
                {c + std::sin(a) * (r - 4.5f), c - std::cos(a) * (r - 4.5f)}, i % 3 == 0 ? 1.2f : 0.7f,
                Hex(0x5A4630));
  }
}

// The pie drawn over the clock: warm gold, a little see-through, so the
// marks show through the part of the cycle that has passed.
void MinutePie(Image& img, int) {
  const float c = img.W() / 2.0f;
  img.Shade([&](float x, float y) {
    return Covered(Lerp(Hex(0xF6C85A, 0.8f), Hex(0xD08A22, 0.8f), y / (2 * c)), SdCircle(x, y, c, c, c - 5));
  });
}

// The time bar's groove: a dark rounded channel with a light lower lip.
void Track(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  img.Shade([&](float x, float y) {
    return Covered(Lerp(Hex(0x05080E), Hex(0x1A2438), y / h), SdRoundRect(x, y, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 7));
  });
  img.Fill([&](float x, float y) { return std::fabs(SdRoundRect(x, y, 1, 1, w - 1, h - 1, 6.5f)) - 0.5f; },
           Hex(0x8DA0C0, 0.5f));
}

// The hint bubble: cream paper with a brown edge and a soft shadow; its
// corners fit a 12 px border.
void Bubble(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  img.Shade([&](float x, float y) {
    return Covered(Lerp(Hex(0xFFFAEC), Hex(0xF2E2C0), y / h), SdRoundRect(x, y, 3, 3, w - 4, h - 5, 9));
  });
  img.Fill([&](float x, float y) { return std::fabs(SdRoundRect(x, y, 3.5f, 3.5f, w - 4.5f, h - 5.5f, 8.5f)) - 0.8f; },
           Hex(0x8A6A3A));
  img.ShadowUnder(1.0f, 2.0f, 2.0f, Hex(0x000000, 0.35f));
}

}  // namespace

bool WriteHudArt(const std::string& folder, const std::string& scripts) {
  bool ok = Single("hud_plate", 64, 64, folder, scripts, Plate);
  ok &= Single("hud_food", 64, 64, folder, scripts, [](Image& img, int) { ResourceIcon(img, "food"); });
  ok &= Single("hud_wood", 64, 64, folder, scripts, [](Image& img, int) { ResourceIcon(img, "wood"); });
  ok &= Single("hud_gold", 64, 64, folder, scripts, [](Image& img, int) { ResourceIcon(img, "money"); });
  ok &= Single("hud_gas", 64, 64, folder, scripts, [](Image& img, int) { ResourceIcon(img, "gas"); });
  ok &= Single("hud_clock", 64, 64, folder, scripts, Clock);
  ok &= Single("hud_minute", 64, 64, folder, scripts, MinutePie);
  ok &= Single("hud_track", 64, 32, folder, scripts, Track);
  ok &= Single("hint_frame", 64, 64, folder, scripts, Bubble);
  return ok;
}

}  // namespace artgen
