// The device layer: creation attempts, present parameters, the frame calls
// and the recovery from a lost device, against the recording device.
#include "tests/render/render_fixture.h"

using Texts = std::vector<std::string>;
using backend::GfxFormat;

TEST_F(RenderTest, DeviceCreationTriesThreeVertexProcessingKinds) {
  DX8ReleaseDevice();
  EXPECT_EQ(render->GetDevice(), nullptr);
  gfx->attempts.clear();
  gfx->failDeviceAttempts = 2;
  log.Clear();
  ASSERT_TRUE(DX8CreateDevice(nullptr, false));
  EXPECT_EQ(gfx->attempts,
            (std::vector<backend::GfxVertexProcessing>{backend::GfxVertexProcessing::Hardware,
                                                       backend::GfxVertexProcessing::Mixed,
                                                       backend::GfxVertexProcessing::Software}));
  EXPECT_EQ(LogTexts(), Texts({"Attempt #0 to create Direct3D device",
                               "Attempt #1 to create Direct3D device",
                               "Attempt #2 to create Direct3D device",
                               "Depth&stencil surface not used"}));
  EXPECT_EQ(render->GetDevice(), gfx->device);

  DX8ReleaseDevice();
  gfx->failAllDevices = true;
  log.Clear();
  EXPECT_FALSE(DX8CreateDevice(nullptr, false));
  EXPECT_EQ(DX8GetDevice(), nullptr);
  EXPECT_TRUE(Logged("Was not able to create Direct3D8 device"));
  EXPECT_EQ(log.WithTag(zel::LogError).size(), 1u);
  EXPECT_FALSE(Begin());
}

TEST_F(RenderTest, PresentParametersFollowTheModeAndTheDesktopFormat) {
  const backend::GfxPresentParameters& windowed = DX8GetPresentParameters();
  EXPECT_EQ(windowed.backBufferWidth, 0u);
  EXPECT_EQ(windowed.backBufferHeight, 0u);
  EXPECT_EQ(windowed.backBufferFormat, GfxFormat::A8R8G8B8);
  EXPECT_EQ(windowed.backBufferCount, 1u);
  EXPECT_EQ(windowed.swapEffect, backend::GfxSwapEffect::Copy);
  EXPECT_TRUE(windowed.windowed);
  EXPECT_FALSE(windowed.enableAutoDepthStencil);

  DX8ReleaseDevice();
  gfx->desktop = {1600, 900, 60, GfxFormat::R5G6B5};
  gfx->depthFormatOk = false;
  log.Clear();
  ASSERT_TRUE(DX8CreateDevice(nullptr, true));
  const backend::GfxPresentParameters& full = DX8GetPresentParameters();
  EXPECT_EQ(full.backBufferWidth, 1600u);
  EXPECT_EQ(full.backBufferHeight, 900u);
  EXPECT_EQ(full.backBufferFormat, GfxFormat::R5G6B5);
  EXPECT_FALSE(full.windowed);
  EXPECT_TRUE(full.enableAutoDepthStencil);
  EXPECT_EQ(full.autoDepthStencilFormat, GfxFormat::D16);
  // Both depth checks warn; D16 stays, and a depth surface of the back
  // buffer's size is made.
  EXPECT_TRUE(Logged("Device does not support stencilbuffer, disabling stencil buffer."));
  EXPECT_TRUE(Logged(
      "Depth-stencil format is not compatible with display format, disabling stencil buffer."));
  EXPECT_EQ(gfx->device->Texts("CreateDepthStencilSurface"),
            Texts({"CreateDepthStencilSurface(1600, 900)"}));
  // With a depth buffer the z test is switched off by the hardware defaults.
  render->SetHardwareDefaults();
  EXPECT_EQ(gfx->device->renderStates.at(backend::GfxRenderState::ZEnable), 0u);
}

TEST_F(RenderTest, ALostDeviceSkipsFramesUntilItCanBeResetAndTexturesSurvive) {
  zel::cImage image(1, zel::ImageRgba8, 4, 4);
  auto texture = zel::CreateTexture(u"survivor", image);
  const zel::cDeviceTexture* before = texture->GetDeviceTexture();
  ASSERT_NE(before, nullptr);
  device->ClearCalls();

  // A normal frame.
  ASSERT_TRUE(Begin());
  End();
  SwapBuffers();
  EXPECT_EQ(device->Texts(), Texts({"BeginScene()", "EndScene()", "Present()"}));
  EXPECT_TRUE(sleeps.empty());

  // Presenting finds the device lost: a check is requested.
  device->ForceLoss(backend::kGfxDeviceLost);
  ASSERT_TRUE(Begin());
  End();
  SwapBuffers();
  EXPECT_TRUE(IsDeviceCheckRequested());
  EXPECT_TRUE(Logged("SwapBuffers. Device lost"));

  // While lost: no drawing, a 100 ms sleep per check, the check stays.
  device->ClearCalls();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Begin());
  EXPECT_EQ(sleeps, std::vector<int32_t>({100, 100, 100}));
  EXPECT_EQ(device->Count("BeginScene"), 0u);
  EXPECT_EQ(device->Count("TestCooperativeLevel"), 3u);
  EXPECT_TRUE(IsDeviceCheckRequested());
  EXPECT_TRUE(Logged("Begin. TestCooperativeLevel return 'device lost'"));

  // Ready for reset: this pass resets and restores the defaults, and still
  // draws nothing.
  device->ForceLoss(backend::kGfxDeviceNotReset);
  device->ClearCalls();
  log.Clear();
  EXPECT_FALSE(Begin());
  EXPECT_EQ(device->Count("Reset"), 1u);
  EXPECT_EQ(device->Count("BeginScene"), 0u);
  EXPECT_EQ(device->renderStates.at(backend::GfxRenderState::CullMode), backend::kGfxCullCw);
  EXPECT_TRUE(device->transforms.count(backend::GfxTransform::Texture0));
  EXPECT_TRUE(Logged("Begin. TestCooperativeLevel return 'device not reset'"));
  EXPECT_TRUE(Logged("Set hardware defaults - ok"));
  EXPECT_TRUE(IsDeviceCheckRequested());

  // The next pass finds the device working again.
  device->ClearCalls();
  EXPECT_TRUE(Begin());
  EXPECT_FALSE(IsDeviceCheckRequested());
  EXPECT_EQ(device->Texts(), Texts({"TestCooperativeLevel()", "BeginScene()"}));
  End();
  // Textures are managed: the same device texture after the reset.
  EXPECT_EQ(texture->GetDeviceTexture(), before);
  EXPECT_EQ(device->liveTextures, 1);
}

TEST_F(RenderTest, ASizeChangeForcesAResetOnAWorkingDevice) {
  SetDeviceCheckRequested(true);
  SetResetForced(true);
  EXPECT_FALSE(Begin());
  EXPECT_EQ(device->Count("Reset"), 1u);
  EXPECT_FALSE(IsResetForced());
  EXPECT_TRUE(Begin());
  EXPECT_EQ(device->Count("Reset"), 1u);
  End();

  // A lost device is not reset before it is ready, forced or not.
  SetDeviceCheckRequested(true);
  SetResetForced(true);
  device->ForceLoss(backend::kGfxDeviceLost);
  device->ClearCalls();
  EXPECT_FALSE(Begin());
  EXPECT_EQ(device->Count("Reset"), 0u);
  EXPECT_TRUE(IsResetForced());
}

TEST_F(RenderTest, OtherFrameFailuresAreLoggedWithTheirCodes) {
  SetDeviceCheckRequested(true);
  device->ForceLoss(backend::kGfxFail);
  EXPECT_FALSE(Begin());
  EXPECT_TRUE(Logged("Begin. TestCooperativeLevel return code: 0x80470001"));
  device->ForceLoss(backend::kGfxOk);
  device->beginSceneResult = backend::kGfxInvalidCall;
  EXPECT_FALSE(Begin());
  EXPECT_TRUE(Logged("Begin. BeginScene failed. Return code: 0x80470002"));
  device->presentResult = backend::kGfxFail;
  SwapBuffers();
  EXPECT_TRUE(Logged("SwapBuffers. Present failed. Return code: 0x80470001"));
  EXPECT_FALSE(IsDeviceCheckRequested());
}

TEST_F(RenderTest, DestroyingTheInterfaceWarnsWhileADeviceExists) {
  log.Clear();
  DX8Destroy();
  EXPECT_TRUE(Logged("DX8Destroy(). Device not freed!"));
  EXPECT_EQ(DX8GetInterface(), nullptr);
  DX8ReleaseDevice();
}
