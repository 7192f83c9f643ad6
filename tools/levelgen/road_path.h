// A road drawn as a path: the recipe line "path 128,300 640,300 640,500"
// stands for the 64 x 64 tiles along each straight stretch from one corner
// point to the next, one tile every 64 units. The level-file generator lays
// them as road tiles and the background painter paints the same road into
// the level's picture, so both read a path through this one helper.
#pragma once

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace roadpath {

struct Point {
  float x = 0.0f, y = 0.0f;
};

inline constexpr float kTileSpacing = 64.0f;

// Parses "x,y" into a point; false when it is not two numbers.
inline bool ParsePoint(const std::string& word, Point* out) {
  const size_t comma = word.find(',');
  if (comma == std::string::npos) return false;
  const std::string xs = word.substr(0, comma), ys = word.substr(comma + 1);
  char* end = nullptr;
  out->x = std::strtof(xs.c_str(), &end);
  if (xs.empty() || *end != '\0' || !std::isfinite(out->x)) return false;
  out->y = std::strtof(ys.c_str(), &end);
  return !ys.empty() && *end == '\0' && std::isfinite(out->y);
}

// The tile centres of a path through the corner points, in order, each
// corner once. Every stretch must be level or upright and a whole number of
// tiles long; false with the reason otherwise.
inline bool ExpandPath(const std::vector<Point>& corners, std::vector<Point>* centres,
                       std::string* error) {
  if (corners.empty()) {
    *error = "a path needs at least one point";
    return false;
  }
  centres->push_back(corners[0]);
  for (size_t i = 1; i < corners.size(); ++i) {
    const Point a = corners[i - 1], b = corners[i];
    const float dx = b.x - a.x, dy = b.y - a.y;
    if (dx != 0.0f && dy != 0.0f) {
      *error = "a path stretch runs neither level nor upright";
      return false;
    }
    const float length = std::fabs(dx) + std::fabs(dy);
    const float tiles = length / kTileSpacing;
    if (length == 0.0f || std::fabs(tiles - std::round(tiles)) > 1e-4f) {
      *error = "a path stretch is not a whole number of tiles long";
      return false;
    }
    const int n = static_cast<int>(std::lround(tiles));
    for (int k = 1; k <= n; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(n);
      centres->push_back({a.x + dx * t, a.y + dy * t});
    }
  }
  return true;
}

// Reads the rest of a "path" line (the words after the keyword).
inline bool ParsePathLine(const std::string& rest, std::vector<Point>* centres, std::string* error) {
  std::istringstream words(rest);
  std::vector<Point> corners;
  for (std::string word; words >> word;) {
    Point p;
    if (!ParsePoint(word, &p)) {
      *error = "path: \"" + word + "\" is no point x,y";
      return false;
    }
    corners.push_back(p);
  }
  return ExpandPath(corners, centres, error);
}

}  // namespace roadpath
