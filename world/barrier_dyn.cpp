/*
 * Clears an obstacle by a fuse that burns on without further work. DoWork counts gatheringLeft_
 * down and then sets fuse_; Update burns fuse_ by kStep and times the blasts, the dust and the end
 * from its value. Draw reads the same value to decide on the dynamite picture. Entering
 * kStateFinished posts the event and stops the dust.
 */
#include "world/barrier_dyn.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw2d.h"
#include "game/particles.h"
#include "world/object_host.h"
#include "world/random.h"
#include "world/rect_util.h"

namespace {

// The gathering of a worker when its animation cannot tell how long it is.
constexpr float kShortGathering = 0.01f;

}  // namespace

cBarrierDyn::cBarrierDyn(cBaseWidget* owner) : cObject(owner) {}

cBarrierDyn::~cBarrierDyn() = default;

void cBarrierDyn::Setup(const zel::cString& name) {
  cObject::Setup(name);
  cGameServices* services = Host().Services();
  dynamite_ = SpriteInfo();
  if (name == zel::cString(u"avalanche00")) {
    AddAnimation(u"life", u"bar01", u"avalanche00");
    if (services != nullptr) dynamite_ = services->GetSpriteInfo(u"dynamite", u"icon00");
  }
  PlayAnimation(u"life", kFrameStopped, true);
  const SpriteInfo& sprite = GetAnimation();
  SetApproachRadius(std::min(sprite.width, sprite.height) * 0.5f);
  gatheringLeft_ = kShortGathering;
  if (services != nullptr) {
    const SpriteInfo gather = services->GetSpriteInfoEx(u"worker060_gather0");
    // Frame count over frame rate is the time of one pass in seconds: 12 frames at 24 per second
    // give 0.5. The checks keep a zero or non-finite rate out of the division and leave
    // kShortGathering in place.
    if (gather.texture && gather.count > 0 && std::isfinite(gather.fps) && gather.fps > 0.0f) {
      gatheringLeft_ = static_cast<float>(gather.count) / gather.fps;
    }
  }
}

// --- work and the fuse -----------------------------------------------------------------

bool cBarrierDyn::DoWork(float seconds) {
  if (GetState() != kStateActive) return true;
  // The countdown belongs to the barrier, not to a worker, so several workers share it; once it
  // has run out, later calls return true at once.
  gatheringLeft_ -= seconds;
  if (gatheringLeft_ > 0.0f) return false;
  // The first worker done lights it; later deliveries leave the fuse be.
  if (fuse_ <= 0.0f) fuse_ = kFuse;
  return true;
}

void cBarrierDyn::Update() {
  cObject::Update();
  if (GetState() == kStateNew) {
    SetState(kStateActive);
    return;
  }
  if (GetState() != kStateActive || fuse_ <= 0.0f) return;
  fuse_ -= kStep;
  if (fuse_ <= 0.0f) {
    fuse_ = 0.0f;
    SetState(kStateFinished);
    return;
  }
  // Below 2 the dust starts while blasts go on until 1, so the two overlap.
  if (fuse_ < 2.0f && !dustStarted_) StartDust();
  if (fuse_ > 1.0f && fuse_ < 4.5f) {
    if (blastTimer_ <= 0.0f) {
      Blast();
      blastTimer_ = kBlastPause;
    } else {
      blastTimer_ -= kStep;
    }
  }
}

void cBarrierDyn::Blast() {
  const float d = RectHalfMinSide(GetRect()) - 5.0f;
  const float dx = RandomFloat(-d, d);
  const float dy = RandomFloat(-d, d);
  if (cParticleSystem* particles = Host().Particles()) {
    particles->AddSheetEmitterP8(GetPosition() + vec2(dx, dy));
  }
  // The sound plays even without a particle system.
  Host().PlaySound(RandomRange(kSoundExplosion00, kSoundExplosion02));
}

void cBarrierDyn::StartDust() {
  // Set before the null check, so without a particle system the start is not tried again at each
  // step.
  dustStarted_ = true;
  cParticleSystem* particles = Host().Particles();
  if (particles == nullptr) return;
  dust_ = particles->AddEmitterSlow(RectHalfDiagonal(GetRect()) + 10.0f);
  dust_.SetPosition(GetPosition());
  dust_.SetPeriod(kStep);
}

// The particle system may have dropped the cloud already (a cleared level):
// the handle then does nothing.
void cBarrierDyn::StopDust() {
  dust_.Stop();
  dust_.Reset();
}

bool cBarrierDyn::OnStateChange(int32_t oldState, int32_t newState) {
  (void)oldState;
  if (newState == kStateFinished) {
    // Setup adds no "none" sprite, so the obstacle disappears from view.
    PlayAnimation(u"none", kFrameStopped, true);
    Host().PostEvent(this, kEventObstacleCleared, 0);
    StopDust();
  }
  return true;
}

// --- drawing ---------------------------------------------------------------------------

void cBarrierDyn::Draw() {
  cObject::Draw();
  zel::cBatch* batch = Host().Batch();
  // The dynamite shows only before the blasts: both use 4.5 as the boundary.
  if (fuse_ <= 4.5f || batch == nullptr || !dynamite_.texture || dynamite_.frames == nullptr ||
      dynamite_.count < 1) {
    return;
  }
  const vec2 p = GetPosition();
  const rect dst{p.x - dynamite_.width * 0.5f, p.y - dynamite_.height * 0.5f, dynamite_.width,
                 dynamite_.height};
  zel::DrawSprite(*batch, dynamite_.texture, dst, dynamite_.frames[0], 0xFFFFFFFF);
}

bool cBarrierDyn::HitTest(vec2 point) { return PointInRect(point, GetRect()); }
