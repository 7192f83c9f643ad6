// A person the boat or the helicopter has brought to its port ("seaport"
// or "heliport", after the port). Invisible while it waits there, it walks
// the road path the level gives it from the port to the base and counts as
// a person brought to safety when it arrives. One figure serves every
// pick-up of its port: a delivery that comes while it is still walking is
// queued and walked next, so every delivered person is counted once.
#pragma once

#include <deque>

#include "world/object.h"
#include "world/path_walk.h"

enum PersonMode : int32_t {
  kPersonWaiting = 0,  // at the port, not drawn
  kPersonWalking = 1,  // to the base
};

class cPerson : public cObject {
 public:
  static constexpr float kSpeed = 4.5f;

  explicit cPerson(cBaseWidget* owner);

  void Update() override;
  // Its shadow, then the figure; nothing while waiting.
  void Draw() override;
  uint32_t GetType() const override { return kTypePerson; }
  // Registers the walks of a man and a woman in eight directions.
  void Setup(const zel::cString& name) override;
  // The frame rectangle raised by 15 (the figure stands on its point).
  rect GetRect() override;

  // Always allows; starting a walk puts the figure on the path's start.
  virtual bool OnModeChange(int32_t oldMode, int32_t newMode);
  virtual void SetMode(int32_t mode);
  // Walks the path to the base with the current kind; while a walk is
  // under way, the new one (with its kind) waits for it to end.
  virtual void SetPath(const WalkPath& path);
  virtual void PlayDirectional8(const zel::cString& base, vec2 direction);

  // "man" or "woman": the look of the next walk, set by the level when the
  // person becomes a vehicle's cargo.
  void SetKind(const zel::cString& kind) { kind_ = kind; }
  const zel::cString& GetKind() const { return kind_; }
  int32_t GetMode() const { return mode_; }
  float GetPathTime() const { return pathTime_; }
  // Walks waiting for the current one to end.
  size_t GetQueuedWalks() const { return queued_.size(); }
  const zel::cString& GetDirectionalAlias() const { return alias_; }

 private:
  struct Walk {
    WalkPath path;
    zel::cString kind;
  };
  // The figure on the path's first point, turned along it.
  void StartWalk();
  void EndWalk();

  float speed_ = kSpeed;
  WalkPath path_;
  float pathTime_ = 0.0f;
  int32_t mode_ = kPersonWaiting;
  zel::cString kind_;
  zel::cString alias_;
  std::deque<Walk> queued_;
};
