// Sprite benchmark: N textured, alpha-blended 64 x 64 sprites a frame at
// 1024 x 768, drawn through zel::DrawSprite, the batch, the renderer and the
// graphics stand-in, against a minimal loop that draws the same quads with
// OpenGL client arrays directly, on the same offscreen context, flushing and
// finishing its frames as the engine's device does. Each N runs with one
// texture, and with eight textures in turn, so that every sprite changes
// texture (the game draws from many atlases).
//
// usage: bench_sprites [frames]   (default 40: frames of each run at N = 500,
// fewer for larger N, so that every run draws about as many sprites)
// Runs under SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise,
// and with one rasterizer thread of the software GL (LP_NUM_THREADS=1)
// unless LP_NUM_THREADS says otherwise: with the driver's thread pool the
// frame times follow the machine's other load more than either path.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backend/bench_gl.h"
#include "backend/window.h"
#include "engine/files/image.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"

namespace {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
constexpr int32_t kSize = 64;
// Each path runs this often, alternating; the best run of each counts, so
// that a passing load on the machine does not decide.
constexpr int kRounds = 6;

// A soft disc: colour bands, alpha fading out at the rim (ARGB, top row
// first).
std::vector<uint32_t> SpritePixels() {
  std::vector<uint32_t> px(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize - 0.5f, dy = (y + 0.5f) / kSize - 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy) * 2.0f;
      const float a = d >= 1.0f ? 0.0f : 1.0f - d * d;
      const uint32_t A = static_cast<uint32_t>(a * 255.0f);
      const uint32_t R = static_cast<uint32_t>(255 - x * 2), G = static_cast<uint32_t>(128 + y),
                     B = static_cast<uint32_t>(64 + x + y);
      px[static_cast<size_t>(y) * kSize + x] = (A << 24) | (R << 16) | ((G & 0xFF) << 8) | (B & 0xFF);
    }
  }
  return px;
}

std::vector<float> Positions(int32_t n) {
  std::vector<float> xy(static_cast<size_t>(n) * 2);
  uint32_t s = 12345;
  for (int32_t i = 0; i < n; ++i) {
    s = s * 69069u + 1u;
    xy[2 * i] = static_cast<float>((s >> 8) % (kWidth - kSize));
    s = s * 69069u + 1u;
    xy[2 * i + 1] = static_cast<float>((s >> 8) % (kHeight - kSize));
  }
  return xy;
}

double EngineRun(cRender* render, zel::cBatch& batch,
                 const std::vector<zel::TexturePtr>& textures, const std::vector<float>& xy,
                 int32_t n, int32_t frames) {
  auto frame = [&] {
    if (!Begin()) return;
    render->Clear();
    render->Begin2D(static_cast<float>(kWidth), static_cast<float>(kHeight), false);
    render->SetBlendMode(zel::BlendModeAlpha, 0.0f);
    batch.Clear();
    for (int32_t i = 0; i < n; ++i) {
      zel::DrawSprite(batch, textures[static_cast<size_t>(i) % textures.size()],
                      {xy[2 * i], xy[2 * i + 1], kSize, kSize}, {0, 0, 1, 1}, 0xFFFFFFFFu);
    }
    render->FlushBatch(batch);
    render->End2D();
    End();
    SwapBuffers();
  };
  // One frame outside the clock, as in the direct loop.
  frame();
  backend::FinishGl();
  const auto start = std::chrono::steady_clock::now();
  for (int32_t f = 0; f < frames; ++f) frame();
  backend::FinishGl();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The CPU side alone: filling the batch with n sprites, without drawing.
double FillOnly(zel::cBatch& batch, const std::vector<zel::TexturePtr>& textures,
                const std::vector<float>& xy, int32_t n) {
  constexpr int kFills = 50;
  // A full batch is only emptied here: the figure is the filling alone, not
  // the drawing of the batches that one texture change per sprite fills.
  batch.SetFullHandler([](zel::cBatch&) {});
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < kFills; ++k) {
    batch.Clear();
    for (int32_t i = 0; i < n; ++i) {
      zel::DrawSprite(batch, textures[static_cast<size_t>(i) % textures.size()],
                      {xy[2 * i], xy[2 * i + 1], kSize, kSize}, {0, 0, 1, 1}, 0xFFFFFFFFu);
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFills;
  batch.Clear();
  batch.SetFullHandler(nullptr);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int32_t frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 40;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "1", 0);
  if (!backend::InitVideo()) {
    std::fprintf(stderr, "bench_sprites: the video system did not start\n");
    return 1;
  }
  backend::WindowParams params;
  params.title = "bench_sprites";
  params.width = kWidth;
  params.height = kHeight;
  backend::NativeWindow* window = backend::CreateWindow(params);
  if (!window || !DX8Create()) {
    std::fprintf(stderr, "bench_sprites: no window or no graphics library\n");
    return 1;
  }
  CreateRender();
  cRender* render = GetRender();
  if (!DX8CreateDevice(window, false) || !render) {
    std::fprintf(stderr, "bench_sprites: no graphics device\n");
    return 1;
  }
  render->SetBaseViewport(0, 0, kWidth, kHeight);
  render->SetHardwareDefaults();
  render->SetClearColor(0.0f, 0.25f, 0.25f, 1.0f);

  const std::vector<uint32_t> argb = SpritePixels();
  zel::cImage image(1, zel::ImageRgba8, kSize, kSize);
  // RGBA8 images hold the device's byte order: blue, green, red, alpha.
  for (size_t i = 0; i < argb.size(); ++i) {
    uint8_t* p = image.Level(0) + i * 4;
    p[0] = static_cast<uint8_t>(argb[i]);
    p[1] = static_cast<uint8_t>(argb[i] >> 8);
    p[2] = static_cast<uint8_t>(argb[i] >> 16);
    p[3] = static_cast<uint8_t>(argb[i] >> 24);
  }
  // Eight textures of the same pixels: the second case binds them in turn.
  std::vector<zel::TexturePtr> all;
  for (int t = 0; t < 8; ++t) {
    const zel::cString name = zel::cString::Utf8("bench_sprite" + std::to_string(t));
    all.push_back(zel::CreateTexture(name, image));
  }
  const std::vector<zel::TexturePtr> one(all.begin(), all.begin() + 1);
  zel::cBatch batch;
  // As the device: without a display that paces the swap, each frame is
  // finished before it is presented.
  const bool finish = !DX8IsPresentPaced();

  std::printf(
      "sprites: %d x %d alpha-blended at %d x %d; best of %d runs of each path; "
      "LP_NUM_THREADS=%s; frames finished: %s\n",
      kSize, kSize, kWidth, kHeight, kRounds, std::getenv("LP_NUM_THREADS"),
      finish ? "yes" : "no");
  std::printf("%8s  %8s  %7s  %15s  %15s  %18s  %13s\n", "N", "textures", "frames",
              "engine ms/frame", "direct ms/frame", "engine/direct rate", "batch fill ms");
  const std::vector<zel::TexturePtr>& eight = all;
  for (const std::vector<zel::TexturePtr>* textures : {&one, &eight}) {
    const int32_t count = static_cast<int32_t>(textures->size());
    for (int32_t n : {500, 2000, 10000}) {
      const int32_t runFrames = std::max(4, frames * 500 / n);
      const std::vector<float> xy = Positions(n);
      // Warm both paths up first.
      EngineRun(render, batch, *textures, xy, n, 5);
      backend::RunDirectSprites(window, argb.data(), kSize, kSize, xy.data(), n, kSize, kWidth,
                                kHeight, 5, count, finish);
      double engine = 1e30, direct = 1e30;
      for (int round = 0; round < kRounds; ++round) {
        engine =
            std::min(engine, EngineRun(render, batch, *textures, xy, n, runFrames) / runFrames);
        const backend::DirectSpriteRun d =
            backend::RunDirectSprites(window, argb.data(), kSize, kSize, xy.data(), n, kSize,
                                      kWidth, kHeight, runFrames, count, finish);
        direct = std::min(direct, d.seconds / runFrames);
      }
      std::printf("%8d  %8d  %7d  %15.3f  %15.3f  %18.2f  %13.3f\n", n, count, runFrames,
                  engine * 1e3, direct * 1e3, direct / engine,
                  FillOnly(batch, *textures, xy, n) * 1e3);
    }
  }

  all.clear();
  zel::GetTextureRegistry().Clear();
  DX8ReleaseDevice();
  DestroyRender();
  DX8Destroy();
  backend::DestroyWindow(window);
  backend::QuitVideo();
  return 0;
}
