// The level's boat. Out of service until its seaport is built, it then lies
// at the dock (boat node 1), sails along a route through the numbered boat
// nodes to the job the player sent it to, works there, and sails home with
// what it picked up: a person to walk to the base, or the job itself whose
// profit the level pays. It rocks on the water and shows one picture of its
// sprite per heading.
#pragma once

#include "world/path_walk.h"
#include "world/object.h"

enum BoatMode : int32_t {
  kBoatOutOfService = 0,  // not drawn
  kBoatDocked = 1,
  kBoatSailing = 2,
  kBoatWorking = 3,  // at the job
};

class cBoat : public cObject {
 public:
  // Route units per step: 90 units a second.
  static constexpr float kTripStep = 3.0000001564621925f;

  explicit cBoat(cBaseWidget* owner);

  void Update() override;
  // The picture of its heading, rotated by its rocking.
  void Draw() override;
  uint32_t GetType() const override { return kTypeBoat; }
  // Whatever the name: the sprite "base" of texture "boat", stopped.
  void Setup(const zel::cString& name) override;
  // The frame rectangle bobbing on the water.
  rect GetRect() override;

  // Always allows: restarts the trip, docks and settles the cargo, or builds
  // the route of a new trip.
  virtual bool OnModeChange(int32_t oldMode, int32_t newMode);
  // Changes the mode when it differs and OnModeChange allows it.
  virtual void SetMode(int32_t mode);
  // The job item or the home seaport; the trip starts over.
  virtual void SetTarget(cObject* target);
  // The person picked up or the job served.
  virtual void SetCargo(cObject* cargo) { cargo_ = cargo; }

  int32_t GetMode() const { return mode_; }
  cObject* GetTarget() const { return target_; }
  cObject* GetCargo() const { return cargo_; }
  float GetTripTime() const { return tripTime_; }
  int32_t GetDirectionFrame() const { return directionFrame_; }
  const WalkPath& GetRoute() const { return route_; }
  float GetPhase() const { return phase_; }

 private:
  void Sail();
  void Dock();
  // Home: from the boat through the nodes downwards to node 1. Out: through
  // the nodes upwards to the target. Timed by arc length so that the whole
  // route takes as long as the straight line to the target.
  void BuildRoute();
  bool TargetIsPort() const;

  int32_t mode_ = kBoatOutOfService;
  float tripTime_ = 0.0f;
  cObject* target_ = nullptr;
  WalkPath route_;
  cObject* cargo_ = nullptr;
  int32_t directionFrame_ = 0;
  float phase_ = 0.0f;
};
