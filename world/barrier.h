// A tree, a stone, a broken road or a broken bridge that blocks a road tile
// until a worker clears it. The player pays its price to start the job; the
// worker works it away over a fixed work time while the sprite changes with
// the work done, and a tree gives its wood as the worker's cargo. When it is
// gone it tells the level (event 1), which frees the road tile.
#pragma once

#include <cstdint>

#include "game/particle_emitter.h"
#include "game/resources.h"
#include "world/object.h"

class cBarrier : public cObject {
 public:
  explicit cBarrier(cBaseWidget* owner);
  ~cBarrier() override;

  // New barriers become active at their first step; an active one shows
  // the frame of its work done and is cleared once the work is complete.
  void Update() override;
  // The sprite, and while work goes on the progress bar below it.
  void Draw() override;
  uint32_t GetType() const override { return kTypeBarrier; }
  // The kind's sprites, price, profit and work time (see the kinds table in
  // barrier.cpp); frame 0 of "life" shows.
  void Setup(const zel::cString& name) override;
  // Entering state 2 shows "life", entering state 3 plays "death" and posts
  // event 1 (obstacle cleared).
  bool OnStateChange(int32_t oldState, int32_t newState) override;
  // The wide footprint of tall sprites (bridges, a new road) when flagged.
  rect GetSelectRect() override;
  // While not cleared and its place is free.
  bool HitTest(vec2 point) override;
  // Adds the work; false while the barrier stands, true once it is gone.
  // The own place is free again as soon as the work is complete.
  bool DoWork(float seconds) override;
  ResourceVector GetPrice() override { return price_; }
  ResourceVector GetProfit() override { return profit_; }
  void ClearProfit() override { profit_ = {}; }
  // The title, then the price against the stock and the profit.
  zel::cString GetHint() override;

  // The work needed from now on (1 s for a value of 0 or below); no work
  // done yet.
  virtual void SetWorkTime(float seconds);

  float GetWorkTime() const { return workTime_; }
  float GetWorkDone() const { return workDone_; }
  bool IsTallSelect() const { return tallSelect_ != 0; }
  // Set by the level for barriers flagged Ready: cleared at the first
  // active step.
  void SetReady(bool ready) { ready_ = ready ? 1 : 0; }
  bool IsReady() const { return ready_ != 0; }
  // The dust the level's earthquake raises while the barrier falls into
  // place; held only by its checked handle.
  cEmitterHandle& QuakeDust() { return quakeDust_; }

 private:
  float workTime_ = 1.0f;
  float workDone_ = 0.0f;
  ResourceVector price_{};
  ResourceVector profit_{};
  uint8_t tallSelect_ = 0;
  cEmitterHandle quakeDust_;
  uint8_t ready_ = 0;
};
