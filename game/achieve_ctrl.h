// The achievement notice of the level screen: a banner with the trophy's
// icon and its text that fades in for 1 s, holds for 5 s and fades out for
// 1 s, with the "achieve" sound as it appears. The level HUD keeps three
// ("achieve0" to "achieve2") and shows the next free one.
#pragma once

#include <cstdint>

#include "engine/app/texture_info.h"
#include "game/popup_ctrl.h"
#include "gui/text_box.h"

enum AchieveState : int32_t {
  kAchieveHidden = 0,
  kAchieveFadingIn = 1,
  kAchieveHolding = 2,
  kAchieveFadingOut = 3,
};

class cAchieveCtrl : public cPopupCtrl {
 public:
  static constexpr float kHoldSeconds = 5.0f;

  // Fetches the banner's sprites ("ach_back", "ach_top" of "gui_main"); the
  // notice starts hidden.
  cAchieveCtrl(zel::cWindow* window, const zel::cString& name);

  // The icon is that area of "gui_cup"; the notice starts over fading in,
  // shown, and the "achieve" sound plays.
  void Show(const zel::cString& iconArea, const zel::cString& text);
  using cCtrl::Show;
  // Transparent, hidden, state hidden.
  void Hide();
  bool IsHidden() const { return state_ == kAchieveHidden; }

  void Draw() override;
  // An update (code 2, p1 milliseconds) runs the fade and hold timeline.
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  // The text box sits right of the icon: (x + 64, y, w - 64, h).
  void UpdateLayout() override;
  const char16_t* GetClassName() const override { return u"cAchieveCtrl"; }

  int32_t GetState() const { return state_; }
  float GetTimer() const { return timer_; }
  const zel::cTextBoxSysCtrl& GetTextBox() const { return textBox_; }

 private:
  void SetAlpha(float a);

  SpriteInfo back_;
  SpriteInfo top_;
  SpriteInfo icon_;
  zel::cTextBoxSysCtrl textBox_;
  int32_t state_ = kAchieveHidden;
  float timer_ = 0.0f;
};
