// The medics' home: a building site that workers build like any other,
// costing 80 wood and 80 gold and paying nothing. Once built it shows a
// row of doctor's hats on its roof, one for every medic at home, so the
// player sees at a glance whether a medic is free to send.
#pragma once

#include "world/build.h"

class cHospital : public cBuild {
 public:
  static constexpr float kWorkTime = 6.0f;
  // The first hat sits this far above the hospital's position; each next
  // one this far to the right.
  static constexpr float kHatRise = 20.0f;
  static constexpr float kHatSpacing = 15.0f;

  explicit cHospital(cBaseWidget* owner);
  ~cHospital() override;

  // The building, then (once built) one hat per medic at home.
  void Draw() override;
  uint32_t GetType() const override { return kTypeHospital; }
  // Whatever the name: the extended sprites "hospital00" and its site,
  // 80 wood and 80 gold, six seconds of work; shows "broken".
  void Setup(const zel::cString& name) override;

  // The medics at home, whose hats the built hospital shows.
  int32_t CountMedicsAtHome() const;

 private:
  SpriteInfo hat_;
};
