// A fish in the water of a scene: it idles, and each time an animation has
// played out it picks the next one at random, now and then jumping or
// turning (the two actions). It takes no part in play.
#pragma once

#include "world/object.h"

class cDecorEx : public cObject {
 public:
  // A draw above this (of 0..100) plays an action.
  static constexpr int32_t kActionDraw = 90;

  explicit cDecorEx(cBaseWidget* owner) : cObject(owner) {}

  // The base step; when the animation has stopped the next one starts once.
  void Update() override;
  uint32_t GetType() const override { return kTypeDecorEx; }
  // The name is not kept: every fish registers "idle", "action0" and
  // "action1" of texture "fish00" and idles once.
  void Setup(const zel::cString& name) override;
};
