// The fonts the data build generates: every glyph the game needs, in the
// script form the font functions read.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/font.h"
#include "tests/support/font_loader.h"

namespace {

const char* const kFonts[] = {"a_fontsystem14", "tmpCalibriRegular18", "tmpCalibriBold20",
                              "tmpCalibriBold25", "tmpCalibriBold30"};

std::vector<char16_t> RequiredUnits() {
  std::vector<char16_t> units;
  for (char16_t c = 0x20; c <= 0x7E; ++c) units.push_back(c);
  for (char16_t c = 0xC0; c <= 0xFF; ++c) {
    if (c != 0xD7 && c != 0xF7) units.push_back(c);  // the Latin-1 letters
  }
  for (char16_t c : {u'\u00BD', u'\u00BC', u'\u00BE', u'\u2030'}) units.push_back(c);
  return units;
}

bool PowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

class GeneratedFonts : public ::testing::Test {
 protected:
  void TearDown() override { zel::ClearFonts(); }
};

TEST_F(GeneratedFonts, HoldEveryGlyphTheGamePrints) {
  float previousLine = 0.0f;
  for (const char* name : kFonts) {
    SCOPED_TRACE(name);
    ASSERT_EQ(testing_fonts::LoadDataFont(name, false), "");
    auto font = zel::FindFont(zel::cString::Utf8(name));
    ASSERT_NE(font, nullptr);
    // Without the texture registered the script's size normalises.
    EXPECT_TRUE(PowerOfTwo(font->GetNormWidth()));
    EXPECT_TRUE(PowerOfTwo(font->GetNormHeight()));
    EXPECT_EQ(font->GetTextureName(), zel::cString::Utf8(name));
    EXPECT_GT(font->GetLineHeight(), previousLine);  // listed by growing size
    previousLine = font->GetLineHeight();
    std::set<std::pair<float, float>> places;
    for (char16_t unit : RequiredUnits()) {
      ASSERT_TRUE(font->HasGlyph(unit)) << "U+" << std::hex << static_cast<int>(unit);
      const zel::Glyph& g = font->GetGlyph(unit);
      EXPECT_GT(g.advance, 0.0f) << static_cast<int>(unit);
      EXPECT_GE(g.u, 0.0f);
      EXPECT_LE(g.u + g.cu, 1.0f);
      EXPECT_GE(g.v, 0.0f);
      EXPECT_LE(g.v + g.cv, 1.0f);
      // Cells are one line high, drawn at one texel per pixel.
      EXPECT_FLOAT_EQ(g.cv * static_cast<float>(font->GetNormHeight()), font->GetLineHeight());
      EXPECT_FLOAT_EQ(g.cu * static_cast<float>(font->GetNormWidth()), g.width);
      if (unit != u' ') {
        EXPECT_GT(g.width, 0.0f) << static_cast<int>(unit);
        EXPECT_TRUE(places.insert({g.u, g.v}).second) << "shared cell " << static_cast<int>(unit);
      }
    }
    // The pictograms are about as tall as a capital and nearly square.
    for (char16_t unit : {u'\u00BD', u'\u00BC', u'\u00BE', u'\u2030'}) {
      const zel::Glyph& g = font->GetGlyph(unit);
      EXPECT_GE(g.width, font->GetLineHeight() * 0.45f) << static_cast<int>(unit);
    }
  }
}

TEST_F(GeneratedFonts, TheSystemFontHasOneStepForEveryCharacter) {
  ASSERT_EQ(testing_fonts::LoadDataFont("a_fontsystem14", false), "");
  auto font = zel::FindFont(u"a_fontsystem14");
  ASSERT_NE(font, nullptr);
  EXPECT_GE(font->GetLineHeight(), 13.0f);
  EXPECT_LE(font->GetLineHeight(), 16.0f);
  const float step = font->GetGlyph(u' ').advance;
  EXPECT_GE(step, 6.0f);
  for (char16_t unit : RequiredUnits()) {
    EXPECT_FLOAT_EQ(font->GetGlyph(unit).advance, step) << static_cast<int>(unit);
  }
  EXPECT_TRUE(font->HasGlyph(u'_'));  // the console's caret
}

}  // namespace
