/*
 * Looks sprites up by exact alias and builds the blank entry that current_ starts with.
 */
#include "world/animation_set.h"

const SpriteInfo* cAnimationSet::Find(const zel::cString& alias) const {
  auto it = animations_.find(alias);
  return it == animations_.end() ? nullptr : &it->second;
}

SpriteInfo cAnimationSet::EmptySprite() {
  SpriteInfo empty;
  empty.fps = 0.0f;
  return empty;
}
