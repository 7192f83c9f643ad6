/*
 * Runs the boat as a small state machine stepped by Update. A target set from outside moves it on:
 * from out of service to the dock, from the dock to sea, and from the job back home once the
 * target is a seaport. SetMode passes each change through OnModeChange, which settles the cargo or
 * builds the route, and Sail then follows that route by trip time. Results go to the level as
 * posted events.
 */
#include "world/boat.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw2d.h"
#include "game/services.h"
#include "world/base_widget.h"
#include "world/boat_node.h"
#include "world/heading.h"
#include "world/object_host.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

// The boat nodes of the container, by ascending number (equal numbers in
// collection order).
std::vector<cBoatNode*> SortedNodes(const cBaseWidget* owner) {
  std::vector<cBoatNode*> nodes;
  if (owner == nullptr) return nodes;
  ObjectList list;
  owner->Collect(list, kTypeBoatNode, -1);
  for (cObject* object : list) nodes.push_back(static_cast<cBoatNode*>(object));
  std::stable_sort(nodes.begin(), nodes.end(),
                   [](cBoatNode* a, cBoatNode* b) { return a->GetNumber() < b->GetNumber(); });
  return nodes;
}

}  // namespace

cBoat::cBoat(cBaseWidget* owner) : cObject(owner) { SetStateField(kStateActive); }

// --- set-up --------------------------------------------------------------------------

void cBoat::Setup(const zel::cString& name) {
  cObject::Setup(name);
  AddAnimation(u"base", u"boat", u"base");
  // The animation stays stopped because Draw picks the picture by heading, not by time.
  PlayAnimation(u"base", kFrameStopped, true);
}

// --- modes ---------------------------------------------------------------------------

void cBoat::SetMode(int32_t mode) {
  // The mode is stored after OnModeChange returns, so code called from there still sees the old
  // mode.
  if (mode != mode_ && OnModeChange(mode_, mode)) mode_ = mode;
}

void cBoat::SetTarget(cObject* target) {
  target_ = target;
  // The route is not rebuilt here; that happens on entering the sailing mode.
  tripTime_ = 0.0f;
}

bool cBoat::TargetIsPort() const { return target_ != nullptr && target_->IsType(kTypeSeaport); }

bool cBoat::OnModeChange(int32_t oldMode, int32_t newMode) {
  tripTime_ = 0.0f;
  if (oldMode == kBoatOutOfService) {
    // Into service: at the dock. A level without a node 1 leaves it where
    // it stands.
    ObjectList list;
    if (GetOwner() != nullptr) GetOwner()->Collect(list, kTypeBoatNode, -1);
    for (cObject* object : list) {
      if (static_cast<cBoatNode*>(object)->GetNumber() == 1) {
        SetPosition(object->GetPosition());
        break;
      }
    }
    Host().UpdateVehicleOffers();
  }
  if (newMode == kBoatDocked) {
    Dock();
  } else if (newMode == kBoatSailing) {
    BuildRoute();
    PlaySound(kSoundShipStart);
  }
  return true;
}

void cBoat::Dock() {
  // Without cargo, as when entering service, the boat docks silently: no sound and no event.
  // Clearing the target keeps it from sailing at the next step.
  if (cargo_ == nullptr) {
    target_ = nullptr;
    return;
  }
  if (cargo_->IsType(kTypePerson)) {
    // The event carries the person, so it is posted before the cargo is cleared.
    Host().PostEvent(cargo_, kEventPassengerDelivered, 0);
    target_ = nullptr;
    cargo_ = nullptr;
  } else if (cargo_->IsType(kTypeBoatItem)) {
    // The level pays the profit and then clears target and cargo.
    Host().PostEvent(this, kEventBoatJobDone, 0);
  }
  PlaySound(kSoundShipStop);
  Host().PostEvent(this, kEventVehicleHome, 0);
}

void cBoat::BuildRoute() {
  const std::vector<cBoatNode*> nodes = SortedNodes(GetOwner());
  route_.Clear();
  float t = 0.0f;
  // The times set here just number the points. With nodes 1 to 3, the way home is boat 0, node 3
  // at 1, node 2 at 2, node 1 at 3; the way out is node 1 at 0 up to the target at 3.
  if (TargetIsPort()) {
    route_.AddPoint(GetPosition(), t);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) route_.AddPoint((*it)->GetPosition(), t += 1.0f);
  } else {
    for (cBoatNode* node : nodes) {
      route_.AddPoint(node->GetPosition(), t);
      t += 1.0f;
    }
    if (target_ != nullptr) route_.AddPoint(target_->GetPosition(), t);
  }
  // A boat already at its target has a route of no length: every time is 0
  // and the trip ends at its first step.
  const float straight = target_ != nullptr ? Distance(GetPosition(), target_->GetPosition()) : 0.0f;
  // With the target 360 units away the trip takes about 120 steps, however winding the nodes are,
  // or about 80 with the boat bonus.
  route_.ParametrizeByLength(straight);
}

// --- the step ------------------------------------------------------------------------

void cBoat::Update() {
  cObject::Update();
  phase_ += kStep;
  // The rocking and bobbing use whole multiples of the phase, 3 and 4, so they meet up again at
  // the wrap without a visible jump.
  if (phase_ >= kTwoPi) phase_ = 0.0f;
  SetAngle(std::cos(4.0f * phase_) * 0.07853982f);
  switch (mode_) {
    case kBoatOutOfService:
      if (target_ != nullptr) SetMode(kBoatDocked);
      break;
    case kBoatDocked:
      if (target_ != nullptr) SetMode(kBoatSailing);
      break;
    case kBoatSailing:
      Sail();
      break;
    case kBoatWorking:
      if (TargetIsPort()) {
        // The job is over and the target now is the port: entering the sailing mode builds the way
        // home.
        SetMode(kBoatSailing);
      } else if (target_ != nullptr && target_->DoWork(kStep)) {
        Host().PostEvent(this, kEventBoatJobDone, 0);
      }
      break;
    default:
      break;
  }
}

void cBoat::Sail() {
  const float factor = Host().IsBonusActive(kBonusBoat) ? 1.5f : 1.0f;
  tripTime_ += kTripStep * factor;
  if (route_.IsFinished(tripTime_)) {
    // Placed on the last point, since the final step usually overshoots it; an empty route has no
    // last point to read.
    if (!route_.IsEmpty()) SetPosition(route_.LastPoint());
    SetMode(TargetIsPort() ? kBoatDocked : kBoatWorking);
    return;
  }
  SetPosition(route_.Evaluate(tripTime_));
  directionFrame_ = HeadingFrame(Host(), route_.Derivative(tripTime_), GetAnimation().count);
}

// --- drawing -------------------------------------------------------------------------

rect cBoat::GetRect() {
  rect r = cObject::GetRect();
  // The sway is up to 1 unit sideways and 2 up or down. It changes the returned rectangle alone,
  // so the position used for routes stays steady.
  r.x += std::cos(3.0f * phase_);
  r.y += 2.0f * std::sin(4.0f * phase_);
  return r;
}

void cBoat::Draw() {
  // The editor still shows a boat out of service, so that it can be seen and placed.
  if (mode_ == kBoatOutOfService && !Host().IsEditor()) return;
  zel::cBatch* batch = Host().Batch();
  rect uv;
  if (batch == nullptr || !CurrentFrameUV(directionFrame_, &uv)) return;
  zel::DrawRotatedQuad(*batch, GetRect(), GetAngle(), GetAnimation().texture, uv, GetColour());
}
