// The sprite painter's RGBA image: straight (not premultiplied) alpha,
// painted with anti-aliased shapes given as signed distances, soft radial
// falloffs and value noise for clouds and flames.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

constexpr float kTau = 6.28318530718f;

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with the given alpha.
Rgba Hex(uint32_t rgb, float a = 1.0f);
Rgba Lerp(const Rgba& x, const Rgba& y, float t);

struct Point {
  float x, y;
};

class Image {
 public:
  Image(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h)) {}
  int W() const { return w_; }
  int H() const { return h_; }
  Rgba& At(int x, int y) { return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)]; }
  const Rgba& At(int x, int y) const {
    return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
  }

  // Composites the colour, its alpha scaled by cover, over the pixel.
  void Over(int x, int y, const Rgba& c, float cover);
  // Adds light: the colour brightens the pixel and raises its alpha (for
  // glows painted onto transparent ground).
  void Glow(int x, int y, const Rgba& c, float amount);

  // Paints colour(px, py) over every pixel centre, with the colour's alpha
  // as the cover.
  template <typename F>
  void Shade(F colour) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) Over(x, y, colour(x + 0.5f, y + 0.5f), 1.0f);
  }
  // Fills the shape whose signed distance (negative inside, in pixels) is
  // sd(px, py), with a one-pixel soft edge, over the box x0..x1, y0..y1.
  template <typename Sd>
  void Fill(Sd sd, const Rgba& c, float x0, float y0, float x1, float y1) {
    for (int y = std::max(0, static_cast<int>(y0) - 1); y < std::min(h_, static_cast<int>(y1) + 2); ++y)
      for (int x = std::max(0, static_cast<int>(x0) - 1); x < std::min(w_, static_cast<int>(x1) + 2); ++x)
        Over(x, y, c, std::clamp(0.5f - sd(x + 0.5f, y + 0.5f), 0.0f, 1.0f));
  }
  template <typename Sd>
  void Fill(Sd sd, const Rgba& c) {
    Fill(sd, c, 0.0f, 0.0f, static_cast<float>(w_), static_cast<float>(h_));
  }

  void Disc(float cx, float cy, float r, const Rgba& c);
  void Ring(float cx, float cy, float r, float width, const Rgba& c);
  void RoundRect(float x0, float y0, float x1, float y1, float radius, const Rgba& c);
  void Polygon(const std::vector<Point>& p, const Rgba& c);
  void Capsule(Point a, Point b, float radius, const Rgba& c);

  // Copies src into this image with its top left corner at (x, y).
  void Paste(const Image& src, int x, int y);
  // A soft drop shadow: the alpha of src, blurred by radius and offset,
  // painted in the colour under the existing pixels.
  void ShadowUnder(float dx, float dy, float radius, const Rgba& c);

  bool WritePng(const std::string& path) const;

 private:
  int w_, h_;
  std::vector<Rgba> px_;
};

// Signed distances (negative inside), in pixels.
float SdCircle(float px, float py, float cx, float cy, float r);
float SdRoundRect(float px, float py, float x0, float y0, float x1, float y1, float radius);
float SdSegment(float px, float py, Point a, Point b);
float SdPolygon(float px, float py, const std::vector<Point>& p);

// Smooth value noise in 0..1 with the given seed; Fbm sums octaves.
float ValueNoise(float x, float y, uint32_t seed);
float Fbm(float x, float y, uint32_t seed, int octaves);

// Deterministic uniform numbers in 0..1 for placing things.
struct Random {
  uint32_t s;
  explicit Random(uint32_t seed) : s(seed) {}
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};

inline float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace artgen
