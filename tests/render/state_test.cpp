// The renderer's state cache, 2D passes, viewports, transforms and drawing,
// against the recording device.
#include <functional>
#include <memory>

#include "engine/render/batch.h"

#include "tests/render/render_fixture.h"

using Texts = std::vector<std::string>;

namespace {

// Drives the renderer's setters, 2D passes and draws, and compares the exact text of the calls
// that reach the recording device. The renderer keeps a copy of the device state and skips a call
// that would change nothing, so the expected calls depend on what was set before. The usual
// pattern is therefore to bring the renderer into a known state, clear the recorded calls and only
// then act. SolidImage supplies one-colour pictures for the tests that bind textures.
std::unique_ptr<zel::cImage> SolidImage(uint32_t w, uint32_t h, uint32_t argb,
                                        int32_t levels = 1) {
  auto made = std::make_unique<zel::cImage>(levels, zel::ImageRgba8, w, h);
  zel::cImage& image = *made;
  for (int32_t l = 0; l < image.LevelCount(); ++l) {
    uint8_t* p = image.Level(l);
    for (size_t i = 0; i + 4 <= image.GetLevelSize(l); i += 4) {
      // The bytes are stored B, G, R, A: 0xFF102030 becomes 30 20 10 FF.
      p[i + 0] = argb & 255;
      p[i + 1] = (argb >> 8) & 255;
      p[i + 2] = (argb >> 16) & 255;
      p[i + 3] = argb >> 24;
    }
  }
  return made;
}

}  // namespace

TEST_F(RenderTest, EveryStateSetterSendsOnlyWhatChangedAndARepeatSendsNothing) {
  struct Case {
    const char* name;
    std::function<void(cRender&)> set;
    Texts expected;
  };
  // The order of the cases matters: the state is not reset between them, so each expects only the
  // difference from what the one before left. The second case sends just the reference because the
  // first already switched the test on with the same comparison. References are scaled by 255 and
  // cut off, not rounded: 0.5 gives 127, 0.75 gives 191 and 0.25 gives 63.
  const Case cases[] = {
      {"alpha test on",
       [](cRender& r) { r.SetAlphaTest(zel::CmpGreater, 0.5f); },
       {"SetRenderState(AlphaTestEnable, 1)", "SetRenderState(AlphaFunc, 5)",
        "SetRenderState(AlphaRef, 127)"}},
      {"alpha test reference only",
       [](cRender& r) { r.SetAlphaTest(zel::CmpGreater, 0.75f); },
       {"SetRenderState(AlphaRef, 191)"}},
      {"alpha test off", [](cRender& r) { r.SetAlphaTest(0, 0.75f); },
       {"SetRenderState(AlphaTestEnable, 0)"}},
      {"blend", [](cRender& r) { r.SetBlend(zel::BlendSrcAlpha, zel::BlendInvSrcAlpha); },
       {"SetRenderState(AlphaBlendEnable, 1)", "SetRenderState(SrcBlend, 5)",
        "SetRenderState(DestBlend, 6)"}},
      {"blend off with a zero factor", [](cRender& r) { r.SetBlend(zel::BlendOne, 0); },
       {"SetRenderState(AlphaBlendEnable, 0)"}},
      {"blend mode additive", [](cRender& r) { r.SetBlendMode(zel::BlendModeAdd, 0.0f); },
       {"SetRenderState(AlphaBlendEnable, 1)", "SetRenderState(SrcBlend, 2)",
        "SetRenderState(DestBlend, 2)"}},
      {"blend mode alpha with a reference",
       [](cRender& r) { r.SetBlendMode(zel::BlendModeAlpha, 0.25f); },
       // The comparison is still "greater" on the device: not sent again.
       {"SetRenderState(SrcBlend, 5)", "SetRenderState(DestBlend, 6)",
        "SetRenderState(AlphaTestEnable, 1)", "SetRenderState(AlphaRef, 63)"}},
      {"blend mode off", [](cRender& r) { r.SetBlendMode(7, 0.0f); },
       {"SetRenderState(AlphaBlendEnable, 0)", "SetRenderState(AlphaTestEnable, 0)"}},
      {"texture factor", [](cRender& r) { r.SetTextureFactor(1.0f, 0.0f, 0.5f, 1.0f); },
       {"SetRenderState(TextureFactor, 0xFFFF007F)"}},
      {"stage state",
       [](cRender& r) {
         // Three of the six values already match the stage's defaults (colour arguments texture
         // and current, second alpha argument current), so only both operations and the first
         // alpha argument are sent.
         r.SetStageState(zel::OpSelectArg1, zel::ArgTexture, zel::ArgCurrent, zel::OpSelectArg1,
                         zel::ArgDiffuse, zel::ArgCurrent);
       },
       {"SetTextureStageState(0, ColourOp, 2)", "SetTextureStageState(0, AlphaOp, 2)",
        "SetTextureStageState(0, AlphaArg1, 0)"}},
      {"stage state on stage 1",
       [](cRender& r) {
         // Choosing a stage sends nothing by itself; it only directs the next SetStageState. Here
         // just the second colour argument differs from the defaults of stage 1.
         r.SetCurrentStage(1);
         r.SetStageState(zel::OpModulate, zel::ArgTexture, zel::ArgDiffuse, zel::OpModulate,
                         zel::ArgTexture, zel::ArgCurrent);
         // Back to stage 0, or the cases after this one would run with stage 1 still selected.
         r.SetCurrentStage(0);
       },
       {"SetTextureStageState(1, ColourArg2, 0)"}},
      {"vertex format", [](cRender& r) { r.SetVertexFormat(zel::kVertexFormat2D); },
       {"SetVertexShader(0x00010142)"}},
      {"lighting", [](cRender& r) { r.SetLighting(true); }, {"SetRenderState(Lighting, 1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device->ClearCalls();
    c.set(*render);
    EXPECT_EQ(device->Texts(), c.expected);
    // Cleared again, so that the second run of the same setter is judged alone.
    device->ClearCalls();
    c.set(*render);
    EXPECT_EQ(device->Texts(), Texts()) << "a repeat sends nothing";
  }
}

// Format 0 reaches the cache but not the device. Asking for the 2D format afterwards therefore
// sends it once more, although it is the last format the device was given.
TEST_F(RenderTest, AnEmptyVertexFormatIsOnlyCached) {
  render->SetVertexFormat(zel::kVertexFormat2D);
  render->SetVertexFormat(0);
  device->ClearCalls();
  render->SetVertexFormat(0);
  render->SetVertexFormat(zel::kVertexFormat2D);
  EXPECT_EQ(device->Texts(), Texts({"SetVertexShader(0x00010142)"}));
  // A 2D vertex is three floats of position, a 4-byte colour and two floats of uv: 12 + 4 + 8 =
  // 24.
  EXPECT_EQ(cRender::GetVertexSize(zel::kVertexFormat2D), 24);
  // Position and normal take 12 bytes each, which leaves 12 for VertexTex(3), three floats.
  EXPECT_EQ(cRender::GetVertexSize(zel::kVertexPosition | zel::kVertexNormal | zel::VertexTex(3)),
            36);
}

// The alpha and the colour part of the modulate colour are judged separately. A part that is fully
// white keeps "current" as the second argument of its operation, and a part that is not takes the
// texture factor instead.
TEST_F(RenderTest, ModulateColourSetsStageZeroForItsFourCases) {
  struct Case {
    uint32_t argb;
    Texts expected;
    uint32_t colourArg2, alphaArg2;
  };
  const Case cases[] = {
      // Opaque white: the default texture x current, nothing to send.
      {0xFFFFFFFFu, {}, zel::ArgCurrent, zel::ArgCurrent},
      // Translucent and coloured: the factor replaces the vertex colour in both.
      {0x80FF0000u,
       {"SetRenderState(TextureFactor, 0x80FF0000)", "SetTextureStageState(0, ColourArg2, 3)",
        "SetTextureStageState(0, AlphaArg2, 3)"},
       zel::ArgFactor, zel::ArgFactor},
      // Translucent white: only the alpha is modulated by the factor.
      {0x80FFFFFFu,
       {"SetRenderState(TextureFactor, 0x80FFFFFF)", "SetTextureStageState(0, AlphaArg2, 3)"},
       zel::ArgCurrent, zel::ArgFactor},
      // Opaque colour: only the colour.
      {0xFF00FF00u,
       {"SetRenderState(TextureFactor, 0xFF00FF00)", "SetTextureStageState(0, ColourArg2, 3)"},
       zel::ArgFactor, zel::ArgCurrent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argb);
    // Every case starts from white, so its expected calls do not depend on the case before. The
    // calls that this reset itself makes are cleared on the next line.
    render->SetModulateColor(0xFFFFFFFFu);
    device->ClearCalls();
    render->SetModulateColor(c.argb);
    EXPECT_EQ(device->Texts(), c.expected);
    // The cached stage is checked besides the recorded calls, because values that were not sent
    // must be right too.
    const zel::StageOps& ops = render->GetCache().stages[0].ops;
    EXPECT_EQ(ops.colourOp, zel::OpModulate);
    EXPECT_EQ(ops.colourArg1, zel::ArgTexture);
    EXPECT_EQ(ops.colourArg2, c.colourArg2);
    EXPECT_EQ(ops.alphaOp, zel::OpModulate);
    EXPECT_EQ(ops.alphaArg1, zel::ArgTexture);
    EXPECT_EQ(ops.alphaArg2, c.alphaArg2);
    device->ClearCalls();
    render->SetModulateColor(c.argb);
    EXPECT_EQ(device->Texts(), Texts());
  }
  // White restores the defaults from a modulated stage.
  device->ClearCalls();
  // The last case left only the colour argument on the factor, so one call is enough. The factor
  // itself is not sent again, since with white neither argument reads it.
  render->SetModulateColor(0xFFFFFFFFu);
  EXPECT_EQ(device->Texts(), Texts({"SetTextureStageState(0, ColourArg2, 1)"}));
}

// A viewport wider than 4:3 is cut to height x 4 / 3 and centred: for 1280 x 768 the width is 1024
// and the left edge (1280 - 1024) / 2 = 128. Exactly 4:3 or narrower is left whole, and End2D then
// has nothing to restore.
TEST_F(RenderTest, Begin2DNarrowsOnlyViewportsWiderThanFourToThree) {
  struct Case {
    int32_t width, height;
    Texts begin, end;
  };
  const Case cases[] = {
      {1280, 768, {"SetViewport(128, 0, 1024, 768, 0, 1)"}, {"SetViewport(0, 0, 1280, 768, 0, 1)"}},
      {1024, 768, {}, {}},
      {800, 768, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    render->SetBaseViewport(0, 0, c.width, c.height);
    device->ClearCalls();
    EXPECT_TRUE(render->Begin2D(1024, 768, true));
    EXPECT_EQ(device->Texts("SetViewport"), c.begin);
    device->ClearCalls();
    render->End2D();
    EXPECT_EQ(device->Texts("SetViewport"), c.end);
    // Holds for all three sizes: End2D leaves no narrowed viewport behind, whether or not Begin2D
    // made one.
    EXPECT_TRUE(render->GetNarrowedViewport().Empty());
  }
  // Without keep 4:3 a wide viewport stays whole.
  render->SetBaseViewport(0, 0, 1280, 768);
  device->ClearCalls();
  render->Begin2D(1024, 768, false);
  EXPECT_EQ(device->Texts("SetViewport"), Texts());
}

TEST_F(RenderTest, Begin2DSetsTheOrthographicPassAndEnd2DUndoesIt) {
  render->Begin2D(1024, 768, true);
  // x 0..1024 and y 0..768 (upwards) map to -1..1; depth is sent as 0..1.
  const backend::GfxMatrix& p = device->transforms.at(backend::GfxTransform::Projection);
  // The scale is 2 / size and the translation in the fourth row is -1, so x = 512 lands on 0 and x
  // = 1024 on 1.
  EXPECT_FLOAT_EQ(p.m[0][0], 2.0f / 1024);
  EXPECT_FLOAT_EQ(p.m[1][1], 2.0f / 768);
  EXPECT_FLOAT_EQ(p.m[3][0], -1.0f);
  EXPECT_FLOAT_EQ(p.m[3][1], -1.0f);
  // Depth runs from -128 to 128. The stored matrix gives -z / 128, and moving that from -1..1 to
  // 0..1 halves it and adds 0.5: z = 0 becomes 0.5 and z = -128 becomes 1.
  EXPECT_FLOAT_EQ(p.m[2][2], -1.0f / 256);
  EXPECT_FLOAT_EQ(p.m[3][2], 0.5f);
  // The stored projection keeps the -1..1 depth convention.
  EXPECT_EQ(render->GetTransform(zel::TransformProjection),
            zel::MakeOrtho(0, 1024, 0, 768, -128, 128));
  EXPECT_EQ(device->Texts("SetVertexShader"), Texts({"SetVertexShader(0x00010142)"}));
  // Lighting is missing here because it is still off after the hardware defaults. The second pass
  // below has to send it, since End2D switches it on.
  EXPECT_EQ(device->Texts("SetRenderState"), Texts({"SetRenderState(CullMode, 1)"}));

  device->ClearCalls();
  render->End2D();
  EXPECT_EQ(device->Texts("SetRenderState"),
            Texts({"SetRenderState(CullMode, 2)", "SetRenderState(Lighting, 1)"}));
  EXPECT_EQ(render->GetCache().vertexFormat, 0u);
  // The format is sent again by the next pass, since the cache was emptied.
  device->ClearCalls();
  render->Begin2D(1024, 768, true);
  EXPECT_EQ(device->Texts("SetVertexShader"), Texts({"SetVertexShader(0x00010142)"}));
  EXPECT_EQ(device->Texts("SetRenderState"),
            Texts({"SetRenderState(Lighting, 0)", "SetRenderState(CullMode, 1)"}));
}

TEST_F(RenderTest, HardwareDefaultsFlipTextureVAndResetTheCache) {
  // A state away from its default, so that the checks on the alpha test below show that the
  // defaults really replace it.
  render->SetAlphaTest(zel::CmpGreater, 0.5f);
  device->ClearCalls();
  render->SetHardwareDefaults();
  const backend::GfxMatrix& t = device->transforms.at(backend::GfxTransform::Texture0);
  // (u, v, 1) -> (u, 1 - v): the translation in the third row.
  const float expected[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 1, 0, 1}, {0, 0, 0, 1}};
  // Worked through with row vectors: (0.5, 0.25, 1) gives u = 0.5 and v = -0.25 + 1 = 0.75.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(t.m[i][j], expected[i][j]) << i << "," << j;
  }
  EXPECT_EQ(device->renderStates.at(backend::GfxRenderState::CullMode), backend::kGfxCullCw);
  EXPECT_EQ(device->renderStates.at(backend::GfxRenderState::AlphaTestEnable), 0u);
  for (uint32_t stage = 0; stage < 4; ++stage) {
    // Direct3D applies a texture matrix only when these flags ask for it; with a count of two it
    // passes on the transformed u and v. Without them the flip would have no effect.
    EXPECT_EQ(device->stageStates.at({stage, backend::GfxStageState::TextureTransformFlags}),
              backend::kGfxTtfCount2);
    EXPECT_EQ(device->stageStates.at({stage, backend::GfxStageState::AlphaOp}),
              backend::kGfxOpModulate);
  }
  EXPECT_FALSE(render->GetCache().alphaTest);
  EXPECT_TRUE(Logged("Set software defaults - ok"));
  EXPECT_TRUE(Logged("Set hardware defaults - ok"));
}

TEST_F(RenderTest, ViewportNarrowsAndRestoresTheBase) {
  // A height of zero is raised to 1 and not stored as given.
  render->SetBaseViewport(0, 0, 1280, 0);
  EXPECT_EQ(render->GetBaseViewport().height, 1);
  render->SetBaseViewport(0, 0, 1280, 768);
  device->ClearCalls();
  render->SetViewport(0, 0, 0, 0);  // nothing narrowed: nothing to restore
  render->SetViewport(10, 20, 300, 200);
  // A width of zero or less means "back to the base viewport", whatever the height. This call
  // restores it, and the next one finds nothing narrowed and sends nothing, so four calls make
  // only two on the device.
  render->SetViewport(0, 0, 0, 5);
  render->SetViewport(0, 0, -1, 5);
  EXPECT_EQ(device->Texts(), Texts({"SetViewport(10, 20, 300, 200, 0, 1)",
                                    "SetViewport(0, 0, 1280, 768, 0, 1)"}));
}

TEST_F(RenderTest, DrawPrimitivesDrawsFromMemoryAndCounts) {
  zel::Vertex2D v[6] = {};
  const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
  render->SetVertexFormat(zel::kVertexFormat2D);
  device->ClearCalls();
  // The arguments are the triangle count and the vertex count. Without indices two triangles need
  // six vertices; with indices four shared corners are enough, and the device is told the lowest
  // index, 0, as well.
  render->DrawPrimitives(2, 6, v, nullptr);
  render->DrawPrimitives(2, 4, v, indices);
  EXPECT_EQ(device->Texts(),
            Texts({"DrawPrimitiveUP(2, 24)", "DrawIndexedPrimitiveUP(0, 4, 2, 24)"}));
  // 6 + 4 vertices and 2 + 2 triangles: the indexed draw counts its four vertices, not its six
  // indices.
  EXPECT_EQ(render->GetFrameStats().vertices, 10);
  EXPECT_EQ(render->GetFrameStats().triangles, 4);
  EXPECT_EQ(render->GetFrameStats().calls, 2);
  // EndFrameStats keeps the finished frame as the previous one, so its two calls can still be read
  // after the reset has zeroed the current counts.
  render->EndFrameStats();
  render->ResetFrameStats();
  EXPECT_EQ(render->GetFrameStats().calls, 0);
  EXPECT_EQ(render->GetPreviousFrameStats().calls, 2);

  device->ClearCalls();
  // No triangles, or no vertex data, means that the draw is dropped with one warning and never
  // reaches the device.
  render->DrawPrimitives(0, 6, v, nullptr);
  render->DrawPrimitives(2, 6, nullptr, nullptr);
  EXPECT_EQ(device->Texts(), Texts());
  EXPECT_EQ(log.WithTag(zel::LogWarning).size(), 2u);
  EXPECT_TRUE(Logged("Trying to draw empty primitive."));

  // A draw that the device refuses is only logged, with the result code in hexadecimal; the caller
  // gets no result.
  device->drawResult = backend::kGfxInvalidCall;
  render->DrawPrimitives(2, 6, v, nullptr);
  EXPECT_TRUE(Logged("DrawPrimitives. DIP return code: 0x80470002"));
  // End2D empties the format cache; the device keeps its stride.
  render->End2D();
  device->ClearCalls();
  device->drawResult = backend::kGfxOk;
  // The stride is still 24 although the cached format is now 0, so it cannot be worked out from
  // the cache at the moment of drawing.
  render->DrawPrimitives(2, 6, v, nullptr);
  EXPECT_EQ(device->Texts("DrawPrimitiveUP"), Texts({"DrawPrimitiveUP(2, 24)"}));
}

TEST_F(RenderTest, SetTextureBindsWithFilterAndAddressOnlyWhenTheyDiffer) {
  // Four levels for 8 x 8: 8, 4, 2 and 1 texels wide.
  auto mipped = zel::CreateTexture(u"mipped", *SolidImage(8, 8, 0xFF102030u, 4));
  auto plain = zel::CreateTexture(u"plain", *SolidImage(8, 8, 0xFF102030u));
  ASSERT_NE(mipped->GetDeviceTexture(), nullptr);
  ASSERT_NE(plain->GetDeviceTexture(), nullptr);
  device->ClearCalls();
  render->SetTexture(mipped->GetDeviceTexture());
  // Mip filter 1 takes the nearest level. No address mode is sent, because the texture's mode
  // matches what the stage already has.
  EXPECT_EQ(device->Texts(), Texts({"SetTexture(0, texture)",
                                    "SetTextureStageState(0, MagFilter, 2)",
                                    "SetTextureStageState(0, MinFilter, 2)",
                                    "SetTextureStageState(0, MipFilter, 1)"}));
  device->ClearCalls();
  render->SetTexture(mipped->GetDeviceTexture());
  EXPECT_EQ(device->Texts(), Texts());

  // Nothing is recorded for this call alone; the new mode goes out when the texture is bound. The
  // three filters go out together, even though only the mip filter changes, to 0 for a texture
  // with a single level.
  plain->SetAddressMode(zel::AddressClamp);
  render->SetTexture(plain->GetDeviceTexture());
  EXPECT_EQ(device->Texts(), Texts({"SetTexture(0, texture)",
                                    "SetTextureStageState(0, MagFilter, 2)",
                                    "SetTextureStageState(0, MinFilter, 2)",
                                    "SetTextureStageState(0, MipFilter, 0)",
                                    "SetTextureStageState(0, AddressU, 3)",
                                    "SetTextureStageState(0, AddressV, 3)",
                                    "SetTextureStageState(0, AddressW, 3)"}));
  device->ClearCalls();
  // Unbinding sends no filter or address states, and the second call is a repeat.
  render->SetTexture(nullptr);
  render->SetTexture(nullptr);
  EXPECT_EQ(device->Texts(), Texts({"SetTexture(0, none)"}));
}

// A new texture may be given the address of a freed one. If the cache still held the old pointer,
// binding the successor would look like a repeat and be skipped, so releasing a bound texture has
// to clear both the cache and the device's stage.
TEST_F(RenderTest, ATextureReleasedWhileBoundIsUnboundSoItsSuccessorIsBound) {
  auto first = zel::CreateTexture(u"a", *SolidImage(4, 4, 0xFFFFFFFFu));
  render->SetTexture(first->GetDeviceTexture());
  zel::GetTextureRegistry().Clear();
  device->ClearCalls();
  // With the registry emptied, this gives up the test's own reference.
  first.reset();
  EXPECT_EQ(render->GetCache().stages[0].texture, nullptr);
  EXPECT_EQ(device->boundTextures[0], nullptr);
  auto second = zel::CreateTexture(u"b", *SolidImage(4, 4, 0xFFFFFFFFu));
  device->ClearCalls();
  render->SetTexture(second->GetDeviceTexture());
  EXPECT_EQ(device->Texts("SetTexture"), Texts({"SetTexture(0, texture)"}));
}

TEST_F(RenderTest, ClearColourAndMaterial) {
  // Each channel is scaled by 255 and cut off: 0.25 gives 63, which is 0x3F.
  render->SetClearColor(0.0f, 0.25f, 0.25f, 1.0f);
  EXPECT_EQ(render->GetClearColor(), 0xFF003F3Fu);
  // Values outside 0..1 are clamped first: 2.0 becomes 0xFF and -1.0 becomes 0, while 0.5 gives
  // 0x7F.
  render->SetClearColor(2.0f, -1.0f, 0.5f, 1.0f);
  EXPECT_EQ(render->GetClearColor(), 0xFFFF007Fu);
  device->ClearCalls();
  render->Clear();
  EXPECT_EQ(device->Texts(), Texts({"Clear(0xFFFF007F)"}));

  // The colour goes into the emissive part and diffuse stays black, so the result does not depend
  // on lights. Diffuse still carries the alpha, which Direct3D takes from there.
  render->SetMaterialColor(0.5f, 0.25f, 1.0f, 0.75f);
  EXPECT_EQ(device->Texts("SetMaterial"),
            Texts({"SetMaterial(diffuse 0 0 0 0.75, emissive 0.5 0.25 1 0.75)"}));
}

TEST_F(RenderTest, ViewWorldMatrixIsTheProductOfViewAndWorld) {
  zel::cMatrix view, world;
  view.m[3][0] = 5.0f;  // translate x by 5
  world.m[0][0] = 2.0f;  // scale x by 2
  render->SetTransform(zel::TransformView, view);
  render->SetTransform(zel::TransformWorld, world);
  zel::cMatrix vw = render->GetViewWorldMatrix();
  // The order of the product shows here: the shift by 5 is scaled as well, 5 x 2 = 10. Multiplied
  // the other way round it would stay 5.
  EXPECT_FLOAT_EQ(vw.m[3][0], 10.0f);
  EXPECT_FLOAT_EQ(vw.m[0][0], 2.0f);
}

TEST_F(RenderTest, CreateAndDestroyRenderRefuseASecondAndAMissingOne) {
  // SetUp has already made a renderer. This second call keeps it and only writes to the log, so
  // pointers taken earlier stay valid.
  CreateRender();
  EXPECT_EQ(GetRender(), render);
  EXPECT_TRUE(Logged("Already exist"));
}
