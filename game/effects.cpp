/*
 * Plays sprite animations and launches fireworks, which are themselves animations added at random
 * places around a point. Update ages the animations first and then the launchers, so a new
 * firework starts at its first frame and is not aged in the same call. Draw only reads the
 * animations and sends them to the renderer in one batch. Random draws advance a seed shared with
 * the game's services, so their number and order affect other users of that seed.
 */
#include "game/effects.h"

#include <cmath>
#include <iterator>

#include "engine/app/texture_info.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/render.h"
#include "game/particle_emitter.h"
#include "game/services.h"

namespace {

// The shared seed of the game's services; a seed of its own while none are
// installed (tools and tests without services).
int32_t& Seed() {
  // Static because a reference is returned and the draws must carry on from one call to the next.
  static int32_t own = 0;
  cGameServices* services = GetServices();
  return services ? services->RandomSeed() : own;
}

float Draw01(int32_t& seed) { return static_cast<float>(NextRandom(seed)) / 32768.0f; }

// Whether an animation is past its last frame (one without frame time is
// done at once).
bool IsOver(const EffectAnimation& a) {
  if (!(a.frameTime > 0.0f)) return true;
  // 8 frames of 0.1 s are over once 0.8 s have passed.
  return a.elapsed / a.frameTime >= static_cast<float>(a.frameCount);
}

}  // namespace

cEffects::cEffects(zel::cBatch& batch) : batch_(batch) {}

void cEffects::AddAnimation(const zel::cString& texture, const zel::cString& area, vec2 centre) {
  cGameServices* services = GetServices();
  if (services == nullptr) return;
  const SpriteInfo info = services->GetSpriteInfo(texture, area);
  if (!info.texture || info.frames == nullptr || info.count <= 0) return;
  EffectAnimation a;
  a.area = rect{centre.x - info.width / 2.0f, centre.y - info.height / 2.0f, info.width,
                info.height};
  a.texture = info.texture;
  a.frames = info.frames;
  a.frameCount = info.count;
  // An unusable rate becomes 0, which guards the division and lets the next Update remove the
  // animation.
  a.frameTime = info.fps > 0.0f && std::isfinite(info.fps) ? 1.0f / info.fps : 0.0f;
  animations_.push_back(std::move(a));
}

void cEffects::AddFireworks(vec2 position, float spread, uint32_t count, float interval,
                            uint32_t soundSpacing) {
  FireworkLauncher l;
  l.x = position.x;
  l.y = position.y;
  l.spread = spread;
  l.shotsLeft = count;
  l.interval = interval;
  l.soundSpacing = soundSpacing;
  launchers_.push_back(l);
}

void cEffects::Fire(FireworkLauncher& l) {
  int32_t& seed = Seed();
  // Maps a draw from 0 to 1 onto -1 to 1, so the point lies within spread on either side of the
  // launcher.
  const float x = l.x + l.spread * (2.0f * Draw01(seed) - 1.0f);
  const float y = l.y + l.spread * (2.0f * Draw01(seed) - 1.0f);
  AddAnimation(u"firework", u"base", vec2(x, y));
  // Widened first, so the largest spacing plus 1 cannot wrap to 0 and divide by zero. With spacing
  // 2 and 6 shots, the sound plays at 6 and 3 left, the first and fourth shot.
  const uint64_t every = static_cast<uint64_t>(l.soundSpacing) + 1u;
  if (l.soundSpacing == 0 || l.shotsLeft % every == 0) {
    PlaySound(kSoundSalute00 + NextRandom(seed) % 3);
  }
}

void cEffects::Update(float seconds) {
  for (auto it = animations_.begin(); it != animations_.end();) {
    it->elapsed += seconds;
    it = IsOver(*it) ? animations_.erase(it) : std::next(it);
  }
  for (auto it = launchers_.begin(); it != launchers_.end();) {
    FireworkLauncher& l = *it;
    l.timer -= seconds;
    if (l.timer > 0.0f) {
      ++it;
      continue;
    }
    Fire(l);
    // The count is unsigned, so a launcher added with 0 shots fires once here without wrapping.
    if (l.shotsLeft > 0) --l.shotsLeft;
    if (l.shotsLeft > 0) {
      // The timer is set afresh, not added to, so a long update fires one shot per launcher and
      // drops the surplus time.
      l.timer = l.interval;
      ++it;
    } else {
      it = launchers_.erase(it);
    }
  }
}

void cEffects::Draw() {
  batch_.Clear();
  for (const EffectAnimation& a : animations_) {
    int32_t frame = 0;
    if (a.frameTime > 0.0f) {
      frame = ParticleCount(a.elapsed / a.frameTime);
      // Holds the last frame if the elapsed time has reached the end.
      if (frame >= a.frameCount) frame = a.frameCount - 1;
    }
    zel::DrawSprite(batch_, a.texture, a.area, a.frames[frame], 0xFFFFFFFFu);
  }
  if (cRender* render = GetRender()) render->FlushBatch(batch_);
}

void cEffects::Clear() {
  animations_.clear();
  launchers_.clear();
}
