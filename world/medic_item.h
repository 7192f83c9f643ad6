// A hurt person lying on a road ("worker" or "person"): it blocks its road
// tiles until a medic has treated it for nine seconds, then cheers and
// walks along the road path the level gives it to the base, where it counts
// as brought to safety. The player clicks a waiting patient to pay for the
// medic.
#pragma once

#include "world/object.h"
#include "world/path_walk.h"

enum PatientMode : int32_t {
  kPatientWaiting = 1,
  kPatientHealed = 2,
  kPatientWalking = 3,  // to the base
  kPatientArrived = 4,  // not drawn
};

class cMedicItem : public cObject {
 public:
  static constexpr float kSpeed = 5.2f;
  static constexpr float kTreatment = 9.0f;

  explicit cMedicItem(cBaseWidget* owner);

  void Update() override;
  // Shadow, figure and, during the treatment, its progress.
  void Draw() override;
  uint32_t GetType() const override { return kTypeMedicItem; }
  // The kind's figure (a "person" is a man or a woman at random), its price
  // and treatment time; layer 6.
  void Setup(const zel::cString& name) override;
  // Waiting, not taken, and the point strictly inside the rectangle.
  bool HitTest(vec2 point) override;
  // Whoever asks takes the patient (the level, when it sends a medic).
  cObject* TakePlace(cObject* caller) override;
  // Counts the treatment: true once the patient is no longer waiting.
  bool DoWork(float seconds) override;
  ResourceVector GetPrice() override { return price_; }
  zel::cString GetHint() override;

  // Always allows: the cheer when healed; the arrival counts at the base.
  virtual bool OnModeChange(int32_t oldMode, int32_t newMode);
  virtual void SetMode(int32_t mode);
  // Walks the path to the base.
  virtual void SetPath(const WalkPath& path);
  virtual void PlayDirectional8(const zel::cString& base, vec2 direction);

  int32_t GetMode() const { return mode_; }
  bool IsTaken() const { return taken_; }
  float GetWorkTime() const { return workTime_; }
  float GetWorkDone() const { return workDone_; }
  float GetPathTime() const { return pathTime_; }
  const zel::cString& GetDirectionalAlias() const { return alias_; }

 private:
  void Walk();

  int32_t mode_ = kPatientWaiting;
  ResourceVector price_{};
  float workTime_ = 0.0f;
  float workDone_ = 0.0f;
  WalkPath path_;
  float pathTime_ = 0.0f;
  float speed_ = kSpeed;
  zel::cString alias_;
  bool taken_ = false;
};
