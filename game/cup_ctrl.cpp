/*
 * Shows one of three cups while a timer runs from kZoomSeconds down to 0, from which both the
 * scale and the alpha are derived.
 */
#include "game/cup_ctrl.h"

#include <algorithm>

#include "gui/window_function.h"

cCupCtrl::cCupCtrl(zel::cWindow* window, const zel::cString& name) : cPopupCtrl(window, name) {
  cups_[kCupGold] = FindSprite(u"gui_cup", u"gold");
  cups_[kCupSilver] = FindSprite(u"gui_cup", u"silver");
  cups_[kCupBronze] = FindSprite(u"gui_cup", u"bronze");
  cCtrl::Show(false);
}

void cCupCtrl::Show(int32_t cup) {
  timer_ = kZoomSeconds;
  cup_ = cup;
  cCtrl::Show(true);
}

void cCupCtrl::Reset() {
  timer_ = 0.0f;
  cup_ = kCupGold;
  cCtrl::Show(false);
}

int32_t cCupCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  if (code == zel::WmUpdate) {
    // Stopping at 0 leaves the cup at scale 1 and alpha 1; halfway, at 0.35 s, they are 1.5 and
    // 0.5.
    timer_ = std::max(timer_ - static_cast<float>(std::max(p1, 0)) / 1000.0f, 0.0f);
  }
  return cPopupCtrl::ProcessMessage(code, p1, p2);
}

void cCupCtrl::Draw() {
  // Show stores its argument unchecked, so this guards the array index.
  if (cup_ < kCupGold || cup_ > kCupBronze) return;
  DrawCentred(cups_[cup_], Centre(), WhiteWithAlpha(GetAlpha()), GetScale());
}
