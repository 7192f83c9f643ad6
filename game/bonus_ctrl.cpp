/*
 * Takes a bonus badge through fading in, counting, fading out and hidden, one update message at a
 * time. Show restarts the cycle from whatever state it is in, and Hide ends it at once. The
 * remaining time drives both the change to fading out and the pie that Draw puts between the back
 * and the icon.
 */
#include "game/bonus_ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw2d.h"
#include "game/particles.h"
#include "game/sector_ctrl.h"
#include "game/services.h"
#include "gui/sys_common.h"
#include "gui/window_function.h"

cBonusCtrl::cBonusCtrl(zel::cWindow* window, const zel::cString& name) : cPopupCtrl(window, name) {
  back_ = FindSprite(u"gui_main", u"bonus_back");
  timer_ = FindSprite(u"gui_main", u"bonus_timer");
  glass_ = FindSprite(u"gui_main", u"bonus_glass");
  cCtrl::Show(false);
}

void cBonusCtrl::Show(const zel::cString& iconArea, float seconds) {
  iconArea_ = iconArea;
  icon_ = FindSprite(u"gui_cup", iconArea);
  // A time that is no number, or below 0, runs out at once.
  const float s = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
  remaining_ = s;
  total_ = s;
  fade_ = 0.0f;
  state_ = kBonusFadingIn;
  SetAlpha(0.0f);
  cCtrl::Show(true);
}

void cBonusCtrl::Hide() {
  fade_ = 0.0f;
  state_ = kBonusHidden;
  SetAlpha(0.0f);
  cCtrl::Show(false);
}

int32_t cBonusCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  if (code == zel::WmUpdate && state_ != kBonusHidden) {
    // A negative step counts as no time, so the remaining time can never grow.
    const float dt = static_cast<float>(std::max(p1, 0)) / 1000.0f;
    // Time runs during the fade-in as well: a 10 s bonus has about 9.5 s left when counting
    // begins, and one shorter than the fade-in still waits for it to end.
    remaining_ = std::max(remaining_ - dt, 0.0f);
    fade_ += dt;
    switch (state_) {
      case kBonusFadingIn:
        // Twice as fast as the fade-out: the badge is there in 0.5 s.
        fade_ += dt;
        if (FadeStep(fade_, true)) {
          state_ = kBonusCounting;
          SetAlpha(1.0f);
          fade_ = 0.0f;
        }
        break;
      case kBonusCounting:
        if (remaining_ <= 0.0f) {
          // The state changes along with the burst, so the sparks are added once for a run.
          state_ = kBonusFadingOut;
          fade_ = 0.0f;
          cGameServices* services = GetServices();
          if (cParticleSystem* particles = services ? services->GetParticleSystem() : nullptr) {
            particles->AddBurst(kBurstCount, kBurstSize, 0xFFFFFFFFu, Centre());
          }
        }
        break;
      case kBonusFadingOut:
        if (FadeStep(fade_, false)) Hide();
        break;
      default:
        break;
    }
  }
  return cPopupCtrl::ProcessMessage(code, p1, p2);
}

void cBonusCtrl::Draw() {
  const vec2 centre = Centre();
  DrawCentred(back_, centre, GetColour());
  zel::cBatch* batch = zel::sys::BatchOf(*this);
  // The check on total_ guards the division below; with 3 of 12 seconds left the pie gets 0.75.
  if (batch && total_ > 0.0f && timer_.texture && timer_.count > 0 && timer_.frames) {
    DrawPie(*batch, timer_.texture, timer_.frames[0], GetColour(), centre,
            std::max(timer_.width, timer_.height) * 0.5f, 1.0f - remaining_ / total_);
  }
  DrawCentred(icon_, centre, GetColour());
  DrawCentred(glass_, centre, GetColour());
}
