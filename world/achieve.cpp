/*
 * Runs a trophy tile through three modes held in mode_: locked, unlocking and shown. The tint's
 * alpha is the only fade state: Update reads it back from the colour, moves it and stores it again
 * through SetAlpha. Setup derives the price and the picture from the name. Later changes of mode_
 * go through SetMode, whether they come from Update or from LoadState.
 */
#include "world/achieve.h"

#include <algorithm>
#include <array>

#include "engine/core/text.h"
#include "engine/math/format.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "world/object_host.h"
#include "world/rect_util.h"

namespace {

constexpr uint32_t kOpaque = 0xFFFFFFFFu;

// The prices of the trophies "000" to "020", in bank points.
constexpr std::array<int32_t, 21> kPrices{30000, 42000, 33000, 15000, 20000, 50000, 20000,
                                          32000, 40000, 45000, 43000, 15000, 18000, 35000,
                                          40000, 25000, 17000, 25000, 16000, 1000,  30000};

}  // namespace

cAchieve::cAchieve(cBaseWidget* owner) : cObject(owner) { SetStateField(kStateActive); }

int32_t cAchieve::PriceOf(const zel::cString& name) {
  // Each index is printed with three digits and compared whole: index 3 gives "003" and so 15000,
  // while "3" matches nothing and costs 0.
  for (size_t i = 0; i < kPrices.size(); ++i) {
    zel::cString tile;
    zel::Format(tile, u"%03i", static_cast<int32_t>(i));
    if (tile == name) return kPrices[i];
  }
  return 0;
}

void cAchieve::Setup(const zel::cString& name) {
  cObject::Setup(name);
  price_ = PriceOf(name);
  zel::cString sprite;
  zel::Format(sprite, u"achieve030_%s", name);
  AddAnimationEx(u"base", sprite);
  PlayAnimation(u"base", kFrameLoop, true);
}

void cAchieve::SetAlpha(int32_t alpha) {
  const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
  SetColour((a << 24) | 0x00FFFFFFu);
}

void cAchieve::Update() {
  switch (mode_) {
    case kAchieveLocked:
      if (Host().GetHovered() == this) {
        // From 0 a hovered tile needs 20 steps to reach 200; a higher alpha drops to 200 at once.
        const int32_t alpha = Alpha() + 10;
        SetAlpha(alpha >= kHoverAlpha ? kHoverAlpha : alpha);
      } else {
        const int32_t alpha = Alpha();
        SetAlpha(alpha < 10 ? 0 : alpha - 10);
      }
      break;
    case kAchieveUnlocking:
      // The fade carries on from the hover glow: from 200, ten steps reach 250 and the eleventh
      // switches the mode.
      if (Alpha() >= kShownAlpha) {
        SetMode(kAchieveShown);
        SetColour(kOpaque);
      } else {
        SetAlpha(Alpha() + 5);
      }
      break;
    case kAchieveShown:
      SetColour(kOpaque);
      break;
    default:
      break;
  }
  // Runs after the switch and so overrides its alpha. Once this no longer applies, an unhovered
  // locked tile fades down from 255; an unlocking one becomes shown at its next step.
  if (Host().IsIntroPending() || Host().IsEditor()) SetColour(kOpaque);
  cObject::Update();
}

void cAchieve::Draw() {
  cObject::Draw();
  if (!Host().IsEditor()) return;
  if (zel::cBatch* batch = Host().Batch()) {
    zel::DrawText(*batch, GetName(), GetPosition().x, GetPosition().y,
                  zel::FindFont(u"a_fontsystem14"), kOpaque);
  }
}

int32_t cAchieve::GetHighlight() {
  // Compared as unsigned numbers: a negative bank never covers a price.
  return static_cast<uint32_t>(Host().GetBank()) >= static_cast<uint32_t>(price_) ? 1 : 0;
}

bool cAchieve::LoadState(zel::cByteStream& stream, uint32_t version) {
  (void)version;
  SetMode(static_cast<int32_t>(stream.ReadUInt32()));
  return true;
}

bool cAchieve::SaveState(zel::cByteStream& stream) {
  stream.WriteUInt32(static_cast<uint32_t>(mode_));
  return true;
}

bool cAchieve::HitTest(vec2 point) {
  return mode_ == kAchieveLocked && PointInRect(point, GetRect());
}

zel::cString cAchieve::GetHint() {
  if (mode_ != kAchieveLocked) return zel::cString();
  return zel::GetText(zel::cString(u"Achieve") + GetName());
}

bool cAchieve::OnModeChange(int32_t oldMode, int32_t newMode) {
  (void)oldMode;
  (void)newMode;
  return true;
}

void cAchieve::SetMode(int32_t mode) {
  if (mode != mode_ && OnModeChange(mode_, mode)) mode_ = mode;
}
