// The quads every pool kind builds: corner order and texture corners, the
// two fade modes, the sheet cells at 25 a second, streak geometry, and the
// spin bars' grey level and one-sided angle wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/particles.h"
#include "tests/particles/particle_fixture.h"

namespace {

using particletest::Basis2D;
using particletest::FixedEmitter;
using particletest::FixedSpinEmitter;

constexpr float kTwoPi = 6.28318530718f;

struct Corner {
  float x, y, u, v;
};

// The six vertices of quad q as (x, y, u, v).
std::vector<Corner> Corners(const cQuadPool& pool, int32_t q) {
  std::vector<Corner> out;
  for (int i = 0; i < 6; ++i) {
    const zel::Vertex2D& v = pool.GetVertices()[q * 6 + i];
    out.push_back({v.x, v.y, v.u, v.v});
  }
  return out;
}

void ExpectCorners(const std::vector<Corner>& got, const std::vector<Corner>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << "vertex " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << "vertex " << i;
    EXPECT_NEAR(got[i].u, want[i].u, 1e-6f) << "vertex " << i;
    EXPECT_NEAR(got[i].v, want[i].v, 1e-6f) << "vertex " << i;
  }
}

uint32_t ColourOf(const cQuadPool& pool, int32_t q) {
  const uint32_t c = pool.GetVertices()[q * 6].colour;
  for (int i = 1; i < 6; ++i) EXPECT_EQ(pool.GetVertices()[q * 6 + i].colour, c);
  return c;
}

TEST(Quads, APlainParticleIsASquareAroundItInTheBillboardBasis) {
  int32_t seed = 0;
  cParticlePool pool(4, &seed);
  pool.Add(FixedEmitter(1.0f, 10.0f, 2.0f, {100.0f, 50.0f, 0.0f}, {}, EmitterFlags::OneShot));
  pool.Update(0.5f, Basis2D());
  pool.Update(0.5f, Basis2D());
  ASSERT_EQ(pool.GetQuadCount(), 1);
  // A, B, C, C, B, D: lower left, lower right, upper left, upper left,
  // lower right, upper right, with u and v across 0..1.
  ExpectCorners(Corners(pool, 0), {{98, 48, 0, 0}, {102, 48, 1, 0}, {98, 52, 0, 1},
                                   {98, 52, 0, 1}, {102, 48, 1, 0}, {102, 52, 1, 1}});
  // A quarter turn of the view turns the square's corners with it.
  BillboardBasis turned;
  turned.right[1] = 1.0f;
  turned.up[0] = -1.0f;
  pool.Update(0.5f, turned);
  ExpectCorners(Corners(pool, 0), {{102, 48, 0, 0}, {102, 52, 1, 0}, {98, 48, 0, 1},
                                   {98, 48, 0, 1}, {102, 52, 1, 0}, {98, 52, 1, 1}});
}

TEST(Quads, FadeModeOneIsWhiteFadingOverTheLastSecond) {
  int32_t seed = 0;
  cParticlePool pool(4, &seed);
  pool.Add(FixedEmitter(1.0f, 2.0f, 1.0f, {}, {}, EmitterFlags::OneShot));
  pool.Update(0.5f, Basis2D());
  struct Case {
    float step;
    uint32_t colour;  // after the step
  };
  // Life left 1.5, 1.0, 0.5, 0.25, then dead.
  const Case cases[] = {{0.5f, 0xFFFFFFFFu}, {0.5f, 0xFFFFFFFFu}, {0.5f, 0x7FFFFFFFu},
                        {0.25f, 0x3FFFFFFFu}, {0.5f, 0x00FFFFFFu}};
  for (const Case& c : cases) {
    pool.Update(c.step, Basis2D());
    ASSERT_EQ(pool.GetQuadCount(), 1);
    EXPECT_EQ(ColourOf(pool, 0), c.colour) << "life left " << pool.GetParticle(0).lifeLeft;
  }
}

TEST(Quads, FadeModeZeroGoesFromStartToMiddleToEndColourOverTheLife) {
  struct Colours {
    uint32_t start, middle, end;
    uint32_t atLife[4];  // life left 0.75, 0.5, 0.25 and 0 of 1
  };
  const Colours cases[] = {
      // The sparkles: transparent at birth, opaque at half their life,
      // transparent at the end.
      {0x00FFFFFFu, 0xFFFFFFFFu, 0x00FFFFFFu, {0x7FFFFFFFu, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x00FFFFFFu}},
      // Each channel on its own: blue, green, transparent red.
      {0xFF0000FFu, 0xFF00FF00u, 0x00FF0000u, {0xFF007F7Fu, 0xFF00FF00u, 0x7F7F7F00u, 0x00FF0000u}},
  };
  for (const Colours& c : cases) {
    int32_t seed = 0;
    cParticlePool pool(4, &seed);
    auto e = FixedEmitter(1.0f, 1.0f, 1.0f, {}, {}, EmitterFlags::OneShot);
    e->fadeMode = ParticleFadeGradient;
    e->startColour = c.start;
    e->middleColour = c.middle;
    e->endColour = c.end;
    pool.Add(std::move(e));
    pool.Update(0.25f, Basis2D());
    for (uint32_t want : c.atLife) {
      pool.Update(0.25f, Basis2D());
      ASSERT_EQ(pool.GetQuadCount(), 1);
      EXPECT_EQ(ColourOf(pool, 0), want) << std::hex << c.start << " at life "
                                         << pool.GetParticle(0).lifeLeft;
    }
  }
}

TEST(Quads, AGradientPastTheEndOfLifeIsHeldInsideTheByteRange) {
  // A long step takes the life to -0.5 of 1: the gradient formula then gives
  // 2 x end - middle, outside 0..255 in every channel.
  struct Case {
    uint32_t middle, end, want;
  };
  const Case cases[] = {{0x00000000u, 0xFFFFFFFFu, 0xFFFFFFFFu},
                        {0xFFFFFFFFu, 0x00000000u, 0x00000000u},
                        {0xFF00FF00u, 0x00FF00FFu, 0x00FF00FFu}};
  for (const Case& c : cases) {
    int32_t seed = 0;
    cParticlePool pool(4, &seed);
    auto e = FixedEmitter(1.0f, 1.0f, 1.0f, {}, {}, EmitterFlags::OneShot);
    e->fadeMode = ParticleFadeGradient;
    e->startColour = 0xFFFFFFFFu;
    e->middleColour = c.middle;
    e->endColour = c.end;
    pool.Add(std::move(e));
    pool.Update(0.1f, Basis2D());
    pool.Update(1.5f, Basis2D());
    ASSERT_EQ(pool.GetQuadCount(), 1);
    EXPECT_EQ(ColourOf(pool, 0), c.want) << std::hex << c.middle;
  }
}

TEST(Quads, SheetCellsRunLeftToRightFromTheTopRow) {
  int32_t seed = 0;
  cSheetParticlePool pool(4, &seed);
  pool.SetGrid(8, 4, 0.125f, 0.25f);
  struct Case {
    int32_t index;
    rect uv;
  };
  const Case cases[] = {{0, {0.0f, 0.75f, 0.125f, 0.25f}},   {1, {0.125f, 0.75f, 0.125f, 0.25f}},
                        {7, {0.875f, 0.75f, 0.125f, 0.25f}}, {8, {0.0f, 0.5f, 0.125f, 0.25f}},
                        {31, {0.875f, 0.0f, 0.125f, 0.25f}},
                        // past the last cell the rows keep counting (the texture wraps)
                        {32, {0.0f, -0.25f, 0.125f, 0.25f}}};
  for (const Case& c : cases) {
    const rect uv = pool.FrameUV(c.index);
    EXPECT_FLOAT_EQ(uv.x, c.uv.x) << c.index;
    EXPECT_FLOAT_EQ(uv.y, c.uv.y) << c.index;
    EXPECT_FLOAT_EQ(uv.w, c.uv.w) << c.index;
    EXPECT_FLOAT_EQ(uv.h, c.uv.h) << c.index;
  }
}

TEST(Quads, ASheetParticleOf128SecondsShowsCells0To31InOrder25ASecond) {
  int32_t seed = 0;
  cSheetParticlePool pool(4, &seed);
  pool.SetGrid(8, 4, 0.125f, 0.25f);
  pool.Add(FixedEmitter(1.0f, 1.28f, 10.0f, {200.0f, 200.0f, 0.0f}, {}, EmitterFlags::OneShot));
  const float step = 1.0f / 30.0f;
  pool.Update(step, Basis2D());
  std::vector<int32_t> cells;
  float age = 0.0f;
  while (pool.GetParticle(0).lifeLeft > 0.0f) {
    pool.Update(step, Basis2D());
    age += step;
    ASSERT_EQ(pool.GetQuadCount(), 1);
    if (pool.GetParticle(0).lifeLeft <= 0.0f) break;
    EXPECT_EQ(ColourOf(pool, 0), 0xFFFFFFFFu);
    const zel::Vertex2D& a = pool.GetVertices()[0];
    const zel::Vertex2D& d = pool.GetVertices()[5];
    EXPECT_NEAR(d.u - a.u, 0.125f, 1e-6f);
    EXPECT_NEAR(d.v - a.v, 0.25f, 1e-6f);
    const int32_t column = static_cast<int32_t>(std::lround(a.u * 8.0f));
    const int32_t row = static_cast<int32_t>(std::lround((0.75f - a.v) * 4.0f));
    const int32_t cell = row * 8 + column;
    EXPECT_NEAR(static_cast<float>(cell), age * 25.0f - 0.5f, 0.51f) << "at " << age << " s";
    cells.push_back(cell);
  }
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells.front(), 0);
  EXPECT_EQ(cells.back(), 31);
  for (size_t i = 1; i < cells.size(); ++i) {
    EXPECT_TRUE(cells[i] == cells[i - 1] || cells[i] == cells[i - 1] + 1) << "step " << i;
  }
  EXPECT_EQ(std::set<int32_t>(cells.begin(), cells.end()).size(), 32u) << "every cell shown";
}

TEST(Quads, AStreakIsABarFromTheParticleAlongItsInitialDirection) {
  int32_t seed = 0;
  cStreakParticlePool pool(4, &seed);
  // Falling straight down at 10 units a second: angle -pi/2.
  auto e = FixedEmitter(1.0f, 2.0f, 1.0f, {100.0f, 50.0f, 0.0f}, {0.0f, -10.0f, 0.0f},
                        EmitterFlags::OneShot);
  e->lengthFactor = 60.0f;
  pool.Add(std::move(e));
  pool.Update(0.5f, Basis2D());
  EXPECT_FLOAT_EQ(pool.GetParticle(0).angle, -1.57079637f);
  // Life 1.5: the full length 60 x size, 2 x size wide.
  pool.Update(0.5f, Basis2D());
  ExpectCorners(Corners(pool, 0), {{99, 45, 0, 0}, {99, -15, 1, 0}, {101, 45, 0, 1},
                                   {101, 45, 0, 1}, {99, -15, 1, 0}, {101, -15, 1, 1}});
  EXPECT_EQ(ColourOf(pool, 0), 0xFFFFFFFFu);
  // Life 0.5: in its last second the bar shrinks with the life left.
  pool.Update(1.0f, Basis2D());
  ExpectCorners(Corners(pool, 0), {{99, 35, 0, 0}, {99, 5, 1, 0}, {101, 35, 0, 1},
                                   {101, 35, 0, 1}, {99, 5, 1, 0}, {101, 5, 1, 1}});
}

TEST(Quads, ASpinBarIsGreyThatDarkensOverItsLastQuarterSecond) {
  int32_t seed = 0;
  cSpinParticlePool pool(4, &seed);
  pool.Add(FixedSpinEmitter(1.0f, 0.5f, 0.0f, {300.0f, 200.0f, 0.0f}));
  pool.Update(1.0f, Basis2D());
  struct Case {
    float lifeLeft;
    uint32_t colour;
  };
  const Case cases[] = {{0.375f, 0xFFFFFFFFu}, {0.25f, 0xFFFFFFFFu}, {0.125f, 0xFF7F7F7Fu},
                        {0.0f, 0xFF000000u}};
  for (const Case& c : cases) {
    pool.Update(0.125f, Basis2D());
    ASSERT_EQ(pool.GetQuadCount(), 1);
    EXPECT_FLOAT_EQ(pool.GetParticle(0).lifeLeft, c.lifeLeft);
    EXPECT_EQ(ColourOf(pool, 0), c.colour) << "life left " << c.lifeLeft;
  }
  EXPECT_EQ(pool.GetParticle(0).radius, 0.0f) << "a dead bar has no length";
}

TEST(Quads, ASpinBarRunsThroughItsEmitterWithItsStripOfTheTexture) {
  int32_t seed = 0;
  cSpinParticlePool pool(4, &seed);
  pool.Add(FixedSpinEmitter(1.0f, 3.0f, 0.0f, {300.0f, 200.0f, 0.0f}));
  pool.Update(1.0f, Basis2D());
  pool.Update(0.5f, Basis2D());
  const SpinParticle& p = pool.GetParticle(0);
  EXPECT_FLOAT_EQ(p.radius, 16.0f) << "15, growing 2 a second";
  const float s = std::sin(p.angle), c = std::cos(p.angle), r = p.radius, w = p.size;
  const float ax = 300.0f + r * s, ay = 200.0f - r * c;
  const float cx = 300.0f - r * s, cy = 200.0f + r * c;
  const float v0 = p.vOrigin, v1 = p.vOrigin + 0.125f;
  ExpectCorners(Corners(pool, 0), {{ax, ay, 0, v0},
                                   {ax + w * c, ay + w * s, 1, v0},
                                   {cx, cy, 0, v1},
                                   {cx, cy, 0, v1},
                                   {ax + w * c, ay + w * s, 1, v0},
                                   {cx + w * c, cy + w * s, 1, v1}});
  EXPECT_NEAR(std::fmod(v0 * 8.0f, 1.0f), 0.0f, 1e-6f) << "a strip of 1/8";
  EXPECT_LE(v0, 1.0f);
}

TEST(Quads, TheSpinAngleWrapIsOneSided) {
  // Turning backwards past 0 continues from 2 pi; turning forwards to 2 pi
  // or more lands on 0 and is then held at 2 pi.
  struct Case {
    float speed;
    float step;
    float angles[3];  // after each of three steps
  };
  const float start = kTwoPi * (3534.0f / 32768.0f);  // the generator's second draw
  const Case cases[] = {
      {-1.0f, start + 0.1f, {kTwoPi, kTwoPi - (start + 0.1f), kTwoPi - 2 * (start + 0.1f)}},
      {100.0f, 0.0628f, {kTwoPi, kTwoPi, kTwoPi}},
      {1.0f, 0.5f, {start + 0.5f, start + 1.0f, start + 1.5f}},
  };
  for (const Case& c : cases) {
    int32_t seed = 0;
    cSpinParticlePool pool(4, &seed);
    pool.Add(FixedSpinEmitter(1.0f, 10.0f, c.speed, {}));
    pool.Update(1.0f, Basis2D());
    ASSERT_FLOAT_EQ(pool.GetParticle(0).angle, start);
    for (float want : c.angles) {
      pool.Update(c.step, Basis2D());
      EXPECT_NEAR(pool.GetParticle(0).angle, want, 1e-4f) << "speed " << c.speed;
    }
  }
}

}  // namespace
