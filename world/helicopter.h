// The level's helicopter. Called in from off screen when its heliport is
// built, it lands there; sent to a job it starts its rotor, climbs, flies
// in a straight line to the job with acceleration and braking, hovers while
// it works (sinking to a person to pick up), flies home, descends, stops
// its rotor and lands, bringing its passenger. It draws itself from four
// sprites: its shadow on the ground, the body by heading at its altitude,
// and the rotor at rest or running.
#pragma once

#include "engine/app/texture_info.h"
#include "engine/math/frame_counter.h"
#include "engine/math/tween.h"
#include "world/object.h"

enum HelicopterMode : int32_t {
  kHeliOutOfService = 0,  // not drawn
  kHeliLanded = 1,
  kHeliRotorStarting = 2,  // 0.8 s
  kHeliClimbing = 3,       // to 40
  kHeliFlying = 4,
  kHeliHovering = 5,  // over the job
  kHeliDescending = 6,
  kHeliRotorStopping = 7,  // 0.8 s
};

class cHelicopter : public cObject {
 public:
  static constexpr float kCruiseAltitude = 100.0f;
  static constexpr float kLowAltitude = 40.0f;
  static constexpr float kTopSpeed = 190.0f;
  static constexpr float kAcceleration = 230.0f;

  explicit cHelicopter(cBaseWidget* owner);

  void Update() override;
  void Draw() override;
  uint32_t GetType() const override { return kTypeHelicopter; }
  // Whatever the name: fetches its four sprites, starts the rotors and
  // flies on layer 8.
  void Setup(const zel::cString& name) override;
  // The body's frame size centred on the ground position, whatever the
  // altitude.
  rect GetRect() override;

  // Always allows: starts the flight, lands with the passenger, and the
  // sounds of the rotor.
  virtual bool OnModeChange(int32_t oldMode, int32_t newMode);
  virtual void SetMode(int32_t mode);
  // The job item or the heliport.
  virtual void SetTarget(cObject* target);
  // The person carried home.
  virtual void SetCargo(cObject* cargo) { cargo_ = cargo; }

  int32_t GetMode() const { return mode_; }
  cObject* GetTarget() const { return target_; }
  cObject* GetCargo() const { return cargo_; }
  float GetAltitude() const { return altitude_; }
  float GetSpeed() const { return speed_; }
  float GetRun() const { return run_; }
  float GetFlightLength() const { return flightLength_; }
  // The body's picture for the heading; always below the frame count.
  int32_t GetHeadingFrame() const;
  const cIntTween& GetHeading() const { return heading_; }
  const SpriteInfo& GetBodySprite() const { return body_; }

 private:
  void Fly(float cruiseFactor);
  void Hover();
  void StartFlight();
  bool TargetIsPort() const;

  int32_t mode_ = kHeliOutOfService;
  float run_ = 0.0f;
  cObject* target_ = nullptr;
  float altitude_ = 0.0f;
  vec2 flightStart_;
  vec2 flightEnd_;
  float flightLength_ = 0.0f;
  float speed_ = 0.0f;
  float acceleration_ = 0.0f;
  cObject* cargo_ = nullptr;
  SpriteInfo body_;
  cIntTween heading_{15.0f};
  SpriteInfo rotor_;
  cFrameCounter rotorFrames_;
  SpriteInfo runningRotor_;
  cFrameCounter runningRotorFrames_;
  SpriteInfo shadow_;
};
