/*
 * Shows the building and works out its row of heads anew at each draw. CountHeads looks through
 * layer 6 and, by the host's level state, counts either workers in base mode or parade workers
 * whose delay still runs, so there is no stored count to fall out of step.
 */
#include "world/base.h"

#include "engine/render/draw2d.h"
#include "world/base_widget.h"
#include "world/finish_man.h"
#include "world/object_host.h"
#include "world/worker.h"

cBase::cBase(cBaseWidget* owner) : cObject(owner) {
  SetStateField(kStateActive);
  if (cGameServices* services = Host().Services()) head_ = services->GetSpriteInfo(u"icon00", u"head");
}

cBase::~cBase() = default;

void cBase::Setup(const zel::cString& name) {
  cObject::Setup(name);
  if (name == zel::cString(u"base00")) AddAnimation(u"life", u"build00", u"base00");
  PlayAnimation(u"life", kFrameLoop, true);
}

int32_t cBase::CountHeads() const {
  cBaseWidget* owner = GetOwner();
  if (!owner) return 0;
  int32_t heads = 0;
  if (Host().GetLevelState() == kLevelComplete) {
    // The parade workers still waiting at home.
    ObjectList walkers;
    owner->Collect(walkers, kTypeFinishMan, 6);
    for (cObject* object : walkers) {
      auto* man = static_cast<cFinishMan*>(object);
      // A man whose delay has run down to 0 counts as gone, and his head drops out of the row.
      if (man->IsWorker() && man->GetDelay() > 0.0f) ++heads;
    }
    return heads;
  }
  for (cObject* object : owner->GetLayer(6)) {
    if (!object->IsType(kTypeWorker)) continue;
    if (static_cast<cWorker*>(object)->GetMode() == kModeInBase) ++heads;
  }
  return heads;
}

void cBase::Draw() {
  cObject::Draw();
  zel::cBatch* batch = Host().Batch();
  // The count test guards the read of frames[0] below.
  if (!batch || !head_.texture || head_.count < 1) return;
  // The heads hang from the point, their top-left corner on it.
  vec2 at = GetPosition() + vec2(0.0f, kHeadsRaise);
  const int32_t heads = CountHeads();
  for (int32_t i = 0; i < heads; ++i) {
    zel::DrawSprite(*batch, head_.texture, {at.x, at.y - head_.height, head_.width, head_.height},
                    head_.frames[0], 0xFFFFFFFF);
    // Three heads stand at x, x + 15 and x + 30.
    at.x += kHeadSpacing;
  }
}
