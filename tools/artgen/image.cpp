/*
 * Paints in floating point with straight alpha and rounds to bytes at the very end. The outline
 * helpers wrap a signed distance in a lambda and pass it with a bounding box to Fill, which turns
 * distance into edge cover and blends through Over. Later shapes therefore cover earlier ones.
 * ShadowUnder reads the alpha of the whole image, so it belongs after the shapes that should cast
 * a shadow.
 */
#include "tools/artgen/image.h"

#include "tools/common/png_writer.h"

namespace artgen {

Rgba Hex(uint32_t rgb, float a) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

// Clamping t lets callers pass an unbounded gradient position; beyond the ends the colour stays
// flat.
Rgba Lerp(const Rgba& x, const Rgba& y, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

void Image::Over(int x, int y, const Rgba& c, float cover) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float a = std::clamp(c.a * cover, 0.0f, 1.0f);
  if (a <= 0) return;
  Rgba& d = At(x, y);
  float out = a + d.a * (1 - a);
  if (out <= 0) return;
  d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
  // Stored last, because the three channels above still need the old alpha.
  d.a = out;
}

// The strength comes from amount alone; c.a is not read.
void Image::Glow(int x, int y, const Rgba& c, float amount) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || amount <= 0) return;
  Rgba& d = At(x, y);
  // Light adds in premultiplied terms, then back to straight alpha.
  float pr = d.r * d.a + c.r * amount, pg = d.g * d.a + c.g * amount, pb = d.b * d.a + c.b * amount;
  float a = std::min(1.0f, d.a + amount);
  float peak = std::max({pr, pg, pb, a});
  // A sum above 1 makes the pixel opaque, and the channels then clip at 1 below.
  if (peak > 1.0f) a = std::min(1.0f, std::max(a, peak));
  d.a = a;
  if (a > 0) {
    d.r = std::min(1.0f, pr / a);
    d.g = std::min(1.0f, pg / a);
    d.b = std::min(1.0f, pb / a);
  }
}

float SdCircle(float px, float py, float cx, float cy, float r) {
  return std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r;
}

// Measures to a box shrunk by radius, then subtracts radius to round the corners. For the box
// 0..10 with radius 2, the point (5, 1) has qx = -3 and qy = 1, giving 1 - 2 = -1, one pixel
// inside. Keep radius within half the shorter side, or hx or hy turns negative.
float SdRoundRect(float px, float py, float x0, float y0, float x1, float y1, float radius) {
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
  float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Never negative, so callers subtract a radius to give the line thickness. A segment of zero
// length acts as the point a.
float SdSegment(float px, float py, Point a, Point b) {
  float bx = b.x - a.x, by = b.y - a.y, qx = px - a.x, qy = py - a.y;
  float len = bx * bx + by * by;
  float t = len > 0 ? std::clamp((qx * bx + qy * by) / len, 0.0f, 1.0f) : 0.0f;
  float dx = qx - bx * t, dy = qy - by * t;
  return std::sqrt(dx * dx + dy * dy);
}

// The nearest edge gives the size and an even-odd crossing count gives the sign, so winding
// direction is irrelevant. j trails i and starts at the last point, which closes the outline.
float SdPolygon(float px, float py, const std::vector<Point>& p) {
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    d = std::min(d, SdSegment(px, py, p[j], p[i]));
    // Horizontal edges fail this test, which also keeps the division below from meeting zero.
    if ((p[i].y > py) != (p[j].y > py) &&
        px < (p[j].x - p[i].x) * (py - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

void Image::Disc(float cx, float cy, float r, const Rgba& c) {
  Fill([=](float x, float y) { return SdCircle(x, y, cx, cy, r); }, c, cx - r, cy - r, cx + r, cy + r);
}

// r is the middle of the band: radius 25 and width 4 cover 23 to 27.
void Image::Ring(float cx, float cy, float r, float width, const Rgba& c) {
  Fill([=](float x, float y) { return std::fabs(SdCircle(x, y, cx, cy, r)) - width / 2; }, c, cx - r - width,
       cy - r - width, cx + r + width, cy + r + width);
}

void Image::RoundRect(float x0, float y0, float x1, float y1, float radius, const Rgba& c) {
  Fill([=](float x, float y) { return SdRoundRect(x, y, x0, y0, x1, y1, radius); }, c, x0, y0, x1, y1);
}

void Image::Polygon(const std::vector<Point>& p, const Rgba& c) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Point& q : p) {
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  }
  Fill([&](float x, float y) { return SdPolygon(x, y, p); }, c, x0, y0, x1, y1);
}

void Image::Capsule(Point a, Point b, float radius, const Rgba& c) {
  Fill([=](float x, float y) { return SdSegment(x, y, a, b) - radius; }, c, std::min(a.x, b.x) - radius,
       std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius);
}

// Replaces pixels instead of blending, so transparent parts of src erase what was there.
void Image::Paste(const Image& src, int x, int y) {
  for (int j = 0; j < src.H(); ++j)
    for (int i = 0; i < src.W(); ++i)
      if (x + i >= 0 && y + j >= 0 && x + i < w_ && y + j < h_) At(x + i, y + j) = src.At(i, j);
}

void Image::ShadowUnder(float dx, float dy, float radius, const Rgba& c) {
  // Box blur of the alpha, twice, for a soft shadow.
  std::vector<float> a(px_.size()), tmp(px_.size());
  for (size_t i = 0; i < px_.size(); ++i) a[i] = px_[i].a;
  // The fraction is dropped: a radius of 1.5 blurs with r = 1, a three-pixel window.
  int r = std::max(1, static_cast<int>(radius));
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float s = 0;
        for (int k = -r; k <= r; ++k) s += a[static_cast<size_t>(y * w_ + std::clamp(x + k, 0, w_ - 1))];
        tmp[static_cast<size_t>(y * w_ + x)] = s / (2 * r + 1);
      }
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float s = 0;
        for (int k = -r; k <= r; ++k) s += tmp[static_cast<size_t>(std::clamp(y + k, 0, h_ - 1) * w_ + x)];
        a[static_cast<size_t>(y * w_ + x)] = s / (2 * r + 1);
      }
  }
  Image shadow(w_, h_);
  int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      int sx = x - ox, sy = y - oy;
      if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
      shadow.At(x, y) = {c.r, c.g, c.b, c.a * a[static_cast<size_t>(sy * w_ + sx)]};
    }
  // The picture goes over the finished shadow layer, which then replaces the pixels.
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) shadow.Over(x, y, At(x, y), 1.0f);
  px_ = shadow.px_;
}

bool Image::WritePng(const std::string& path) const {
  // Fully transparent pixels take the colour of their painted neighbours
  // (a few pixels out), so that filtering at a sprite's edge blends towards
  // its own colour and never towards black or white.
  std::vector<Rgba> px = px_;
  std::vector<char> known(px.size());
  for (size_t i = 0; i < px.size(); ++i) known[i] = px[i].a > 0.0f;
  for (int pass = 0; pass < 4; ++pass) {
    // Marks go into a copy, so each pass grows the colour by exactly one pixel whatever the scan
    // order.
    std::vector<char> next = known;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        size_t i = static_cast<size_t>(y * w_ + x);
        if (known[i]) continue;
        float r = 0, g = 0, b = 0;
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
            size_t j = static_cast<size_t>(ny * w_ + nx);
            if (!known[j]) continue;
            r += px[j].r, g += px[j].g, b += px[j].b, ++n;
          }
        if (n == 0) continue;
        // Alpha stays zero, so the borrowed colour does not change the visible shape.
        px[i] = {r / n, g / n, b / n, 0.0f};
        next[i] = 1;
      }
    known = next;
  }
  std::vector<uint8_t> rgba(px.size() * 4);
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (size_t i = 0; i < px.size(); ++i) {
    const Rgba& p = px[i];
    // Pixels the four passes did not reach are written as transparent white.
    rgba[i * 4 + 0] = known[i] ? byte(p.r) : 255;
    rgba[i * 4 + 1] = known[i] ? byte(p.g) : 255;
    rgba[i * 4 + 2] = known[i] ? byte(p.b) : 255;
    rgba[i * 4 + 3] = byte(p.a);
  }
  return tools::WritePng(path, w_, h_, 4, rgba);
}

namespace {
// Unsigned arithmetic wraps predictably, so negative lattice coordinates work too. The low 24 bits
// fit a float exactly.
float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}
}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
  // floor, unlike a plain cast, keeps fx and fy in 0..1 for negative coordinates.
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 97u);
    norm += amp;
    x *= 2.03f;
    y *= 2.03f;
    amp *= 0.5f;
  }
  return sum / norm;
}

}  // namespace artgen
