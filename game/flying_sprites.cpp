/*
 * Moves sprites along paths that the caller fills in after Add. Update turns each entry's clock
 * into positions for its trail points, steps its animation and removes it on arrival; Draw then
 * shows the sprite once at each of those points. The trail emitter follows the newest point and is
 * stopped before its entry goes.
 */
#include "game/flying_sprites.h"

#include <cmath>

#include "engine/app/texture_info.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "game/particles.h"
#include "game/services.h"

namespace {

// The frame time of a sprite whose frame rate is 0 (or no rate at all).
constexpr float kDefaultFrameTime = 0.033333335f;
constexpr int32_t kArrivalBurst = 50;
constexpr float kArrivalSpread = 15.0f;

}  // namespace

// Trails are switched off without a particle system, so a true withTrails_ guarantees that
// particles_ can be used.
cFlyingSprites::cFlyingSprites(zel::cBatch& batch, cParticleSystem* particles, bool withTrails)
    : batch_(batch), particles_(particles), withTrails_(withTrails && particles != nullptr) {}

cFlyingSprites::~cFlyingSprites() = default;

FlyingSprite& cFlyingSprites::Add(const zel::cString& texture, const zel::cString& area,
                                  float trailSpacing) {
  // The returned reference points into a std::list, so it survives adding or removing other
  // entries and ends with its own.
  FlyingSprite& s = sprites_.emplace_back();
  cGameServices* services = GetServices();
  const SpriteInfo info = services ? services->GetSpriteInfo(texture, area) : SpriteInfo();
  if (info.texture && info.frames != nullptr && info.count > 0) {
    s.texture = info.texture;
    s.frames = info.frames;
    s.frameCount = info.count;
    s.frameWidth = info.width;
    s.frameHeight = info.height;
  }
  s.frameTime = info.fps > 0.0f && std::isfinite(info.fps) ? 1.0f / info.fps : kDefaultFrameTime;
  s.trail.push_back(vec2());
  s.trailSpacing = trailSpacing;
  if (withTrails_) s.trailEmitter = particles_->AddEmitterP2();
  return s;
}

void cFlyingSprites::Update(float seconds) {
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    FlyingSprite& s = *it;
    s.t += seconds;
    const float n = static_cast<float>(s.trail.size());
    // An empty path has nowhere to go: it has arrived (also in loop mode).
    if (!s.path.IsEmpty() && !s.path.IsFinished(s.t - n * s.trailSpacing)) {
      for (size_t i = 0; i < s.trail.size(); ++i) {
        const float ti = s.t - static_cast<float>(i) * s.trailSpacing;
        // This point's delay has not passed yet, so it waits at the start.
        if (ti < 0.0f) {
          s.trail[i] = s.path.FirstPoint();
        } else if (s.path.IsFinished(ti)) {
          s.trail[i] = s.path.LastPoint();
        } else {
          s.trail[i] = s.path.Evaluate(ti);
        }
      }
      s.trailEmitter.SetPosition(s.trail[0]);
      s.frameTimer += seconds;
      // At most one frame a step; the time left over is kept for the next one.
      if (s.frameTimer > s.frameTime) {
        s.frameTimer -= s.frameTime;
        if (++s.frame >= s.frameCount) s.frame = 0;
      }
      ++it;
      continue;
    }
    if (withTrails_) {
      s.trailEmitter.Stop();
      particles_->AddBurst(kArrivalBurst, kArrivalSpread, 0xFFFFFFFFu, s.trail[0]);
    }
    it = sprites_.erase(it);
  }
}

void cFlyingSprites::Draw() {
  for (const FlyingSprite& s : sprites_) {
    if (s.frames == nullptr || s.frameCount <= 0) continue;
    const size_t n = s.trail.size();
    if (n == 0) continue;
    // With 4 points fade is 63, giving alphas of 255, 192, 129 and 66 from newest to oldest.
    const uint8_t fade = static_cast<uint8_t>(255u / n);
    const rect& uv = s.frames[s.frame < s.frameCount ? s.frame : 0];
    // Counts down so that the newest point is drawn last, over the older ones.
    for (size_t k = n; k-- > 0;) {
      const uint8_t alpha = static_cast<uint8_t>(255u - static_cast<uint8_t>(k * fade));
      const vec2 p = s.trail[k];
      zel::DrawQuad(batch_, s.texture,
                    rect{p.x - s.frameWidth / 2.0f, p.y - s.frameHeight / 2.0f, s.frameWidth,
                         s.frameHeight},
                    uv, static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu);
    }
  }
}

void cFlyingSprites::Clear() {
  for (FlyingSprite& s : sprites_) s.trailEmitter.Stop();
  sprites_.clear();
}
