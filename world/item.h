// A pick-up lying by the road: a bundle of resources, a stick of dynamite,
// a diamond picture or a bonus. The player clicks it, a worker walks there,
// picks it up in one step and carries it home; what it is worth is the
// level's to decide when the worker reports. Bonus pick-ups float up and
// down under a glow.
#pragma once

#include <cstdint>

#include "engine/app/texture_info.h"
#include "engine/math/frame_counter.h"
#include "game/resources.h"
#include "world/object.h"

class cItem : public cObject {
 public:
  static constexpr float kPickTime = 0.01f;
  static constexpr float kBobStep = 0.1f;     // radians a step
  static constexpr float kBobHeight = 3.0f;   // pixels either way

  explicit cItem(cBaseWidget* owner);
  ~cItem() override;

  // New items become active at their first step; the glow and the bobbing
  // move on.
  void Update() override;
  // Only in the editor, or while it lies there (active and not half picked
  // up); a bobbing item under its glow.
  void Draw() override;
  uint32_t GetType() const override { return kTypeItem; }
  // The kind's icon, profit and bobbing (see the kinds in item.cpp).
  void Setup(const zel::cString& name) override;
  // Raised or lowered by the bobbing.
  rect GetRect() override;
  // While it lies there and its place is free.
  bool HitTest(vec2 point) override;
  // Picked up once the work reaches the pick-up time: gone (state 3), its
  // place free, the result true.
  bool DoWork(float seconds) override;
  // The profit stays with the item after it was picked up.
  ResourceVector GetProfit() override { return profit_; }
  zel::cString GetHint() override;

  bool IsBobbing() const { return bob_ != 0; }
  float GetBobPhase() const { return bobPhase_; }
  float GetWorkDone() const { return workDone_; }

 private:
  ResourceVector profit_{};
  float workTime_ = kPickTime;
  float workDone_ = 0.0f;
  uint8_t bob_ = 0;
  SpriteInfo glow_;
  cFrameCounter glowCounter_;
  float bobPhase_ = 0.0f;
};
