// molvane_skingen <out dir>: draws the GUI skin of the system controls as
// RGBA PNG files. Everything is made of anti-aliased rounded rectangles with
// vertical gradients, so the sheets stay plain but clean at any size the
// nine-slice frames stretch them to.
//
// Texture v counts from the bottom of an image, so a sheet whose states are
// stacked holds the first state at the top: the button's normal, pressed
// and hovered images from the top down; the check box's unchecked row above
// its checked row, normal on the left and hovered on the right.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/png_writer.h"

namespace {

struct Colour {
  float r, g, b, a;
};

Colour Mix(const Colour& a, const Colour& b, float t) {
  return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
}

Colour Hex(uint32_t rgb, float a = 1.0f) {
  return Colour{((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

  int Width() const { return w_; }
  int Height() const { return h_; }

  // Source over destination, straight alpha.
  void Blend(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    Colour& d = px_[static_cast<size_t>(y) * w_ + x];
    const float out = a + d.a * (1.0f - a);
    if (out <= 0.0f) return;
    d.r = (c.r * a + d.r * d.a * (1.0f - a)) / out;
    d.g = (c.g * a + d.g * d.a * (1.0f - a)) / out;
    d.b = (c.b * a + d.b * d.a * (1.0f - a)) / out;
    d.a = out;
  }

  // A rounded rectangle (pixel rows from the top) filled by fill(t) with t
  // from 0 at its top to 1 at its bottom, anti-aliased at the edge.
  void RoundRect(float x, float y, float w, float h, float radius,
                 const std::function<Colour(float)>& fill) {
    for (int py = static_cast<int>(std::floor(y)); py < static_cast<int>(std::ceil(y + h)); ++py) {
      for (int px = static_cast<int>(std::floor(x)); px < static_cast<int>(std::ceil(x + w));
           ++px) {
        const float cx = px + 0.5f;
        const float cy = py + 0.5f;
        // Signed distance to the rounded rectangle.
        const float qx = std::fabs(cx - (x + w / 2)) - (w / 2 - radius);
        const float qy = std::fabs(cy - (y + h / 2)) - (h / 2 - radius);
        const float outside =
            std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
        const float d = outside - radius;
        const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (coverage > 0.0f) Blend(px, py, fill(std::clamp((cy - y) / h, 0.0f, 1.0f)), coverage);
      }
    }
  }

  // A bordered rounded rectangle: the border colour, then the body inset by
  // the border width with a gradient from top to bottom.
  void Panel(float x, float y, float w, float h, float radius, float border, Colour edge,
             Colour top, Colour bottom) {
    RoundRect(x, y, w, h, radius, [&](float) { return edge; });
    RoundRect(x + border, y + border, w - 2 * border, h - 2 * border,
              std::max(radius - border, 0.5f), [&](float t) { return Mix(top, bottom, t); });
  }

  // A soft highlight band along the top of a rect.
  void Gloss(float x, float y, float w, float h, float radius, float alpha) {
    RoundRect(x, y, w, h, radius, [&](float t) { return Colour{1, 1, 1, alpha * (1 - t)}; });
  }

  // An anti-aliased disc.
  void Disc(float cx, float cy, float r, Colour c) {
    RoundRect(cx - r, cy - r, 2 * r, 2 * r, r, [&](float) { return c; });
  }

  // A filled convex polygon, four samples per pixel.
  void Polygon(const std::vector<std::pair<float, float>>& pts, Colour c) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [x, y] : pts) {
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    for (int py = static_cast<int>(y0); py <= static_cast<int>(y1); ++py) {
      for (int px = static_cast<int>(x0); px <= static_cast<int>(x1); ++px) {
        int inside = 0;
        for (int s = 0; s < 4; ++s) {
          const float sx = px + 0.25f + 0.5f * (s & 1);
          const float sy = py + 0.25f + 0.5f * (s >> 1);
          bool in = true;
          float sign = 0.0f;
          for (size_t i = 0; i < pts.size() && in; ++i) {
            const auto [ax, ay] = pts[i];
            const auto [bx, by] = pts[(i + 1) % pts.size()];
            const float cross = (bx - ax) * (sy - ay) - (by - ay) * (sx - ax);
            if (cross != 0.0f) {
              if (sign == 0.0f) sign = cross;
              if ((cross > 0) != (sign > 0)) in = false;
            }
          }
          inside += in ? 1 : 0;
        }
        if (inside) Blend(px, py, c, inside / 4.0f);
      }
    }
  }

  bool WritePng(const std::string& path) const {
    std::vector<uint8_t> rgba(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
      const Colour& c = px_[i];
      // Fully transparent pixels keep a light colour, so that filtering at
      // an edge fades out instead of darkening.
      const Colour o = c.a > 0.0f ? c : Colour{1, 1, 1, 0};
      rgba[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(o.r, 0.0f, 1.0f) * 255));
      rgba[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(o.g, 0.0f, 1.0f) * 255));
      rgba[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(o.b, 0.0f, 1.0f) * 255));
      rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(o.a, 0.0f, 1.0f) * 255));
    }
    return tools::WritePng(path, w_, h_, 4, rgba);
  }

 private:
  int w_;
  int h_;
  std::vector<Colour> px_;
};

// The palette: slate blue bodies, light steel edges, an amber accent.
const Colour kEdge = Hex(0x9FB4CC);
const Colour kEdgeBright = Hex(0xE6EEF7);
const Colour kBodyTop = Hex(0x4A6A8E);
const Colour kBodyBottom = Hex(0x2A3F58);
const Colour kAccent = Hex(0xF2B33D);

// 128 x 128: normal, pressed, hovered, 32 pixels each, from the top down;
// the last row is left empty so that the texture's sides are powers of two.
Canvas Button() {
  Canvas c(128, 128);
  // Normal.
  c.Panel(1, 1, 126, 30, 7, 2, kEdge, kBodyTop, kBodyBottom);
  c.Gloss(4, 3, 120, 12, 5, 0.35f);
  // Pressed: darker, lit from below, the edge in the accent colour.
  c.Panel(1, 33, 126, 30, 7, 2, kAccent, Hex(0x1F2F42), Hex(0x3A5676));
  // Hovered: brighter body and edge.
  c.Panel(1, 65, 126, 30, 7, 2, kEdgeBright, Hex(0x6489B2), Hex(0x375474));
  c.Gloss(4, 67, 120, 12, 5, 0.45f);
  return c;
}

// 64 x 64: a 2 x 2 grid of 32 x 32 cells; rows unchecked, checked;
// columns normal, hovered.
Canvas CheckBox() {
  Canvas c(64, 64);
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      const float x = col * 32.0f;
      const float y = row * 32.0f;
      c.Panel(x + 3, y + 3, 26, 26, 5, 2, col ? kEdgeBright : kEdge, Hex(0x1C2A3A),
              Hex(0x30465F));
      if (row == 1) {
        // A check mark of two strokes.
        const Colour mark = col ? Hex(0xFFD27A) : kAccent;
        c.Polygon({{x + 8, y + 15}, {x + 11, y + 12}, {x + 15, y + 17}, {x + 13, y + 21}}, mark);
        c.Polygon({{x + 13, y + 21}, {x + 11, y + 17}, {x + 22, y + 8}, {x + 25, y + 11}}, mark);
      }
    }
  }
  return c;
}

// 64 x 32: the horizontal track, normal on the top half, hovered below.
Canvas SliderTrack() {
  Canvas c(64, 32);
  c.Panel(1, 2, 62, 12, 6, 1.5f, kEdge, Hex(0x15202C), Hex(0x2A3C50));
  c.Panel(1, 18, 62, 12, 6, 1.5f, kEdgeBright, Hex(0x1C2C3E), Hex(0x3A5270));
  return c;
}

// 64 x 32: the thumb, normal on the left, hovered on the right.
Canvas SliderThumb() {
  Canvas c(64, 32);
  c.Panel(6, 2, 20, 28, 6, 2, kEdge, Hex(0xF2C86A), Hex(0xC98A1E));
  c.Gloss(9, 4, 14, 10, 4, 0.4f);
  c.Panel(38, 2, 20, 28, 6, 2, kEdgeBright, Hex(0xFFE09A), Hex(0xE0A035));
  c.Gloss(41, 4, 14, 10, 4, 0.5f);
  return c;
}

// 64 x 64: a sunken box for typing into.
Canvas EditBox() {
  Canvas c(64, 64);
  c.Panel(1, 1, 62, 62, 6, 2, kEdge, Hex(0x101820), Hex(0x1E2B3A));
  return c;
}

// 64 x 64: a window panel, its body slightly see-through.
Canvas PanelFrame() {
  Canvas c(64, 64);
  c.RoundRect(1, 1, 62, 62, 10, [](float) { return Hex(0xB8C8DA); });
  c.RoundRect(3, 3, 58, 58, 8, [](float t) {
    return Mix(Hex(0x2E4460, 0.94f), Hex(0x1A2737, 0.94f), t);
  });
  c.Gloss(5, 4, 54, 14, 7, 0.12f);
  return c;
}

// 32 x 32: the list's selection, a translucent accent frame.
Canvas ListSelection() {
  Canvas c(32, 32);
  c.RoundRect(1, 1, 30, 30, 5, [](float) { return Hex(0xF2B33D, 0.95f); });
  c.RoundRect(3, 3, 26, 26, 3, [](float t) {
    return Mix(Hex(0xF2B33D, 0.45f), Hex(0xC0801A, 0.30f), t);
  });
  return c;
}

// 256 x 32: the full bar, from amber on the left to green on the right;
// the control shows its left share.
Canvas ProgressBar() {
  Canvas c(256, 32);
  for (int x = 0; x < 256; ++x) {
    const float t = x / 255.0f;
    const Colour base = Mix(Hex(0xE8A030), Hex(0x4CC266), t);
    for (int y = 2; y < 30; ++y) {
      const float s = (y - 2) / 27.0f;
      Colour col = Mix(Mix(base, Hex(0xFFFFFF), 0.35f), Mix(base, Hex(0x000000), 0.30f), s);
      // Rounded ends only at the far left and right.
      float cover = 1.0f;
      if (x < 3 || x > 252) cover = 0.6f;
      c.Blend(x, y, col, cover);
    }
  }
  c.Gloss(2, 3, 252, 10, 4, 0.3f);
  return c;
}

// 128 x 64: eight toolbar icons of 32 x 32, four to a row.
Canvas Icons() {
  Canvas c(128, 64);
  const Colour colours[] = {Hex(0xE85D5D), Hex(0x5DB8E8), Hex(0x7ED67E), Hex(0xF2B33D),
                            Hex(0xB58CE8), Hex(0xE88CC4), Hex(0x9FB4CC), Hex(0xE8E05D)};
  for (int i = 0; i < 8; ++i) {
    const float x = (i % 4) * 32.0f;
    const float y = (i / 4) * 32.0f;
    c.Panel(x + 1, y + 1, 30, 30, 6, 1.5f, kEdge, Hex(0x33495F), Hex(0x22324A));
    const Colour k = colours[i];
    const float cx = x + 16, cy = y + 16;
    switch (i) {
      case 0: c.Disc(cx, cy, 8, k); break;
      case 1: c.RoundRect(cx - 8, cy - 8, 16, 16, 2, [&](float) { return k; }); break;
      case 2: c.Polygon({{cx, cy - 9}, {cx + 9, cy + 7}, {cx - 9, cy + 7}}, k); break;
      case 3: c.Polygon({{cx, cy - 9}, {cx + 9, cy}, {cx, cy + 9}, {cx - 9, cy}}, k); break;
      case 4:
        c.RoundRect(cx - 9, cy - 3, 18, 6, 2, [&](float) { return k; });
        c.RoundRect(cx - 3, cy - 9, 6, 18, 2, [&](float) { return k; });
        break;
      case 5:
        c.Disc(cx - 4, cy - 2, 5, k);
        c.Disc(cx + 4, cy - 2, 5, k);
        c.Polygon({{cx - 9, cy}, {cx + 9, cy}, {cx, cy + 9}}, k);
        break;
      case 6:
        for (int b = 0; b < 3; ++b) {
          c.RoundRect(cx - 9, cy - 8 + b * 6, 18, 4, 1.5f, [&](float) { return k; });
        }
        break;
      default:
        c.Disc(cx, cy, 9, k);
        c.Disc(cx + 4, cy - 3, 7, Hex(0x33495F));
        break;
    }
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: molvane_skingen <out dir>\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::pair<const char*, Canvas> sheets[] = {
      {"sys_button", Button()},        {"sys_check", CheckBox()},
      {"sys_slider_track", SliderTrack()}, {"sys_slider_thumb", SliderThumb()},
      {"sys_edit", EditBox()},          {"sys_panel", PanelFrame()},
      {"sys_list_sel", ListSelection()}, {"sys_progress", ProgressBar()},
      {"sys_icons", Icons()},
  };
  for (const auto& [name, canvas] : sheets) {
    const std::string path = dir + "/" + name + ".png";
    if (!canvas.WritePng(path)) {
      std::fprintf(stderr, "molvane_skingen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
