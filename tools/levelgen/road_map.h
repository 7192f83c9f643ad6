// The road of a level recipe as the game links it: 64 x 64 tiles joined when
// their centres are at most 64 apart, the nearest tile to a point as the
// road's own search picks it (the lowest index among equals), and a
// breadth-first test whether two tiles are joined, with or without passing
// the tiles that something blocks. The generator's checks use it.
#pragma once

#include <cstddef>
#include <vector>

#include "world/object_records.h"

class RoadMap {
 public:
  explicit RoadMap(const RoadRecord& road) : road_(road), blocked_(road.tiles.size(), false) {}

  size_t Nearest(vec2 at) const {
    size_t best = 0;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < road_.tiles.size(); ++i) {
      const float d = LengthSquared(road_.tiles[i].centre - at);
      if (i == 0 || d < bestDistance) {
        best = i;
        bestDistance = d;
      }
    }
    return best;
  }
  float DistanceToTile(size_t tile, vec2 at) const { return Distance(road_.tiles[tile].centre, at); }
  void Block(size_t tile) { blocked_[tile] = true; }

  // Breadth-first over linked tiles; blocked tiles are passed only when
  // throughBlocked is set (the ends themselves may be blocked).
  bool Joined(size_t from, size_t to, bool throughBlocked) const {
    std::vector<bool> seen(road_.tiles.size(), false);
    std::vector<size_t> frontier{from};
    seen[from] = true;
    while (!frontier.empty()) {
      std::vector<size_t> next;
      for (size_t u : frontier) {
        if (u == to) return true;
        for (size_t v = 0; v < road_.tiles.size(); ++v) {
          if (seen[v] || Distance(road_.tiles[u].centre, road_.tiles[v].centre) > 64.0f) continue;
          if (v != to && blocked_[v] && !throughBlocked) continue;
          seen[v] = true;
          next.push_back(v);
        }
      }
      frontier.swap(next);
    }
    return false;
  }

 private:
  const RoadRecord& road_;
  std::vector<bool> blocked_;
};
