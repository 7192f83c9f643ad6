/*
 * Sets up the hospital as a building site and draws a hat for each medic at home. The number is
 * counted afresh from the owner's medics at every Draw, so no counter has to be kept in step with
 * their modes.
 */
#include "world/hospital.h"

#include "engine/render/draw2d.h"
#include "game/services.h"
#include "world/base_widget.h"
#include "world/medic.h"
#include "world/object_host.h"

namespace {

// The layer the medics walk on.
constexpr int32_t kMedicLayer = 6;

}  // namespace

cHospital::cHospital(cBaseWidget* owner) : cBuild(owner) {
  if (cGameServices* services = Host().Services()) hat_ = services->GetSpriteInfoEx(u"doctor_hat");
}

cHospital::~cHospital() = default;

void cHospital::Setup(const zel::cString& name) {
  cObject::Setup(name);
  SetKind(nullptr, u"hospital00_br", u"hospital00", {80, 0, 80, 0}, {}, kWorkTime);
  PlayAnimation(u"broken", kFrameLoop, true);
}

int32_t cHospital::CountMedicsAtHome() const {
  cBaseWidget* owner = GetOwner();
  if (owner == nullptr) return 0;
  ObjectList medics;
  owner->Collect(medics, kTypeMedic, kMedicLayer);
  int32_t home = 0;
  for (cObject* o : medics) {
    // The cast relies on Collect having been asked for kTypeMedic alone.
    if (static_cast<cMedic*>(o)->GetMode() == kModeInBase) ++home;
  }
  return home;
}

void cHospital::Draw() {
  cBuild::Draw();
  if (GetState() != kStateActive || !hat_.texture || hat_.frames == nullptr || hat_.count < 1) return;
  zel::cBatch* batch = Host().Batch();
  if (batch == nullptr) return;
  // Each hat hangs from its top left corner (y grows upwards).
  vec2 at = GetPosition() + vec2(0.0f, kHatRise);
  // Three medics at home give hats at 0, 15 and 30 to the right of the hospital's position; none
  // at home draws nothing.
  for (int32_t i = CountMedicsAtHome(); i > 0; --i) {
    zel::DrawSprite(*batch, hat_.texture, {at.x, at.y - hat_.height, hat_.width, hat_.height},
                    hat_.frames[0], 0xFFFFFFFF);
    at.x += kHatSpacing;
  }
}
