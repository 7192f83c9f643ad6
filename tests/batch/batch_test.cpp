// The vertex array and its segments, without any renderer.
#include <gtest/gtest.h>

#include "tests/batch/batch_fixture.h"

namespace {

using batchtest::TextureId;
using zel::cBatch;

struct Flushed {
  int calls = 0;
  std::vector<int32_t> segments;  // segment count at each flush
  std::vector<int32_t> vertices;  // vertex count at each flush
};

cBatch::FullHandler Record(Flushed& f) {
  return [&f](cBatch& b) {
    ++f.calls;
    f.segments.push_back(b.GetSegmentCount());
    f.vertices.push_back(b.GetVertexCount());
  };
}

TEST(Batch, ConsecutiveQuadsOfOneTextureShareASegment) {
  cBatch batch;
  auto a = TextureId();
  auto b = TextureId();
  batch.Clear();
  ASSERT_NE(batch.Reserve(6, a), nullptr);
  ASSERT_NE(batch.Reserve(6, a), nullptr);
  EXPECT_EQ(batch.GetSegmentCount(), 1);
  EXPECT_EQ(batch.GetSegment(0).count, 12);

  // Back and forth: one segment per switch, each starting where the last ends.
  batch.Reserve(6, b);
  batch.Reserve(6, a);
  batch.Reserve(6, nullptr);
  batch.Reserve(6, nullptr);
  ASSERT_EQ(batch.GetSegmentCount(), 4);
  const int32_t firsts[] = {0, 12, 18, 24};
  const int32_t counts[] = {12, 6, 6, 12};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(batch.GetSegment(i).first, firsts[i]) << i;
    EXPECT_EQ(batch.GetSegment(i).count, counts[i]) << i;
  }
  EXPECT_EQ(batch.GetSegment(1).texture, b);
  EXPECT_EQ(batch.GetSegment(3).texture, nullptr);
  EXPECT_EQ(batch.GetVertexCount(), 36);

  // The pointer returned is the old end of the last segment.
  zel::Vertex2D* v = batch.Reserve(6, nullptr);
  EXPECT_EQ(v, batch.GetVertices() + 36);

  batch.Clear();
  EXPECT_EQ(batch.GetSegmentCount(), 0);
  EXPECT_EQ(batch.GetVertexCount(), 0);
  EXPECT_EQ(batch.Reserve(6, b), batch.GetVertices());
}

TEST(Batch, ASegmentPastTheLastIsDrawnFirstNotLost) {
  cBatch batch;
  Flushed flushed;
  batch.SetFullHandler(Record(flushed));
  std::vector<std::shared_ptr<zel::cTexture>> textures;
  for (int i = 0; i < 501; ++i) textures.push_back(TextureId());
  for (int i = 0; i < 500; ++i) ASSERT_NE(batch.Reserve(6, textures[i]), nullptr);
  EXPECT_EQ(batch.GetSegmentCount(), 500);
  EXPECT_EQ(flushed.calls, 0);
  // The same texture again still fits in the last segment.
  ASSERT_NE(batch.Reserve(6, textures[499]), nullptr);
  EXPECT_EQ(flushed.calls, 0);

  // A 501st texture: the 500 segments are drawn whole, then the new quad
  // starts a fresh batch.
  zel::Vertex2D* v = batch.Reserve(6, textures[500]);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v, batch.GetVertices());
  ASSERT_EQ(flushed.calls, 1);
  EXPECT_EQ(flushed.segments[0], 500);
  EXPECT_EQ(flushed.vertices[0], 500 * 6 + 6);
  EXPECT_EQ(batch.GetSegmentCount(), 1);
  EXPECT_EQ(batch.GetSegment(0).texture, textures[500]);
  EXPECT_EQ(batch.GetSegment(0).count, 6);
  EXPECT_EQ(batch.GetFullFlushes(), 1);
}

TEST(Batch, TheLastVertexSlotIsNeverUsed) {
  struct Case {
    int32_t used;
    bool flushes;
  };
  // 65,529 + 6 = 65,535 fits; 65,530 + 6 would reach the 65,536th slot.
  for (const Case c : {Case{65529, false}, Case{65530, true}}) {
    cBatch batch;
    Flushed flushed;
    batch.SetFullHandler(Record(flushed));
    auto t = TextureId();
    ASSERT_NE(batch.Reserve(c.used, t), nullptr);
    zel::Vertex2D* v = batch.Reserve(6, t);
    ASSERT_NE(v, nullptr) << c.used;
    EXPECT_EQ(flushed.calls, c.flushes ? 1 : 0) << c.used;
    if (c.flushes) {
      EXPECT_EQ(flushed.vertices[0], c.used);
      EXPECT_EQ(v, batch.GetVertices());
      EXPECT_EQ(batch.GetVertexCount(), 6);
    } else {
      EXPECT_EQ(v, batch.GetVertices() + c.used);
      EXPECT_EQ(batch.GetVertexCount(), 65535);
    }
  }
}

TEST(Batch, OnlyImpossibleReservationsFail) {
  cBatch batch;
  Flushed flushed;
  batch.SetFullHandler(Record(flushed));
  auto t = TextureId();
  batch.Reserve(600, t);
  for (int32_t n : {0, -6, cBatch::kMaxVertices, cBatch::kMaxVertices + 6}) {
    EXPECT_EQ(batch.Reserve(n, t), nullptr) << n;
    EXPECT_EQ(batch.Reserve(n, TextureId()), nullptr) << n;
  }
  // A failed reservation changes nothing: no segment, no flush.
  EXPECT_EQ(batch.GetSegmentCount(), 1);
  EXPECT_EQ(batch.GetVertexCount(), 600);
  EXPECT_EQ(flushed.calls, 0);
  // The whole array less its last slot is one reservation that fits.
  EXPECT_NE(batch.Reserve(cBatch::kMaxReserve, t), nullptr);
  EXPECT_EQ(flushed.calls, 1);
  EXPECT_EQ(batch.GetVertexCount(), cBatch::kMaxReserve);
}

}  // namespace
