/*
 * Parses the node's number from its name once at Setup, and draws the same square that GetRect
 * reports, provided the host is an editor with a batch.
 */
#include "world/boat_node.h"

#include "engine/math/string_util.h"
#include "engine/render/draw2d.h"
#include "world/object_host.h"

void cBoatNode::Setup(const zel::cString& name) {
  cObject::Setup(name);
  number_ = zel::ParseInt(name);
}

rect cBoatNode::GetRect() {
  const vec2 p = GetPosition();
  return {p.x - 7.0f, p.y - 7.0f, 14.0f, 14.0f};
}

void cBoatNode::Draw() {
  if (!Host().IsEditor()) return;
  zel::cBatch* batch = Host().Batch();
  if (batch == nullptr) return;
  zel::DrawQuad(*batch, nullptr, GetRect(), rect{0.0f, 0.0f, 1.0f, 1.0f}, 0xFF008080);
}
