// The glyph table and the font registry.
#include <gtest/gtest.h>

#include "engine/core/handles.h"
#include "tests/batch/batch_fixture.h"

namespace {

TEST(Font, AddGlyphNormalisesWithVFromTheBottom) {
  zel::cFont font;
  // No texture registered under the name: the given size normalises.
  font.SetTexture(u"no_such_font_texture", 256, 128);
  EXPECT_EQ(font.GetNormWidth(), 256u);
  EXPECT_EQ(font.GetNormHeight(), 128u);
  EXPECT_EQ(font.GetTexture(), nullptr);
  EXPECT_EQ(font.GetTextureName(), zel::cString(u"no_such_font_texture"));
  font.AddGlyph(u"Ab", 64, 32, 16, 32, 15, 1, 14);
  ASSERT_TRUE(font.HasGlyph(u'A'));
  EXPECT_FALSE(font.HasGlyph(u'b'));  // only the first unit is defined
  const zel::Glyph& g = font.GetGlyph(u'A');
  EXPECT_FLOAT_EQ(g.u, 0.25f);
  EXPECT_FLOAT_EQ(g.cu, 0.0625f);
  EXPECT_FLOAT_EQ(g.cv, 0.25f);
  EXPECT_FLOAT_EQ(g.v, 1.0f - 0.25f - 0.25f);  // rows 32..64 from the top
  EXPECT_FLOAT_EQ(g.width, 15);
  EXPECT_FLOAT_EQ(g.bearing, 1);
  EXPECT_FLOAT_EQ(g.advance, 14);

  // The first definition wins.
  font.AddGlyph(u"A", 0, 0, 8, 8, 99, 9, 99);
  EXPECT_FLOAT_EQ(font.GetGlyph(u'A').width, 15);
  EXPECT_FLOAT_EQ(font.GetGlyph(u'A').u, 0.25f);
  // An empty text does nothing.
  font.AddGlyph(u"", 0, 0, 8, 8, 8, 0, 8);
  EXPECT_FALSE(font.HasGlyph(0));

  // Without a normalisation size the pixel values are kept.
  zel::cFont raw;
  raw.AddGlyph(u"\u2030", 3, 4, 5, 6, 7, 0, 8);
  const zel::Glyph& r = raw.GetGlyph(0x2030);
  EXPECT_FLOAT_EQ(r.u, 3);
  EXPECT_FLOAT_EQ(r.v, 4);
  EXPECT_FLOAT_EQ(r.cu, 5);
  EXPECT_FLOAT_EQ(r.cv, 6);
  // A unit without glyph reads as the empty glyph.
  EXPECT_EQ(&raw.GetGlyph(u'x'), &raw.GetEmptyGlyph());
  EXPECT_EQ(raw.GetEmptyGlyph().advance, 0);
}

TEST(Font, ResetEmptiesEverything) {
  zel::cFont font;
  font.SetTexture(u"missing", 64, 64);
  font.SetLineHeight(14);
  font.SetTransform(1, 2, 3);
  font.SetInfo(u"DejaVu", u"Sans", 7);
  font.AddGlyph(u"a", 0, 0, 8, 14, 8, 0, 8);
  font.Reset();
  EXPECT_FALSE(font.HasGlyph(u'a'));
  EXPECT_EQ(font.GetLineHeight(), 0);
  EXPECT_EQ(font.GetSpacing(), 0);
  EXPECT_EQ(font.GetTransformA(), 1);
  EXPECT_EQ(font.GetTransformB(), 1);
  EXPECT_TRUE(font.GetTextureName().Empty());
  EXPECT_TRUE(font.GetInfoFirst().Empty());
  EXPECT_TRUE(font.GetInfoSecond().Empty());
  EXPECT_EQ(font.GetInfoNumber(), 0);
  EXPECT_EQ(font.GetNormWidth(), 0u);
  EXPECT_EQ(font.GetNormHeight(), 0u);
  // Glyphs defined after a reset are taken again.
  font.AddGlyph(u"a", 1, 2, 3, 4, 5, 6, 7);
  EXPECT_FLOAT_EQ(font.GetGlyph(u'a').width, 5);
}

TEST(Font, RegistryGetResetsFindOnlyReads) {
  zel::ClearFonts();
  EXPECT_EQ(zel::FindFont(u"f1"), nullptr);
  EXPECT_TRUE(zel::GetFontRegistry().empty());  // FindFont inserts nothing

  auto f = zel::GetFont(u"f1");
  ASSERT_NE(f, nullptr);
  f->AddGlyph(u"a", 0, 0, 8, 14, 8, 0, 8);
  f->SetLineHeight(14);
  EXPECT_EQ(zel::FindFont(u"f1"), f);
  EXPECT_TRUE(zel::FindFont(u"f1")->HasGlyph(u'a'));  // FindFont does not empty

  // GetFont of an existing name empties that same object, so every holder
  // sees the glyphs defined again.
  auto again = zel::GetFont(u"f1");
  EXPECT_EQ(again, f);
  EXPECT_FALSE(f->HasGlyph(u'a'));
  EXPECT_EQ(f->GetLineHeight(), 0);

  auto other = zel::GetFont(u"f0");
  EXPECT_NE(other, f);
  ASSERT_EQ(zel::GetFontRegistry().size(), 2u);
  EXPECT_EQ(zel::GetFontRegistry().begin()->first, zel::cString(u"f0"));  // ordered by name

  // A font that scripts hold as a handle stops being live when it goes.
  zel::RegisterHandle(zel::HandleKind::Font, other.get());
  const void* address = other.get();
  other.reset();
  EXPECT_TRUE(zel::IsLiveHandle(zel::HandleKind::Font, address));  // the registry holds it
  zel::ClearFonts();
  EXPECT_FALSE(zel::IsLiveHandle(zel::HandleKind::Font, address));
  EXPECT_EQ(zel::FindFont(u"f1"), nullptr);
  // A holder keeps its font after the registry is emptied.
  EXPECT_EQ(f.use_count(), 2);
}

}  // namespace
