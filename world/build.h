// A building site on a level: workers build it up from its broken frames to
// completion, after which it pays the player one resource at every
// production cycle, brings its pick-up back after each respawn period, and
// pulses while a bonus boosts it. Also the base of the service buildings
// (the seaport, the heliport, the hospital), which share all of this.
//
// The level binds the site to its pick-up (SetRespawnItem) and sets its
// respawn period (GetRespawnTimer), flags the sites a road reaches
// (SetReachable) and a building placed complete (SetReady); workers standing
// at it call DoWork once a step.
#pragma once

#include <cstdint>

#include "engine/math/tween.h"
#include "game/particle_emitter.h"
#include "world/object.h"

class cBuild : public cObject {
 public:
  // Swing of the build icon and pulse of a boosted building per step.
  static constexpr float kIconSwing = 0.033333335f;
  static constexpr float kBoostPulse = 0.16666668f;  // 5 radians a second
  static constexpr float kFullTurn = 6.2831855f;
  // A completed building shows its pick-up this soon, without the sound.
  static constexpr float kFirstShow = 0.1f;
  // The burst of a boost starting (green) or ending (orange).
  static constexpr uint32_t kBoostOnColour = 0xFF008000;
  static constexpr uint32_t kBoostOffColour = 0xFFFF5000;
  static constexpr uint32_t kRespawnColour = 0xFFFFFFFF;

  explicit cBuild(cBaseWidget* owner);
  ~cBuild() override;

  // State 0 becomes a site; a site shows its construction frame and swings
  // its icon; a building pulses when boosted and brings its pick-up back;
  // then the base step.
  void Update() override;
  // The building (stretched over its pulse when boosted), the build icon
  // of a reachable site nobody works at, the progress bar of a site being
  // built.
  void Draw() override;
  // A building pays its profit and shows it floating above it.
  void CollectIncome() override;
  uint32_t GetType() const override { return kTypeBuild; }
  // The kind's sprites, price, profit and work time; shows "broken".
  void Setup(const zel::cString& name) override;
  // Entering 0 shows "broken" again and frees the own place; entering 2
  // completes the building (fireworks unless it was placed ready, the
  // pick-up primed, the dust ended, "life", events 2 and 7).
  bool OnStateChange(int32_t oldState, int32_t newState) override;
  // The frame rectangle, pulsing while boosted and built.
  rect GetRect() override;
  // A site with a free place, strictly inside its rectangle.
  bool HitTest(vec2 point) override;
  // Counts work on a site; true when there is nothing (more) to build. The
  // first stroke raises the dust.
  bool DoWork(float seconds) override;
  ResourceVector GetPrice() override { return price_; }
  // Who to send, or what it is, costs and pays.
  zel::cString GetHint() override;

  // seconds not above 0 give 1.0; the work done starts again at 0.
  virtual void SetWorkTime(float seconds);
  virtual void SetReachable(uint8_t flag) { reachable_ = flag; }
  // Only a building with a profit takes the pick-up, hiding it until the
  // building is complete.
  virtual void SetRespawnItem(cObject* item);
  // The pulse of a running bonus; a built building bursts when it starts
  // or ends.
  void SetBoosted(bool on);
  // A building the level places complete: it completes at its second step,
  // without fireworks. The flag is spent once it has been applied.
  void SetReady(bool on) { ready_ = on ? 1 : 0; }

  bool IsReady() const { return ready_ != 0; }
  bool IsReachable() const { return reachable_ != 0; }
  bool IsBoosted() const { return boosted_ != 0; }
  float GetWorkTime() const { return workTime_; }
  float GetWorkDone() const { return workDone_; }
  const ResourceVector& GetProfitVector() const { return profit_; }
  // The level halves the profit for a bonus's extra income and restores it.
  void SetProfitVector(const ResourceVector& profit) { profit_ = profit; }
  float GetIconAngle() const { return iconAngle_; }
  float GetBoostPhase() const { return boostPhase_; }
  cObject* GetRespawnItem() const { return respawnItem_; }
  // Its target is the respawn period in seconds (set by the level).
  cFloatTween& GetRespawnTimer() { return respawnTimer_; }
  const cEmitterHandle& GetDust() const { return dust_; }

 protected:
  // One kind's values: the two sprites of build00 (or extended sprites when
  // texture is null), price, profit and work time.
  void SetKind(const char16_t* texture, const char16_t* broken, const char16_t* life,
               const ResourceVector& price, const ResourceVector& profit, float workTime);
  void SetPrice(const ResourceVector& price) { price_ = price; }
  // Work is counted in money for the tunnel.
  void SetWork(float workTime, float workDone) {
    workTime_ = workTime;
    workDone_ = workDone;
  }
  // Starts the sparkles of building work over the site (replacing any).
  void StartDust();
  void StopDust();
  // The text of the name and "\n", or nothing when it has none.
  zel::cString NameLine() const;

 private:
  void StepSite();
  void StepBuilt();
  void StepRespawn();

  uint8_t reachable_ = 0;
  cEmitterHandle dust_;
  float workTime_ = 1.0f;
  float workDone_ = 0.0f;
  ResourceVector price_{};
  ResourceVector profit_{};
  uint8_t boosted_ = 0;
  float iconAngle_ = 0.0f;
  float boostPhase_ = 0.0f;
  SpriteInfo affordableIcon_;
  SpriteInfo unaffordableIcon_;
  cObject* respawnItem_ = nullptr;
  cFloatTween respawnTimer_{1.0f};
  uint8_t ready_ = 0;
};
