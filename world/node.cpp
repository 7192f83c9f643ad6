/*
 * Lets a work place drop a worker whose job target is another object, and draws the place in the
 * editor.
 */
#include "world/node.h"

#include "engine/render/draw2d.h"
#include "world/object_host.h"

void cNode::Update() {
  cObject::Update();
  // A place without an owner or a worker is left as it is.
  if (ownerObject_ != nullptr && worker_ != nullptr && worker_->IsType(kTypeWorker) &&
      worker_->GetJobTarget() != ownerObject_) {
    worker_ = nullptr;
  }
}

void cNode::Draw() {
  if (!Host().IsEditor()) return;
  zel::cBatch* batch = Host().Batch();
  if (batch == nullptr) return;
  zel::DrawQuad(*batch, nullptr, GetRect(), rect{0.0f, 0.0f, 1.0f, 1.0f}, 0xFF800080);
}

rect cNode::GetRect() {
  const vec2 p = GetPosition();
  return {p.x - 7.0f, p.y - 7.0f, 14.0f, 14.0f};
}
