// The named animations of one world object: sprites under their aliases, the
// frame counter that plays the current one, and a copy of the sprite last
// chosen. Owned by its object and freed with it.
#pragma once

#include <map>

#include "engine/app/texture_info.h"
#include "engine/math/frame_counter.h"
#include "engine/math/string.h"

class cAnimationSet {
 public:
  // Stores the sprite under the alias, replacing an older entry.
  void Add(const zel::cString& alias, const SpriteInfo& sprite) { animations_[alias] = sprite; }
  // The entry of exactly that alias, or null.
  const SpriteInfo* Find(const zel::cString& alias) const;
  void Clear() { animations_.clear(); }
  size_t Count() const { return animations_.size(); }

  cFrameCounter& Counter() { return counter_; }
  const cFrameCounter& Counter() const { return counter_; }
  // The sprite last chosen by cObject::PlayAnimation; empty (no texture, all
  // numbers 0) at first and after an alias the set does not hold.
  SpriteInfo& Current() { return current_; }
  const SpriteInfo& Current() const { return current_; }
  static SpriteInfo EmptySprite();

 private:
  std::map<zel::cString, SpriteInfo> animations_;
  cFrameCounter counter_;
  SpriteInfo current_ = EmptySprite();
};
