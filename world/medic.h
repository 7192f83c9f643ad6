// A medic of the hospital. At home it is not drawn (the hospital shows its
// hat); sent to a patient it runs along the road path, treats the patient
// facing it, then runs back into the hospital. A medic that starts trapped
// behind a barrier fidgets until the level frees it with a path home. It
// shares its mode numbers and its 5.2 path units a second with the workers.
#pragma once

#include "world/object.h"
#include "world/path_walk.h"

class cMedic : public cObject {
 public:
  static constexpr float kSpeed = 5.2f;

  explicit cMedic(cBaseWidget* owner);

  void Update() override;
  // Its shadow, then the figure; nothing at home.
  void Draw() override;
  uint32_t GetType() const override { return kTypeMedic; }
  // Registers its animations and takes layer 6; "in_base" faces up at home,
  // "in_barrier" starts trapped.
  void Setup(const zel::cString& name) override;
  // The frame rectangle raised by 15 (the figure stands on its point).
  rect GetRect() override;

  // Always allows; the sounds of leaving and coming home, and turning to
  // the patient when the treatment starts.
  virtual bool OnModeChange(int32_t oldMode, int32_t newMode);
  virtual void SetMode(int32_t mode);
  // Runs the path to the target (a patient or a hospital).
  virtual void GoTo(const WalkPath& path, cObject* target);
  virtual void PlayDirectional8(const zel::cString& base, vec2 direction);
  virtual void PlayDirectional4(const zel::cString& base, vec2 direction);
  virtual bool IsFree() const { return mode_ == kModeInBase; }

  int32_t GetMode() const { return mode_; }
  cObject* GetTarget() const { return target_; }
  float GetPathTime() const { return pathTime_; }
  const zel::cString& GetDirectionalAlias() const { return alias_; }

 private:
  void Fidget();
  void Run();
  void Treat();
  bool TargetIsHospital() const;

  float speed_ = kSpeed;
  WalkPath path_;
  float pathTime_ = 0.0f;
  int32_t mode_ = kModeInBase;
  cObject* target_ = nullptr;
  zel::cString alias_;
};
