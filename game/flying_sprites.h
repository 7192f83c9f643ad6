// Animated sprites that fly along a path (resources flying from where they
// were earned to the panel), optionally with a trail of glowing particles
// and a burst where they arrive. The game application keeps a list with
// trails, the level screen one without; each owner advances its list with
// the fixed step and draws it into the shared batch.
//
//   FlyingSprite& s = sprites.Add(u"icon00", u"wood", 0.0f);
//   s.path.AddPoint({100, 100}, 0.0f);
//   s.path.AddPoint({900, 700}, 1.0f);
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/rect.h"
#include "engine/math/string.h"
#include "engine/math/vec.h"
#include "game/particle_emitter.h"

class cParticleSystem;

namespace zel {
class cBatch;
class cTexture;
}  // namespace zel

struct FlyingSprite {
  float t = 0.0f;  // seconds since it was added
  curve_CatmullRomSpline<vec2> path;  // filled by the caller
  // Point i shows the sprite where it was i x trailSpacing seconds ago.
  std::vector<vec2> trail;
  float trailSpacing = 0.0f;
  // The sprite; no frames when it was not found (it then flies unseen).
  std::shared_ptr<zel::cTexture> texture;
  const rect* frames = nullptr;
  int32_t frameCount = 0;
  float frameWidth = 0.0f;
  float frameHeight = 0.0f;
  int32_t frame = 0;
  float frameTimer = 0.0f;
  float frameTime = 0.0f;
  // The trail's particles, in a list with trails.
  cEmitterHandle trailEmitter;
};

class cFlyingSprites {
 public:
  // particles may be null when withTrails is false.
  cFlyingSprites(zel::cBatch& batch, cParticleSystem* particles, bool withTrails);
  ~cFlyingSprites();
  cFlyingSprites(const cFlyingSprites&) = delete;
  cFlyingSprites& operator=(const cFlyingSprites&) = delete;

  // A new entry at the end of the list with the sprite of that area of the
  // texture (through the game's sprite lookup), one trail point and, in a
  // list with trails, a trail emitter. The caller adds the path's points.
  FlyingSprite& Add(const zel::cString& texture, const zel::cString& area, float trailSpacing);
  // Moves every entry along its path with its trail and animation; an entry
  // whose oldest trail point has reached the path's end is removed (in a
  // list with trails its emitter is stopped and 50 white particles burst
  // where it arrived).
  void Update(float seconds);
  // Draws every entry that has frames once per trail point, oldest first and
  // fainter the older. The owner empties and flushes the batch.
  void Draw();
  // Stops every trail emitter (their particles fade out) and removes all
  // entries.
  void Clear();

  const std::list<FlyingSprite>& GetSprites() const { return sprites_; }

 private:
  zel::cBatch& batch_;
  cParticleSystem* particles_;
  bool withTrails_;
  std::list<FlyingSprite> sprites_;
};
