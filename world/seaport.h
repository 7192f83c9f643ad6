// The boat's home on the shore: a building site that workers build like
// any other, costing 50 wood and paying nothing. Its completion (event 2)
// is what puts the boat into service at the dock.
#pragma once

#include "world/build.h"

class cSeaport : public cBuild {
 public:
  static constexpr float kWorkTime = 6.0f;

  explicit cSeaport(cBaseWidget* owner) : cBuild(owner) {}

  uint32_t GetType() const override { return kTypeSeaport; }
  // Whatever the name: "seaport00" of build00 and its site, 50 wood, six
  // seconds of work; shows "broken".
  void Setup(const zel::cString& name) override;
};
