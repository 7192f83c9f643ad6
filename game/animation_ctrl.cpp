#include "game/animation_ctrl.h"

#include <algorithm>
#include <cmath>

#include "gui/window_function.h"

namespace {

constexpr float kDefaultFps = 30.0f;
// A sheet of more tiles than this is no sheet; the grid is held below it so
// that columns x rows never overflows.
constexpr int32_t kMaxTiles = 1 << 16;

}  // namespace

cAnimationCtrl::cAnimationCtrl(zel::cWindow* window, const zel::cString& name)
    : cImageCtrl(window, name) {
  counter_.Init(kFrameLoop, 1, kDefaultFps);
}

rect cAnimationCtrl::TileUV(int32_t frame, int32_t columns, int32_t rows) {
  const float c = static_cast<float>(std::max(columns, 1));
  const float r = static_cast<float>(std::max(rows, 1));
  const int32_t cols = std::max(columns, 1);
  const float u = static_cast<float>(frame % cols) / c;
  const float v = 1.0f - (1.0f / r + static_cast<float>(frame / cols) / r);
  return rect{u, v, 1.0f / c, 1.0f / r};
}

void cAnimationCtrl::SetTileset(int32_t columns, int32_t rows, float fps) {
  columns_ = std::clamp(columns, 1, kMaxTiles);
  rows_ = std::clamp(rows, 1, kMaxTiles / columns_);
  if (!(fps > 0.0f) || !std::isfinite(fps)) fps = kDefaultFps;
  counter_.Init(kFrameLoop, columns_ * rows_, fps);
}

int32_t cAnimationCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  if (code == zel::WmUpdate) {
    const int32_t before = counter_.GetFrame();
    counter_.Update(static_cast<float>(p1) / 1000.0f);
    const int32_t frame = counter_.GetFrame();
    // The script's own UV rect shows until the first change of tile.
    if (frame != before) {
      const rect uv = TileUV(frame, columns_, rows_);
      SetUVRect(uv.x, uv.y, uv.w, uv.h, 0);
    }
  }
  return cImageCtrl::ProcessMessage(code, p1, p2);
}
