// The medal cup of the result window: the gold, silver or bronze trophy
// that zooms in from twice its size while it fades in over 0.7 s and stays
// until the window resets it.
#pragma once

#include <cstdint>

#include "engine/app/texture_info.h"
#include "game/popup_ctrl.h"

enum CupKind : int32_t {
  kCupGold = 0,
  kCupSilver = 1,
  kCupBronze = 2,
};

class cCupCtrl : public cPopupCtrl {
 public:
  static constexpr float kZoomSeconds = 0.7f;

  // Fetches "gold", "silver" and "bronze" of "gui_cup"; starts hidden.
  cCupCtrl(zel::cWindow* window, const zel::cString& name);

  // Shows that cup (a CupKind; any other value draws nothing) zooming in.
  void Show(int32_t cup);
  using cCtrl::Show;
  // Hidden, gold, no zoom.
  void Reset();

  // The cup scaled by timer / 0.7 + 1 about the rect's centre, white with
  // alpha 1 - timer / 0.7.
  void Draw() override;
  // An update (code 2, p1 milliseconds) runs the zoom down.
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  const char16_t* GetClassName() const override { return u"cCupCtrl"; }

  int32_t GetCup() const { return cup_; }
  float GetTimer() const { return timer_; }
  float GetScale() const { return timer_ / kZoomSeconds + 1.0f; }
  float GetAlpha() const { return 1.0f - timer_ / kZoomSeconds; }

 private:
  SpriteInfo cups_[3];
  int32_t cup_ = kCupGold;
  float timer_ = 0.0f;
};
