// The level's effect lists: floating texts, flying sprites with their trails
// and arrival bursts, one-shot animations and firework launchers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/files/image.h"
#include "engine/render/batch.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "game/effects.h"
#include "game/floating_texts.h"
#include "game/flying_sprites.h"
#include "game/particles.h"
#include "tests/particles/particle_fixture.h"
#include "tests/support/fake_services.h"

namespace {

using testing_services::FakeServices;

// A texture outside the registry and without a device: the lists only carry it.
std::shared_ptr<zel::cTexture> TestTexture() {
  zel::cImage image(1, zel::ImageRgba8, 4, 4);
  return std::make_shared<zel::cTexture>(zel::cString(u"effects_test"), image);
}

// A sprite of count frames of w x h at fps; frame i is the rect (i / 8, 0,
// 1 / 8, 1) so that a test can tell the frames apart.
struct TestSprite {
  std::shared_ptr<zel::cTexture> texture = TestTexture();
  std::vector<rect> frames;
  SpriteInfo Info(int32_t count, float w, float h, float fps) {
    frames.clear();
    for (int32_t i = 0; i < count; ++i) {
      frames.push_back(rect{static_cast<float>(i) / 8.0f, 0.0f, 0.125f, 1.0f});
    }
    SpriteInfo s;
    s.texture = texture;
    // The info holds a bare pointer into this object's own vector, so the TestSprite must outlive
    // every draw. A second call to Info refills the vector and changes what the first info points
    // at, so sprites in use together each need their own TestSprite.
    s.frames = frames.data();
    s.count = count;
    s.width = w;
    s.height = h;
    s.fps = fps;
    return s;
  }
};

// --- floating texts ----------------------------------------------------------

// A font in which "ABCD" measures 40 x 10: advance 8, spacing 2, the last
// glyph 10 wide, line height 10.
std::shared_ptr<zel::cFont> FortyByTenFont() {
  auto font = std::make_shared<zel::cFont>();
  font->SetLineHeight(10.0f);
  font->SetTransform(2.0f, 1.0f, 1.0f);
  for (char16_t c = u'A'; c <= u'Z'; ++c) {
    const char16_t text[2] = {c, 0};
    // Three letters step on by 8 + 2 each and the last one counts its full 10, so "ABCD" measures
    // 3 x 10 + 10 = 40.
    font->AddGlyph(zel::cString(text), 0.0f, 0.0f, 0.1f, 0.1f, 10.0f, 0.0f, 8.0f);
  }
  return font;
}

TEST(FloatingTexts, ATextRisesStaysOpaqueForASecondFadesAndGoesAfterTwo) {
  zel::cBatch batch;
  cFloatingTexts texts(batch, FortyByTenFont());
  texts.Add(u"ABCD", {100.0f, 100.0f});
  ASSERT_EQ(texts.GetTexts().size(), 1u);
  // This reference stays in use across the updates below, so nothing may be added to or removed
  // from the list until the last check that reads it.
  const FloatingText& t = texts.GetTexts().front();
  EXPECT_EQ(t.position, vec2(80.0f, 95.0f)) << "its 40 x 10 centred on the point";
  EXPECT_EQ(t.colour, 0xFFFFFFFFu);
  struct Case {
    float y;
    uint32_t colour;  // after each half second
  };
  // From 95 the text moves 6 per half second, that is 12 a second. The alpha is full up to 1 s and
  // then falls over the next second: at 1.5 s half is left, 127.5 cut to 0x7F.
  const Case cases[] = {{101.0f, 0xFFFFFFFFu}, {107.0f, 0xFFFFFFFFu}, {113.0f, 0x7FFFFFFFu}};
  for (const Case& c : cases) {
    texts.Update(0.5f);
    ASSERT_EQ(texts.GetTexts().size(), 1u);
    EXPECT_FLOAT_EQ(t.position.y, c.y);
    EXPECT_EQ(t.position.x, 80.0f);
    EXPECT_EQ(t.colour, c.colour);
  }
  texts.Draw();
  // One quad of six vertices for each of the four letters.
  ASSERT_EQ(batch.GetVertexCount(), 4 * 6);
  EXPECT_EQ(batch.GetVertices()[0].colour, 0x7FFFFFFFu);
  EXPECT_EQ(batch.GetVertices()[0].y, 113.0f);
  texts.Update(0.5f);
  EXPECT_TRUE(texts.GetTexts().empty()) << "gone after 2 s";
  // The test never clears the batch, which held 24 vertices after the first draw, so a count of 0
  // also shows that the texts leave no old vertices behind.
  texts.Draw();
  EXPECT_EQ(batch.GetVertexCount(), 0);
}

// --- flying sprites ----------------------------------------------------------

// The particles of P2 that an arrival burst made: white fading to black.
int32_t BurstParticlesNear(cParticleSystem& ps, vec2 at, float spread) {
  int32_t n = 0;
  const cParticlePool& pool = *ps.GetPlainPool(ParticlePool2);
  for (int32_t i = 0; i < pool.GetCapacity(); ++i) {
    const Particle& p = pool.GetParticle(i);
    // A slot without life left is free, whatever colours it still holds. The two colours tell
    // burst particles from those of the trails, which live in the same pool.
    if (p.lifeLeft <= 0.0f || p.endColour != 0xFF000000u || p.startColour != 0xFFFFFFFFu) continue;
    // The spread is measured on each axis separately, so the area is a square with sides of twice
    // the spread, not a circle.
    if (std::fabs(p.position.x - at.x) <= spread && std::fabs(p.position.y - at.y) <= spread) ++n;
  }
  return n;
}

TEST(FlyingSprites, ASpriteWithATrailFliesRestsAtTheEndBurstsAndGoesAlsoWhenItsSpriteIsMissing) {
  for (bool found : {true, false}) {
    FakeServices services;
    TestSprite sprite;
    // Without this entry the lookup is recorded as a miss and the sprite has no frames. It must
    // still fly, lead its trail and burst; only its quad is left out.
    if (found) services.AddSprite(u"icon00", u"wood", sprite.Info(4, 20.0f, 10.0f, 10.0f));
    zel::cBatch batch;
    cParticleSystem ps;
    cFlyingSprites list(batch, &ps, true);
    FlyingSprite& s = list.Add(u"icon00", u"wood", 0.5f);
    s.path.AddPoint({0.0f, 0.0f}, 0.0f);
    s.path.AddPoint({100.0f, 50.0f}, 1.0f);
    // The handle is copied because the sprite, and the reference to it, are gone by the time the
    // trail's end is checked.
    const cEmitterHandle trail = s.trailEmitter;
    ASSERT_TRUE(trail.IsAlive());
    EXPECT_EQ(s.frameCount, found ? 4 : 0);
    EXPECT_EQ(services.misses.size(), found ? 0u : 1u);

    // Moving for 1 s, then resting at the end for the 0.5 s of its spacing.
    for (int step = 1; step <= 5; ++step) {
      list.Update(0.25f);
      ASSERT_EQ(list.GetSprites().size(), 1u) << "step " << step;
      const vec2 at = list.GetSprites().front().trail[0];
      // Step 4 is at 1.0 s, where the path ends, and step 5 at 1.25 s, within the rest.
      if (step >= 4) {
        EXPECT_EQ(at, vec2(100.0f, 50.0f)) << "resting at the end";
      }
      if (step == 2) {
        EXPECT_NEAR(at.x, 50.0f, 1e-3f);
      }
      EXPECT_EQ(trail.Get()->position.x, at.x) << "the trail follows";
      EXPECT_EQ(trail.Get()->position.y, at.y);
      batch.Clear();
      list.Draw();
      EXPECT_EQ(batch.GetVertexCount(), found ? 6 : 0);
    }
    // The sixth update brings the time to 1.5 s, the 1 s of the path plus the 0.5 s of spacing,
    // and the sprite goes.
    list.Update(0.25f);
    EXPECT_TRUE(list.GetSprites().empty());
    ASSERT_TRUE(trail.IsAlive());
    EXPECT_TRUE(trail.Get()->Has(EmitterFlags::Stopped));
    // One particle update does both things checked next: it removes the stopped trail emitter, and
    // it makes the burst's particles, which do not exist before it.
    ps.Update(1.0f / 30.0f);
    EXPECT_FALSE(trail.IsAlive());
    EXPECT_EQ(BurstParticlesNear(ps, {100.0f, 50.0f}, 15.0f), 50) << (found ? "found" : "missing");
  }
}

TEST(FlyingSprites, AListWithoutTrailsMakesNoParticles) {
  FakeServices services;
  zel::cBatch batch;
  cParticleSystem ps;
  cFlyingSprites list(batch, &ps, false);
  FlyingSprite& s = list.Add(u"icon00", u"wood", 0.0f);
  s.path.AddPoint({0.0f, 0.0f}, 0.0f);
  s.path.AddPoint({10.0f, 0.0f}, 0.5f);
  EXPECT_FALSE(s.trailEmitter.IsAlive());
  list.Update(0.25f);
  EXPECT_EQ(list.GetSprites().size(), 1u);
  list.Update(0.25f);
  EXPECT_TRUE(list.GetSprites().empty()) << "a spacing of 0 ends with the path";
  // The particle system was handed over, so it is the false flag alone that keeps trail and burst
  // away. No particle update has run, so a burst's emitter would still be counted here.
  for (int32_t id = 0; id < ParticlePoolCount; ++id) {
    EXPECT_EQ(ps.GetPool(static_cast<ParticlePoolId>(id)).GetEmitterCount(), 0);
  }
}

TEST(FlyingSprites, TrailPointsAreDrawnOldestFirstAndFainterTheOlder) {
  FakeServices services;
  TestSprite sprite;
  services.AddSprite(u"icon00", u"gold", sprite.Info(2, 20.0f, 10.0f, 0.0f));
  zel::cBatch batch;
  cFlyingSprites list(batch, nullptr, false);
  FlyingSprite& s = list.Add(u"icon00", u"gold", 0.25f);
  EXPECT_FLOAT_EQ(s.frameTime, 0.033333335f) << "a frame rate of 0 steps 30 frames a second";
  // A new sprite has a single trail point and draws one quad; three points give three quads, the
  // 18 vertices expected below.
  s.trail.resize(3);
  s.path.AddPoint({0.0f, 0.0f}, 0.0f);
  s.path.AddPoint({100.0f, 0.0f}, 1.0f);
  list.Update(0.75f);
  // Point i shows where the sprite was i x 0.25 s ago: x = 75, 50, 25.
  ASSERT_EQ(list.GetSprites().size(), 1u);
  list.Draw();
  ASSERT_EQ(batch.GetVertexCount(), 18);
  struct Want {
    uint32_t colour;
    float centreX;
  };
  // Point i of three has (3 - i) / 3 of the full alpha: 85, 170 and 255 from the oldest to the
  // newest. The newest comes last and so lies on top of the others.
  const Want wants[] = {{0x55FFFFFFu, 25.0f}, {0xAAFFFFFFu, 50.0f}, {0xFFFFFFFFu, 75.0f}};
  for (int q = 0; q < 3; ++q) {
    // The first and the sixth vertex of a quad are opposite corners, so they lie half the width of
    // 20 to the left and right of its centre.
    const zel::Vertex2D* v = batch.GetVertices() + q * 6;
    EXPECT_EQ(v[0].colour, wants[q].colour) << "quad " << q;
    EXPECT_NEAR(v[0].x, wants[q].centreX - 10.0f, 0.5f) << "quad " << q;
    EXPECT_NEAR(v[5].x, wants[q].centreX + 10.0f, 0.5f) << "quad " << q;
    EXPECT_NEAR(v[5].y - v[0].y, 10.0f, 1e-4f);
    // Were the frame taken from the elapsed time, 0.75 s at 30 frames a second would be 22 whole
    // steps, which is frame 0 of two.
    EXPECT_EQ(v[0].u, sprite.frames[1].x) << "one frame a step: frame 1";
  }
}

TEST(FlyingSprites, ClearStopsEveryTrailEmitter) {
  FakeServices services;
  zel::cBatch batch;
  cParticleSystem ps;
  cFlyingSprites list(batch, &ps, true);
  std::vector<cEmitterHandle> trails;
  for (int i = 0; i < 3; ++i) {
    FlyingSprite& s = list.Add(u"icon00", u"wood", 0.0f);
    s.path.AddPoint({0.0f, 0.0f}, 0.0f);
    // The path takes 5 s, so after the single update of 0.1 s all three sprites are still in
    // flight when the list is cleared.
    s.path.AddPoint({10.0f, 10.0f}, 5.0f);
    trails.push_back(s.trailEmitter);
  }
  list.Update(0.1f);
  // The trails need this update to make particles before they are stopped; the last check counts
  // those that remain.
  ps.Update(0.1f);
  list.Clear();
  EXPECT_TRUE(list.GetSprites().empty());
  for (const cEmitterHandle& h : trails) {
    ASSERT_TRUE(h.IsAlive());
    EXPECT_TRUE(h.Get()->Has(EmitterFlags::Stopped));
  }
  ps.Update(0.1f);
  for (const cEmitterHandle& h : trails) EXPECT_FALSE(h.IsAlive());
  EXPECT_GT(ps.GetPool(ParticlePool2).GetLiveCount(), 0) << "their particles fade out";
}

TEST(FlyingSprites, ALevelRestartThatClearedTheParticlesLeavesTheSpritesHarmless) {
  FakeServices services;
  zel::cBatch batch;
  cParticleSystem ps;
  cFlyingSprites list(batch, &ps, true);
  FlyingSprite& s = list.Add(u"icon00", u"wood", 0.0f);
  s.path.AddPoint({0.0f, 0.0f}, 0.0f);
  s.path.AddPoint({10.0f, 10.0f}, 0.5f);
  // From here on the sprite's trail handle refers to nothing, while the sprite itself is still in
  // the list.
  ps.Clear();
  list.Update(0.25f);  // moves a gone emitter: nothing happens
  list.Update(0.5f);   // arrives: stops it and bursts
  EXPECT_TRUE(list.GetSprites().empty());
  // The particle system is not updated after the arrival, so the burst's emitter is still waiting
  // in the pool and can be counted.
  EXPECT_EQ(ps.GetPool(ParticlePool2).GetEmitterCount(), 1) << "only the burst";
  list.Clear();
}

// --- animations and fireworks ------------------------------------------------

TEST(Effects, AnAnimationPlaysItsFramesOnceAndOneWithoutFrameRateGoesAtOnce) {
  FakeServices services;
  TestSprite eight, still;
  services.AddSprite(u"fx", u"flash", eight.Info(8, 32.0f, 16.0f, 25.0f));
  services.AddSprite(u"fx", u"still", still.Info(3, 32.0f, 16.0f, 0.0f));
  zel::cBatch batch;
  cEffects fx(batch);
  fx.AddAnimation(u"fx", u"flash", {100.0f, 100.0f});
  fx.AddAnimation(u"fx", u"still", {100.0f, 100.0f});
  fx.AddAnimation(u"fx", u"missing", {100.0f, 100.0f});
  ASSERT_EQ(fx.GetAnimations().size(), 2u) << "a missing sprite adds nothing";
  const rect area = fx.GetAnimations().front().area;
  // The area is centred on the point: 100 - 32 / 2 = 84 across and 100 - 16 / 2 = 92 down.
  EXPECT_EQ(area.x, 84.0f);
  EXPECT_EQ(area.y, 92.0f);
  fx.Update(0.1f);
  ASSERT_EQ(fx.GetAnimations().size(), 1u) << "frame rate 0: removed at the first update";
  fx.Draw();
  ASSERT_EQ(batch.GetVertexCount(), 6);
  EXPECT_EQ(batch.GetVertices()[0].u, eight.frames[2].x) << "0.1 s at 25 fps: frame 2";
  fx.Update(0.21f);
  EXPECT_EQ(fx.GetAnimations().size(), 1u) << "0.31 s";
  fx.Update(0.02f);
  EXPECT_TRUE(fx.GetAnimations().empty()) << "8 frames at 25 fps last 0.32 s";
}

TEST(Effects, FireworkLaunchersFireCountShotsWithSalutesOnEverySpacingPlusOneth) {
  struct Case {
    uint32_t count;
    uint32_t soundSpacing;
    std::vector<int> shotUpdates;   // updates of 0.25 s that fire (1 = the first)
    std::vector<int> soundedShots;  // shots with a salute (1 = the first)
  };
  // With 0.5 s between shots and updates of 0.25 s, every second update fires, starting with the
  // first. A shot has a salute when the number of shots left, itself included, divides by the
  // spacing plus one: for 6 shots and spacing 2 these are shot 1 (6 left) and shot 4 (3 left). A
  // count of 0 still fires once, and 0 divides, so that shot sounds.
  const Case cases[] = {
      {5, 1, {1, 3, 5, 7, 9}, {2, 4}},
      {5, 0, {1, 3, 5, 7, 9}, {1, 2, 3, 4, 5}},
      {6, 2, {1, 3, 5, 7, 9, 11}, {1, 4}},
      {1, 1, {1}, {}},
      {0, 1, {1}, {1}},
  };
  for (const Case& c : cases) {
    FakeServices services;
    services.seed = 12345;
    TestSprite burst;
    // Four frames at 1 fps last 4 s, longer than the 14 updates (3.5 s). No animation ends during
    // the run, so a longer list means that a shot was fired.
    services.AddSprite(u"firework", u"base", burst.Info(4, 64.0f, 64.0f, 1.0f));
    zel::cBatch batch;
    cEffects fx(batch);
    fx.AddFireworks({500.0f, 400.0f}, 100.0f, c.count, 0.5f, c.soundSpacing);
    // The shared generator as the launcher must use it: two draws a shot for
    // its place, one more for the salute.
    particletest::ReferenceDraws d;
    d.s = 12345;
    std::vector<int32_t> sounds;
    std::vector<int> fired;
    size_t shot = 0;
    for (int update = 1; update <= 14; ++update) {
      const size_t before = fx.GetAnimations().size();
      fx.Update(0.25f);
      if (fx.GetAnimations().size() > before) {
        fired.push_back(update);
        ++shot;
        // The draw for x must come before the one for y, as both use the same generator. A draw of
        // 0.5 gives the centre, 500, and one of 0.75 gives 550.
        const float x = 500.0f + 100.0f * (2.0f * d.Next() - 1.0f);
        const float y = 400.0f + 100.0f * (2.0f * d.Next() - 1.0f);
        const rect& a = fx.GetAnimations().back().area;
        EXPECT_FLOAT_EQ(a.x, x - 32.0f);
        EXPECT_FLOAT_EQ(a.y, y - 32.0f);
        for (int s : c.soundedShots) {
          // The salute's draw follows the two for the place and picks sound 20, 21 or 22. A silent
          // shot must not draw here, or every later place would differ.
          if (static_cast<size_t>(s) == shot) sounds.push_back(20 + static_cast<int32_t>(d.Raw() % 3));
        }
      }
    }
    EXPECT_EQ(fired, c.shotUpdates) << "count " << c.count << " spacing " << c.soundSpacing;
    EXPECT_EQ(services.sounds, sounds) << "count " << c.count << " spacing " << c.soundSpacing;
    // Equal seeds show that the launcher made no draws beyond those repeated here, not even in the
    // updates that fired nothing.
    EXPECT_EQ(services.seed, static_cast<int32_t>(d.s));
    EXPECT_TRUE(fx.GetLaunchers().empty()) << "removed after its last shot";
  }
}

}  // namespace
