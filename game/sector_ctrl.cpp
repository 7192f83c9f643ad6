/*
 * Turns a fraction into two angles and a segment count and hands them to the engine's sector
 * drawing, with the control supplying its own rect, texture and colour.
 */
#include "game/sector_ctrl.h"

#include <algorithm>

#include "engine/math/clamp.h"
#include "engine/render/draw2d.h"
#include "gui/sys_common.h"

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

PieSweep GetPieSweep(float fraction) {
  // NaN is unequal to itself and is sorted out first, since clamp would pass it through.
  const float f = fraction == fraction ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
  PieSweep sweep;
  // At f = 0.25 the sweep runs from 0 to pi/2, with 16 segments.
  sweep.from = kPi * 0.5f - 2.0f * kPi * f;
  sweep.to = kPi * 0.5f;
  sweep.segments = std::max(16, zel::ClampToInt<int32_t>(64.0 * static_cast<double>(f)));
  return sweep;
}

void DrawPie(zel::cBatch& batch, const std::shared_ptr<zel::cTexture>& texture, const rect& uv,
             uint32_t argb, vec2 centre, float radius, float fraction) {
  const PieSweep sweep = GetPieSweep(fraction);
  zel::DrawSector(batch, centre.x, centre.y, radius, sweep.segments, sweep.from, sweep.to, uv,
                  argb, texture);
}

void cSectorCtrl::Draw() {
  zel::cBatch* batch = zel::sys::BatchOf(*this);
  if (!batch) return;
  const rect r = GetRect();
  DrawPie(*batch, GetTexturePtr(), GetUVRect(), GetColour(),
          vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f}, std::max(r.w, r.h) * 0.5f, fraction);
}
