// The particle textures and the firework bursts. Particles are drawn as
// tinted quads (white ones take their pool's colour), the additive ones
// carry their light in the alpha channel; every cell and strip is clear at
// its border so that filtering never bleeds into a neighbour.
#include <cstdio>

#include "tools/artgen/atlas.h"
#include "tools/artgen/sprites.h"

namespace artgen {
namespace {

// Distance from the frame's centre, 1 at the middle of an edge.
float Radius(const Image& img, float x, float y) {
  float cx = img.W() / 2.0f, cy = img.H() / 2.0f;
  float dx = (x - cx) / cx, dy = (y - cy) / cy;
  return std::sqrt(dx * dx + dy * dy);
}

// Fades everything to clear within `margin` pixels of the frame's border.
float EdgeMask(const Image& img, float x, float y, float margin) {
  float d = std::min({x, y, img.W() - x, img.H() - y});
  return Smooth(0.5f, margin, d);
}

// part00: a soft round glow (trails and bursts, additive).
void Glow(Image& img, int) {
  img.Shade([&](float x, float y) {
    float d = Radius(img, x, y);
    float a = std::exp(-d * d * 5.0f) * Smooth(1.0f, 0.8f, d);
    return Hex(0xFFFFFF, a);
  });
}

// A cloud puff: a round body with a lumpy, noisy edge and lighter top.
void Puff(Image& img, uint32_t seed, uint32_t light, uint32_t dark, float density) {
  img.Shade([&](float x, float y) {
    float d = Radius(img, x, y);
    float n = Fbm(x * 0.06f, y * 0.06f, seed, 3);
    float body = Smooth(0.95f, 0.35f, d + (n - 0.5f) * 0.55f);
    Rgba c = Lerp(Hex(light), Hex(dark), Smooth(0.2f, 0.95f, y / img.H() + (n - 0.5f) * 0.4f));
    c.a = body * density * (0.75f + 0.25f * n) * EdgeMask(img, x, y, 3);
    return c;
  });
}

// part02: eight light rays, one per strip of an eighth of the height (one
// frame each). Along a strip (u) the ray runs from its source outwards;
// across it (v) is the ray's width. Warm white, the light in the alpha.
void Ray(Image& img, int k) {
  const float width = 0.16f + 0.05f * static_cast<float>((k * 3) % 5);
  const float reach = 0.55f + 0.08f * static_cast<float>((k * 5) % 6);
  const bool twin = k % 3 == 1;
  img.Shade([&](float x, float y) {
    float u = x / img.W(), v = y / img.H() * 2 - 1;  // v: -1 .. 1 across the ray
    auto line = [&](float at) { return std::exp(-std::pow((v - at) / width, 2.0f)); };
    float across = twin ? 0.6f * (line(0.3f) + line(-0.3f)) : line(0.0f);
    across *= Smooth(1.0f, 0.75f, std::fabs(v));
    float along = Smooth(0.0f, 0.06f, u) * std::pow(std::max(0.0f, 1 - u / reach), 1.2f);
    float ripple = 0.85f + 0.15f * std::sin(u * 40.0f + k);
    return Hex(0xFFF0C8, std::min(1.0f, across * along * ripple * 0.85f));
  });
}

// part03: a flame, 32 cells: it catches, flickers and burns out into a puff
// of smoke.
void Flame(Image& img, int cell) {
  const float t = cell / 31.0f;
  const float grow = Smooth(0.0f, 0.15f, t), burn = 1.0f - Smooth(0.5f, 0.75f, t);
  const float smoke = Smooth(0.45f, 0.7f, t) * (1.0f - Smooth(0.75f, 1.0f, t));
  const float w = img.W(), h = img.H();
  img.Shade([&](float x, float y) {
    Rgba out{};
    // Smoke rising from where the flame was.
    if (smoke > 0) {
      float sy = h * (0.45f - 0.25f * t), r = w * (0.18f + 0.2f * t);
      float n = Fbm(x * 0.1f, y * 0.1f + t * 3, 311u, 3);
      float d = std::sqrt((x - w / 2) * (x - w / 2) + (y - sy) * (y - sy)) / r + (n - 0.5f) * 0.6f;
      out = Hex(0x5F5A55, Smooth(1.0f, 0.3f, d) * smoke * 0.75f);
    }
    if (burn > 0) {
      // A teardrop: wide at the base, pointed at the tip, licked sideways by noise.
      float base = h * 0.78f, height = h * (0.35f + 0.3f * grow) * (0.9f + 0.1f * std::sin(cell * 1.7f));
      float q = (base - y) / height;  // 0 at the base, 1 at the tip
      float n = Fbm(x * 0.12f, y * 0.12f + cell * 0.9f, 77u, 3);
      float sway = (n - 0.5f) * 10.0f * std::max(0.0f, q);
      float half = w * 0.2f * grow * std::sqrt(std::max(0.0f, 1 - q)) * (q < 0 ? std::max(0.0f, 1 + q * 3) : 1);
      float d = half > 0 ? std::fabs(x + sway - w / 2) / half : 2.0f;
      float dens = Smooth(1.0f, 0.4f, d + (n - 0.5f) * 0.5f) * (q > -0.35f ? 1.0f : 0.0f) * burn;
      if (dens > 0) {
        float heat = dens * (1 - 0.6f * std::max(0.0f, q));
        Rgba c = heat > 0.7f ? Lerp(Hex(0xFFB347), Hex(0xFFF4C0), (heat - 0.7f) / 0.3f)
                             : Lerp(Hex(0xC8321A), Hex(0xFFB347), heat / 0.7f);
        c.a = std::min(1.0f, dens * 1.4f);
        // The flame over the smoke.
        float a = c.a + out.a * (1 - c.a);
        out = {a > 0 ? (c.r * c.a + out.r * out.a * (1 - c.a)) / a : 0,
               a > 0 ? (c.g * c.a + out.g * out.a * (1 - c.a)) / a : 0,
               a > 0 ? (c.b * c.a + out.b * out.a * (1 - c.a)) / a : 0, a};
      }
    }
    out.a *= EdgeMask(img, x, y, 4);
    return out;
  });
}

// part04: a rain streak: clear at its tail (u = 0), brightest at its head.
void Streak(Image& img, int) {
  img.Shade([&](float x, float y) {
    float u = (x + 0.5f) / img.W(), v = (y + 0.5f) / img.H() * 2 - 1;
    float a = std::pow(u, 1.5f) * Smooth(1.0f, 0.98f, u) * Smooth(1.0f, 0.2f, std::fabs(v));
    return Hex(0xCFE4FF, a * 0.9f);
  });
}

// part06: a blast of dust: a flash of fire that billows into a brown cloud
// and thins away, 32 cells.
void Dust(Image& img, int cell) {
  const float t = cell / 31.0f;
  const float w = img.W();
  Random rnd(0xd057u);
  struct Blob {
    float dx, dy, r;
  };
  std::vector<Blob> blobs;
  for (int i = 0; i < 7; ++i) {
    float ang = i * 0.9f + rnd.Next() * 0.5f, dist = i == 0 ? 0 : 0.35f + 0.25f * rnd.Next();
    blobs.push_back({std::cos(ang) * dist, std::sin(ang) * dist * 0.8f - 0.1f, 0.6f + 0.25f * rnd.Next()});
  }
  const float spread = w * (0.2f + 0.14f * std::sqrt(t));
  const float fade = std::pow(1 - t, 0.8f);
  img.Shade([&](float x, float y) {
    float dens = 0;
    for (const Blob& b : blobs) {
      float bx = w / 2 + b.dx * spread, by = w / 2 + b.dy * spread - t * 4;
      float r = b.r * spread;
      float d = std::sqrt((x - bx) * (x - bx) + (y - by) * (y - by)) / r;
      dens = std::max(dens, Smooth(1.0f, 0.2f, d));
    }
    float n = Fbm(x * 0.08f, y * 0.08f, 91u + static_cast<uint32_t>(cell / 4), 3);
    dens = std::clamp(dens * (0.8f + 0.6f * n) - 0.05f, 0.0f, 1.0f);
    // Early cells burn orange, then the dust cools to brown and grey-tan.
    Rgba fire = Lerp(Hex(0xFFE08A), Hex(0xE8742A), Smooth(0.0f, 0.12f, t));
    Rgba dust = Lerp(Hex(0x8C6E4E), Hex(0xB3A590), Smooth(0.2f, 0.9f, t));
    Rgba c = Lerp(fire, dust, Smooth(0.06f, 0.3f, t));
    // Lit from the top left.
    float lit = Smooth(w, 0.0f, x * 0.5f + y);
    c = Lerp(c, Hex(0xFFFFFF), 0.12f * lit);
    c.a = dens * fade * EdgeMask(img, x, y, 4);
    return c;
  });
}

// part07: a snowflake: six arms with side twigs, and a soft halo.
void Flake(Image& img, int) {
  const float c = img.W() / 2.0f, r = img.W() * 0.42f;
  img.Shade([&](float x, float y) { return Hex(0xFFFFFF, 0.35f * std::exp(-std::pow(Radius(img, x, y) / 0.5f, 2))); });
  for (int k = 0; k < 6; ++k) {
    float a = k * kTau / 6.0f;
    float ca = std::cos(a), sa = std::sin(a);
    img.Capsule({c, c}, {c + ca * r, c + sa * r}, 1.1f, Hex(0xFFFFFF));
    for (float at : {0.45f, 0.7f}) {
      Point p{c + ca * r * at, c + sa * r * at};
      float len = r * (0.9f - at) * 0.7f;
      for (float side : {-1.0f, 1.0f}) {
        float b = a + side * 0.8f;
        img.Capsule(p, {p.x + std::cos(b) * len, p.y + std::sin(b) * len}, 0.8f, Hex(0xFFFFFF));
      }
    }
  }
}

// firework: a burst in 16 frames: a flash, then sparks racing out on
// fading trails, drooping as they burn out. Gold inside, and rose and sky
// blue on alternate rays.
void Burst(Image& img, int frame) {
  const float t = frame / 15.0f, c = img.W() / 2.0f;
  auto reach = [](float s) { return 1 - std::pow(1 - std::clamp(s, 0.0f, 1.0f), 2.4f); };
  if (frame < 4) {
    float flash = 1 - frame / 4.0f;
    img.Shade([&](float x, float y) {
      float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c * (0.25f + 0.15f * frame));
      return Hex(0xFFF6D8, flash * std::exp(-d * d * 2));
    });
  }
  Random rnd(0xf12eu);
  const int rays = 44;
  const Rgba colours[3] = {Hex(0xFFD36B), Hex(0xFF5C9A), Hex(0x6FCBFF)};
  const float fade = 1 - Smooth(0.5f, 1.0f, t);
  for (int i = 0; i < rays; ++i) {
    float ang = i * kTau / rays + (rnd.Next() - 0.5f) * 0.1f;
    float speed = 0.85f + 0.15f * rnd.Next();
    float twinkle = 0.7f + 0.3f * std::sin(frame * 2.3f + i * 1.7f);
    // Two shells: the outer one rose and sky blue by turns, an inner one gold.
    for (int shell = 0; shell < 2; ++shell) {
      if (shell == 1 && i % 2) continue;
      float radius = (shell == 0 ? 1.0f : 0.55f) * speed * (c - 10);
      Rgba col = shell == 1 ? colours[0] : colours[1 + i % 2];
      auto at = [&](float s) {
        float d = reach(s) * radius;
        return Point{c + std::cos(ang) * d, c + std::sin(ang) * d + 8.0f * s * s};
      };
      float glow = fade * twinkle;
      // The trail: fading dots behind the spark, brightest at its head.
      const int steps = 10;
      for (int k = 0; k < steps; ++k) {
        float s = t - 0.3f * (1.0f - k / static_cast<float>(steps));
        if (s < 0) continue;
        Point p = at(s);
        Rgba tc = col;
        tc.a = glow * 0.5f * (k + 1) / steps;
        img.Disc(p.x, p.y, 0.9f, tc);
      }
      Point head = at(t);
      Rgba core = Lerp(col, Hex(0xFFFFFF), 0.55f);
      core.a = glow;
      img.Disc(head.x, head.y, shell == 0 ? 1.7f : 1.3f, core);
    }
  }
}

// The storm's lightning bolt: a jagged white stroke from the top edge down,
// with two side branches and a blue glow, on transparent ground (it is
// drawn additively over the flash).
void Bolt(Image& img, int) {
  const float w = static_cast<float>(img.W()), h = static_cast<float>(img.H());
  Random r(83u);
  std::vector<Point> main;
  float x = w * 0.5f;
  for (int i = 0; i <= 12; ++i) {
    main.push_back({x, h * i / 12.0f});
    x = std::clamp(x + (r.Next() - 0.5f) * w * 0.32f, w * 0.2f, w * 0.8f);
  }
  auto stroke = [&](const std::vector<Point>& p, float width) {
    for (float g = 4.0f; g >= 1.0f; g -= 1.0f) {
      for (size_t i = 1; i < p.size(); ++i) {
        img.Capsule(p[i - 1], p[i], width * g * 1.6f, Hex(0x9CC8FF, 0.10f));
      }
    }
    for (size_t i = 1; i < p.size(); ++i) img.Capsule(p[i - 1], p[i], width, Hex(0xFFFFFF));
  };
  stroke(main, 2.2f);
  for (int b : {4, 8}) {
    std::vector<Point> branch{main[b]};
    Point q = main[b];
    const float side = b == 4 ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i) {
      q = {q.x + side * (6.0f + r.Next() * 10.0f), q.y + h / 20.0f};
      branch.push_back(q);
    }
    stroke(branch, 1.2f);
  }
}

}  // namespace

bool WriteParticleArt(const std::string& folder, const std::string& scripts) {
  bool ok = true;
  auto single = [&](const std::string& name, int w, int h, const Atlas::Painter& paint) {
    Atlas atlas(name, w, h);
    atlas.Add("base", w, h, 1, 1, 30.0f, paint);
    ok &= atlas.Write(folder, scripts);
  };
  auto sheet = [&](const std::string& name, int cw, int ch, int cols, int rows, float fps,
                   const Atlas::Painter& paint) {
    Atlas atlas(name, cw * cols, ch * rows);
    atlas.Add("base", cw, ch, cols, rows, fps, paint);
    ok &= atlas.Write(folder, scripts);
  };
  single("part00", 64, 64, Glow);
  single("part01", 64, 64, [](Image& img, int) { Puff(img, 0x9a11u, 0xFFFBF2, 0xD9CFC0, 0.85f); });
  sheet("part02", 256, 32, 1, 8, 30.0f, Ray);
  sheet("part03", 64, 64, 8, 4, 25.0f, Flame);
  single("part04", 128, 16, Streak);
  single("part05", 64, 64, [](Image& img, int) { Puff(img, 0x57e5u, 0xFFFFFF, 0xC9D2DC, 0.7f); });
  sheet("part06", 64, 64, 8, 4, 25.0f, Dust);
  single("part07", 32, 32, Flake);
  sheet("firework", 128, 128, 4, 4, 20.0f, Burst);
  Atlas lightning("lightning", 128, 512);
  lightning.Add("bolt", 128, 512, 1, 1, 30.0f, Bolt);
  ok &= lightning.Write(folder, scripts);
  return ok;
}

}  // namespace artgen
