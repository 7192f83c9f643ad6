// A pie image: the image's texture shown as the part of a disc that a
// fraction gives, swept clockwise from 12 o'clock (the level HUD's
// production-cycle pie). Window functions set the fraction directly. Its
// class name is the image control's.
#pragma once

#include <memory>

#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "gui/image_ctrl.h"

namespace zel {
class cBatch;
class cTexture;
}  // namespace zel

class cSectorCtrl : public zel::cImageCtrl {
 public:
  cSectorCtrl(zel::cWindow* window, const zel::cString& name) : cImageCtrl(window, name) {}

  // The pie around the rect's centre, radius half the larger side.
  void Draw() override;

  // 0 shows nothing of the disc, 1 all of it.
  float fraction = 0.0f;
};

// The angles of a pie of that fraction: from pi/2 - 2 pi f to pi/2 (a
// clockwise sweep from 12 o'clock with y upwards). A fraction outside 0..1
// (or no number) is held within it.
struct PieSweep {
  float from = 0.0f;
  float to = 0.0f;
  int32_t segments = 16;  // max(16, trunc(64 f))
};
PieSweep GetPieSweep(float fraction);

// Draws the pie of that fraction of the texture's uv rect around centre.
void DrawPie(zel::cBatch& batch, const std::shared_ptr<zel::cTexture>& texture, const rect& uv,
             uint32_t argb, vec2 centre, float radius, float fraction);
