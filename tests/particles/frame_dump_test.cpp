// What a player sees of the particle system: a screen of the real start-up
// and main loop with every pool kind emitting over the clear colour (sparkles,
// a trail and bursts, light bars, sheet smoke, rain, flakes, puffs, sheet
// clouds and dust), written as a PNG under <build>/frames/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/loading.h"
#include "engine/core/game.h"
#include "engine/files/image.h"
#include "engine/files/path.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "game/particles.h"
#include "gui/widget.h"
#include "tests/support/harness.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

constexpr uint32_t kClear = 0xFF1E2A3Cu;  // the screen's clear colour

// --- stand-in art, used for each texture the data folder does not hold ------

float Clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

// A texture of size w x h whose pixel (x, y from the top row) is argbAt's.
void MakeTexture(const char16_t* name, int w, int h, std::function<uint32_t(int, int)> argbAt) {
  zel::cImage image(1, zel::ImageRgba8, static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  uint8_t* p = image.Level(0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t c = argbAt(x, y);
      uint8_t* t = p + (y * w + x) * 4;
      t[0] = c & 255;
      t[1] = (c >> 8) & 255;
      t[2] = (c >> 16) & 255;
      t[3] = c >> 24;
    }
  }
  zel::CreateTexture(name, image);
}

uint32_t Argb(float a, float r, float g, float b) {
  auto byte = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f); };
  return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// Distance of (x, y) from the centre of a cell of size n, 0 at the centre
// and 1 at the middle of its edges.
float Radius(int x, int y, int n) {
  const float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
  return std::sqrt(dx * dx + dy * dy);
}

// A sheet of 8 x 4 cells of 32 pixels: cell i (left to right, rows from the
// top) is a cloud of the colour that grows and thins out with i.
void MakeSheet(const char16_t* name, float r, float g, float b) {
  MakeTexture(name, 256, 128, [=](int x, int y) {
    const int cell = (y / 32) * 8 + x / 32;
    const float age = cell / 31.0f;
    const float d = Radius(x % 32, y % 32, 32) / (0.45f + 0.5f * age);
    return Argb(Clamp01(1.0f - d) * (1.0f - 0.8f * age), r, g, b);
  });
}

void MakeStandInArt() {
  MakeTexture(u"part00", 32, 32, [](int x, int y) {  // soft round glow
    const float d = Radius(x, y, 32);
    return Argb(Clamp01(1.0f - d) * Clamp01(1.0f - d), 1.0f, 0.95f, 0.7f);
  });
  MakeTexture(u"part01", 32, 32, [](int x, int y) {  // four-pointed sparkle
    const float dx = std::fabs((x + 0.5f) / 16.0f - 1.0f), dy = std::fabs((y + 0.5f) / 16.0f - 1.0f);
    const float star = Clamp01(1.0f - std::min(dx, dy) * 8.0f) * Clamp01(1.0f - std::max(dx, dy));
    const float core = Clamp01(1.0f - Radius(x, y, 32) * 3.0f);
    return Argb(std::max(star, core), 1.0f, 1.0f, 0.85f);
  });
  MakeTexture(u"part02", 64, 64, [](int x, int y) {  // 8 strips: light bars
    const float across = 1.0f - std::fabs(((y % 8) + 0.5f) / 4.0f - 1.0f);
    const float along = 1.0f - x / 64.0f;
    return Argb(across * along, 1.0f, 0.9f - (y / 8) * 0.05f, 0.5f + (y / 8) * 0.05f);
  });
  MakeSheet(u"part03", 0.75f, 0.75f, 0.8f);  // smoke
  MakeTexture(u"part04", 64, 8, [](int x, int y) {  // streak: bright head, fading tail
    const float across = 1.0f - std::fabs((y + 0.5f) / 4.0f - 1.0f);
    return Argb(across * (1.0f - x / 64.0f), 0.7f, 0.8f, 1.0f);
  });
  MakeTexture(u"part05", 32, 32, [](int x, int y) {  // grey puff
    return Argb(Clamp01(1.0f - Radius(x, y, 32)) * 0.8f, 0.55f, 0.55f, 0.58f);
  });
  MakeSheet(u"part06", 0.8f, 0.65f, 0.45f);  // dust
  MakeTexture(u"part07", 16, 16, [](int x, int y) {  // flake
    return Argb(Clamp01(1.5f - Radius(x, y, 16) * 1.5f), 1.0f, 1.0f, 1.0f);
  });
}

// The generated art of the data folder when it is there, the stand-ins for
// what is missing.
void LoadParticleArt() {
  MakeStandInArt();
  const std::filesystem::path textures = std::filesystem::path(MOLVANE_BUILD_DIR) / "data" / "texture";
  std::error_code ec;
  if (!std::filesystem::is_directory(textures, ec)) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(textures, ec)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".png" || stem.rfind("part0", 0) != 0 || stem.size() != 6) continue;
    const std::string relative = std::filesystem::relative(entry.path(), textures.parent_path()).string();
    std::string engine = "{StaticPath}/" + relative.substr(0, relative.size() - 4);
    LoadTexture(zel::cPath(zel::cString::Utf8(engine)));
  }
}

// --- the screen -----------------------------------------------------------------

class ParticleScreen : public zel::cWidget {
 public:
  ParticleScreen() : cWidget(u"particles") {
    ps_.LoadTextures();
    ps_.AddEmitterFast(64.0f).SetPosition(vec2{150.0f, 620.0f});
    ps_.AddEmitterSlow(64.0f).SetPosition(vec2{150.0f, 620.0f});
    trail_ = ps_.AddEmitterP2();
    ps_.AddSpinEmitter(28.0f, {860.0f, 600.0f});
    ps_.AddSheetEmitterP4({150.0f, 170.0f});
    ps_.AddEmitterP5();
    ps_.AddEmitterP6();
    ps_.AddEmitterP7({420.0f, 330.0f});
    ps_.AddSheetEmitterP9().SetPosition(vec2{860.0f, 200.0f});
  }

  void FixedUpdate() override {
    ++steps_;
    // The trail circles; a burst every second; a sheet cloud every half.
    const float a = steps_ / 20.0f;
    trail_.SetPosition(vec2{420.0f + 90.0f * std::cos(a), 600.0f + 60.0f * std::sin(a)});
    if (steps_ % 30 == 1) ps_.AddBurst(60, 12.0f, 0xFFFFD040u, {640.0f, 600.0f});
    if (steps_ % 15 == 1) ps_.AddSheetEmitterP8({640.0f, 200.0f});
    ps_.Update(1.0f / 30.0f);
  }

  void Draw() override {
    cRender* r = GetRender();
    r->SetClearColor(((kClear >> 16) & 255) / 255.0f, ((kClear >> 8) & 255) / 255.0f,
                     (kClear & 255) / 255.0f, 1.0f);
    r->Clear();
    r->Begin2D(1024.0f, 768.0f, true);
    const int32_t before = r->GetFrameStats().calls;
    for (int32_t pass : {ParticlePassAlpha, ParticlePassAdditive, ParticlePassTop}) ps_.Render(pass);
    drawCalls = r->GetFrameStats().calls - before;
    r->End2D();
    cWidget::Draw();
  }

  static inline int32_t drawCalls = 0;

 private:
  cParticleSystem ps_;
  cEmitterHandle trail_;
  int32_t steps_ = 0;
};

// How many pixels of the box (x0..x1, y0..y1 in rows from the top) differ
// clearly from the clear colour.
int32_t Lit(const Frame& f, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
  int32_t n = 0;
  for (uint32_t y = y0; y <= y1 && y < f.height; ++y) {
    for (uint32_t x = x0; x <= x1 && x < f.width; ++x) {
      const uint32_t c = f.Pixel(x, y);
      int d = 0;
      for (int s = 0; s < 24; s += 8) {
        d += std::abs(static_cast<int>((c >> s) & 255) - static_cast<int>((kClear >> s) & 255));
      }
      n += d > 60 ? 1 : 0;
    }
  }
  return n;
}

TEST(ParticleFrames, EveryPoolKindEmitsOverTheClearColour) {
  Harness h("particles_every_pool");
  h.SetStart([](cGame& game) {
    LoadParticleArt();
    new ParticleScreen();
    game.SetFocus(u"particles");
  });
  ASSERT_EQ(h.Run(100), 0);
  ASSERT_FALSE(h.WritePng(h.LastFrame()).empty());
  const Frame& f = h.Last();
  ASSERT_EQ(f.width, 1024u);
  ASSERT_EQ(f.height, 768u);
  EXPECT_EQ(ParticleScreen::drawCalls, 9) << "every pool drew its quads in one call";

  // Each effect lights the area around its emitter (boxes in rows from the
  // top); the rain and the flakes cover the whole screen thinly.
  struct Area {
    const char* what;
    uint32_t x0, y0, x1, y1;
  };
  const Area areas[] = {
      {"sparkles", 90, 90, 210, 210},    {"trail", 322, 140, 345, 196},
      {"burst", 590, 130, 690, 260},     {"light bars", 830, 138, 890, 198},
      {"smoke", 110, 500, 190, 600},     {"puffs", 400, 420, 440, 500},
      {"clouds", 620, 548, 660, 588},    {"dust", 820, 530, 910, 610},
  };
  // The rain and the flakes cover the whole screen thinly: an area between
  // the effects gives their density.
  const float background = static_cast<float>(Lit(f, 200, 300, 360, 420)) / (161.0f * 121.0f);
  EXPECT_GT(background, 0.0f) << "rain or flakes";
  EXPECT_LT(background, 0.15f) << "mostly the clear colour between the effects";
  for (const Area& a : areas) {
    const float size = static_cast<float>((a.x1 - a.x0 + 1) * (a.y1 - a.y0 + 1));
    const float lit = static_cast<float>(Lit(f, a.x0, a.y0, a.x1, a.y1)) / size;
    EXPECT_GT(lit, 3.0f * background + 0.02f) << a.what << ": " << lit << " against " << background;
  }
}

}  // namespace
