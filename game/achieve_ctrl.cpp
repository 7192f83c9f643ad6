/*
 * Runs a notice through fade in, hold and fade out, timed by the milliseconds that update messages
 * bring. Show starts the cycle from whatever state it is in, ProcessMessage advances state_ and
 * timer_, and Hide ends it. The text box has a colour of its own, so the control's colour is
 * copied to it as the fade runs.
 */
#include "game/achieve_ctrl.h"

#include <algorithm>

#include "game/services.h"
#include "gui/window_function.h"

namespace {
constexpr uint32_t kTransparentWhite = 0x00FFFFFFu;
}  // namespace

cAchieveCtrl::cAchieveCtrl(zel::cWindow* window, const zel::cString& name)
    : cPopupCtrl(window, name), textBox_(nullptr, zel::cString()) {
  back_ = FindSprite(u"gui_main", u"ach_back");
  top_ = FindSprite(u"gui_main", u"ach_top");
  textBox_.SetFont(u"tmpCalibriRegular18", 0);
  textBox_.SetAlign(zel::AlignLeft | zel::AlignMiddle, 0);
  textBox_.SetColour(kTransparentWhite);
  cCtrl::Show(false);
}

void cAchieveCtrl::SetAlpha(float a) {
  SetColour(WhiteWithAlpha(a));
  textBox_.SetColour(GetColour());
}

void cAchieveCtrl::Show(const zel::cString& iconArea, const zel::cString& text) {
  icon_ = FindSprite(u"gui_cup", iconArea);
  textBox_.SetText(text, 0);
  UpdateLayout();
  timer_ = 0.0f;
  state_ = kAchieveFadingIn;
  SetAlpha(0.0f);
  cCtrl::Show(true);
  PlaySound(kSoundAchieve);
}

void cAchieveCtrl::Hide() {
  SetColour(kTransparentWhite);
  textBox_.SetColour(kTransparentWhite);
  timer_ = 0.0f;
  state_ = kAchieveHidden;
  cCtrl::Show(false);
}

void cAchieveCtrl::UpdateLayout() {
  const rect& r = Rect();
  // With r.x = 100 and r.w = 300 the text starts at 164 and is 236 wide, so its right edge stays
  // at 400.
  textBox_.SetRect(r.x + 64.0f, r.y, r.w - 64.0f, r.h, 0);
}

int32_t cAchieveCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  if (code == zel::WmUpdate && state_ != kAchieveHidden) {
    // A negative step counts as 0, so the timer never runs backwards; 250 adds 0.25 s.
    timer_ += static_cast<float>(std::max(p1, 0)) / 1000.0f;
    switch (state_) {
      case kAchieveFadingIn:
        if (FadeStep(timer_, true)) {
          state_ = kAchieveHolding;
          SetAlpha(1.0f);
          // Each state is timed from zero: time beyond the end of the fade is dropped, not taken
          // off the hold.
          timer_ = 0.0f;
        }
        textBox_.SetColour(GetColour());
        break;
      case kAchieveHolding:
        if (timer_ >= kHoldSeconds) {
          state_ = kAchieveFadingOut;
          timer_ = 0.0f;
        }
        break;
      case kAchieveFadingOut:
        if (FadeStep(timer_, false)) {
          Hide();
        }
        textBox_.SetColour(GetColour());
        break;
      default:
        break;
    }
  }
  return cPopupCtrl::ProcessMessage(code, p1, p2);
}

void cAchieveCtrl::Draw() {
  const vec2 centre = Centre();
  // Drawing order matters: the top sprite goes last, over the text and icon.
  DrawCentred(back_, centre, GetColour());
  textBox_.Draw();
  DrawCentred(icon_, vec2{Rect().x + 33.0f, centre.y - 1.0f}, GetColour());
  DrawCentred(top_, centre, GetColour());
}
