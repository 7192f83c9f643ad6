// The GUI's few calls into the renderer: 2D passes with alpha blending and
// the alpha test, and drawing the sprite batch.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/rect.h"

namespace zel {
class cBatch;
class cTexture;

namespace gui_render {

// A 2D pass of width x height units (keep43: narrowed to the centred 4:3
// area), blending source alpha over inverse source alpha, alpha test
// passing alpha above 0.05.
void BeginPass(float width, float height, bool keep43);
// Blending and alpha test off; the pass ends.
void EndPass();
void ClearBatch(cBatch& batch);
void Quad(cBatch& batch, const std::shared_ptr<cTexture>& texture, const rect& dst,
          const rect& uv, uint32_t argb);
// Draws the batch through the renderer and empties it.
void Flush(cBatch& batch);

}  // namespace gui_render
}  // namespace zel
