// An avalanche across the road. Workers gather at it with dynamite; once
// the gathering is done the fuse burns for 5 s, with blasts, explosion
// sounds and, in the last two seconds, a cloud of dust; then the avalanche
// is gone and tells the level (event 1), which frees the road tile.
#pragma once

#include <cstdint>

#include "engine/app/texture_info.h"
#include "game/particle_emitter.h"
#include "world/object.h"

class cBarrierDyn : public cObject {
 public:
  static constexpr float kFuse = 5.0f;
  static constexpr float kBlastPause = 0.3f;

  explicit cBarrierDyn(cBaseWidget* owner);
  ~cBarrierDyn() override;

  // New avalanches become active at their first step; a lit fuse burns
  // down with blasts and dust until the avalanche goes.
  void Update() override;
  // The avalanche, and the stick of dynamite for the first half second of
  // the fuse.
  void Draw() override;
  uint32_t GetType() const override { return kTypeBarrierDyn; }
  // "avalanche00" is the one kind; the gathering lasts as long as the
  // workers' gathering animation plays.
  void Setup(const zel::cString& name) override;
  // Entering state 3: invisible, event 1 (obstacle cleared), the dust stops.
  bool OnStateChange(int32_t oldState, int32_t newState) override;
  bool HitTest(vec2 point) override;
  // Gathering: false while it lasts, then the fuse is lit and the result is
  // true. A fuse already burning is not lit again, and outside the active
  // state there is nothing to do (true), so no worker stays on forever.
  bool DoWork(float seconds) override;

  float GetGatheringLeft() const { return gatheringLeft_; }
  float GetFuse() const { return fuse_; }
  bool IsLit() const { return fuse_ > 0.0f; }
  // The dust cloud was made (whether or not the particle system still has
  // it) and the handle it is held by.
  bool HasDust() const { return dustStarted_; }
  const cEmitterHandle& GetDust() const { return dust_; }

 private:
  void Blast();
  void StartDust();
  void StopDust();

  float gatheringLeft_ = 0.0f;
  float fuse_ = 0.0f;
  float blastTimer_ = 0.0f;
  bool dustStarted_ = false;
  cEmitterHandle dust_;
  SpriteInfo dynamite_;
};
