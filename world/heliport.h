// The helicopter's landing pad: a building site that workers build like
// any other, costing 50 wood and paying nothing. Its completion (event 2)
// is what calls the helicopter in to land there.
#pragma once

#include "world/build.h"

class cHeliport : public cBuild {
 public:
  static constexpr float kWorkTime = 6.0f;

  explicit cHeliport(cBaseWidget* owner) : cBuild(owner) {}

  uint32_t GetType() const override { return kTypeHeliport; }
  // Whatever the name: "broken" and "life" of texture "heliport", 50 wood,
  // six seconds of work; shows "broken".
  void Setup(const zel::cString& name) override;
};
