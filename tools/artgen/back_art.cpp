// The level backgrounds: a meadow seen from above, with a lake along one
// edge and rolling hills along the other, and a flat, even band of grass
// where the level's road runs. Each background comes from one recipe line
// (content/back/backgrounds.recipe), so every level can have its own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/artgen/image.h"
#include "tools/artgen/sprites.h"
#include "tools/levelgen/road_path.h"

namespace artgen {
namespace {

struct Palette {
  const char* name;
  uint32_t grass, grassDark, grassLight, water, waterDeep, sand, hill, hillLight;
};

const Palette kPalettes[] = {
    {"summer", 0x7DB84A, 0x5E9A36, 0xA3D062, 0x5FA8D8, 0x3C7DB8, 0xE6D29A, 0x6A9E3E, 0x9CCB5E},
    {"spring", 0x8CCB5A, 0x6AAE44, 0xB8E07A, 0x6CB8E0, 0x4A8CC4, 0xEEDDA8, 0x78B04A, 0xA8D870},
    {"autumn", 0xB8A04A, 0x94803A, 0xD8C06A, 0x5A94B8, 0x3A6C94, 0xDCC490, 0xA0703A, 0xC89A5A},
    {"dusk", 0x5E8A4A, 0x46703A, 0x7EA862, 0x4A78A8, 0x2E5284, 0xC8B484, 0x4E7038, 0x6E9450},
};

struct Recipe {
  std::string name;
  const Palette* palette = &kPalettes[0];
  uint32_t seed = 1;
  float road = 300.0f;
  std::string water = "bottom";
  int hills = 3;
};

bool ParseLine(const std::string& line, Recipe* r, std::string* error) {
  std::istringstream in(line);
  in >> r->name;
  std::string word;
  while (in >> word) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos) {
      *error = "a setting without '=': " + word;
      return false;
    }
    const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    if (key == "palette") {
      r->palette = nullptr;
      for (const Palette& p : kPalettes) {
        if (value == p.name) r->palette = &p;
      }
      if (r->palette == nullptr) {
        *error = "no palette " + value;
        return false;
      }
    } else if (key == "seed") {
      r->seed = static_cast<uint32_t>(std::stoul(value));
    } else if (key == "road") {
      r->road = std::stof(value);
    } else if (key == "water" && (value == "bottom" || value == "top" || value == "none")) {
      r->water = value;
    } else if (key == "hills") {
      r->hills = std::stoi(value);
    } else {
      *error = "unknown setting " + word;
      return false;
    }
  }
  return true;
}

// The whole 1024 x 768 screen, rows from the top.
Image Paint(const Recipe& r) {
  const Palette& p = *r.palette;
  Image img(1024, 768);
  const float roadRow = 768.0f - r.road;
  Random rnd(r.seed);
  // Hill centres along the top (or the bottom when the lake is on top).
  const bool hillsTop = r.water != "top";
  std::vector<Point> hills;
  for (int i = 0; i < r.hills; ++i) {
    const float x = (i + 0.3f + 0.4f * rnd.Next()) * 1024.0f / static_cast<float>(std::max(1, r.hills));
    hills.push_back({x, 80.0f + 120.0f * rnd.Next()});
  }
  img.Shade([&](float x, float y) {
    // Grass: two scales of noise, lighter in the meadow band of the road.
    const float n = Fbm(x * 0.012f, y * 0.012f, r.seed, 4);
    const float fine = Fbm(x * 0.09f, y * 0.09f, r.seed + 7, 2);
    Rgba c = Lerp(Hex(p.grassDark), Hex(p.grass), Smooth(0.3f, 0.7f, n));
    c = Lerp(c, Hex(p.grassLight), 0.25f * Smooth(0.55f, 0.9f, fine));
    const float band = Smooth(150.0f, 60.0f, std::fabs(y - roadRow));
    c = Lerp(c, Hex(p.grass), 0.5f * band);
    // Hills: domes with a lit upper left and a soft foot shadow, kept off
    // the road's band.
    for (const Point& h : hills) {
      const float hy = hillsTop ? h.y : 768.0f - h.y;
      const float dx = (x - h.x) / 170.0f, dy = (y - hy) / 110.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d < 1.15f) {
        const float foot = Smooth(1.15f, 0.95f, d);
        c = Lerp(c, Hex(0x000000), 0.18f * foot * (1.0f - Smooth(0.9f, 1.0f, d)));
      }
      if (d < 1.0f) {
        const float light = std::clamp(0.5f - 0.6f * dx - 0.6f * dy, 0.0f, 1.0f);
        Rgba hill = Lerp(Hex(p.hill), Hex(p.hillLight), light);
        hill = Lerp(hill, c, 0.2f * Fbm(x * 0.03f, y * 0.03f, r.seed + 3, 2));
        c = Lerp(c, hill, Smooth(1.0f, 0.92f, d));
      }
    }
    // The lake: a wavy shore, sand, then shallow and deep water.
    if (r.water != "none") {
      const float wave = 24.0f * std::sin(x * 0.008f + static_cast<float>(r.seed)) +
                         14.0f * std::sin(x * 0.021f + 1.7f) + 10.0f * (Fbm(x * 0.01f, 0.5f, r.seed + 5, 2) - 0.5f);
      const float shore = r.water == "bottom" ? 768.0f - 150.0f + wave : 150.0f + wave;
      const float into = r.water == "bottom" ? y - shore : shore - y;
      if (into > -10.0f) {
        c = Lerp(c, Hex(p.sand), Smooth(-10.0f, -2.0f, into));
        Rgba water = Lerp(Hex(p.water), Hex(p.waterDeep), Smooth(10.0f, 120.0f, into));
        const float ripple = Smooth(0.62f, 0.8f, Fbm(x * 0.05f, y * 0.12f, r.seed + 11, 2));
        water = Lerp(water, Hex(0xFFFFFF), 0.25f * ripple);
        c = Lerp(c, water, Smooth(4.0f, 10.0f, into));
      }
    }
    c.a = 1.0f;
    return c;
  });
  // Tufts and tiny flowers on the grass, none in the water.
  for (int i = 0; i < 900; ++i) {
    const float x = rnd.Next() * 1024.0f, y = rnd.Next() * 768.0f;
    const Rgba under = img.At(static_cast<int>(x), static_cast<int>(y));
    if (under.b > under.g) continue;  // water or sand
    if (i % 9 == 0) {
      img.Disc(x, y, 1.6f, Hex(i % 2 ? 0xFFF4DC : 0xF2D24A));
    } else {
      img.Capsule({x, y}, {x - 1.5f, y - 4}, 0.6f, Hex(p.grassDark, 0.7f));
      img.Capsule({x + 2, y}, {x + 3, y - 3.5f}, 0.6f, Hex(p.grassLight, 0.7f));
    }
  }
  return img;
}

// Road tiles closer than this (centre to centre) are joined by the track.
constexpr float kTileJoin = 100.0f;

// The distance from p to the segment a-b.
float SegmentDistance(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = p.x - (a.x + dx * t), ey = p.y - (a.y + dy * t);
  return std::sqrt(ex * ex + ey * ey);
}

// The level's road as a dirt track over each tile and between neighbouring
// tiles: packed earth with a worn, lighter middle and a ragged edge, a soft
// shadow on the grass beside it, and a scatter of pebbles. Tiles are in
// world units (y upwards).
void PaintRoad(Image& img, const std::vector<Point>& tiles, uint32_t seed) {
  if (tiles.empty()) return;
  std::vector<Point> at;
  for (const Point& t : tiles) at.push_back({t.x, 768.0f - t.y});
  std::vector<std::pair<Point, Point>> links;
  for (size_t i = 0; i < at.size(); ++i) {
    links.push_back({at[i], at[i]});
    for (size_t j = i + 1; j < at.size(); ++j) {
      const float dx = at[i].x - at[j].x, dy = at[i].y - at[j].y;
      if (dx * dx + dy * dy <= kTileJoin * kTileJoin) links.push_back({at[i], at[j]});
    }
  }
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Point& p : at) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  constexpr float kHalf = 25.0f;  // half the track's width
  const int ix0 = std::max(0, static_cast<int>(x0 - 40)), ix1 = std::min(img.W() - 1, static_cast<int>(x1 + 40));
  const int iy0 = std::max(0, static_cast<int>(y0 - 40)), iy1 = std::min(img.H() - 1, static_cast<int>(y1 + 40));
  const Rgba earth = Hex(0xB08A58), worn = Hex(0xCDAE7C), edge = Hex(0x8A6A40);
  // The distance to the nearest link, each link measured only over the
  // pixels it can reach: what lies further than the grass border from every
  // link is left alone anyway.
  constexpr float kReach = kHalf + 12.0f;
  const int bw = ix1 - ix0 + 1, bh = iy1 - iy0 + 1;
  if (bw <= 0 || bh <= 0) return;
  std::vector<float> nearest(static_cast<size_t>(bw) * static_cast<size_t>(bh), 1e9f);
  for (const auto& [a, b] : links) {
    const int lx0 = std::max(ix0, static_cast<int>(std::floor(std::min(a.x, b.x) - kReach)));
    const int lx1 = std::min(ix1, static_cast<int>(std::ceil(std::max(a.x, b.x) + kReach)));
    const int ly0 = std::max(iy0, static_cast<int>(std::floor(std::min(a.y, b.y) - kReach)));
    const int ly1 = std::min(iy1, static_cast<int>(std::ceil(std::max(a.y, b.y) + kReach)));
    for (int y = ly0; y <= ly1; ++y) {
      float* row = &nearest[static_cast<size_t>(y - iy0) * static_cast<size_t>(bw)];
      for (int x = lx0; x <= lx1; ++x) {
        float& d = row[x - ix0];
        d = std::min(d, SegmentDistance({x + 0.5f, y + 0.5f}, a, b));
      }
    }
  }
  for (int y = iy0; y <= iy1; ++y) {
    for (int x = ix0; x <= ix1; ++x) {
      const Point p{x + 0.5f, y + 0.5f};
      const float d = nearest[static_cast<size_t>(y - iy0) * static_cast<size_t>(bw) + static_cast<size_t>(x - ix0)];
      if (d > kReach) continue;
      // A ragged edge: the width wanders with the noise.
      const float wobble = 5.0f * (Fbm(p.x * 0.05f, p.y * 0.05f, seed + 21, 2) - 0.5f);
      const float r = d + wobble;
      Rgba c = img.At(x, y);
      // The grass darkens just beside the track.
      c = Lerp(c, Hex(0x3E5A22), 0.22f * Smooth(kHalf + 10.0f, kHalf, r));
      if (r < kHalf) {
        const float grain = Fbm(p.x * 0.18f, p.y * 0.18f, seed + 29, 3);
        Rgba dirt = Lerp(earth, worn, Smooth(kHalf * 0.8f, kHalf * 0.15f, r) * 0.7f);
        dirt = Lerp(dirt, edge, 0.35f * Smooth(0.55f, 0.85f, grain));
        dirt = Lerp(dirt, edge, 0.6f * Smooth(kHalf - 5.0f, kHalf, r));
        c = Lerp(c, dirt, Smooth(kHalf, kHalf - 1.5f, r));
      }
      c.a = 1.0f;
      img.At(x, y) = c;
    }
  }
  Random rnd(seed * 31u + 7u);
  for (const auto& [a, b] : links) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len < 1.0f) continue;
    const float nx = -dy / len, ny = dx / len;
    for (int k = 0; k < static_cast<int>(len / 9.0f); ++k) {
      const float t = rnd.Next(), off = (rnd.Next() - 0.5f) * 36.0f;
      const float px = a.x + dx * t + nx * off, py = a.y + dy * t + ny * off;
      img.Disc(px, py, 0.9f + 1.1f * rnd.Next(), Hex(k % 3 ? 0x7E6240 : 0xE8D6AE, 0.75f));
    }
  }
}

}  // namespace

std::vector<Point> RecipePositions(const std::string& path, const std::string& cls) {
  std::vector<Point> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    if (cls == "tile" && word == "path") {
      // A road drawn as a path stands for the tiles along it.
      std::vector<roadpath::Point> centres;
      std::string error;
      if (roadpath::ParsePathLine(line.substr(line.find("path") + 4), &centres, &error)) {
        for (const roadpath::Point& c : centres) out.push_back({c.x, c.y});
      }
      continue;
    }
    if (word != cls) continue;
    Point p{0, 0};
    while (words >> word) {
      if (word.rfind("x=", 0) == 0) p.x = std::stof(word.substr(2));
      if (word.rfind("y=", 0) == 0) p.y = std::stof(word.substr(2));
    }
    out.push_back(p);
  }
  return out;
}

std::vector<std::string> RecipeNames(const std::string& path, const std::string& cls) {
  std::vector<std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word != cls) continue;
    while (words >> word) {
      if (word.rfind("name=", 0) == 0) out.push_back(word.substr(5));
    }
  }
  return out;
}

namespace {

// The road tiles of the level recipe in `levels` whose background is `name`;
// none when no level uses it.
std::vector<Point> RoadOf(const std::string& levels, const std::string& name) {
  std::vector<std::string> recipes;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(levels, ec)) {
    if (entry.path().extension() == ".recipe") recipes.push_back(entry.path().string());
  }
  std::sort(recipes.begin(), recipes.end());
  for (const std::string& path : recipes) {
    const std::vector<std::string> backs = RecipeNames(path, "cBack");
    if (std::find(backs.begin(), backs.end(), name) != backs.end()) {
      return RecipePositions(path, "tile");
    }
  }
  return {};
}

Image Band(const Image& screen, int top, int height) {
  Image band(screen.W(), height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < screen.W(); ++x) band.At(x, y) = screen.At(x, top + y);
  return band;
}

}  // namespace

bool WriteBackgrounds(const std::string& folder, const std::string& recipe,
                      const std::string& levels) {
  std::ifstream in(recipe);
  if (!in) {
    std::fprintf(stderr, "molvane_artgen: cannot read %s\n", recipe.c_str());
    return false;
  }
  std::string line;
  int number = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++number;
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    Recipe r;
    std::string error;
    if (!ParseLine(line, &r, &error)) {
      std::fprintf(stderr, "molvane_artgen: %s:%d: %s\n", recipe.c_str(), number, error.c_str());
      return false;
    }
    Image screen = Paint(r);
    PaintRoad(screen, RoadOf(levels, r.name), r.seed);
    ok &= Band(screen, 0, 512).WritePng(folder + "/" + r.name + "_t.png");
    ok &= Band(screen, 512, 256).WritePng(folder + "/" + r.name + "_b.png");
  }
  return ok;
}

}  // namespace artgen
