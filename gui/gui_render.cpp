/*
 * Forwards the GUI's 2D drawing to the current renderer, with passes and flushes doing nothing
 * while there is none. Between BeginPass and EndPass, Quad collects into the caller's batch and
 * Flush draws it.
 */
#include "gui/gui_render.h"

#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/render.h"

namespace zel::gui_render {

void BeginPass(float width, float height, bool keep43) {
  cRender* render = GetRender();
  if (!render) return;
  render->Begin2D(width, height, keep43);
  render->SetBlendMode(BlendModeAlpha, 0.05f);
}

void EndPass() {
  cRender* render = GetRender();
  if (!render) return;
  // Undoes the blend state set in BeginPass before the pass ends, so it does not carry over into
  // later drawing.
  render->SetBlendMode(BlendModeNone, 0.0f);
  render->End2D();
}

void ClearBatch(cBatch& batch) { batch.Clear(); }

void Quad(cBatch& batch, const std::shared_ptr<cTexture>& texture, const rect& dst,
          const rect& uv, uint32_t argb) {
  DrawQuad(batch, texture, dst, uv, argb);
}

void Flush(cBatch& batch) {
  if (cRender* render = GetRender()) render->FlushBatch(batch);
}

}  // namespace zel::gui_render
