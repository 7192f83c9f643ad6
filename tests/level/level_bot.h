// A simple player for the tests: it looks at a running level's objects and
// picks at most one click a decision by a fixed plan: what lies by the road
// (the task's pictures first, then resources and dynamite), the services
// the level's jobs need (hospital, heliport, seaport), the buildings that
// pay (sawmill, burger stand, house, gas tower), the trees and then the
// other barriers that close the roads, the patients once the hospital
// stands, the helicopter's and the boat's jobs while they wait at home, and
// more hands at the tunnel. It clicks only what the stock can pay and what
// a press would really reach (on the screen, nothing above it), and waits
// three seconds before it clicks the same thing again, ten when the level
// refused the job (no road to it yet, nobody free); the workers, medics
// and vehicles do the rest.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "game/resources.h"

class cLevelWidget;
class cObject;
namespace zel {
class cByteStream;
}

namespace testing_bot {

class LevelBot {
 public:
  // The stock as the level pays from it; a press at a point of the level.
  LevelBot(cLevelWidget& level, std::function<ResourceVector()> stock, std::function<void(vec2)> press);

  // One decision at the given step: at most one press.
  void Decide(int64_t step);
  int32_t Presses() const { return presses_; }

 private:
  std::vector<cObject*> Plan();
  cObject* HitAt(vec2 point) const;
  bool PressPoint(cObject* object, vec2* at) const;

  cLevelWidget& level_;
  std::function<ResourceVector()> stock_;
  std::function<void(vec2)> press_;
  std::vector<cObject*> everything_;  // from the top layer down, in list order
  ResourceVector now_{};
  std::map<cObject*, int64_t> nextTry_;
  int32_t presses_ = 0;
};

// Why the bot cannot play a level (its record, as loaded into the level)
// with the game as it stands: a class of object the record holds that the
// game cannot make yet, or an object the bot must press that has no
// picture (so nothing to press). Empty when everything is there.
std::string WhatTheGameCannotShowYet(const zel::cByteStream& record, cLevelWidget& level);

}  // namespace testing_bot
