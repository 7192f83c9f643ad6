// A work place: a point beside a building or an avalanche where one worker
// stands to work, so that several can work at one object side by side. The
// level's compile step hands nodes to the objects they stand by
// (cObject::AddPlace); cObject::TakePlace and FreePlace give them out.
#pragma once

#include "world/object.h"

class cNode : public cObject {
 public:
  explicit cNode(cBaseWidget* owner) : cObject(owner) {}

  // The place empties itself once its worker has been sent elsewhere (its
  // job target is no longer the object this place belongs to).
  void Update() override;
  // Only in the editor: the place's square in purple.
  void Draw() override;
  uint32_t GetType() const override { return kTypeNode; }
  // The 14 x 14 square centred on the position.
  rect GetRect() override;

  // The object that took this place with AddPlace; null at first.
  cObject* GetOwnerObject() const { return ownerObject_; }
  void SetOwnerObject(cObject* object) { ownerObject_ = object; }
  // The worker standing here; null while free.
  cObject* GetWorker() const { return worker_; }
  void SetWorker(cObject* worker) { worker_ = worker; }

 private:
  cObject* ownerObject_ = nullptr;
  cObject* worker_ = nullptr;
};
