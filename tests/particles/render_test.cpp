// Drawing the pools through the renderer on the recording device: which pools
// each pass draws, with which blending and texture, and what is left bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/image.h"
#include "engine/render/texture.h"
#include "game/particles.h"
#include "tests/render/render_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// The draw of quads quads: two triangles each, 24-byte vertices.
std::string Draw(int32_t quads) {
  return "DrawPrimitiveUP(" + std::to_string(quads * 2) + ", 24)";
}

class ParticleRenderTest : public RenderTest {
 protected:
  // A small texture under the name, on the device.
  void MakeTexture(const char16_t* name) {
    zel::cImage image(1, zel::ImageRgba8, 4, 4);
    ASSERT_NE(zel::CreateTexture(name, image)->GetDeviceTexture(), nullptr);
  }

  // The texture bindings and draws of the last calls, in order.
  Texts Draws() const {
    Texts out;
    for (const auto& c : device->Calls()) {
      if (c.name == "SetTexture" || c.name == "DrawPrimitiveUP") out.push_back(c.text);
    }
    return out;
  }

  uint32_t State(backend::GfxRenderState s) const {
    auto it = device->renderStates.find(s);
    return it == device->renderStates.end() ? 0u : it->second;
  }
};

TEST_F(ParticleRenderTest, EachPassDrawsItsPoolsAsOneTriangleListEachWithItsBlending) {
  for (const char16_t* name : {u"part00", u"part01", u"part02", u"part03", u"part04", u"part05",
                               u"part06", u"part07"}) {
    MakeTexture(name);
  }
  cParticleSystem ps;
  ps.LoadTextures();
  ps.AddBurst(10, 5.0f, 0xFFFFFFFFu, {100.0f, 100.0f});  // P2: 10 quads
  ps.AddBurst(3, 5.0f, 0xFFFFFFFFu, {100.0f, 100.0f});   // P2: 3 more
  cEmitterHandle sparkles = ps.AddEmitterFast(16.0f);    // P1
  ps.AddSheetEmitterP8({200.0f, 200.0f});                // P8
  for (int i = 0; i < 3; ++i) ps.Update(1.0f / 30.0f);
  const int32_t p1 = ps.GetPool(ParticlePool1).GetQuadCount();
  ASSERT_GT(p1, 0);
  ASSERT_EQ(ps.GetPool(ParticlePool2).GetQuadCount(), 13);
  ASSERT_EQ(ps.GetPool(ParticlePool8).GetQuadCount(), 1);

  device->ClearCalls();
  ps.Render(ParticlePassAlpha);
  // P1, then P8 (P4, P7 and P9 are empty and draw nothing), then unbound.
  EXPECT_EQ(Draws(), Texts({"SetTexture(0, texture)", Draw(p1), "SetTexture(0, texture)",
                            Draw(1), "SetTexture(0, none)"}));
  EXPECT_EQ(State(backend::GfxRenderState::SrcBlend), backend::kGfxBlendSrcAlpha);
  EXPECT_EQ(State(backend::GfxRenderState::DestBlend), backend::kGfxBlendInvSrcAlpha);

  device->ClearCalls();
  ps.Render(ParticlePassAdditive);
  EXPECT_EQ(Draws(), Texts()) << "P3, P5 and P6 are empty";

  device->ClearCalls();
  ps.Render(ParticlePassTop);
  EXPECT_EQ(Draws(), Texts({"SetTexture(0, texture)", Draw(13), "SetTexture(0, none)"}));
  // Additive while drawing (source alpha, one), alpha blending afterwards.
  EXPECT_EQ(device->Texts("SetRenderState"),
            Texts({"SetRenderState(DestBlend, 2)", "SetRenderState(DestBlend, 6)"}));
  EXPECT_EQ(State(backend::GfxRenderState::AlphaBlendEnable), 1u);

  for (int32_t pass : {0, 1, 5, -1}) {
    device->ClearCalls();
    ps.Render(pass);
    EXPECT_EQ(device->Count("DrawPrimitiveUP"), 0u) << "pass " << pass;
  }
  EXPECT_TRUE(sparkles.IsAlive());
}

TEST_F(ParticleRenderTest, APoolWithoutItsTextureDrawsUntextured) {
  MakeTexture(u"part01");  // P1's; P7's "part05" is missing
  cParticleSystem ps;
  ps.LoadTextures();
  EXPECT_EQ(ps.GetTexture(ParticlePool7), nullptr);
  ps.AddEmitterFast(16.0f);
  ps.AddEmitterP7({300.0f, 300.0f});
  for (int i = 0; i < 10; ++i) ps.Update(1.0f / 30.0f);
  const int32_t p1 = ps.GetPool(ParticlePool1).GetQuadCount();
  const int32_t p7 = ps.GetPool(ParticlePool7).GetQuadCount();
  ASSERT_GT(p1, 0);
  ASSERT_GT(p7, 0);
  device->ClearCalls();
  ps.Render(ParticlePassAlpha);
  EXPECT_EQ(Draws(), Texts({"SetTexture(0, texture)", Draw(p1), "SetTexture(0, none)",
                            Draw(p7)}));
  EXPECT_EQ(device->boundTextures[0], nullptr);
}

TEST_F(ParticleRenderTest, TheBasisIsTheViewOfTheLastRender) {
  cParticleSystem ps;
  for (const auto& row : ps.GetBasis().m) {
    for (float v : row) EXPECT_EQ(v, 0.0f) << "all 0 before the first Render";
  }
  render->Begin2D(1024.0f, 768.0f, false);
  ps.Render(0);
  EXPECT_EQ(ps.GetBasis(), zel::cMatrix::Identity());
  // The quads are built in it: right (1, 0, 0), up (0, 1, 0).
  ps.AddSheetEmitterP8({200.0f, 100.0f});
  ps.Update(0.1f);
  ps.Update(0.1f);
  const Particle& p = ps.GetPlainPool(ParticlePool8)->GetParticle(0);
  const zel::Vertex2D* v = ps.GetPool(ParticlePool8).GetVertices();
  EXPECT_FLOAT_EQ(v[0].x, 200.0f - p.size);
  EXPECT_FLOAT_EQ(v[0].y, 100.0f - p.size);
  EXPECT_FLOAT_EQ(v[5].x, 200.0f + p.size);
  EXPECT_FLOAT_EQ(v[5].y, 100.0f + p.size);
}

}  // namespace
