// What the drawing functions write into the batch.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/batch/batch_fixture.h"

namespace {

using batchtest::MakeFont;
using batchtest::TextureId;
using zel::cBatch;
using zel::Vertex2D;

struct V {
  float x, y, u, v;
};

void ExpectVertices(const cBatch& batch, int32_t first, const std::vector<V>& want,
                    uint32_t colour) {
  ASSERT_GE(batch.GetVertexCount(), first + static_cast<int32_t>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    const Vertex2D& got = batch.GetVertices()[first + i];
    EXPECT_FLOAT_EQ(got.x, want[i].x) << "vertex " << i;
    EXPECT_FLOAT_EQ(got.y, want[i].y) << "vertex " << i;
    EXPECT_FLOAT_EQ(got.z, 0.0f) << "vertex " << i;
    EXPECT_FLOAT_EQ(got.u, want[i].u) << "vertex " << i;
    EXPECT_FLOAT_EQ(got.v, want[i].v) << "vertex " << i;
    EXPECT_EQ(got.colour, colour) << "vertex " << i;
  }
}

TEST(Draw2D, QuadIsSixVerticesInOrder) {
  cBatch batch;
  auto t = TextureId();
  zel::DrawQuad(batch, t, {10, 20, 30, 40}, {0.25f, 0.5f, 0.25f, 0.5f}, 0x80FF0000u);
  ASSERT_EQ(batch.GetSegmentCount(), 1);
  EXPECT_EQ(batch.GetSegment(0).texture, t);
  EXPECT_EQ(batch.GetVertexCount(), 6);
  ExpectVertices(batch, 0,
                 {{10, 20, 0.25f, 0.5f}, {40, 20, 0.5f, 0.5f}, {10, 60, 0.25f, 1.0f},
                  {10, 60, 0.25f, 1.0f}, {40, 20, 0.5f, 0.5f}, {40, 60, 0.5f, 1.0f}},
                 0x80FF0000u);
}

TEST(Draw2D, SpriteRoundsTheRectDown) {
  cBatch batch;
  zel::DrawSprite(batch, nullptr, {10.7f, -0.5f, 30.9f, 40.2f}, {0, 0, 1, 1}, 0xFFFFFFFFu);
  ExpectVertices(batch, 0,
                 {{10, -1, 0, 0}, {40, -1, 1, 0}, {10, 39, 0, 1}, {10, 39, 0, 1},
                  {40, -1, 1, 0}, {40, 39, 1, 1}},
                 0xFFFFFFFFu);
}

TEST(Draw2D, RotatedQuadTurnsCounterClockwiseAboutItsCentre) {
  cBatch batch;
  // A 4 x 2 rect centred on (10, 10), turned a quarter: the bottom-left
  // corner (-2, -1) goes to (1, -2).
  zel::DrawRotatedQuad(batch, {8, 9, 4, 2}, static_cast<float>(M_PI / 2), nullptr,
                       {0, 0, 1, 1}, 0xFF00FF00u);
  const Vertex2D* v = batch.GetVertices();
  const float want[6][2] = {{11, 8}, {11, 12}, {9, 8}, {9, 8}, {11, 12}, {9, 12}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(v[i].x, want[i][0], 1e-5) << i;
    EXPECT_NEAR(v[i].y, want[i][1], 1e-5) << i;
  }
  EXPECT_FLOAT_EQ(v[5].u, 1.0f);
  EXPECT_FLOAT_EQ(v[5].v, 1.0f);
  EXPECT_FLOAT_EQ(v[2].u, 0.0f);
  EXPECT_FLOAT_EQ(v[2].v, 1.0f);
}

TEST(Draw2D, FrameTrianglesFollowTheNineSliceGrid) {
  // Grid of positions: columns 0, 10, 90, 100; rows 0, 5, 45, 50.
  // Texture: columns 0, 0.1, 0.9, 1; rows 0, 0.2, 0.8, 1.
  const float xs[4] = {0, 10, 90, 100}, ys[4] = {0, 5, 45, 50};
  const float us[4] = {0, 0.1f, 0.9f, 1}, vs[4] = {0, 0.2f, 0.8f, 1};
  const int cell[16][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3},
                           {1, 3}, {0, 3}, {0, 2}, {0, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 2}};
  const int tris[18][3] = {{0, 1, 11},  {11, 1, 12}, {1, 2, 12},   {12, 2, 13},
                           {2, 3, 13},  {13, 3, 4},  {13, 4, 14},  {14, 4, 5},
                           {14, 5, 7},  {7, 5, 6},   {15, 14, 8},  {8, 14, 7},
                           {10, 15, 9}, {9, 15, 8},  {11, 12, 10}, {10, 12, 15},
                           {12, 13, 15}, {15, 13, 14}};
  for (bool centre : {true, false}) {
    cBatch batch;
    zel::DrawFrame(batch, nullptr, {0, 0, 100, 50}, {0, 0, 1, 1}, 10, 5, 0.1f, 0.2f, centre,
                   0xFF123456u);
    const int count = centre ? 54 : 48;
    ASSERT_EQ(batch.GetVertexCount(), count) << centre;
    std::vector<V> want;
    for (int t = 0; t < count / 3; ++t)
      for (int k = 0; k < 3; ++k) {
        const int* c = cell[tris[t][k]];
        want.push_back({xs[c[0]], ys[c[1]], us[c[0]], vs[c[1]]});
      }
    ExpectVertices(batch, 0, want, 0xFF123456u);
  }
  // Spot check of the ring's numbering: the first triangle is the
  // bottom-left corner cell, the last (with the centre) the centre's top.
  cBatch batch;
  zel::DrawFrame(batch, nullptr, {0, 0, 100, 50}, {0, 0, 1, 1}, 10, 5, 0.1f, 0.2f, true, 0);
  ExpectVertices(batch, 0, {{0, 0, 0, 0}, {10, 0, 0.1f, 0}, {0, 5, 0, 0.2f}}, 0);
  ExpectVertices(batch, 51, {{10, 45, 0.1f, 0.8f}, {90, 5, 0.9f, 0.2f}, {90, 45, 0.9f, 0.8f}},
                 0);
}

TEST(Draw2D, SectorHasAtLeastThreeSegments) {
  cBatch batch;
  const float a0 = 0.0f, a1 = static_cast<float>(M_PI) * 1.5f;
  zel::DrawSector(batch, 100, 50, 20, 1, a0, a1, {0, 0, 1, 1}, 0xFFFFFFFFu, nullptr);
  ASSERT_EQ(batch.GetVertexCount(), 9);
  const Vertex2D* v = batch.GetVertices();
  const float step = (a1 - a0) / 3;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(v[3 * i].x, 100);
    EXPECT_FLOAT_EQ(v[3 * i].y, 50);
    EXPECT_FLOAT_EQ(v[3 * i].u, 0.5f);
    EXPECT_FLOAT_EQ(v[3 * i].v, 0.5f);
    for (int k = 1; k <= 2; ++k) {
      const float a = a0 + (i + k - 1) * step;
      EXPECT_NEAR(v[3 * i + k].x, 100 + 20 * std::cos(a), 1e-4);
      EXPECT_NEAR(v[3 * i + k].y, 50 + 20 * std::sin(a), 1e-4);
      EXPECT_NEAR(v[3 * i + k].u, 0.5f + 0.5f * std::cos(a), 1e-5);
      EXPECT_NEAR(v[3 * i + k].v, 0.5f + 0.5f * std::sin(a), 1e-5);
    }
  }
}

TEST(Draw2D, TextPlacesGlyphsByBearingAndAdvance) {
  auto font = MakeFont();
  cBatch batch;
  // Rounded down to (10, 20). Each glyph: pen + bearing 1, a quad of its
  // width, then pen + advance - bearing + spacing 2. The e acute has no
  // glyph: a quad of no width, and the pen moves by the spacing only.
  zel::DrawText(batch, u"AW\u00E9B", 10.6f, 20.9f, font.get(), 0xFF00FF00u);
  ASSERT_EQ(batch.GetVertexCount(), 24);
  ASSERT_EQ(batch.GetSegmentCount(), 1);
  const float left[4] = {11, 22, 36, 39};
  const float right[4] = {19, 34, 36, 47};
  const float u[4] = {u'A', u'W', 0, u'B'};
  for (int g = 0; g < 4; ++g) {
    const Vertex2D* v = batch.GetVertices() + 6 * g;
    EXPECT_FLOAT_EQ(v[0].x, left[g]) << g;
    EXPECT_FLOAT_EQ(v[5].x, right[g]) << g;
    EXPECT_FLOAT_EQ(v[0].y, 20) << g;
    EXPECT_FLOAT_EQ(v[5].y, 36) << g;  // glyph width by line height
    EXPECT_FLOAT_EQ(v[0].u, u[g]) << g;
    EXPECT_EQ(v[3].colour, 0xFF00FF00u) << g;
  }
  // The glyph alone: no bearing, no rounding.
  cBatch one;
  zel::DrawGlyph(one, u'A', 10.5f, 20.5f, font.get(), 0xFFFFFFFFu);
  ExpectVertices(one, 0,
                 {{10.5f, 20.5f, 65, 0}, {18.5f, 20.5f, 65.5f, 0}, {10.5f, 36.5f, 65, 0.25f},
                  {10.5f, 36.5f, 65, 0.25f}, {18.5f, 20.5f, 65.5f, 0},
                  {18.5f, 36.5f, 65.5f, 0.25f}},
                 0xFFFFFFFFu);
  // Nothing without a font or for an empty text.
  cBatch none;
  zel::DrawText(none, u"A", 0, 0, nullptr, 0xFFFFFFFFu);
  zel::DrawText(none, u"", 0, 0, font.get(), 0xFFFFFFFFu);
  zel::DrawTextColored(none, u"A", 0, 0, nullptr, nullptr);
  zel::DrawGlyph(none, u'A', 0, 0, nullptr, 0xFFFFFFFFu);
  EXPECT_EQ(none.GetSegmentCount(), 0);
}

// One row of the coloured-text table: the text, the colour passed in (or
// none), and for every unit the colour it is drawn in (0 for a unit of a
// code: its quad is zeroed) and the colour handed back.
struct ColouredCase {
  const char16_t* text;
  bool given;
  uint32_t in;
  std::vector<uint32_t> units;
  uint32_t out;
};

TEST(Draw2D, ColouredTextTable) {
  const uint32_t W = 0xFFFFFFFFu, R = 0xFFFF0000u, G = 0x8000FF00u, B = 0xFF0000FFu, Z = 0;
  const std::vector<ColouredCase> cases = {
      // The code, "red", "^^", "white" with no given colour.
      {u"^FF0000FFred^^white", false, 0,
       {Z, Z, Z, Z, Z, Z, Z, Z, Z, R, R, R, Z, Z, W, W, W, W, W}, W},
      // Lower-case digits; the colour still open at the end is handed back.
      {u"a^00ff0080b", true, B, {B, Z, Z, Z, Z, Z, Z, Z, Z, Z, G}, G},
      // A "^" with fewer than eight units after it is drawn as glyphs.
      {u"x^FF00", true, B, {B, B, B, B, B, B}, B},
      // "^^" after two nested codes returns to the first, not further.
      {u"^FF0000FF^00FF0080a^^b^^c", false, 0,
       {Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, G, Z, Z, R, Z, Z, R}, R},
      // "^^" at once goes back to the given colour.
      {u"^^q", true, G, {Z, Z, G}, G},
  };
  auto font = MakeFont();
  for (const ColouredCase& c : cases) {
    cBatch batch;
    uint32_t colour = c.in;
    zel::DrawTextColored(batch, c.text, 0, 0, font.get(), c.given ? &colour : nullptr);
    ASSERT_EQ(batch.GetVertexCount(), static_cast<int32_t>(c.units.size() * 6))
        << zel::cString(c.text).Utf8String();
    for (size_t i = 0; i < c.units.size(); ++i) {
      const Vertex2D* v = batch.GetVertices() + 6 * i;
      for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(v[k].colour, c.units[i])
            << zel::cString(c.text).Utf8String() << " unit " << i;
        if (c.units[i] == Z) {
          EXPECT_EQ(v[k].x + v[k].y + v[k].u + v[k].v, 0.0f);
        }
      }
    }
    if (c.given) {
      EXPECT_EQ(colour, c.out) << zel::cString(c.text).Utf8String();
    }
  }
}

TEST(Draw2D, ColourCarriesIntoTheNextLine) {
  auto font = MakeFont();
  cBatch batch;
  uint32_t colour = 0xFFFFFFFFu;
  zel::DrawTextColored(batch, u"one ^FF0000FFred", 0, 20, font.get(), &colour);
  EXPECT_EQ(colour, 0xFFFF0000u);
  const int32_t start = batch.GetVertexCount();
  zel::DrawTextColored(batch, u"still^^white", 0, 0, font.get(), &colour);
  EXPECT_EQ(batch.GetVertices()[start].colour, 0xFFFF0000u);
  // "^^" goes back to the colour the line started with: its saved colour
  // is the colour carried in.
  EXPECT_EQ(batch.GetVertices()[start + 6 * 7].colour, 0xFFFF0000u);
  EXPECT_EQ(colour, 0xFFFF0000u);
  // Pen positions skip the codes: "red" directly follows "one ".
  const Vertex2D* v = batch.GetVertices();
  EXPECT_FLOAT_EQ(v[6 * 13].x, v[6 * 3].x + 11);
}

TEST(Draw2D, Measurement) {
  auto font = MakeFont();
  struct Case {
    const char16_t* text;
    bool coloured;
    float width;
  };
  // Per unit but the last: spacing 2 + advance 9 (W: 13); the last unit
  // adds its glyph width 8 (W: 12); units without glyph add the spacing.
  const Case cases[] = {
      {u"A", false, 8},
      {u"W", false, 12},
      {u"AW", false, 11 + 12},
      {u"WA", false, 15 + 8},
      {u"A\u00E9", false, 11},
      {u"\u00E9A", false, 2 + 8},
      {u"", false, 0},
      {u"^FF0000FFab", false, 10 * 11 + 8},
      {u"^FF0000FFab", true, 11 + 8},
      {u"a^^b", true, 11 + 8},
      {u"a^FF0000FF", true, 11},  // a code that ends the text adds nothing
      {u"ab^^", true, 22},
      {u"a^", true, 11 + 8},
      {u"a^FF", true, 11 * 3 + 8},  // too short for a code: glyphs, as drawn
      {u"^00FF00FFa^^^FF0000FFWb", true, 11 + 15 + 8},
  };
  for (const Case& c : cases) {
    const zel::TextSize s =
        c.coloured ? zel::MeasureTextColored(c.text, font.get()) : zel::MeasureText(c.text, font.get());
    EXPECT_FLOAT_EQ(s.width, c.width) << zel::cString(c.text).Utf8String() << c.coloured;
    EXPECT_FLOAT_EQ(s.height, 16) << zel::cString(c.text).Utf8String();
  }
  const zel::TextSize none = zel::MeasureText(u"abc", nullptr);
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.height, 0);
  const zel::TextSize noneColoured = zel::MeasureTextColored(u"abc", nullptr);
  EXPECT_EQ(noneColoured.width + noneColoured.height, 0);
}

TEST(Draw2D, EverythingAddsToTheBatchWithItsTexture) {
  auto font = MakeFont();
  cBatch batch;
  auto t = TextureId();
  zel::DrawQuad(batch, t, {0, 0, 1, 1}, {0, 0, 1, 1}, 0);
  zel::DrawSprite(batch, t, {0, 0, 1, 1}, {0, 0, 1, 1}, 0);
  zel::DrawFrame(batch, t, {0, 0, 10, 10}, {0, 0, 1, 1}, 1, 1, 0.1f, 0.1f, false, 0);
  zel::DrawRotatedQuad(batch, {0, 0, 1, 1}, 1.0f, t, {0, 0, 1, 1}, 0);
  zel::DrawSector(batch, 0, 0, 1, 8, 0, 1, {0, 0, 1, 1}, 0, t);
  ASSERT_EQ(batch.GetSegmentCount(), 1);
  EXPECT_EQ(batch.GetVertexCount(), 6 + 6 + 48 + 6 + 24);
  // The font's texture (none here) opens a segment of its own.
  zel::DrawText(batch, u"ab", 0, 0, font.get(), 0);
  EXPECT_EQ(batch.GetSegmentCount(), 2);
  EXPECT_EQ(batch.GetSegment(1).texture, nullptr);
}

}  // namespace
