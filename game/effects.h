// One-shot sprite animations and firework launchers of a level (the finish
// parade's salute). The level screen keeps the list, advances it with the
// fixed step and draws it into the shared batch.
#pragma once

#include <list>
#include <memory>

#include "engine/math/rect.h"
#include "engine/math/string.h"
#include "engine/math/vec.h"

namespace zel {
class cBatch;
class cTexture;
}  // namespace zel

struct EffectAnimation {
  float elapsed = 0.0f;
  rect area;  // x, y, w, h
  std::shared_ptr<zel::cTexture> texture;
  const rect* frames = nullptr;
  int32_t frameCount = 0;
  float frameTime = 0.0f;  // 0 when the sprite's frame rate is 0
};

// Fires count shots, one at the first update and one every interval after,
// each a "firework" animation within spread of its position; a salute sound
// on the shots whose remaining count is a multiple of sound spacing + 1
// (every shot for a spacing of 0).
struct FireworkLauncher {
  float x = 0.0f;
  float y = 0.0f;
  float spread = 0.0f;
  uint32_t shotsLeft = 0;
  float interval = 0.0f;
  float timer = 0.0f;
  uint32_t soundSpacing = 0;
};

class cEffects {
 public:
  explicit cEffects(zel::cBatch& batch);

  // Plays the area's frames once, the sprite's frame size centred on centre;
  // nothing when the sprite is not found.
  void AddAnimation(const zel::cString& texture, const zel::cString& area, vec2 centre);
  // A launcher of count shots (one shot for a count of 0 or 1).
  void AddFireworks(vec2 position, float spread, uint32_t count, float interval,
                    uint32_t soundSpacing);
  // Ends animations past their last frame, then lets every launcher fire
  // that is due, drawing from the game's shared random seed.
  void Update(float seconds);
  // Empties the batch, draws every animation's current frame and flushes.
  void Draw();
  void Clear();

  const std::list<EffectAnimation>& GetAnimations() const { return animations_; }
  const std::list<FireworkLauncher>& GetLaunchers() const { return launchers_; }

 private:
  void Fire(FireworkLauncher& launcher);

  zel::cBatch& batch_;
  std::list<EffectAnimation> animations_;
  std::list<FireworkLauncher> launchers_;
};
