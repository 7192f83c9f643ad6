// The bonus timer of the level screen: a round badge with the bonus's icon
// under a glass, whose face empties as a pie while the bonus runs. It fades
// in for 0.5 s, counts down, bursts into white sparks when the time is up and
// fades out for 1 s. The level HUD keeps three ("bonus0" to "bonus2").
#pragma once

#include <cstdint>

#include "engine/app/texture_info.h"
#include "game/popup_ctrl.h"

enum BonusState : int32_t {
  kBonusHidden = 0,
  kBonusFadingIn = 1,
  kBonusCounting = 2,
  kBonusFadingOut = 3,
};

class cBonusCtrl : public cPopupCtrl {
 public:
  // The sparks when the time is up: 20 white ones of size 5 at the centre.
  static constexpr int32_t kBurstCount = 20;
  static constexpr float kBurstSize = 5.0f;

  // Fetches "bonus_back", "bonus_timer" and "bonus_glass" of "gui_main";
  // starts hidden.
  cBonusCtrl(zel::cWindow* window, const zel::cString& name);

  // The icon is that area of "gui_cup"; the timer starts over at seconds,
  // fading in, shown.
  void Show(const zel::cString& iconArea, float seconds);
  using cCtrl::Show;
  void Hide();
  bool IsHidden() const { return state_ == kBonusHidden; }

  void Draw() override;
  // An update (code 2, p1 milliseconds) counts down and runs the fades.
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  const char16_t* GetClassName() const override { return u"cBonusCtrl"; }

  int32_t GetState() const { return state_; }
  float GetRemaining() const { return remaining_; }
  float GetTotal() const { return total_; }
  const zel::cString& GetIconArea() const { return iconArea_; }

 private:
  void SetAlpha(float a) { SetColour(WhiteWithAlpha(a)); }

  SpriteInfo back_;
  SpriteInfo timer_;
  SpriteInfo glass_;
  SpriteInfo icon_;
  zel::cString iconArea_;
  float remaining_ = 0.0f;
  float total_ = 0.0f;
  int32_t state_ = kBonusHidden;
  float fade_ = 0.0f;
};
