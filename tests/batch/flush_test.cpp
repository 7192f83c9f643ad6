// The batch drawn through the renderer, on the recording device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/image.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "tests/batch/batch_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/recording_device.h"
#include "tests/support/recording_log.h"

namespace {

using zel::cBatch;

// The renderer fixture's device, in a 2D pass over the virtual screen.
class FlushTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A fatal assertion inside the base SetUp returns only from that function, so the result is
    // checked here before render and device are used.
    if (HasFatalFailure()) return;
    render->Begin2D(1024, 768, false);
    // Calls recorded while the pass starts are dropped, so each test sees only what its own
    // drawing causes.
    device->ClearCalls();
  }

  void TearDown() override {
    // The font registry outlives a single test, so it is emptied here, while the renderer fixture
    // is still up.
    zel::ClearFonts();
    RenderTest::TearDown();
  }

  static zel::TexturePtr MakeTexture(const char16_t* name, uint32_t w, uint32_t h) {
    zel::cImage image(1, zel::ImageRgba8, w, h);
    return zel::CreateTexture(name, image);
  }

  // The SetTexture and draw calls, in order.
  std::vector<std::string> Draws() const {
    std::vector<std::string> out;
    for (const testing_gfx::GfxCall& c : device->Calls()) {
      // The prefix match takes both DrawPrimitiveUP and DrawIndexedPrimitiveUP. Other calls, such
      // as stage states, stay out, so the expected lists hold only texture changes and draws.
      if (c.name == "SetTexture" || c.name.find("Draw") == 0) out.push_back(c.text);
    }
    return out;
  }
};

TEST_F(FlushTest, OneDrawCallPerSegmentWithItsTexture) {
  auto a = MakeTexture(u"a", 64, 64);
  auto b = MakeTexture(u"b", 32, 32);
  ASSERT_NE(a->GetDeviceTexture(), nullptr);
  cBatch batch;
  // The two quads with texture a are neighbours and merge into one segment of 4 triangles. The
  // quad without texture makes a segment of 2, and the frame one of 18, which is nine quads. Four
  // drawing calls therefore give three segments.
  zel::DrawQuad(batch, a, {0, 0, 8, 8}, {0, 0, 1, 1}, 0xFFFFFFFFu);
  zel::DrawQuad(batch, a, {8, 0, 8, 8}, {0, 0, 1, 1}, 0xFFFFFFFFu);
  zel::DrawQuad(batch, nullptr, {0, 8, 8, 8}, {0, 0, 1, 1}, 0xFFFFFFFFu);
  zel::DrawFrame(batch, b, {0, 0, 64, 64}, {0, 0, 1, 1}, 4, 4, 0.1f, 0.1f, true, 0xFFFFFFFFu);
  EXPECT_EQ(render->FlushBatch(batch), 3);
  const std::vector<std::string> want = {
      "SetTexture(0, texture)", "DrawPrimitiveUP(4, 24)", "SetTexture(0, none)",
      "DrawPrimitiveUP(2, 24)", "SetTexture(0, texture)", "DrawPrimitiveUP(18, 24)"};
  EXPECT_EQ(Draws(), want);
  EXPECT_EQ(device->boundTextures[0], b->GetDeviceTexture()->GetGfxTexture());
  EXPECT_EQ(render->GetFrameStats().calls, 3);
  // The sum over the segments: 4 + 2 + 18.
  EXPECT_EQ(render->GetFrameStats().triangles, 24);

  // Flushing does not empty the batch: a second flush draws the same again
  // (the texture already bound is not sent again).
  device->ClearCalls();
  EXPECT_EQ(render->FlushBatch(batch), 3);
  EXPECT_EQ(device->Count("DrawPrimitiveUP"), 3u);

  // An empty batch draws nothing, and nothing warns about empty primitives.
  batch.Clear();
  device->ClearCalls();
  EXPECT_EQ(render->FlushBatch(batch), 0);
  EXPECT_TRUE(Draws().empty());
  EXPECT_TRUE(log.WithTag(zel::LogWarning).empty()) << log.Dump();
}

TEST_F(FlushTest, AFullBatchIsDrawnThroughTheRendererAndGoesOn) {
  std::vector<zel::TexturePtr> textures;
  // The textures share a name, yet the test needs 501 distinct objects: equal neighbours would
  // merge into one segment and the segment limit would not be reached.
  for (int i = 0; i < 501; ++i) textures.push_back(MakeTexture(u"many", 4, 4));
  cBatch batch;
  for (int i = 0; i < 501; ++i) {
    zel::DrawSprite(batch, textures[i], {0, 0, 4, 4}, {0, 0, 1, 1}, 0xFFFFFFFFu);
  }
  // The 501st texture drew the first 500 segments and started afresh.
  EXPECT_EQ(device->Count("DrawPrimitiveUP"), 500u);
  EXPECT_EQ(batch.GetSegmentCount(), 1);
  EXPECT_EQ(render->FlushBatch(batch), 1);
  EXPECT_EQ(device->Count("DrawPrimitiveUP"), 501u);
  // The statistics add up over both the automatic flush and the explicit one: 500 sprites and then
  // 1, with two triangles each.
  EXPECT_EQ(render->GetFrameStats().triangles, 501 * 2);

  // The same for the vertex array: 65,535 vertices fit, the next quad
  // draws them first.
  batch.Clear();
  device->ClearCalls();
  auto t = textures[0];
  // 65,530 vertices leave room for five more, but a quad needs six (65,536 in all), so the quad
  // forces the flush. Only whole triangles are drawn: 65,530 / 3 gives 21,843, with one vertex
  // left over.
  ASSERT_NE(batch.Reserve(65530, t), nullptr);
  zel::DrawQuad(batch, t, {0, 0, 1, 1}, {0, 0, 1, 1}, 0);
  EXPECT_EQ(device->Texts("DrawPrimitiveUP"),
            std::vector<std::string>{"DrawPrimitiveUP(21843, 24)"});
  // Only the new quad remains, as two triangles with three vertices each.
  EXPECT_EQ(batch.GetVertexCount(), 6);
}

TEST_F(FlushTest, DrawBatchItemBindsItsTexture) {
  auto a = MakeTexture(u"mesh", 16, 16);
  zel::Vertex2D vertices[4] = {};
  const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
  // The triangle count comes first and the vertex count second, while the recorded indexed call
  // lists 4 vertices before 2 triangles. Without indices the plain draw call is used, and a null
  // texture unbinds the one left by the call before.
  render->DrawBatchItem(2, 4, vertices, indices, a);
  render->DrawBatchItem(1, 3, vertices, nullptr, nullptr);
  const std::vector<std::string> want = {"SetTexture(0, texture)",
                                         "DrawIndexedPrimitiveUP(0, 4, 2, 24)",
                                         "SetTexture(0, none)", "DrawPrimitiveUP(1, 24)"};
  EXPECT_EQ(Draws(), want);
}

TEST_F(FlushTest, ClampTakesEffectAtTheNextBinding) {
  auto a = MakeTexture(u"clamped", 16, 16);
  cBatch batch;
  zel::DrawQuad(batch, a, {0, 0, 8, 8}, {0, 0, 1, 1}, 0xFFFFFFFFu);
  render->FlushBatch(batch);
  // The mode changes on the texture and its device texture at once, but the device's stage states
  // follow only when the texture is bound again.
  zel::SetTextureClamp(a);
  EXPECT_EQ(a->GetAddressMode(), zel::AddressClamp);
  EXPECT_EQ(a->GetDeviceTexture()->GetAddressMode(), zel::AddressClamp);
  zel::SetTextureClamp(nullptr);  // nothing to do
  // Rebinding after another texture sends the clamp address mode.
  zel::DrawQuad(batch, nullptr, {0, 0, 8, 8}, {0, 0, 1, 1}, 0xFFFFFFFFu);
  // The first flush left its quad in the batch and texture a bound. The second flush therefore
  // draws a, none, a: the first needs no binding, the untextured quad unbinds a, and the last quad
  // binds it again, which sends the clamp mode.
  zel::DrawQuad(batch, a, {0, 0, 8, 8}, {0, 0, 1, 1}, 0xFFFFFFFFu);
  device->ClearCalls();
  render->FlushBatch(batch);
  const std::pair<uint32_t, backend::GfxStageState> u{0, backend::GfxStageState::AddressU};
  const std::pair<uint32_t, backend::GfxStageState> v{0, backend::GfxStageState::AddressV};
  EXPECT_EQ(device->stageStates[u], backend::kGfxAddressClamp);
  EXPECT_EQ(device->stageStates[v], backend::kGfxAddressClamp);
}

TEST_F(FlushTest, FontTextureNormalisesByItsSize) {
  auto t = MakeTexture(u"font_tex", 128, 64);
  zel::cFont font;
  // The texture has to be registered before this call, which finds it by name. Its real size, 128
  // by 64, then replaces the 1 by 1 given here; the given size counts only when no such texture
  // exists.
  font.SetTexture(u"font_tex", 1, 1);
  EXPECT_EQ(font.GetTexture(), t);
  EXPECT_EQ(font.GetNormWidth(), 128u);
  EXPECT_EQ(font.GetNormHeight(), 64u);
  font.AddGlyph(u"x", 32, 16, 8, 16, 8, 0, 9);
  // u is 32 / 128. v counts from the bottom, so the glyph's top and height are both taken off: 1 -
  // 16/64 - 16/64 = 0.5.
  EXPECT_FLOAT_EQ(font.GetGlyph(u'x').u, 0.25f);
  EXPECT_FLOAT_EQ(font.GetGlyph(u'x').v, 0.5f);
  // Text is drawn with the font's texture.
  cBatch batch;
  zel::DrawText(batch, u"xx", 0, 0, &font, 0xFFFFFFFFu);
  // Both glyphs use the one font texture, so they share a segment. The assertion also guards the
  // access to segment 0 below.
  ASSERT_EQ(batch.GetSegmentCount(), 1);
  EXPECT_EQ(batch.GetSegment(0).texture, t);
}

}  // namespace
