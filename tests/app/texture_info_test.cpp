// Atlas descriptions through their script functions.
#include <gtest/gtest.h>

#include "engine/app/texture_info.h"
#include "engine/core/handles.h"
#include "engine/files/image.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "tests/app/app_fixture.h"

namespace {

using apptest::AppTest;

// Each test drives the atlas functions from Lua and then checks the result in C++. Values come
// back through script globals, while the descriptions themselves are looked up by name. Both the
// descriptions and the textures they are measured against live in process-wide registries, so
// tests that reuse names such as 'atlas', 'icons' or 'fx' depend on the clean-up between them.
class TextureInfoTest : public AppTest {
 protected:
  void TearDown() override {
    ClearTextureInfos();
    zel::GetTextureRegistry().Clear();
    AppTest::TearDown();
  }
  // A failed ASSERT here leaves only this helper, and the test body runs on. Refused calls go
  // through it too, so a refusal must come back as a result and not as a script error.
  void Run(const std::string& lua) { ASSERT_EQ(cScript::RunBuffer(zel::cString::Utf8(lua)), 0); }
  // Node indices start at 0, so the fallback -1 cannot be mistaken for a node: it marks a call
  // that gave no number.
  double Number(const char* global) { return GetScriptNumber(global, -1.0); }
  static void ExpectRect(const rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
  }
};

TEST_F(TextureInfoTest, GridNodesAreCutRowByRowFromTheTop) {
  Run("local t = createTextureInfo('atlas')\n"
      "a = addTextureInfoNode5f(t, 'walk', {x = 0, y = 0, w = 1, h = 1}, 4, 2, 12)\n"
      "b = addTextureInfoNode4f(t, 'half', {x = 0.5, y = 0.5, w = 0.5, h = 0.5}, 0, -3)\n"
      "c = addTextureInfoNode3(t, 'whole', 2, 1)\n");
  EXPECT_EQ(Number("a"), 0);
  EXPECT_EQ(Number("b"), 1);
  EXPECT_EQ(Number("c"), 2);
  cTextureInfo* info = FindTextureInfo(u"atlas");
  ASSERT_NE(info, nullptr);
  const TextureInfoNode& walk = info->GetNode(0);
  ASSERT_EQ(walk.frames.size(), 8u);
  EXPECT_FLOAT_EQ(walk.fps, 12.0f);
  // Four columns and two rows make cells of 0.25 by 0.5. V grows upwards, so the top row has y =
  // 0.5: frame 3 is the last of that row at x = 0.75, and frame 4 starts the lower row at (0, 0).
  ExpectRect(walk.frames[0], 0.0f, 0.5f, 0.25f, 0.5f);
  ExpectRect(walk.frames[3], 0.75f, 0.5f, 0.25f, 0.5f);
  ExpectRect(walk.frames[4], 0.0f, 0.0f, 0.25f, 0.5f);
  // cols and rows below 1 make one column and one row.
  const TextureInfoNode& half = info->GetNode(1);
  ASSERT_EQ(half.frames.size(), 1u);
  ExpectRect(half.frames[0], 0.5f, 0.5f, 0.5f, 0.5f);
  // The 4f variant takes no rate, which leaves the default of 30.
  EXPECT_FLOAT_EQ(half.fps, 30.0f);
  ASSERT_EQ(info->GetNode(2).frames.size(), 2u);
  ExpectRect(info->GetNode(2).frames[1], 0.5f, 0.0f, 0.5f, 1.0f);
}

TEST_F(TextureInfoTest, PixelNodesAreNormalisedByTheTextureOrFallBackToTheWholeTexture) {
  // Width and height differ so that dividing by the wrong side would show in the results.
  zel::cImage image(1, zel::ImageRgba8, 256, 128);
  zel::CreateTexture(u"icons", image);
  Run("local t = createTextureInfo('icons')\n"
      "addTextureInfoNode5i(t, 'btn', {x = 64, y = 0, w = 64.9, h = 64}, 2, 1, 8)\n"
      "addTextureInfoNode2i(t, 'one', {x = 128, y = 64, w = 128, h = 64})\n"
      "local m = createTextureInfo('nosuch')\n"
      "addTextureInfoNode5i(m, 'btn', {x = 64, y = 0, w = 64, h = 64}, 4, 4, 8)\n");
  const TextureInfoNode& btn = FindTextureInfo(u"icons")->GetNode(0);
  ASSERT_EQ(btn.frames.size(), 2u);
  // x is 64 / 256 = 0.25. The width 64.9 is cut to 64 whole pixels, giving 0.25, which two columns
  // halve to 0.125; the height is 64 / 128 = 0.5.
  ExpectRect(btn.frames[0], 0.25f, 0.0f, 0.125f, 0.5f);
  EXPECT_FLOAT_EQ(btn.fps, 8.0f);
  ExpectRect(FindTextureInfo(u"icons")->GetNode(1).frames[0], 0.5f, 0.5f, 0.5f, 0.5f);

  const TextureInfoNode& fallback = FindTextureInfo(u"nosuch")->GetNode(0);
  // Without a texture there is no size to divide by, so the rect, the 4 by 4 grid and the rate of
  // 8 are all dropped for one full frame at the default rate.
  ASSERT_EQ(fallback.frames.size(), 1u);
  ExpectRect(fallback.frames[0], 0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(fallback.fps, 30.0f);
  EXPECT_TRUE(LogHas(u"[AddNode] Can't find texture with this name: nosuch"));
}

TEST_F(TextureInfoTest, LookupsByNameFindTheFirstNodeAndMissingOnesGiveTheDefault) {
  Run("local t = createTextureInfo('atlas')\n"
      "addTextureInfoNode2f(t, 'dup', {x = 0, y = 0, w = 0.5, h = 0.5})\n"
      "addTextureInfoNode4(t, 'dup', 3, 1, 5)\n"
      "addTextureInfoNode2f(t, 'cut', {x = 0, y = 0, w = 1, h = 1})\n"
      "setTextureNodeCount(t, 'dup', 3)\n"
      "setTextureNodeCount(t, 'cut', 0)\n"
      "setTextureNodeCount(t, 'nothing', 9)\n");
  cTextureInfo* info = FindTextureInfo(u"atlas");
  // Setting a count on the unknown name 'nothing' adds no node.
  ASSERT_EQ(info->GetNodeCount(), 3);
  EXPECT_EQ(info->FindNode(u"dup"), 0);
  // Names are case-sensitive. A miss returns the node count, here 3, which is one past the last
  // node; GetNode answers such an index with the default node.
  EXPECT_EQ(info->FindNode(u"DUP"), 3);
  EXPECT_EQ(info->FindNode(u"missing"), 3);
  const TextureInfoNode& def = info->GetNode(info->FindNode(u"missing"));
  EXPECT_EQ(def.name, zel::cString(u"unnamed"));
  ASSERT_EQ(def.frames.size(), 1u);
  ExpectRect(def.frames[0], 0.0f, 0.0f, 1.0f, 1.0f);
  // Comparing addresses shows that a negative index leads to the same default object, not to an
  // equal copy.
  EXPECT_EQ(&info->GetNode(-1), &def);

  // Both nodes of the same name are kept; the count changed the first.
  const TextureInfoNode& first = info->GetNode(0);
  ASSERT_EQ(first.frames.size(), 3u);
  // Raising the count from 1 to 3 keeps the existing frame and appends zeroed rects; the area is
  // not cut anew.
  ExpectRect(first.frames[0], 0.0f, 0.0f, 0.5f, 0.5f);
  ExpectRect(first.frames[2], 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(info->GetNode(1).frames.size(), 3u);

  SpriteInfo sprite;
  EXPECT_TRUE(GetGridSprite(u"atlas", u"dup", &sprite));
  EXPECT_EQ(sprite.count, 3);
  // The sprite borrows the node's own frame array, so it depends on that array staying in place.
  EXPECT_EQ(sprite.frames, first.frames.data());
  // An area cut to no frames is not found.
  EXPECT_EQ(info->GetNode(2).frames.size(), 0u);
  EXPECT_FALSE(GetGridSprite(u"atlas", u"cut", &sprite));
  EXPECT_FALSE(GetGridSprite(u"atlas", u"missing", &sprite));
}

TEST_F(TextureInfoTest, ExtendedSpritesAndReplacedDescriptionsStayValid) {
  zel::cImage image(1, zel::ImageRgba8, 64, 64);
  zel::CreateTexture(u"fx", image);
  Run("e = createTextureInfoEx('spark')\n"
      "r = addTextureInfoExNodes(e, 'fx', {{dx = 1, dy = 2, u = 0.5, v = 0.25, cu = 0.5, "
      "cv = 0.75, w = 32, h = 48}, {u = 1}}, 15)\n"
      "bad = addTextureInfoExNodes(nil, 'fx', {}, 15)\n");
  // This function returns a status, 0 for success and 1 for refusal, unlike the node functions,
  // which return an index.
  EXPECT_EQ(Number("r"), 0);
  EXPECT_EQ(Number("bad"), 1);
  SpriteInfo sprite;
  ASSERT_TRUE(GetExSprite(u"spark", &sprite));
  ASSERT_EQ(sprite.count, 2);
  EXPECT_EQ(sprite.texture, zel::GetTexture(u"fx"));
  ExpectRect(sprite.frames[0], 0.5f, 0.25f, 0.5f, 0.75f);
  EXPECT_FLOAT_EQ(sprite.offsets[0].x, 1.0f);
  EXPECT_FLOAT_EQ(sprite.sizes[0].y, 48.0f);
  // The width matches the first frame's w; the second frame gives none.
  EXPECT_FLOAT_EQ(sprite.width, 32.0f);
  EXPECT_FLOAT_EQ(sprite.fps, 15.0f);
  // Keys left out of a frame table read as 0.
  ExpectRect(sprite.frames[1], 1.0f, 0.0f, 0.0f, 0.0f);

  // Made again under its name (a companion run again at a locale change):
  // the map holds the new one, the old one and its frames live on, and the
  // old script handle still works.
  Run("e2 = createTextureInfoEx('spark')\n"
      "again = addTextureInfoExNodes(e, 'fx', {{u = 0.125}}, 10)\n");
  EXPECT_EQ(Number("again"), 0);
  EXPECT_EQ(FindTextureInfoEx(u"spark")->GetFrameCount(), 0);
  EXPECT_FALSE(GetExSprite(u"spark", &sprite));
  // The failed lookup left the sprite untouched, so it still points at the old description's
  // frames. The second add replaced them instead of appending: the first x was 0.5 and is now
  // 0.125.
  EXPECT_FLOAT_EQ(sprite.frames[0].x, 0.125f);

  // A handle that is not a description, and missing numbers, are refused.
  Run("n = addTextureInfoNode5f(e, 'x', {}, 1, 1, 30)\n"
      "m = addTextureInfoNode5f(createTextureInfo('q'), 'x', {}, 'a', 1, 30)\n");
  EXPECT_EQ(Number("n"), -1);
  EXPECT_EQ(Number("m"), -1);
  EXPECT_EQ(FindTextureInfo(u"q")->GetNodeCount(), 0);

  // Kept in a global this time, so that a handle of each kind is left over after the clearing.
  Run("q = createTextureInfo('q')\n");
  ClearTextureInfos();
  EXPECT_EQ(FindTextureInfoEx(u"spark"), nullptr);
  EXPECT_TRUE(gTextureInfos.empty());

  // Handles kept by a script past the clearing are stale: refused, nothing
  // is made or touched.
  Run("s = addTextureInfoExNodes(e, 'fx', {{u = 0.5}}, 10)\n"
      "g = addTextureInfoNode5f(q, 'x', {}, 1, 1, 30)\n");
  EXPECT_EQ(Number("s"), 1);  // the status of a refused description
  EXPECT_EQ(Number("g"), -1);
  EXPECT_TRUE(gTextureInfos.empty());
  EXPECT_TRUE(gTextureInfosEx.empty());
}

// A grid of more frames than any texture holds is refused before anything is
// allocated, as a frame count is: no result, no node, a warning naming it.
TEST_F(TextureInfoTest, GridsOfMoreFramesThanAnyTextureHoldsAreRefused) {
  zel::cImage image(1, zel::ImageRgba8, 64, 64);
  zel::CreateTexture(u"big", image);
  // The handle is a global because each later Run is a separate chunk and would not see a local.
  // The node 'cut' takes index 0, so a refused grid must leave the count at 1.
  Run("t = createTextureInfo('big')\n"
      "cut = addTextureInfoNode2f(t, 'cut', {x = 0, y = 0, w = 1, h = 1})\n");
  // The limit is 65536 frames, and 65537 by 1 is the closest miss. 100000 by 100000 is 10^10,
  // beyond 32 bits, and 1e12 does not fit even as a single factor.
  const struct {
    const char* call;
  } kCases[] = {
      {"addTextureInfoNode5f(t, 'huge', {x = 0, y = 0, w = 1, h = 1}, 100000, 100000, 30)"},
      {"addTextureInfoNode4f(t, 'huge', {x = 0, y = 0, w = 1, h = 1}, 65537, 1)"},
      {"addTextureInfoNode4(t, 'huge', 1, 2147483647, 30)"},
      {"addTextureInfoNode3(t, 'huge', 300, 300)"},
      {"addTextureInfoNode5i(t, 'huge', {x = 0, y = 0, w = 64, h = 64}, 100000, 100000, 30)"},
      {"addTextureInfoNode4i(t, 'huge', {x = 0, y = 0, w = 64, h = 64}, 1e12, 1e12)"},
  };
  for (const auto& c : kCases) {
    // Cleared for each case so that a warning from an earlier call cannot satisfy the check.
    log_->Clear();
    Run(std::string("r = ") + c.call + "\n");
    EXPECT_EQ(Number("r"), -1.0) << c.call;  // no result
    EXPECT_EQ(FindTextureInfo(u"big")->GetNodeCount(), 1) << c.call;
    EXPECT_TRUE(LogHas(u"more than any texture holds")) << c.call << "\n" << log_->Dump();
  }
  Run("setTextureNodeCount(t, 'cut', 65537)\n");
  EXPECT_EQ(FindTextureInfo(u"big")->GetNode(0).frames.size(), 1u);
  // The largest grid allowed is still made.
  Run("r = addTextureInfoNode3(t, 'edge', 256, 256)\n");
  // Index 1 shows that the refused grids used up no index; 256 * 256 is exactly 65536.
  EXPECT_EQ(Number("r"), 1.0);
  EXPECT_EQ(FindTextureInfo(u"big")->GetNode(1).frames.size(), 65536u);
}

TEST_F(TextureInfoTest, NumericStringsInRectTablesReadAsNumbers) {
  zel::cImage image(1, zel::ImageRgba8, 256, 128);
  zel::CreateTexture(u"icons", image);
  Run("local t = createTextureInfo('icons')\n"
      "addTextureInfoNode2i(t, 'px', {x = '64', y = ' 0 ', w = '0x40', h = '64.9'})\n"
      "addTextureInfoNode2f(t, 'uv', {x = '0.5', y = 0, w = '0.25', h = '1e0'})\n"
      "addTextureInfoNode2f(t, 'words', {x = 'left', y = '', w = {}, h = true})\n"
      "e = createTextureInfoEx('fx')\n"
      "addTextureInfoExNodes(e, 'icons', {{dx = '3', u = '0.5', w = '32'}}, 15)\n");
  cTextureInfo* info = FindTextureInfo(u"icons");
  // '64' / 256 is 0.25, the blanks around 0 are ignored, '0x40' is 64 and gives 0.25, and '64.9'
  // is cut to 64 before 64 / 128 = 0.5.
  ExpectRect(info->GetNode(0).frames[0], 0.25f, 0.0f, 0.25f, 0.5f);
  ExpectRect(info->GetNode(1).frames[0], 0.5f, 0.0f, 0.25f, 1.0f);
  ExpectRect(info->GetNode(2).frames[0], 0.0f, 0.0f, 0.0f, 0.0f);  // not numbers: 0
  SpriteInfo sprite;
  ASSERT_TRUE(GetExSprite(u"fx", &sprite));
  EXPECT_FLOAT_EQ(sprite.offsets[0].x, 3.0f);
  EXPECT_FLOAT_EQ(sprite.frames[0].x, 0.5f);
  // Sizes of extended frames stay as given; they are not divided by the texture's size.
  EXPECT_FLOAT_EQ(sprite.sizes[0].x, 32.0f);
}

// A number, a stale description or one of the other kind is refused as
// before, with one warning for each function however often it is called.
TEST_F(TextureInfoTest, ABadDescriptionHandleWarnsOncePerFunction) {
  // The record of functions already warned about outlasts a test. It is emptied first so that
  // earlier tests cannot silence these warnings, and again at the end so that this one silences
  // none later.
  zel::ForgetHandleWarnings();
  Run("e = createTextureInfoEx('fx')\n"
      "for i = 1, 50 do addTextureInfoNode2f(12345, 'n', {}) end\n"
      "addTextureInfoNode2f(e, 'n', {})\n"
      "for i = 1, 50 do addTextureInfoExNodes('name', 'fx', {}, 15) end\n"
      "addTextureInfoNode3(nil, 'n', 1, 1)\n");
  std::vector<std::u16string> warnings;
  for (const auto& entry : log_->WithTag(zel::LogWarning)) warnings.push_back(entry.text);
  // The first function is called 51 times, with a number and then with the other kind of handle,
  // yet warns once, naming the first bad value. The nil passed to addTextureInfoNode3 adds no
  // warning, which keeps the total at two.
  ASSERT_EQ(warnings.size(), 2u) << log_->Dump();
  EXPECT_EQ(warnings[0], u"addTextureInfoNode2f: argument 1 is not a live atlas description handle "
                         u"(a number value); the call does nothing");
  EXPECT_EQ(warnings[1], u"addTextureInfoExNodes: argument 1 is not a live extended atlas "
                         u"description handle (a string value); the call does nothing");
  zel::ForgetHandleWarnings();
}

}  // namespace
