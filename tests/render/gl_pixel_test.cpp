// The renderer on the real OpenGL device, in a hidden window of the
// window system's current video driver (the offscreen driver under CTest):
// the pixels of one frame, read back before it is presented, and written to
// "render_pixels.png" in the working folder for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/batch.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "tests/support/recording_log.h"
#include "tools/common/png_writer.h"

namespace {

constexpr int kSize = 128;

struct Rgba {
  int r, g, b, a;
};

Rgba Unpack(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255),
          static_cast<int>(argb & 255), static_cast<int>(argb >> 24)};
}

void WritePng(const char* path, const std::vector<uint32_t>& argb, uint32_t w, uint32_t h) {
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    const Rgba c = Unpack(argb[i]);
    rgb.insert(rgb.end(), {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                           static_cast<uint8_t>(c.b)});
  }
  tools::WritePng(path, static_cast<int>(w), static_cast<int>(h), 3, rgb);
}

// An 8 x 8 RGBA8 image (bytes B, G, R, A, first row = top of the picture)
// from a function of the texel.
template <typename F>
std::unique_ptr<zel::cImage> MakeImage(F argbAt) {
  auto image = std::make_unique<zel::cImage>(1, zel::ImageRgba8, 8, 8);
  uint8_t* p = image->Level(0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      uint32_t c = argbAt(x, y);
      uint8_t* t = p + (y * 8 + x) * 4;
      t[0] = c & 255;
      t[1] = (c >> 8) & 255;
      t[2] = (c >> 16) & 255;
      t[3] = c >> 24;
    }
  }
  return image;
}

class GlPixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DX8SetInterfaceFactory(nullptr);
    window = backend::GfxCreateTestWindow(kSize, kSize);
    ASSERT_NE(window, nullptr) << "no window on this video driver";
    ASSERT_TRUE(DX8Create());
    CreateRender();
    render = GetRender();
    render->SetBaseViewport(0, 0, kSize, kSize);
    ASSERT_TRUE(DX8CreateDevice(window, false));
    render->SetHardwareDefaults();
  }
  void TearDown() override {
    zel::GetTextureRegistry().Clear();
    DX8ReleaseDevice();
    DestroyRender();
    DX8Destroy();
    backend::GfxDestroyTestWindow(window);
  }

  // A quad from (x, y) to (x + w, y + h) in the 2D pass, uv 0..1.
  void Quad(float x, float y, float w, float h, uint32_t argb,
            const std::shared_ptr<zel::cTexture>& texture) {
    const zel::Vertex2D v[6] = {
        {x, y, 0, argb, 0, 0},         {x + w, y, 0, argb, 1, 0},
        {x, y + h, 0, argb, 0, 1},     {x, y + h, 0, argb, 0, 1},
        {x + w, y, 0, argb, 1, 0},     {x + w, y + h, 0, argb, 1, 1},
    };
    render->SetTexture(texture ? texture->GetDeviceTexture() : nullptr);
    render->DrawPrimitives(2, 6, v, nullptr);
  }

  // The pixel at (x, y) counted in 2D units: from the left and from the bottom.
  Rgba At(int x, int y) const { return Unpack(pixels[(kSize - 1 - y) * kSize + x]); }

  testing_log::RecordingLog log;
  backend::NativeWindow* window = nullptr;
  cRender* render = nullptr;
  std::vector<uint32_t> pixels;
};

#define EXPECT_RGB(pixel, R, G, B, tolerance)      \
  do {                                             \
    Rgba p_ = (pixel);                             \
    EXPECT_NEAR(p_.r, R, tolerance) << "red";      \
    EXPECT_NEAR(p_.g, G, tolerance) << "green";    \
    EXPECT_NEAR(p_.b, B, tolerance) << "blue";     \
  } while (0)

TEST_F(GlPixelTest, OrientationColoursAlphaTestAndBlending) {
  // Quadrants of the picture: top-left red, top-right green, bottom-left
  // blue, bottom-right white.
  auto quadrants = zel::CreateTexture(u"quadrants", *MakeImage([](int x, int y) -> uint32_t {
    if (y < 4) return x < 4 ? 0xFFFF0000u : 0xFF00FF00u;
    return x < 4 ? 0xFF0000FFu : 0xFFFFFFFFu;
  }));
  // Left half alpha 127, right half 128, white.
  auto alphaSteps = zel::CreateTexture(u"steps", *MakeImage([](int x, int) -> uint32_t {
    return x < 4 ? 0x7FFFFFFFu : 0x80FFFFFFu;
  }));
  auto white = zel::CreateTexture(u"white", *MakeImage([](int, int) { return 0xFFFFFFFFu; }));
  ASSERT_NE(quadrants->GetDeviceTexture(), nullptr);

  ASSERT_TRUE(Begin());
  render->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  render->Clear();
  ASSERT_TRUE(render->Begin2D(kSize, kSize, true));

  // Texture v counts from the bottom: the picture stands upright.
  Quad(0, 0, 32, 32, 0xFFFFFFFFu, quadrants);
  // Vertex colours are ARGB words (stored B, G, R, A) without a texture.
  Quad(40, 0, 32, 32, 0xFF102030u, nullptr);
  // Alpha test "greater than" 0.5 (127): alpha 127 is dropped, 128 drawn.
  render->SetBlendMode(zel::BlendModeNone, 0.5f);
  Quad(80, 0, 32, 32, 0xFFFFFFFFu, alphaSteps);
  render->SetBlendMode(zel::BlendModeNone, 0.0f);
  // Additive: a grey square, then a colour added onto it.
  Quad(0, 48, 32, 32, 0xFF404040u, nullptr);
  render->SetBlendMode(zel::BlendModeAdd, 0.0f);
  Quad(0, 48, 32, 32, 0xFF102030u, nullptr);
  // Alpha blending: white at alpha 0x80 over black and over the grey.
  render->SetBlendMode(zel::BlendModeAlpha, 0.0f);
  Quad(40, 48, 32, 32, 0x80FFFFFFu, nullptr);
  // The modulate colour white at alpha 128: texture alpha x 128/255, the
  // vertex alpha (0 here) is not used.
  render->SetModulateColor(0x80FFFFFFu);
  Quad(80, 48, 32, 32, 0x00FFFFFFu, white);
  render->SetModulateColor(0xFFFFFFFFu);
  // A coloured modulate on an opaque texture: colour = texture x factor.
  render->SetModulateColor(0xFF00FF00u);
  render->SetBlendMode(zel::BlendModeNone, 0.0f);
  Quad(0, 96, 32, 32, 0xFFFF0000u, white);
  render->SetModulateColor(0xFFFFFFFFu);
  render->End2D();

  uint32_t w = 0, h = 0;
  ASSERT_TRUE(DX8ReadBackBuffer(&pixels, &w, &h));
  ASSERT_EQ(w, static_cast<uint32_t>(kSize));
  ASSERT_EQ(h, static_cast<uint32_t>(kSize));
  End();
  SwapBuffers();
  WritePng("render_pixels.png", pixels, w, h);

  EXPECT_RGB(At(8, 24), 255, 0, 0, 2);     // top-left red
  EXPECT_RGB(At(24, 24), 0, 255, 0, 2);    // top-right green
  EXPECT_RGB(At(8, 8), 0, 0, 255, 2);      // bottom-left blue
  EXPECT_RGB(At(24, 8), 255, 255, 255, 2); // bottom-right white

  EXPECT_RGB(At(56, 16), 0x10, 0x20, 0x30, 0);

  EXPECT_RGB(At(88, 16), 0, 0, 0, 0);        // alpha 127: dropped
  EXPECT_RGB(At(104, 16), 255, 255, 255, 0); // alpha 128: drawn

  EXPECT_RGB(At(16, 64), 0x50, 0x60, 0x70, 1);
  EXPECT_RGB(At(56, 64), 0x80, 0x80, 0x80, 1);
  EXPECT_RGB(At(96, 64), 0x80, 0x80, 0x80, 1);
  EXPECT_RGB(At(16, 112), 0, 255, 0, 1);
  // Outside every quad the clear colour.
  EXPECT_RGB(At(36, 40), 0, 0, 0, 0);
}

TEST_F(GlPixelTest, ClearTouchesOnlyTheViewportAndAModeSwitchKeepsTextures) {
  auto texture = zel::CreateTexture(u"kept", *MakeImage([](int x, int y) -> uint32_t {
    return 0xFF000000u | static_cast<uint32_t>(x * 30) << 16 | static_cast<uint32_t>(y * 30);
  }));
  ASSERT_TRUE(Begin());
  render->SetClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  render->Clear();
  // A viewport from the top-left corner: 32 x 32 pixels at (16, 8).
  render->SetViewport(16, 8, 32, 32);
  render->SetClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  render->Clear();
  render->SetViewport(0, 0, 0, 0);
  ASSERT_TRUE(DX8ReadBackBuffer(&pixels, nullptr, nullptr));
  End();
  SwapBuffers();
  auto top = [this](int x, int y) { return Unpack(pixels[y * kSize + x]); };
  EXPECT_RGB(top(16, 8), 255, 0, 0, 0);
  EXPECT_RGB(top(47, 39), 255, 0, 0, 0);
  EXPECT_RGB(top(15, 8), 0, 0, 255, 0);
  EXPECT_RGB(top(16, 40), 0, 0, 255, 0);

  // Device away and back: the texture's pixels come back the same.
  zel::DeleteAllContexts();
  ASSERT_NE(texture->GetImage(), nullptr);
  std::vector<uint8_t> copy(texture->GetImage()->Level(0),
                            texture->GetImage()->Level(0) + texture->GetImage()->GetLevelSize(0));
  DX8ReleaseDevice();
  ASSERT_TRUE(DX8CreateDevice(window, false));
  render->SetHardwareDefaults();
  zel::CreateAllContexts();
  ASSERT_NE(texture->GetDeviceTexture(), nullptr);
  texture->OnDeleteContext();
  ASSERT_NE(texture->GetImage(), nullptr);
  EXPECT_EQ(std::vector<uint8_t>(texture->GetImage()->Level(0),
                                 texture->GetImage()->Level(0) + copy.size()),
            copy);
}

TEST_F(GlPixelTest, IndexedDrawingAndAddressModes) {
  // Left half black, right half white.
  auto halves = zel::CreateTexture(u"halves", *MakeImage([](int x, int) -> uint32_t {
    return x < 4 ? 0xFF000000u : 0xFFFFFFFFu;
  }));
  auto clamped = zel::CreateTexture(u"clamped", *MakeImage([](int x, int) -> uint32_t {
    return x < 4 ? 0xFF000000u : 0xFFFFFFFFu;
  }));
  clamped->SetAddressMode(zel::AddressClamp);
  ASSERT_TRUE(Begin());
  render->SetClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  render->Clear();
  render->Begin2D(kSize, kSize, true);
  // Four shared corners, u from 0 to 2: the texture twice across with wrap,
  // once and then its right edge with clamp.
  auto indexedQuad = [this](float y, const std::shared_ptr<zel::cTexture>& texture) {
    const zel::Vertex2D v[4] = {{0, y, 0, 0xFFFFFFFFu, 0, 0},
                                {64, y, 0, 0xFFFFFFFFu, 2, 0},
                                {0, y + 16, 0, 0xFFFFFFFFu, 0, 1},
                                {64, y + 16, 0, 0xFFFFFFFFu, 2, 1}};
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    render->SetTexture(texture->GetDeviceTexture());
    render->DrawPrimitives(2, 4, v, indices);
  };
  indexedQuad(0, halves);
  indexedQuad(32, clamped);
  render->End2D();
  ASSERT_TRUE(DX8ReadBackBuffer(&pixels, nullptr, nullptr));
  End();
  SwapBuffers();
  // u 0..2 over 64 pixels: each repetition 32 pixels, each half 16.
  EXPECT_RGB(At(4, 8), 0, 0, 0, 0);
  EXPECT_RGB(At(28, 8), 255, 255, 255, 0);
  EXPECT_RGB(At(36, 8), 0, 0, 0, 0);  // wrapped: black again
  EXPECT_RGB(At(60, 8), 255, 255, 255, 0);
  EXPECT_RGB(At(4, 40), 0, 0, 0, 0);
  EXPECT_RGB(At(36, 40), 255, 255, 255, 0);  // clamped: the white edge
  EXPECT_RGB(At(60, 40), 255, 255, 255, 0);
  EXPECT_RGB(At(80, 8), 0, 0, 255, 0);  // outside: the clear colour
}

TEST_F(GlPixelTest, AForcedLossSkipsFramesAndTheResetDeviceDrawsItsTexturesAgain) {
  auto texture = zel::CreateTexture(u"kept", *MakeImage([](int, int) { return 0xFF20C040u; }));
  // Compressed textures where the driver offers them: one DXT1 block of
  // pure red (both end colours 0xF800, every index 0).
  std::shared_ptr<zel::cTexture> dxt;
  backend::GfxCaps caps;
  ASSERT_EQ(DX8GetDevice()->GetDeviceCaps(&caps), backend::kGfxOk);
  if (caps.dxtTextures) {
    zel::cImage block(1, zel::ImageDxt1, 4, 4);
    const uint8_t red[8] = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    std::copy(red, red + 8, block.Level(0));
    dxt = zel::CreateTexture(u"dxt", block);
    EXPECT_NE(dxt->GetDeviceTexture(), nullptr);
  } else {
    std::printf("[   NOTE   ] the driver offers no DXT textures\n");
  }

  DX8SetSleepHook([](int32_t) {});
  DX8GetDevice()->ForceLoss(backend::kGfxDeviceLost);
  ASSERT_TRUE(Begin());
  End();
  SwapBuffers();  // presenting finds the loss
  EXPECT_TRUE(IsDeviceCheckRequested());
  EXPECT_FALSE(Begin());
  DX8GetDevice()->ForceLoss(backend::kGfxDeviceNotReset);
  EXPECT_FALSE(Begin());  // the reset pass
  ASSERT_TRUE(Begin());
  DX8SetSleepHook(nullptr);

  render->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  render->Clear();
  render->Begin2D(kSize, kSize, true);
  Quad(0, 0, 32, 32, 0xFFFFFFFFu, texture);
  if (dxt) Quad(40, 0, 32, 32, 0xFFFFFFFFu, dxt);
  render->End2D();
  ASSERT_TRUE(DX8ReadBackBuffer(&pixels, nullptr, nullptr));
  End();
  SwapBuffers();
  EXPECT_FALSE(IsDeviceCheckRequested());
  EXPECT_RGB(At(16, 16), 0x20, 0xC0, 0x40, 1);
  if (dxt) EXPECT_RGB(At(56, 16), 255, 0, 0, 4);
}

}  // namespace
