// How emitters make particles: the period and its carried remainder, bursts,
// one-shots waiting for free slots, emitters sharing the free slots, the
// capacity cap, and when an emitter goes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/particles.h"
#include "tests/particles/particle_fixture.h"

namespace {

using particletest::Basis2D;
using particletest::FixedEmitter;
using particletest::FixedSpinEmitter;

constexpr float kStep = 1.0f / 30.0f;

TEST(Emission, APeriodOfAQuarterSecondEmitsOneParticleEvery7AndAHalfSteps) {
  cParticleSystem ps;
  cEmitterHandle h = ps.AddEmitterSlow(16.0f);
  // Particles emitted after k steps of 1/30 s: trunc(k / 7.5), the timer
  // carrying the remainder (cases kept away from the exact boundaries).
  struct Case {
    int steps;
    int emitted;
  };
  const Case cases[] = {{1, 0}, {7, 0}, {8, 1}, {14, 1}, {16, 2}, {22, 2}, {23, 3}, {74, 9}, {76, 10}};
  int done = 0;
  for (const Case& c : cases) {
    for (; done < c.steps; ++done) ps.Update(kStep);
    ASSERT_TRUE(h.IsAlive());
    EXPECT_EQ(h.Get()->count, c.emitted) << "after " << c.steps << " steps";
  }
}

TEST(Emission, ABurstSpawnsItsCountAtTheNextUpdateAndGoesAtTheFollowingOne) {
  cParticleSystem ps;
  const cQuadPool& pool = ps.GetPool(ParticlePool2);
  // Counts whose 1 / (1 / n) falls just below n in floats are whole bursts too.
  for (int32_t count : {20, 7, 13, 50, 1}) {
    ps.Clear();
    ps.AddBurst(count, 15.0f, 0xFFFFFFFFu, {300.0f, 200.0f});
    EXPECT_EQ(pool.GetEmitterCount(), 1);
    EXPECT_EQ(pool.GetLiveCount(), 0) << "nothing before the next update";
    ps.Update(kStep);
    EXPECT_EQ(pool.GetLiveCount(), count);
    EXPECT_EQ(pool.GetQuadCount(), 0) << "new particles are drawn from the step after";
    EXPECT_EQ(pool.GetEmitterCount(), 1) << "the stopped burst is removed at the next update";
    ps.Update(kStep);
    EXPECT_EQ(pool.GetEmitterCount(), 0);
    EXPECT_EQ(pool.GetLiveCount(), count);
    EXPECT_EQ(pool.GetQuadCount(), count);
  }
}

TEST(Emission, ABurstOfNothingAddsNoEmitter) {
  cParticleSystem ps;
  ps.AddBurst(0, 15.0f, 0xFFFFFFFFu, {});
  ps.AddBurst(-3, 15.0f, 0xFFFFFFFFu, {});
  EXPECT_EQ(ps.GetPool(ParticlePool2).GetEmitterCount(), 0);
}

TEST(Emission, AOneShotKeepsWhatDidNotFitUntilSlotsAreFree) {
  int32_t seed = 0;
  cParticlePool pool(10, &seed);
  // Eight slots taken by particles that live 1 s, then a one-shot of five.
  pool.Add(FixedEmitter(1.0f / 8.0f, 1.0f, 1.0f, {}, {}, EmitterFlags::OneShot));
  pool.Update(kStep, Basis2D());
  ASSERT_EQ(pool.GetLiveCount(), 8);
  cEmitterHandle five = pool.Add(FixedEmitter(0.2f, 5.0f, 1.0f, {}, {}, EmitterFlags::OneShot));
  pool.Update(kStep, Basis2D());
  EXPECT_EQ(pool.GetLiveCount(), 10);
  ASSERT_TRUE(five.IsAlive());
  EXPECT_EQ(five.Get()->countToEmit, 3) << "two placed, three waiting";
  EXPECT_FALSE(five.Get()->Has(EmitterFlags::Stopped));
  // The eight die after 1 s; the three waiting particles take their slots
  // at the update after.
  for (int i = 0; i < 32; ++i) pool.Update(kStep, Basis2D());
  EXPECT_EQ(pool.GetLiveCount(), 5);
  EXPECT_TRUE(five.Get() == nullptr || five.Get()->Has(EmitterFlags::Stopped));
  pool.Update(kStep, Basis2D());
  EXPECT_FALSE(five.IsAlive());
}

TEST(Emission, ActiveEmittersShareTheFreeSlotsOneEachInTurnUpToTheCapacity) {
  int32_t seed = 0;
  cParticlePool pool(10, &seed);
  // Each wants 8 particles in the first step; there are 10 slots.
  pool.Add(FixedEmitter(kStep / 8.5f, 5.0f, 1.0f, {100.0f, 0.0f, 0.0f}));
  pool.Add(FixedEmitter(kStep / 8.5f, 5.0f, 1.0f, {200.0f, 0.0f, 0.0f}));
  pool.Update(kStep, Basis2D());
  ASSERT_EQ(pool.GetLiveCount(), 10);
  for (int32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(pool.GetParticle(i).position.x, i % 2 == 0 ? 100.0f : 200.0f) << "slot " << i;
  }
  EXPECT_EQ(pool.GetHighWater(), 9);
  // Full: the emitters keep asking, nothing more is made and a step draws at
  // most the capacity.
  for (int i = 0; i < 20; ++i) {
    pool.Update(kStep, Basis2D());
    EXPECT_EQ(pool.GetLiveCount(), 10);
    EXPECT_LE(pool.GetQuadCount(), 10);
  }
}

TEST(Emission, AFullSparklePoolMakesNothingUntilParticlesDie) {
  cParticleSystem ps;
  const cQuadPool& pool = ps.GetPool(ParticlePool1);
  ASSERT_EQ(pool.GetCapacity(), 400);
  // Many fast emitters fill the 400 slots within a step or two.
  for (int i = 0; i < 600; ++i) ps.AddEmitterFast(8.0f);
  for (int i = 0; i < 3; ++i) ps.Update(kStep);
  ASSERT_EQ(pool.GetLiveCount(), 400);
  ps.Update(kStep);
  EXPECT_EQ(pool.GetLiveCount(), 400);
  EXPECT_EQ(pool.GetQuadCount(), 400);
  EXPECT_EQ(pool.GetHighWater(), 399);
}

TEST(Emission, TheHighWaterIndexFollowsTheLastLiveSlot) {
  int32_t seed = 0;
  cParticlePool pool(50, &seed);
  EXPECT_EQ(pool.GetHighWater(), 0);
  pool.Add(FixedEmitter(0.05f, 0.5f, 1.0f, {}, {}, EmitterFlags::OneShot));  // 20 at once
  pool.Update(kStep, Basis2D());
  EXPECT_EQ(pool.GetHighWater(), 19);
  for (int i = 0; i < 20; ++i) pool.Update(kStep, Basis2D());
  EXPECT_EQ(pool.GetLiveCount(), 0);
  EXPECT_EQ(pool.GetHighWater(), 0);
}

// --- when emitters go ---------------------------------------------------------

TEST(EmitterLife, AStoppedEmitterWithoutLingerGoesAtTheNextUpdate) {
  cParticleSystem ps;
  cEmitterHandle h = ps.AddEmitterP7({100.0f, 100.0f});
  for (int i = 0; i < 10; ++i) ps.Update(kStep);
  const int32_t live = ps.GetPool(ParticlePool7).GetLiveCount();
  ASSERT_GT(live, 0);
  EXPECT_TRUE(h.Stop());
  EXPECT_TRUE(h.IsAlive()) << "still there until its pool's update";
  ps.Update(kStep);
  EXPECT_FALSE(h.IsAlive());
  EXPECT_EQ(ps.GetPool(ParticlePool7).GetEmitterCount(), 0);
  EXPECT_EQ(ps.GetPool(ParticlePool7).GetLiveCount(), live) << "its particles live on";
}

TEST(EmitterLife, AStoppedSpinEmitterLingersUntilItsLastBarHasFadedAndItsBarsFollowIt) {
  cParticleSystem ps;
  cEmitterHandle h = ps.AddSpinEmitter(8.0f, {400.0f, 300.0f});
  for (int i = 0; i < 30; ++i) ps.Update(kStep);  // one bar every 1/3 s
  const cQuadPool& pool = ps.GetPool(ParticlePool3);
  ASSERT_GT(pool.GetLiveCount(), 1);
  ASSERT_TRUE(h.Stop());
  ASSERT_TRUE(h.SetPosition(vec2{500.0f, 250.0f}));
  int steps = 0;
  while (h.IsAlive() && steps < 300) {
    const int32_t before = pool.GetLiveCount();
    ps.Update(kStep);
    ++steps;
    if (h.IsAlive()) {
      EXPECT_EQ(h.Get()->count, pool.GetLiveCount()) << "its live count";
      EXPECT_LE(pool.GetLiveCount(), before) << "a stopped emitter makes no bars";
      for (int32_t i = 0; i < pool.GetCapacity(); ++i) {
        const SpinParticle& p = ps.GetSpinPool().GetParticle(i);
        if (p.lifeLeft <= 0.0f) continue;
        EXPECT_EQ(p.position.x, 500.0f);
        EXPECT_EQ(p.position.y, 250.0f);
      }
    }
  }
  EXPECT_FALSE(h.IsAlive());
  EXPECT_EQ(pool.GetLiveCount(), 0) << "it went with its last bar";
  // The longest bar lives 5.5 s; the emitter goes one update after it died.
  EXPECT_LE(steps, 5 * 30 + 17);
  EXPECT_GT(steps, 30);
}

TEST(EmitterLife, ASpinBarWhoseEmitterIsGoneStaysWhereItWas) {
  int32_t seed = 0;
  cSpinParticlePool pool(4, &seed);
  // The factories always make lingering spin emitters; one without Linger
  // goes while its bars live, and its bars must not read it afterwards.
  auto e = FixedSpinEmitter(1.0f, 2.0f, 0.0f, {10.0f, 20.0f, 0.0f});
  e->flags = 0;
  cEmitterHandle h = pool.Add(std::move(e));
  pool.Update(1.0f, Basis2D());
  ASSERT_EQ(pool.GetLiveCount(), 1);
  ASSERT_TRUE(h.SetPosition(vec2{90.0f, 90.0f}));
  ASSERT_TRUE(h.Stop());
  pool.Update(0.5f, Basis2D());
  EXPECT_FALSE(h.IsAlive());
  EXPECT_EQ(pool.GetLiveCount(), 1);
  EXPECT_EQ(pool.GetParticle(0).position.x, 10.0f);
  EXPECT_EQ(pool.GetParticle(0).position.y, 20.0f);
}

// --- handles --------------------------------------------------------------------

TEST(EmitterHandles, AfterClearEveryHandleReportsGoneAndDoesNothing) {
  cParticleSystem ps;
  std::vector<cEmitterHandle> handles = {
      ps.AddEmitterSlow(8.0f),       ps.AddEmitterFast(8.0f),     ps.AddEmitterP2(),
      ps.AddSpinEmitter(8.0f, {}),   ps.AddSheetEmitterP4({}),   ps.AddEmitterP5(),
      ps.AddEmitterP6(),             ps.AddEmitterP7({}),        ps.AddSheetEmitterP9()};
  ps.AddBurst(30, 10.0f, 0xFFFF0000u, {});
  ps.AddSheetEmitterP8({});
  for (int i = 0; i < 10; ++i) ps.Update(kStep);
  for (const cEmitterHandle& h : handles) ASSERT_TRUE(h.IsAlive());

  ps.Clear();
  for (int32_t id = 0; id < ParticlePoolCount; ++id) {
    const cQuadPool& pool = ps.GetPool(static_cast<ParticlePoolId>(id));
    EXPECT_EQ(pool.GetEmitterCount(), 0) << id;
    EXPECT_EQ(pool.GetLiveCount(), 0) << id;
    EXPECT_EQ(pool.GetHighWater(), 0) << id;
    EXPECT_EQ(pool.GetQuadCount(), 0) << id;
  }
  // New emitters take the freed slots; the old handles still see nothing.
  std::vector<cEmitterHandle> fresh;
  for (int i = 0; i < 12; ++i) fresh.push_back(ps.AddEmitterP7({}));
  for (cEmitterHandle& h : handles) {
    EXPECT_FALSE(h.IsAlive());
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_FALSE(h.Stop()) << "writing Stopped through a gone handle is harmless";
    EXPECT_FALSE(h.SetPosition(vec2{1.0f, 2.0f}));
  }
  for (const cEmitterHandle& h : fresh) {
    EXPECT_TRUE(h.IsAlive());
    EXPECT_EQ(h.Get()->position.x, 0.0f) << "an old handle wrote nothing into a new emitter";
    EXPECT_FALSE(h.Get()->Has(EmitterFlags::Stopped));
  }
}

TEST(EmitterHandles, ClearingOnePoolEndsOnlyItsHandles) {
  cParticleSystem ps;
  cEmitterHandle smoke = ps.AddEmitterP7({});
  cEmitterHandle trail = ps.AddEmitterP2();
  ps.ClearPool(ParticlePool7);
  EXPECT_FALSE(smoke.IsAlive());
  EXPECT_TRUE(trail.IsAlive());
}

TEST(EmitterHandles, HandlesOutliveTheirParticleSystem) {
  cEmitterHandle h;
  EXPECT_FALSE(h.IsAlive()) << "a default handle refers to nothing";
  {
    cParticleSystem ps;
    h = ps.AddEmitterP2();
    EXPECT_TRUE(h.IsAlive());
  }
  EXPECT_FALSE(h.IsAlive());
  EXPECT_FALSE(h.Stop());
}

// --- the generators -------------------------------------------------------------

TEST(Generators, TheSpinPoolAndTheOtherPoolsEachDrawFromTheirOwnGeneratorStartingAt0) {
  cParticleSystem ps;
  ps.AddSpinEmitter(8.0f, {50.0f, 60.0f});
  cEmitterHandle slow = ps.AddEmitterSlow(16.0f);
  slow.SetPosition(vec2{100.0f, 200.0f});
  // One long step: one sparkle and one bar, neither moved yet.
  ps.Update(0.35f);

  // The sparkle: life, size, spread in y then x, velocity z, y, x.
  particletest::ReferenceDraws d;
  const float life = d.Between(1.0f, 3.0f);
  const float size = d.Between(2.0f, 4.0f);
  const float y = 200.0f + (2.0f * d.Next() - 1.0f) * 8.0f;
  const float x = 100.0f + (2.0f * d.Next() - 1.0f) * 8.0f;
  const float vz = d.Between(0.0f, 0.0f);
  const float vy = d.Between(-1.0f, 1.0f);
  const float vx = d.Between(-1.0f, 1.0f);
  const Particle& p = ps.GetPlainPool(ParticlePool1)->GetParticle(0);
  EXPECT_FLOAT_EQ(p.lifeTotal, life);
  EXPECT_FLOAT_EQ(p.lifeLeft, life);
  EXPECT_FLOAT_EQ(p.size, size);
  EXPECT_FLOAT_EQ(p.position.x, x);
  EXPECT_FLOAT_EQ(p.position.y, y);
  EXPECT_EQ(p.velocity.z, vz);
  EXPECT_FLOAT_EQ(p.velocity.y, vy);
  EXPECT_FLOAT_EQ(p.velocity.x, vx);
  EXPECT_EQ(ps.GetSeed(), static_cast<int32_t>(d.s));

  // The bar: life, angle, angular speed, size, then its strip.
  particletest::ReferenceDraws s;
  const float barLife = s.Between(3.5f, 5.5f);
  const float angle = 6.28318530718f * s.Next();
  s.Next();
  const float barSize = s.Between(4.0f, 8.0f);
  const float strip = static_cast<float>(s.Raw() % 9) * 0.125f;
  const SpinParticle& bar = ps.GetSpinPool().GetParticle(0);
  EXPECT_FLOAT_EQ(bar.lifeTotal, barLife);
  EXPECT_FLOAT_EQ(bar.angle, angle);
  EXPECT_FLOAT_EQ(bar.size, barSize);
  EXPECT_EQ(bar.vOrigin, strip);
  EXPECT_EQ(ps.GetSpinSeed(), static_cast<int32_t>(s.s));
}

}  // namespace
