// A job for the helicopter: a burning tree ("fire_tree") to put out, or a
// person waiting where no road leads ("person", "person1"). The level sends
// the landed helicopter when the player clicks a waiting job and pays its
// gas; the helicopter hovers over it while it works. A burning tree smokes
// until it is out and steams from the first stroke of water; a person
// vanishes into the helicopter.
//
// The flames and the steam are emitters of the particle system, held only
// through checked handles: an emitter the pools have already dropped (a
// cleared level) is never touched.
#pragma once

#include "game/particle_emitter.h"
#include "world/vehicle_job.h"

class cHelicopterItem : public cVehicleJob {
 public:
  explicit cHelicopterItem(cBaseWidget* owner);
  // Stops nothing: the pools own the emitters, and leaving a level clears
  // them before its objects are destroyed.
  ~cHelicopterItem() override;

  void Update() override;
  void Draw() override;
  uint32_t GetType() const override { return kTypeHelicopterItem; }
  // The kind's look, price and work time; a fire starts its flames.
  void Setup(const zel::cString& name) override;
  // On entering state 2: a fire is put out (task progress, the extinguished
  // tree), a person vanishes with a cheer; both emitters end.
  bool OnStateChange(int32_t oldState, int32_t newState) override;
  // Counts the helicopter's work (the first stroke on a fire starts the
  // steam): true once the job is no longer waiting.
  bool DoWork(float seconds) override;
  zel::cString GetHint() override { return PriceHint({}); }

  bool IsFire() const { return fire_; }
  const cEmitterHandle& GetFireEmitter() const { return fireEmitter_; }
  const cEmitterHandle& GetVapourEmitter() const { return vapourEmitter_; }

 private:
  void StopEmitters();

  bool fire_ = false;
  bool steaming_ = false;
  cEmitterHandle fireEmitter_;
  cEmitterHandle vapourEmitter_;
};
