/*
 * Moves the helicopter through its modes, one Update per fixed step, and draws it. A target set
 * from outside makes the next Update leave the resting modes; after that each mode ends itself by
 * a time, an altitude or a distance and calls SetMode, whose OnModeChange does the one-time work
 * of entering the new mode. run_ is shared: it counts seconds while the rotor starts or stops and
 * distance during a flight, so it is cleared at each change of mode. The altitude never enters the
 * position; it only lifts the picture in Draw.
 */
#include "world/helicopter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw2d.h"
#include "game/services.h"
#include "world/heading.h"
#include "world/helicopter_item.h"
#include "world/object_host.h"
#include "world/random.h"
#include "world/rect_util.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kRotorTime = 0.8f;
// Climb and descent per step: 60 units a second.
constexpr float kClimbStep = 2.0000001f;
// The altitude change while cruising: (100 - 40) / 0.8 s.
constexpr float kCruiseClimbRate = (cHelicopter::kCruiseAltitude - cHelicopter::kLowAltitude) / 0.8f;
// Braking starts this far from the end of the flight.
constexpr float kBrakingDistance = 78.4f;
// The speed at which braking settles. It is above zero, so the run still reaches the end of the
// flight.
constexpr float kLowSpeed = 19.0f;
// A passenger job: the helicopter sinks or climbs 20 units a second.
constexpr float kPickUpStep = 0.6666667f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

SpriteInfo Fetch(cObjectHost& host, const char16_t* texture, const char16_t* area) {
  cGameServices* services = host.Services();
  return services != nullptr ? services->GetSpriteInfo(texture, area) : SpriteInfo();
}

void StartFrames(cFrameCounter& counter, const SpriteInfo& sprite) {
  counter.Init(kFrameLoop, sprite.count, sprite.fps);
}

// The sprite's frame (held within its frames) with its size, centred
// horizontally on x, its lower edge at y.
void DrawFrame(zel::cBatch& batch, const SpriteInfo& sprite, int32_t frame, float x, float y) {
  // The count is tested before the clamp, which would otherwise get an upper bound of -1 below its
  // lower bound of 0.
  if (!sprite.texture || sprite.frames == nullptr || sprite.count <= 0) return;
  frame = std::clamp(frame, 0, sprite.count - 1);
  zel::DrawSprite(batch, sprite.texture, rect{x - sprite.width * 0.5f, y, sprite.width, sprite.height},
                  sprite.frames[frame], kWhite);
}

}  // namespace

cHelicopter::cHelicopter(cBaseWidget* owner) : cObject(owner) {
  SetStateField(kStateActive);
  rotorFrames_.direction = 1;
  runningRotorFrames_.direction = 1;
}

// --- set-up --------------------------------------------------------------------------

void cHelicopter::Setup(const zel::cString& name) {
  cObject::Setup(name);
  body_ = Fetch(Host(), u"helicopter", u"base");
  rotor_ = Fetch(Host(), u"helicopter", u"screw");
  runningRotor_ = Fetch(Host(), u"screw", u"run");
  shadow_ = Fetch(Host(), u"helicopter", u"shadow");
  // The counters take their frame count and rate from the sprites, so these must be fetched first.
  StartFrames(rotorFrames_, rotor_);
  StartFrames(runningRotorFrames_, runningRotor_);
  SetLayer(8);
}

rect cHelicopter::GetRect() {
  const vec2 p = GetPosition();
  return {p.x - body_.width * 0.5f, p.y - body_.height * 0.5f, body_.width, body_.height};
}

int32_t cHelicopter::GetHeadingFrame() const {
  if (body_.count <= 0) return 0;
  return std::clamp(heading_.value, 0, body_.count - 1);
}

// --- modes ---------------------------------------------------------------------------

void cHelicopter::SetMode(int32_t mode) {
  // mode_ still holds the old mode while OnModeChange runs. Setting the current mode again does
  // nothing, so its sounds and events are not repeated.
  if (mode != mode_ && OnModeChange(mode_, mode)) mode_ = mode;
}

// Only records the target; the mode changes in a later Update, for example when Hover finds that
// the target is now the heliport.
void cHelicopter::SetTarget(cObject* target) {
  target_ = target;
  run_ = 0.0f;
}

bool cHelicopter::TargetIsPort() const { return target_ != nullptr && target_->IsType(kTypeHeliport); }

bool cHelicopter::OnModeChange(int32_t oldMode, int32_t newMode) {
  run_ = 0.0f;
  if (oldMode == kHeliOutOfService) {
    // Called in: it comes from a point on a circle around the screen,
    // beyond its corners.
    const float a = kTwoPi * static_cast<float>(RandomRange(0, 0x7FFF)) / 32768.0f;
    // 640 is the distance from the middle (512, 384) to a corner of a 1024 by 768 screen; half the
    // body's diagonal on top puts the whole body outside.
    const float r = RectHalfDiagonal(GetRect()) + 640.0f;
    // Must come before the switch below, because StartFlight takes the start of the flight from
    // this position.
    SetPosition(512.0f + r * std::cos(a), 384.0f + r * std::sin(a));
    PlaySound(kSoundHeliStart);
  }
  switch (newMode) {
    case kHeliLanded:
      // With the target left in place, the next Update in the landed mode would start the rotor
      // again.
      target_ = nullptr;
      if (cargo_ != nullptr) Host().PostEvent(cargo_, kEventPassengerDelivered, 0);
      cargo_ = nullptr;
      Host().PostEvent(this, kEventVehicleHome, 0);
      break;
    case kHeliRotorStarting:
      PlaySound(kSoundHeliStart);
      break;
    case kHeliFlying:
      StartFlight();
      break;
    case kHeliRotorStopping:
      PlaySound(kSoundHeliStop);
      break;
    default:
      break;
  }
  return true;
}

// Both ends are fixed here, so a target that moves later is not followed. Without a target the end
// is the start, the length is 0 and Fly finishes on its first step.
void cHelicopter::StartFlight() {
  flightStart_ = GetPosition();
  flightEnd_ = target_ != nullptr ? target_->GetPosition() : flightStart_;
  heading_.Start(HeadingFrame(Host(), flightEnd_ - flightStart_, body_.count));
  flightLength_ = Distance(flightStart_, flightEnd_);
  speed_ = 0.0f;
  acceleration_ = kAcceleration;
}

// --- the step ------------------------------------------------------------------------

void cHelicopter::Update() {
  cObject::Update();
  const bool bonus = Host().IsBonusActive(kBonusHelicopter);
  const float climbFactor = bonus ? 1.3f : 1.0f;
  const float cruiseFactor = bonus ? 1.6f : 1.0f;
  switch (mode_) {
    case kHeliOutOfService:
      if (target_ != nullptr) {
        // Coming from off screen it skips the rotor start and the climb, so the altitude is set
        // directly.
        altitude_ = kCruiseAltitude;
        SetMode(kHeliFlying);
      }
      break;
    case kHeliLanded:
      if (target_ != nullptr) SetMode(kHeliRotorStarting);
      break;
    case kHeliRotorStarting:
      run_ += kStep;
      rotorFrames_.Update(kStep);
      if (run_ >= kRotorTime) SetMode(kHeliClimbing);
      break;
    case kHeliClimbing:
      runningRotorFrames_.Update(kStep);
      altitude_ += kClimbStep * climbFactor;
      heading_.Step(kStep);
      // At 2 units a step the climb to 40 takes 20 steps; with the bonus, at 2.6, it takes 16 and
      // reaches 41.6, which is cut back to 40.
      if (altitude_ >= kLowAltitude) {
        altitude_ = kLowAltitude;
        SetMode(kHeliFlying);
      }
      break;
    case kHeliFlying:
      Fly(cruiseFactor);
      break;
    case kHeliHovering:
      runningRotorFrames_.Update(kStep);
      Hover();
      break;
    case kHeliDescending:
      runningRotorFrames_.Update(kStep);
      altitude_ -= kClimbStep * climbFactor;
      if (altitude_ <= 0.0f) {
        altitude_ = 0.0f;
        SetMode(kHeliRotorStopping);
      }
      heading_.Step(kStep);
      break;
    case kHeliRotorStopping:
      rotorFrames_.Update(kStep);
      run_ += kStep;
      if (run_ >= kRotorTime) SetMode(kHeliLanded);
      break;
    default:
      break;
  }
}

void cHelicopter::Fly(float cruiseFactor) {
  // Braking starts only from cruising, when acceleration_ is exactly 0. A flight too short to
  // reach top speed arrives while still accelerating.
  if (acceleration_ == 0.0f && flightLength_ - run_ < kBrakingDistance) acceleration_ = -kAcceleration;
  if (acceleration_ > 0.0f) {
    if (speed_ < kTopSpeed) {
      speed_ += acceleration_ * kStep;
    } else {
      speed_ = kTopSpeed;
      acceleration_ = 0.0f;
    }
    // 75 units a second is 2.5 a step, so the rise from 40 to 100 takes about 24 steps, roughly as
    // long as reaching top speed.
    altitude_ = altitude_ < kCruiseAltitude ? altitude_ + kCruiseClimbRate * kStep : kCruiseAltitude;
  } else if (acceleration_ < 0.0f) {
    speed_ = speed_ > kLowSpeed ? speed_ + acceleration_ * kStep : kLowSpeed;
    altitude_ = altitude_ > kLowAltitude ? altitude_ - kCruiseClimbRate * kStep : kLowAltitude;
  }
  // The bonus stretches the way covered and leaves speed_ alone: at 190 a step covers 6.33 units,
  // with the bonus 10.13.
  run_ += speed_ * kStep * cruiseFactor;
  // Checked before the share of the way is taken: a flight of no length
  // (already over its target) ends here and is never divided by.
  if (run_ >= flightLength_) {
    // The last step usually overshoots, so the position is set to the exact end.
    SetPosition(flightEnd_);
    SetMode(TargetIsPort() ? kHeliDescending : kHeliHovering);
    return;
  }
  SetPosition(flightStart_ + (flightEnd_ - flightStart_) * (run_ / flightLength_));
  runningRotorFrames_.Update(kStep);
  heading_.Step(kStep);
}

void cHelicopter::Hover() {
  if (TargetIsPort()) {
    SetMode(kHeliFlying);
    return;
  }
  if (target_ == nullptr) return;
  const bool over = target_->DoWork(kStep);
  // A finished job is reported only from 40 up, so a helicopter that has sunk to a passenger
  // climbs back first.
  if (over && altitude_ >= kLowAltitude) {
    Host().PostEvent(this, kEventHeliJobDone, 0);
    return;
  }
  // The type is tested before the cast, since the target is only known as a cObject.
  const bool passenger = target_->IsType(kTypeHelicopterItem) &&
                         static_cast<cHelicopterItem*>(target_)->IsPassenger();
  if (passenger) {
    // Sinks while the work lasts and climbs once it is over: 2 seconds of work are 60 steps of
    // 0.667, which brings it from 40 down to the ground.
    altitude_ = std::clamp(altitude_ + (over ? kPickUpStep : -kPickUpStep), 0.0f, kLowAltitude);
  }
}

// --- drawing -------------------------------------------------------------------------

void cHelicopter::Draw() {
  if (mode_ == kHeliOutOfService && !Host().IsEditor()) return;
  zel::cBatch* batch = Host().Batch();
  if (batch == nullptr) return;
  const vec2 p = GetPosition();
  DrawFrame(*batch, shadow_, 0, p.x, p.y - shadow_.height * 0.5f);
  // The shadow stays at the ground position while body and rotor are raised by the altitude, and
  // the gap between them shows the height.
  const float lifted = p.y + altitude_;
  DrawFrame(*batch, body_, GetHeadingFrame(), p.x, lifted - body_.height * 0.5f);
  const bool resting = mode_ == kHeliLanded || mode_ == kHeliRotorStarting || mode_ == kHeliRotorStopping;
  const SpriteInfo& rotor = resting ? rotor_ : runningRotor_;
  const int32_t frame = resting ? rotorFrames_.frame : runningRotorFrames_.frame;
  DrawFrame(*batch, rotor, frame, p.x, lifted - rotor.height * 0.5f + 10.0f);
}
