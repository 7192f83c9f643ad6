// The sprite batch: one vertex array of 2D vertices cut into segments, each
// segment a run of vertices drawn with one texture. Drawing code reserves
// vertices and writes them in place; the renderer draws the segments in
// order (cRender::FlushBatch).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace zel {

class cTexture;

// The 2D vertex the renderer draws: position (z always 0), ARGB colour
// (alpha in the high byte; stored little-endian as B, G, R, A bytes), and
// texture coordinates with v counted from the bottom of the image.
struct Vertex2D {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  uint32_t colour = 0;
  float u = 0.0f;
  float v = 0.0f;
};
static_assert(sizeof(Vertex2D) == 24, "the 2D vertex format is 24 bytes");

struct BatchSegment {
  std::shared_ptr<cTexture> texture;  // empty for untextured drawing
  int32_t first = 0;                  // first vertex
  int32_t count = 0;                  // vertex count
};

class cBatch {
 public:
  static constexpr int32_t kMaxVertices = 65536;
  static constexpr int32_t kMaxSegments = 500;
  // The most vertices one reservation may ask for: a batch holds at most
  // 65,535 vertices between two clears.
  static constexpr int32_t kMaxReserve = kMaxVertices - 1;

  // Called when a reservation does not fit (vertex array full, or a new
  // segment needed while all are in use): it should draw the batch; the
  // batch is emptied afterwards and the reservation goes on in the fresh
  // batch. Without a handler the batch is drawn through the engine's
  // renderer when one exists.
  using FullHandler = std::function<void(cBatch&)>;

  cBatch();
  ~cBatch();
  cBatch(const cBatch&) = delete;
  cBatch& operator=(const cBatch&) = delete;

  // Empties the batch (no segment in use) and drops the segments' textures.
  void Clear();

  // count consecutive vertices drawn with texture, or none when count is
  // not in 1..kMaxReserve. Quads of the same texture one after another
  // share a segment; a full batch is drawn and emptied first (see
  // FullHandler), so drawing is never dropped for lack of room. The
  // vertices are not initialised.
  Vertex2D* Reserve(int32_t count, const std::shared_ptr<cTexture>& texture);

  int32_t GetSegmentCount() const { return used_; }
  const BatchSegment& GetSegment(int32_t index) const { return segments_[index]; }
  const Vertex2D* GetVertices() const { return vertices_.get(); }
  // Vertices in use: the end of the last segment.
  int32_t GetVertexCount() const;
  // How often the batch was drawn and emptied because it was full.
  int32_t GetFullFlushes() const { return fullFlushes_; }

  void SetFullHandler(FullHandler handler) { onFull_ = std::move(handler); }

 private:
  void FlushWhenFull();

  std::unique_ptr<Vertex2D[]> vertices_;
  std::unique_ptr<BatchSegment[]> segments_;
  int32_t used_ = 0;
  int32_t fullFlushes_ = 0;
  FullHandler onFull_;
};

}  // namespace zel
