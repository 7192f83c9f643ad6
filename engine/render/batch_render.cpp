// Drawing the sprite batch through the engine's renderer.
#include "engine/render/batch.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"

namespace zel {

namespace {

const cDeviceTexture* DeviceTextureOf(const std::shared_ptr<cTexture>& texture) {
  return texture ? texture->GetDeviceTexture() : nullptr;
}

}  // namespace

void DrawFullBatch(cBatch& batch) {
  if (cRender* render = GetRender()) render->FlushBatch(batch);
}

}  // namespace zel

int32_t cRender::FlushBatch(const zel::cBatch& batch) {
  int32_t drawn = 0;
  const zel::Vertex2D* vertices = batch.GetVertices();
  for (int32_t i = 0; i < batch.GetSegmentCount(); ++i) {
    const zel::BatchSegment& seg = batch.GetSegment(i);
    // A segment left empty (a failed reservation) is skipped instead of
    // being sent as an empty primitive.
    if (seg.count < 3) continue;
    SetTexture(zel::DeviceTextureOf(seg.texture));
    DrawPrimitives(seg.count / 3, seg.count, vertices + seg.first, nullptr);
    ++drawn;
  }
  return drawn;
}

void cRender::DrawBatchItem(int32_t triangles, int32_t vertices, const void* data,
                            const uint16_t* indices,
                            const std::shared_ptr<zel::cTexture>& texture) {
  SetTexture(zel::DeviceTextureOf(texture));
  DrawPrimitives(triangles, vertices, data, indices);
}
