// A job for the boat on the water: a person to pick up ("person",
// "person1"), floating wood ("wood") or a fishing ground ("fish"). The level
// sends the boat when the player clicks a waiting job and pays its gas; the
// boat works at it for two seconds, after which the job vanishes and its
// profit (wood, food) waits for the boat to bring it home. Jobs rock on the
// water; a fishing ground plays its fish at random instead.
#pragma once

#include "world/vehicle_job.h"

class cBoatItem : public cVehicleJob {
 public:
  explicit cBoatItem(cBaseWidget* owner);

  void Update() override;
  void Draw() override;
  uint32_t GetType() const override { return kTypeBoatItem; }
  // The kind's look, price, profit and work time; the rocking phase drawn
  // at random for every name.
  void Setup(const zel::cString& name) override;
  // On entering state 2 it plays "life", which no kind has: it vanishes.
  bool OnStateChange(int32_t oldState, int32_t newState) override;
  // The frame rectangle bobbing on the water.
  rect GetRect() override;
  // Counts the boat's work: true once the job is no longer waiting.
  bool DoWork(float seconds) override;
  ResourceVector GetProfit() override { return profit_; }
  void ClearProfit() override { profit_ = {}; }
  zel::cString GetHint() override { return PriceHint(profit_); }

  bool IsFish() const { return fish_; }
  float GetPhase() const { return phase_; }

 private:
  // A fishing ground picks its next animation when the last one is over.
  void PickFishAnimation();

  ResourceVector profit_{};
  bool fish_ = false;
  float phase_ = 0.0f;
};
