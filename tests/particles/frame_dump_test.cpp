// What a player sees of the particle system: a screen of the real start-up
// and main loop with every pool kind emitting over the clear colour (sparkles,
// a trail and bursts, light bars, sheet smoke, rain, flakes, puffs, sheet
// clouds and dust) in the generated art, and fireworks going off in the
// middle, written as a PNG under <build>/frames/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/loading.h"
#include "engine/core/game.h"
#include "engine/files/path.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "game/effects.h"
#include "game/particles.h"
#include "gui/widget.h"
#include "tests/support/fake_services.h"
#include "tests/support/harness.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

constexpr uint32_t kClear = 0xFF1E2A3Cu;  // the screen's clear colour

// The generated particle art and the firework with their atlas descriptions,
// as the loading list loads them; the number of textures that failed.
int32_t LoadParticleArt() {
  int32_t failed = 0;
  for (const char16_t* name : {u"part00", u"part01", u"part02", u"part03", u"part04", u"part05",
                               u"part06", u"part07", u"firework"}) {
    failed += LoadTexture(zel::cString(u"{StaticPath}/texture/particles/") + name) != 0 ? 1 : 0;
  }
  return failed;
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
    fx_.AddFireworks({512.0f, 420.0f}, 60.0f, 100, 0.4f, 1);
  }

  void FixedUpdate() override {
    ++steps_;
    // The trail circles; a burst every second; a sheet cloud every half.
    const float a = steps_ / 20.0f;
    trail_.SetPosition(vec2{420.0f + 90.0f * std::cos(a), 600.0f + 60.0f * std::sin(a)});
    if (steps_ % 30 == 1) ps_.AddBurst(60, 12.0f, 0xFFFFD040u, {640.0f, 600.0f});
    if (steps_ % 15 == 1) ps_.AddSheetEmitterP8({640.0f, 200.0f});
    ps_.Update(1.0f / 30.0f);
    fx_.Update(1.0f / 30.0f);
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
    r->SetBlendMode(zel::BlendModeAlpha, 0.0f);
    fx_.Draw();
    r->End2D();
    cWidget::Draw();
  }

  static inline int32_t drawCalls = 0;

 private:
  cParticleSystem ps_;
  cEffects fx_{*cGame::Get()->GetBatch()};
  cEmitterHandle trail_;
  int32_t steps_ = 0;
};

// Pixels of the box (rows from the top) clearly unlike the clear colour.
int32_t Lit(const Frame& f, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
  return f.CountUnlike(x0, y0, x1, y1, kClear);
}

TEST(ParticleFrames, EveryPoolKindEmitsOverTheClearColour) {
  Harness h("particles_every_pool");
  testing_services::FakeServices services;  // the firework's sprite from its atlas description
  int32_t failed = -1;
  h.SetStart([&](cGame& game) {
    RegisterEngineScriptFunctions();  // the atlas functions the companions call
    failed = LoadParticleArt();
    new ParticleScreen();
    game.SetFocus(u"particles");
  });
  ASSERT_EQ(h.Run(100), 0);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(services.misses.empty()) << "every sprite found in its atlas description";
  EXPECT_FALSE(services.sounds.empty()) << "salutes";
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
