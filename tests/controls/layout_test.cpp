// The text area's lines, the animation's tiles and the sector's pie.
#include <cmath>
#include <string>
#include <vector>

#include "game/animation_ctrl.h"
#include "game/sector_ctrl.h"
#include "game/text_area_ctrl.h"
#include "tests/controls/controls_fixture.h"

namespace controlstest {
namespace {

constexpr float kPi = 3.14159265358979f;

// --- text area ----------------------------------------------------------------------------

TEST_F(ControlsTest, ATextAreaStacksItsLinesUpwardsAlignedOnTheWidest) {
  struct Case {
    const char* text;
    uint32_t align;
    std::vector<std::string> lines;
    std::vector<vec2> positions;
    rect laidOut;
  };
  const rect r{100, 200, 300, 100};
  const std::vector<Case> cases = {
      // The last line on the rect's y, the one before a line height above.
      {"a\nb", zel::AlignLeft, {"a", "b"}, {{100, 220}, {100, 200}}, {100, 200, 10, 40}},
      // A trailing line feed ends the last line; it adds none.
      {"a\nb\n", zel::AlignLeft, {"a", "b"}, {{100, 220}, {100, 200}}, {100, 200, 10, 40}},
      {"abc\nd", zel::AlignRight, {"abc", "d"}, {{100, 220}, {120, 200}}, {100, 200, 30, 40}},
      {"abc\nd\nab", zel::AlignRight | zel::AlignTop, {"abc", "d", "ab"},
       {{100, 240}, {120, 220}, {110, 200}}, {100, 200, 30, 60}},
      {"abc\nd", zel::AlignCenter, {"abc", "d"}, {{100, 220}, {110, 200}}, {100, 200, 30, 40}},
      // Centre wins over right, as in every aligned text.
      {"abcd\nab", zel::AlignCenter | zel::AlignRight, {"abcd", "ab"}, {{100, 220}, {110, 200}},
       {100, 200, 40, 40}},
      // An empty line keeps its place.
      {"a\n\nb", zel::AlignLeft, {"a", "", "b"}, {{100, 240}, {100, 220}, {100, 200}},
       {100, 200, 10, 60}},
      // Colour codes take no room.
      {"^FF0000FFab\nabc", zel::AlignRight, {"^FF0000FFab", "abc"}, {{110, 220}, {100, 200}},
       {100, 200, 30, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    cTextAreaCtrl& area = Make<cTextAreaCtrl>(u"text");
    area.SetFont(u"tmpCalibriRegular18", 0);
    area.SetAlign(c.align, 0);
    area.SetRect(r.x, r.y, r.w, r.h, 0);
    area.SetText(zel::cString::Utf8(c.text), 0);
    std::vector<std::string> lines;
    for (const zel::cString& line : area.GetLines()) lines.push_back(line.Utf8String());
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(area.GetLinePositions(), c.positions);
    const rect got = area.GetRect();
    EXPECT_EQ((std::vector<float>{got.x, got.y, got.w, got.h}),
              (std::vector<float>{c.laidOut.x, c.laidOut.y, c.laidOut.w, c.laidOut.h}));
  }
}

TEST_F(ControlsTest, ATextAreaAlignsOnTheWidestLineLessTheGlyphSpacing) {
  // With spacing 2, "abc" measures 12 + 12 + 10 = 34 and "d" 10: a line's
  // own width counts without the spacing, so "d" sits 34 - 8 = 26 in.
  std::shared_ptr<zel::cFont> spaced = zel::GetFont(u"controls_spaced");
  spaced->SetLineHeight(20.0f);
  spaced->SetTransform(2.0f, 1.0f, 1.0f);
  for (const char16_t* t : {u"a", u"b", u"c", u"d"}) spaced->AddGlyph(t, 0, 0, 1, 1, 10, 0, 10);
  cTextAreaCtrl& area = Make<cTextAreaCtrl>(u"text");
  area.SetFontPtr(spaced);
  area.SetAlign(zel::AlignRight, 0);
  area.SetRect(0, 0, 300, 100, 0);
  area.SetText(u"abc\nd", 0);
  EXPECT_EQ(area.GetLinePositions(), (std::vector<vec2>{{2, 20}, {26, 0}}));
  EXPECT_FLOAT_EQ(area.GetRect().w, 34.0f);
}

TEST_F(ControlsTest, ATextAreaMovesItsLinesAndDrawsEachWhereItIs) {
  cTextAreaCtrl& area = Make<cTextAreaCtrl>(u"text");
  area.SetFont(u"tmpCalibriRegular18", 0);
  area.SetRect(100, 200, 300, 100, 0);
  area.SetText(u"ab\nc", 0);
  area.Move(5, -10, 0);
  EXPECT_EQ(area.GetLinePositions(), (std::vector<vec2>{{105, 210}, {105, 190}}));
  EXPECT_EQ(area.GetRect().x, 105.0f);
  EXPECT_TRUE(area.HitTest(110, 200));  // inside the block of lines
  EXPECT_FALSE(area.HitTest(200, 200));
  // Three glyph quads: "a" and "b" on the upper line, "c" below.
  const std::vector<Drawn> drawn = Draw(area);
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0].vertices.size(), 18u);
  EXPECT_EQ(drawn[0].vertices[0].x, 105.0f);
  EXPECT_EQ(drawn[0].vertices[0].y, 210.0f);
  EXPECT_EQ(drawn[0].vertices[6].x, 115.0f);
  EXPECT_EQ(drawn[0].vertices[12].x, 105.0f);
  EXPECT_EQ(drawn[0].vertices[12].y, 190.0f);
}

TEST_F(ControlsTest, ATextAreaSetToTheEmptyTextShowsNothing) {
  cTextAreaCtrl& area = Make<cTextAreaCtrl>(u"text");
  area.SetFont(u"tmpCalibriRegular18", 0);
  area.SetRect(100, 200, 300, 100, 0);
  area.SetText(u"a\nb", 0);
  area.SetText(u"", 0);
  EXPECT_TRUE(area.GetLines().empty());
  EXPECT_TRUE(Draw(area).empty());
}

// --- animation -----------------------------------------------------------------------------

TEST_F(ControlsTest, AnAnimationNumbersItsTilesRowByRowFromTheTopLeft) {
  struct Case {
    int32_t frame;
    rect uv;
  };
  // 4 x 2 tiles; v counts from the bottom of the texture.
  const Case cases[] = {
      {0, {0.0f, 0.5f, 0.25f, 0.5f}},  {1, {0.25f, 0.5f, 0.25f, 0.5f}},
      {3, {0.75f, 0.5f, 0.25f, 0.5f}}, {4, {0.0f, 0.0f, 0.25f, 0.5f}},
      {5, {0.25f, 0.0f, 0.25f, 0.5f}}, {7, {0.75f, 0.0f, 0.25f, 0.5f}},
  };
  for (const Case& c : cases) {
    const rect uv = cAnimationCtrl::TileUV(c.frame, 4, 2);
    EXPECT_EQ((std::vector<float>{uv.x, uv.y, uv.w, uv.h}),
              (std::vector<float>{c.uv.x, c.uv.y, c.uv.w, c.uv.h}))
        << "frame " << c.frame;
  }
}

TEST_F(ControlsTest, AnAnimationPlaysItsSheetAtThirtyAndKeepsTheScriptsRectUntilTheFirstTile) {
  cAnimationCtrl& anim = Make<cAnimationCtrl>(u"anim");
  anim.SetUVRect(0.5f, 0.5f, 0.5f, 0.5f, 0);
  anim.SetTileset(4, 2, 0.0f);  // no rate: 30 a second
  EXPECT_EQ(anim.GetCounter().count, 8);
  EXPECT_FLOAT_EQ(anim.GetCounter().fps, 30.0f);
  Update(anim, 20);  // not yet a whole frame
  EXPECT_EQ(anim.GetUVRect().x, 0.5f);
  EXPECT_EQ(anim.GetUVRect().y, 0.5f);
  // 5 frames of 1/30 s in all: tile 5, column 1 of the second row.
  Update(anim, 147);
  ASSERT_EQ(anim.GetCounter().GetFrame(), 5);
  const rect uv = anim.GetUVRect();
  EXPECT_EQ((std::vector<float>{uv.x, uv.y, uv.w, uv.h}), (std::vector<float>{0.25f, 0.0f, 0.25f, 0.5f}));
  // It loops: three more frames bring tile 0 back.
  Update(anim, 100);
  EXPECT_EQ(anim.GetCounter().GetFrame(), 0);
  EXPECT_EQ(anim.GetUVRect().y, 0.5f);
}

TEST_F(ControlsTest, AnAnimationsGridIsNeverEmptyAndItsRateAlwaysANumber) {
  struct Case {
    int32_t columns, rows;
    float fps;
    int32_t wantColumns, wantRows;
    float wantFps;
  };
  const Case cases[] = {
      {0, 2, 10.0f, 1, 2, 10.0f},
      {3, -4, 10.0f, 3, 1, 10.0f},
      {2, 2, -5.0f, 2, 2, 30.0f},
      {2, 2, std::nanf(""), 2, 2, 30.0f},
      {2, 2, INFINITY, 2, 2, 30.0f},
      {2147483647, 2147483647, 30.0f, 65536, 1, 30.0f},
  };
  for (const Case& c : cases) {
    cAnimationCtrl& anim = Make<cAnimationCtrl>(u"anim");
    anim.SetTileset(c.columns, c.rows, c.fps);
    EXPECT_EQ(anim.GetColumns(), c.wantColumns);
    EXPECT_EQ(anim.GetRows(), c.wantRows);
    EXPECT_FLOAT_EQ(anim.GetCounter().fps, c.wantFps);
    EXPECT_EQ(anim.GetCounter().count, c.wantColumns * c.wantRows);
    for (int i = 0; i < 40; ++i) Update(anim, 33);
    const rect uv = anim.GetUVRect();
    EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y) && std::isfinite(uv.w) && std::isfinite(uv.h));
  }
}

// --- sector --------------------------------------------------------------------------------

TEST_F(ControlsTest, ASectorSweepsClockwiseFromTwelveWithAtLeastSixteenSegments) {
  struct Case {
    float fraction;
    int32_t segments;
    float from;  // the first rim vertex's angle
  };
  const Case cases[] = {
      {0.0f, 16, kPi / 2},      // nothing of the disc, still 16 segments
      {0.25f, 16, 0.0f},        // 3 o'clock round to 12
      {0.5f, 32, -kPi / 2},     // 6 o'clock round to 12
      {1.0f, 64, -3 * kPi / 2}, // the whole disc
      {2.0f, 64, -3 * kPi / 2}, // never more than the disc
      {-1.0f, 16, kPi / 2},
      {std::nanf(""), 16, kPi / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    const PieSweep sweep = GetPieSweep(c.fraction);
    EXPECT_EQ(sweep.segments, c.segments);
    EXPECT_NEAR(sweep.from, c.from, 1e-5f);
    EXPECT_NEAR(sweep.to, kPi / 2, 1e-6f);

    cSectorCtrl& sector = Make<cSectorCtrl>(u"pie");
    sector.SetRect(100, 100, 60, 40, 0);  // radius 30 around (130, 120)
    sector.fraction = c.fraction;
    const std::vector<Drawn> drawn = Draw(sector);
    ASSERT_EQ(drawn.size(), 1u);
    const std::vector<zel::Vertex2D>& v = drawn[0].vertices;
    ASSERT_EQ(v.size(), static_cast<size_t>(c.segments) * 3);
    EXPECT_FLOAT_EQ(v[0].x, 130.0f);
    EXPECT_FLOAT_EQ(v[0].y, 120.0f);
    EXPECT_NEAR(v[1].x, 130.0f + 30.0f * std::cos(c.from), 1e-3f);
    EXPECT_NEAR(v[1].y, 120.0f + 30.0f * std::sin(c.from), 1e-3f);
    // The sweep ends at 12 o'clock.
    EXPECT_NEAR(v.back().x, 130.0f, 1e-3f);
    EXPECT_NEAR(v.back().y, 150.0f, 1e-3f);
  }
}

TEST_F(ControlsTest, ASectorCarriesTheImageControlsClassName) {
  cSectorCtrl& sector = Make<cSectorCtrl>(u"pie");
  EXPECT_EQ(std::u16string(sector.GetClassName()), u"cImageCtrl");
}

}  // namespace
}  // namespace controlstest
