// The level backgrounds: a meadow seen from above, with a lake along one
// edge and rolling hills along the other, and a flat, even band of grass
// where the level's road runs. Each background comes from one recipe line
// (content/back/backgrounds.recipe), so every level can have its own.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/artgen/image.h"
#include "tools/artgen/sprites.h"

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

Image Band(const Image& screen, int top, int height) {
  Image band(screen.W(), height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < screen.W(); ++x) band.At(x, y) = screen.At(x, top + y);
  return band;
}

}  // namespace

bool WriteBackgrounds(const std::string& folder, const std::string& recipe) {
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
    const Image screen = Paint(r);
    ok &= Band(screen, 0, 512).WritePng(folder + "/" + r.name + "_t.png");
    ok &= Band(screen, 512, 256).WritePng(folder + "/" + r.name + "_b.png");
  }
  return ok;
}

}  // namespace artgen
