#include "engine/render/batch.h"

namespace zel {

// Draws a full batch when no handler is set (the engine's renderer, when
// one exists). Defined beside the renderer glue.
void DrawFullBatch(cBatch& batch);

cBatch::cBatch()
    : vertices_(new Vertex2D[kMaxVertices]), segments_(new BatchSegment[kMaxSegments]) {}

cBatch::~cBatch() = default;

void cBatch::Clear() {
  for (int32_t i = 0; i < used_; ++i) segments_[i].texture.reset();
  used_ = 0;
}

int32_t cBatch::GetVertexCount() const {
  if (used_ == 0) return 0;
  const BatchSegment& last = segments_[used_ - 1];
  return last.first + last.count;
}

void cBatch::FlushWhenFull() {
  ++fullFlushes_;
  if (onFull_) {
    onFull_(*this);
  } else {
    DrawFullBatch(*this);
  }
  Clear();
}

Vertex2D* cBatch::Reserve(int32_t count, const std::shared_ptr<cTexture>& texture) {
  if (count <= 0 || count > kMaxReserve) return nullptr;
  bool open = used_ == 0 || segments_[used_ - 1].texture.get() != texture.get();
  // The last slot of the array is never used: a reservation that would
  // reach it does not fit.
  if (GetVertexCount() + count >= kMaxVertices || (open && used_ == kMaxSegments)) {
    FlushWhenFull();
    open = true;
  }
  if (open) {
    const int32_t first = GetVertexCount();
    BatchSegment& seg = segments_[used_++];
    seg.texture = texture;
    seg.first = first;
    seg.count = 0;
  }
  BatchSegment& seg = segments_[used_ - 1];
  Vertex2D* out = vertices_.get() + seg.first + seg.count;
  seg.count += count;
  return out;
}

}  // namespace zel
