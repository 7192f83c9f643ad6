// A numbered waypoint of the boat's route on the water. The boat sails out
// through the nodes in ascending order and home in descending order; node 1
// is the dock. Seen only in the level editor.
#pragma once

#include "world/object.h"

class cBoatNode : public cObject {
 public:
  explicit cBoatNode(cBaseWidget* owner) : cObject(owner) {}

  // Only in the editor: the node's square in teal.
  void Draw() override;
  uint32_t GetType() const override { return kTypeBoatNode; }
  // The name read as a decimal number.
  void Setup(const zel::cString& name) override;
  // The 14 x 14 square centred on the position.
  rect GetRect() override;

  int32_t GetNumber() const { return number_; }

 private:
  int32_t number_ = 0;
};
