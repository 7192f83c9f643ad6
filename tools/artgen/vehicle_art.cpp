// The vehicles and the people they help, in the palette of the game's other
// art: the boat and its fishing ground, the helicopter with its rotors and
// shadow, its heliport, and the figures of the medic and the patients
// (extended sprites with their feet on the object's position).
//
// Headings follow the game's sectors: frame i of a heading sprite points at
// i * 360 / count degrees, counter-clockwise from the right, on screen.
#include <cmath>

#include "tools/artgen/atlas.h"
#include "tools/artgen/sprites.h"

namespace artgen {
namespace {

const Rgba kInk = Hex(0x1E1A14);
const Rgba kCream = Hex(0xFFF4DC);

// A point of a shape given along a heading: u forward, v to the left, from
// the centre (cx, cy) of an image whose y grows downwards.
struct Frame2 {
  float cx, cy, c, s;
  Point At(float u, float v) const { return {cx + u * c - v * s, cy - u * s - v * c}; }
  std::vector<Point> Poly(std::initializer_list<Point> uv) const {
    std::vector<Point> out;
    for (const Point& p : uv) out.push_back(At(p.x, p.y));
    return out;
  }
};

Frame2 Heading(const Image& img, float degrees, float dy = 0.0f) {
  const float a = degrees * kTau / 360.0f;
  return {img.W() / 2.0f, img.H() / 2.0f + dy, std::cos(a), std::sin(a)};
}

// A filled polygon with a dark outline of `edge` pixels.
void Outlined(Image& img, const std::vector<Point>& p, const Rgba& fill, float edge = 1.2f) {
  img.Fill([&](float x, float y) { return SdPolygon(x, y, p) - edge; }, kInk);
  img.Polygon(p, fill);
}

// --- the boat ---------------------------------------------------------------------

void Boat(Image& img, int frame) {
  const Frame2 f = Heading(img, frame * 45.0f);
  // The wake's foam behind the stern, then the hull with a red stripe, the
  // wooden deck and the cabin with its windows.
  for (int i = 0; i < 3; ++i) {
    const Point p = f.At(-30.0f - i * 4.0f, 0.0f);
    img.Disc(p.x, p.y, 3.5f - i, Hex(0xFFFFFF, 0.5f - i * 0.12f));
  }
  Outlined(img, f.Poly({{30, 0}, {18, 11}, {-24, 11}, {-27, 6}, {-27, -6}, {-24, -11}, {18, -11}}), Hex(0xF4F0E6));
  img.Polygon(f.Poly({{27, 0}, {17, 9}, {-23, 9}, {-25, 5}, {-25, -5}, {-23, -9}, {17, -9}}), Hex(0xC8412F));
  img.Polygon(f.Poly({{24, 0}, {15, 7.5f}, {-21, 7.5f}, {-23, 4}, {-23, -4}, {-21, -7.5f}, {15, -7.5f}}), Hex(0xB98A55));
  for (float u = -18; u < 16; u += 6) {
    img.Capsule(f.At(u, -7), f.At(u, 7), 0.35f, Hex(0x8A6238, 0.7f));
  }
  Outlined(img, f.Poly({{2, 6}, {-16, 6}, {-16, -6}, {2, -6}}), Hex(0x3E5F8A), 1.0f);
  img.Polygon(f.Poly({{1, 4.5f}, {-2, 4.5f}, {-2, -4.5f}, {1, -4.5f}}), Hex(0xA9D3F0));
  img.Polygon(f.Poly({{-5, 5}, {-15, 5}, {-15, -5}, {-5, -5}}), Hex(0x5478A8));
  img.ShadowUnder(1.5f, 2.5f, 2.0f, Hex(0x000000, 0.35f));
}

// A fishing ground: rings on the water; a fish leaping (action0) or a splash
// of drops (action1).
void Ripples(Image& img, float t) {
  const float cx = img.W() / 2.0f, cy = img.H() / 2.0f + 4;
  for (int i = 0; i < 2; ++i) {
    const float k = std::fmod(t + i * 0.5f, 1.0f);
    const float rx = 6 + 16 * k, ry = rx * 0.45f;
    img.Shade([&](float x, float y) {
      const float dx = (x - cx) / rx, dy = (y - cy) / ry;
      const float d = std::fabs(std::sqrt(dx * dx + dy * dy) - 1.0f) * ry;
      return Hex(0xE8F6FF, std::clamp(1.2f - d, 0.0f, 1.0f) * 0.8f * (1.0f - k));
    });
  }
}

void Fish(Image& img, float x, float y, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  auto at = [&](float u, float v) { return Point{x + u * c - v * s, y + u * s + v * c}; };
  img.Fill([&](float px, float py) {
    const float u = (px - x) * c + (py - y) * s, v = -(px - x) * s + (py - y) * c;
    return std::sqrt(u * u / 49.0f + v * v / 9.0f) * 3.0f - 3.0f;
  }, Hex(0x6F8FA8));
  img.Polygon({at(-6, 0), at(-11, -4), at(-11, 4)}, Hex(0x55728A));
  const Point eye = at(4, -1);
  img.Disc(eye.x, eye.y, 0.9f, kInk);
}

void FishIdle(Image& img, int frame) { Ripples(img, frame / 8.0f); }

void FishLeap(Image& img, int frame) {
  Ripples(img, frame / 8.0f);
  const float t = frame / 7.0f;
  const float x = 10 + 28 * t, y = 22 - 18 * std::sin(t * kTau * 0.5f);
  Fish(img, x, y, (t - 0.5f) * 2.2f);
}

void FishSplash(Image& img, int frame) {
  Ripples(img, frame / 8.0f);
  const float t = frame / 7.0f;
  for (int i = 0; i < 7; ++i) {
    const float a = -kTau * (0.1f + 0.3f * i / 6.0f);
    const float r = 4 + 14 * t;
    const float x = img.W() / 2.0f + std::cos(a) * r, y = 20 + std::sin(a) * r * 0.9f + 20 * t * t;
    img.Disc(x, y, 1.8f * (1.0f - 0.5f * t), Hex(0xF4FBFF, 1.0f - t * 0.7f));
  }
}

// --- the helicopter ----------------------------------------------------------------

void HelicopterBody(Image& img, int frame) {
  const Frame2 f = Heading(img, frame * 45.0f);
  // Tail boom with its fin and small rotor, skids, the body and its canopy.
  img.Capsule(f.At(-8, 0), f.At(-38, 0), 3.2f, kInk);
  img.Capsule(f.At(-8, 0), f.At(-38, 0), 2.0f, Hex(0xD9502E));
  Outlined(img, f.Poly({{-34, 0}, {-42, 7}, {-44, 7}, {-40, 0}, {-44, -7}, {-42, -7}}), Hex(0xE9C48A), 1.0f);
  for (float v : {-12.0f, 12.0f}) img.Capsule(f.At(14, v), f.At(-16, v), 1.4f, Hex(0x3A3A44));
  img.Fill([&](float x, float y) {
    const float dx = x - f.cx, dy = y - f.cy;
    const float u = dx * f.c - dy * f.s, v = -(dx * f.s + dy * f.c);
    return std::sqrt(u * u / 361.0f + v * v / 121.0f) * 11.0f - 12.2f;
  }, kInk);
  img.Shade([&](float x, float y) {
    const float dx = x - f.cx, dy = y - f.cy;
    const float u = dx * f.c - dy * f.s, v = -(dx * f.s + dy * f.c);
    const float d = std::sqrt(u * u / 361.0f + v * v / 121.0f) * 11.0f - 11.0f;
    Rgba c = Lerp(Hex(0xF06A3C), Hex(0xB8351E), std::clamp((v + 11) / 22.0f, 0.0f, 1.0f));
    // The canopy at the nose.
    const float g = std::sqrt((u - 8) * (u - 8) / 64.0f + v * v / 64.0f) * 8.0f - 8.0f;
    if (g < 0) c = Lerp(Hex(0xBFE4F8), Hex(0x4F86B8), std::clamp((u - 2) / 12.0f, 0.0f, 1.0f));
    c.a = std::clamp(0.5f - d, 0.0f, 1.0f);
    return c;
  });
  const Point hub = f.At(0, 0);
  img.Disc(hub.x, hub.y, 3.0f, Hex(0x2A2A30));
}

// The rotor at rest or turning slowly: two long blades.
void RotorSlow(Image& img, int frame) {
  const float cx = img.W() / 2.0f, cy = img.H() / 2.0f;
  for (int b = 0; b < 2; ++b) {
    const float a = frame * kTau / 16.0f + b * kTau / 4.0f;
    const float dx = std::cos(a) * 44, dy = std::sin(a) * 44 * 0.8f;
    img.Capsule({cx - dx, cy - dy}, {cx + dx, cy + dy}, 2.2f, Hex(0x24242C));
    img.Capsule({cx - dx, cy - dy}, {cx + dx, cy + dy}, 1.0f, Hex(0x55555F));
  }
  img.Disc(cx, cy, 3.5f, Hex(0x1A1A20));
}

// The running rotor: a faint disc with two blurred sweeps.
void RotorRun(Image& img, int frame) {
  const float cx = img.W() / 2.0f, cy = img.H() / 2.0f;
  img.Shade([&](float x, float y) {
    const float dx = (x - cx) / 44.0f, dy = (y - cy) / (44.0f * 0.8f);
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > 1.0f) return Hex(0x000000, 0.0f);
    float a = std::atan2(dy, dx) - frame * kTau / 8.0f;
    a = std::fmod(std::fmod(a, kTau / 2.0f) + kTau / 2.0f, kTau / 2.0f);
    const float sweep = std::exp(-a * 2.2f);
    return Hex(0x30303A, (0.12f + 0.35f * sweep) * Smooth(1.0f, 0.9f, r));
  });
  img.Disc(cx, cy, 3.5f, Hex(0x1A1A20));
}

void HelicopterShadow(Image& img, int) {
  const float cx = img.W() / 2.0f, cy = img.H() / 2.0f;
  img.Shade([&](float x, float y) {
    const float dx = (x - cx) / (cx - 2), dy = (y - cy) / (cy - 2);
    return Hex(0x000000, 0.45f * Smooth(1.0f, 0.35f, std::sqrt(dx * dx + dy * dy)));
  });
}

// --- the heliport ------------------------------------------------------------------

void HeliportPad(Image& img, bool built) {
  const float cx = img.W() / 2.0f, cy = img.H() / 2.0f;
  const float rx = cx - 6, ry = cy - 6;
  auto ellipse = [&](float x, float y, float grow) {
    const float dx = (x - cx) / (rx + grow), dy = (y - cy) / (ry + grow);
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * (ry + grow);
  };
  if (!built) {
    // A levelled patch of earth with pegs and a dashed outline.
    img.Fill([&](float x, float y) { return ellipse(x, y, 0); }, Hex(0x9C7A4E));
    img.Shade([&](float x, float y) {
      return Hex(0x7A5C36, std::clamp(0.5f - ellipse(x, y, 0), 0.0f, 1.0f) * 0.5f * Fbm(x / 9, y / 9, 7, 3));
    });
    for (int i = 0; i < 16; i += 2) {
      const float a0 = i * kTau / 16, a1 = (i + 1) * kTau / 16;
      img.Capsule({cx + std::cos(a0) * (rx - 6), cy + std::sin(a0) * (ry - 6)},
                  {cx + std::cos(a1) * (rx - 6), cy + std::sin(a1) * (ry - 6)}, 1.3f, kCream);
    }
    for (int i = 0; i < 4; ++i) {
      const float a = i * kTau / 4 + kTau / 8;
      const float x = cx + std::cos(a) * (rx - 2), y = cy + std::sin(a) * (ry - 2);
      img.RoundRect(x - 2, y - 7, x + 2, y + 2, 1, Hex(0xC89A5E));
      img.RoundRect(x - 2, y - 7, x + 2, y - 4, 1, Hex(0xD9502E));
    }
    img.RoundRect(cx - 22, cy + 8, cx + 10, cy + 13, 1.5f, Hex(0xC89A5E));
    img.RoundRect(cx - 14, cy + 14, cx + 18, cy + 19, 1.5f, Hex(0xB8894E));
    return;
  }
  img.Fill([&](float x, float y) { return ellipse(x, y, 1.5f); }, Hex(0x3A3F48));
  img.Shade([&](float x, float y) {
    Rgba c = Lerp(Hex(0xA9AEB6), Hex(0x7E848E), (y - 6) / (2 * ry));
    c.a = std::clamp(0.5f - ellipse(x, y, 0), 0.0f, 1.0f);
    return c;
  });
  img.Fill([&](float x, float y) { return std::fabs(ellipse(x, y, -8)) - 2.2f; }, Hex(0xF2C230));
  // The H.
  const float hw = 14, hh = 14 * 0.8f;
  img.RoundRect(cx - hw, cy - hh, cx - hw + 6, cy + hh, 1, kCream);
  img.RoundRect(cx + hw - 6, cy - hh, cx + hw, cy + hh, 1, kCream);
  img.RoundRect(cx - hw, cy - 2.5f, cx + hw, cy + 2.5f, 1, kCream);
  for (int i = 0; i < 8; ++i) {
    const float a = i * kTau / 8;
    img.Disc(cx + std::cos(a) * (rx - 2), cy + std::sin(a) * (ry - 2), 1.8f, Hex(0x9BE37A));
  }
}

// --- people ----------------------------------------------------------------------------

struct Look {
  uint32_t shirt, trousers, skin, hair;
  bool dress = false, helmet = false, cross = false;
};

enum Pose { kStand, kWalk, kWave1, kWave2, kKneel, kSit, kSitWave };

// One figure of 32 x 48 with its feet at (16, 44), facing `degrees`, at the
// phase t (0 .. 1) of its movement.
void Figure(Image& img, const Look& look, float degrees, Pose pose, float t) {
  const float a = degrees * kTau / 360.0f;
  const float side = std::cos(a);   // right on screen
  const float depth = -std::sin(a); // towards the viewer
  const float swing = std::sin(t * kTau);
  const float cx = 16;
  const bool low = pose == kKneel || pose == kSit || pose == kSitWave;
  const float hip = low ? 36 : 30 - (pose == kWalk ? std::fabs(swing) * 0.8f : 0.0f);
  const float shoulder = hip - 11, head = shoulder - 6;
  const Rgba shirt = Hex(look.shirt), trousers = Hex(look.trousers), skin = Hex(look.skin);
  img.Disc(cx, 44.5f, 0, kInk);
  // Legs.
  if (pose == kSit || pose == kSitWave) {
    img.Capsule({cx - 3, hip}, {cx - 7, 44}, 2.6f, trousers);
    img.Capsule({cx + 3, hip}, {cx + 8, 43}, 2.6f, trousers);
    img.Disc(cx - 7.5f, 44, 2.2f, kInk);
    img.Disc(cx + 8.5f, 43, 2.2f, kInk);
  } else if (pose == kKneel) {
    img.Capsule({cx - 3, hip}, {cx - 3 - 4 * side, 43}, 2.6f, trousers);
    img.Capsule({cx + 3, hip}, {cx + 3 + 5 * side, 40}, 2.6f, trousers);
  } else {
    const float stride = pose == kWalk ? swing * 5.0f : 0.0f;
    const float sx = stride * side, sy = stride * depth * 0.4f;
    for (int leg = -1; leg <= 1; leg += 2) {
      const Point top{cx + leg * 2.6f * std::fabs(depth) + leg * 1.0f, hip};
      const Point foot{top.x + leg * sx, 43 + leg * sy};
      img.Capsule(top, foot, 2.5f, look.dress ? skin : trousers);
      img.Disc(foot.x + side * 1.2f, foot.y + 0.8f, 2.0f, kInk);
    }
  }
  // Body.
  if (look.dress) {
    img.Polygon({{cx - 4.5f, shoulder}, {cx + 4.5f, shoulder}, {cx + 8, hip + 3}, {cx - 8, hip + 3}}, shirt);
  } else {
    img.RoundRect(cx - 5.5f, shoulder - 1, cx + 5.5f, hip + 1.5f, 3.0f, shirt);
  }
  if (look.cross && depth > -0.5f) {
    const float x = cx + side * 2.0f, y = shoulder + 4.5f;
    img.RoundRect(x - 2.8f, y - 0.9f, x + 2.8f, y + 0.9f, 0.3f, Hex(0xD8302A));
    img.RoundRect(x - 0.9f, y - 2.8f, x + 0.9f, y + 2.8f, 0.3f, Hex(0xD8302A));
  }
  // Arms.
  auto arm = [&](int which, Point hand) {
    const Point top{cx + which * 5.0f, shoulder + 1.5f};
    img.Capsule(top, hand, 1.8f, shirt);
    img.Disc(hand.x, hand.y, 1.9f, skin);
  };
  switch (pose) {
    case kWave1:
      arm(-1, {cx - 6, hip - 1});
      arm(1, {cx + 9 + 2 * swing, shoulder - 8});
      break;
    case kWave2:
    case kSitWave:
      arm(-1, {cx - 8 - 2 * swing, shoulder - 8});
      arm(1, {cx + 8 + 2 * swing, shoulder - 8});
      break;
    case kKneel: {
      const float reach = 7 + 2 * swing;
      arm(-1, {cx + side * reach - 2, shoulder + 8 + depth * 3});
      arm(1, {cx + side * reach + 2, shoulder + 8 - depth * 2 + swing});
      break;
    }
    case kSit:
      arm(-1, {cx - 4, hip + 1});
      arm(1, {cx + 5, hip + 1});
      break;
    default: {
      const float s = pose == kWalk ? swing * 4.0f : 0.0f;
      arm(-1, {cx - 6 - s * side, hip - 1 + s * depth * 0.3f});
      arm(1, {cx + 6 + s * side, hip - 1 - s * depth * 0.3f});
    }
  }
  // Head: the face shows towards the viewer, the hair from behind.
  img.Disc(cx, head, 5.2f, kInk);
  img.Disc(cx, head, 4.4f, skin);
  const float hairY = head - 1.5f - depth * 1.5f;
  img.Fill([&](float x, float y) {
    const float d = SdCircle(x, y, cx, head, 4.4f);
    const float cut = (y - hairY) - side * (x - cx) * 0.6f * (depth > 0.3f ? 0.0f : 1.0f);
    return std::max(d, depth > 0.3f ? cut : -(x - cx) * side - 0.5f + (depth < -0.3f ? 9.0f : 0.0f));
  }, Hex(look.hair));
  if (look.dress) img.Disc(cx - side * 3.0f, head + 3.0f, 2.6f, Hex(look.hair));
  if (depth > -0.3f) {
    const float fx = cx + side * 2.0f;
    img.Disc(fx - 1.5f + side, head + 0.5f, 0.7f, kInk);
    img.Disc(fx + 1.5f + side, head + 0.5f, 0.7f, kInk);
  }
  if (look.helmet) {
    img.Fill([&](float x, float y) { return std::max(SdCircle(x, y, cx, head - 0.5f, 5.0f), y - (head - 0.5f)); },
             Hex(0xF2C230));
    img.RoundRect(cx - 6, head - 1.2f, cx + 6, head + 0.2f, 0.5f, Hex(0xD9A21E));
  }
  if (look.cross) {
    img.RoundRect(cx - 4.5f, head - 5.5f, cx + 4.5f, head - 2.5f, 1.5f, kCream);
    img.RoundRect(cx - 1.2f, head - 5.2f, cx + 1.2f, head - 2.8f, 0.3f, Hex(0xD8302A));
  }
  img.ShadowUnder(1.0f, 1.0f, 1.0f, Hex(0x000000, 0.3f));
}

const Look kMedic{0xF4F6F8, 0x6E8FB0, 0xF0C8A0, 0x5A3A22, false, false, true};
const Look kWorker{0xE8822A, 0x3E5F8A, 0xE8B890, 0x3A2A1A, false, true, false};
const Look kMan{0x4F86C6, 0x4A4238, 0xE8B890, 0x2A1E14, false, false, false};
const Look kWoman{0xD9607E, 0x4A4238, 0xF0C8A0, 0x8A4E22, true, false, false};

// A small raft of three logs lying on the water, its top at the frame's
// lower part, where a rafted figure stands.
void Raft(Image& img) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  img.Shade([&](float x, float y) {
    const float dx = (x - w * 0.5f) / (w * 0.5f), dy = (y - (h - 6)) / 5.0f;
    return Hex(0xFFFFFF, 0.35f * Smooth(1.0f, 0.6f, std::sqrt(dx * dx + dy * dy)));
  });
  for (int i = 0; i < 3; ++i) {
    const float y = h - 10 + i * 2.6f;
    img.Capsule({3, y}, {w - 3, y}, 2.2f, kInk);
    img.Capsule({3, y}, {w - 3, y}, 1.5f, Hex(0xB98A55));
  }
}

void People(Atlas& atlas) {
  const float kFeetX = 16, kFeetY = 4;
  auto add = [&](const std::string& name, int frames, float fps, const Look& look, float degrees,
                 Pose pose) {
    atlas.AddEx(name, 32, 48, frames, fps, kFeetX, kFeetY, [=](Image& img, int i) {
      Figure(img, look, degrees, pose, static_cast<float>(i) / frames);
    });
  };
  add("medic_wait270", 4, 4, kMedic, 270, kStand);
  add("medic_alert1_270", 6, 8, kMedic, 270, kWave1);
  add("medic_alert2_270", 6, 8, kMedic, 270, kWave2);
  for (int d = 0; d < 8; ++d) {
    add("medic_run" + std::to_string(d * 45), 8, 15, kMedic, d * 45.0f, kWalk);
  }
  for (int d = 0; d < 4; ++d) {
    add("medic_work1_" + std::to_string(d * 90), 6, 8, kMedic, d * 90.0f, kKneel);
    add("medic_work2_" + std::to_string(d * 90), 6, 12, kMedic, d * 90.0f, kKneel);
  }
  add("worker_idle_270", 4, 3, kWorker, 270, kSit);
  add("man_idle_270", 4, 3, kMan, 270, kSit);
  add("man_alert_270", 6, 8, kMan, 270, kSitWave);
  add("woman_idle_270", 4, 3, kWoman, 270, kSit);
  add("woman_alert_270", 6, 8, kWoman, 270, kSitWave);
  // The people the helicopter picks up, standing and waving for help.
  add("man010_idle", 4, 3, kMan, 270, kStand);
  add("man011_alert", 6, 8, kMan, 270, kWave1);
  add("man020_idle", 4, 3, kWoman, 270, kStand);
  add("man021_alert", 6, 8, kWoman, 270, kWave1);
  // The people the boat picks up, waving from a raft.
  auto rafted = [&](const std::string& name, const Look& look) {
    atlas.AddEx(name, 40, 48, 6, 8, 20, 7, [=](Image& img, int i) {
      Image figure(32, 48);
      Figure(figure, look, 270, kWave1, static_cast<float>(i) / 6);
      Raft(img);
      // The figure over the raft, its feet on the middle log.
      img.Shade([&](float x, float y) {
        const int fx = static_cast<int>(x) - 4, fy = static_cast<int>(y) + 3;
        return fx >= 0 && fy >= 0 && fx < figure.W() && fy < figure.H() ? figure.At(fx, fy) : Rgba{};
      });
    });
  };
  rafted("man012_idle", kMan);
  rafted("man022_idle", kWoman);
  // The people walking to safety, in eight directions: the man's and the
  // woman's sprites are split over two sheets of names each.
  for (int d = 0; d < 8; ++d) {
    const std::string angle = std::to_string(d * 45);
    add((d < 6 ? "man013_m" : "man014_m") + angle, 8, 15, kMan, d * 45.0f, kWalk);
    add((d < 5 ? "man023_w" : "man024_w") + angle, 8, 15, kWoman, d * 45.0f, kWalk);
  }
}

}  // namespace

bool WriteVehicleArt(const std::string& folder, const std::string& scripts) {
  // Exactly eight headings: the boat's picture is chosen among all frames
  // of the sprite, so an empty ninth frame would show as no boat at all.
  Atlas boat("boat", 512);
  boat.Add("base", 72, 72, 4, 2, 30.0f, Boat);
  bool ok = boat.Write(folder, scripts);

  Atlas fish("fish00", 512);
  fish.Add("idle", 48, 32, 8, 1, 10.0f, FishIdle);
  fish.Add("action0", 48, 32, 8, 1, 12.0f, FishLeap);
  fish.Add("action1", 48, 32, 8, 1, 12.0f, FishSplash);
  ok &= fish.Write(folder, scripts);

  Atlas heli("helicopter", 512);
  heli.Add("base", 96, 80, 4, 2, 30.0f, HelicopterBody);
  heli.Add("screw", 96, 80, 4, 1, 16.0f, RotorSlow);
  heli.Add("shadow", 80, 36, 1, 1, 30.0f, HelicopterShadow);
  ok &= heli.Write(folder, scripts);

  Atlas screw("screw", 512);
  screw.Add("run", 96, 80, 4, 1, 30.0f, RotorRun);
  ok &= screw.Write(folder, scripts);

  Atlas port("heliport", 256);
  port.Add("broken", 128, 96, 1, 1, 30.0f, [](Image& img, int) { HeliportPad(img, false); });
  port.Add("life", 128, 96, 1, 1, 30.0f, [](Image& img, int) { HeliportPad(img, true); });
  ok &= port.Write(folder, scripts);

  Atlas people("people00", 512);
  People(people);
  ok &= people.Write(folder, scripts);
  return ok;
}

}  // namespace artgen
