/*
 * Measures rectangles and tests them against points and each other.
 */
#include "world/rect_util.h"

#include <algorithm>
#include <cmath>

float RectHalfDiagonal(const rect& r) { return std::sqrt(r.w * r.w + r.h * r.h) * 0.5f; }

float RectHalfMinSide(const rect& r) { return std::min(r.w, r.h) * 0.5f; }

bool PointInRect(vec2 point, const rect& r) { return PointInRectXY(r, point.x, point.y); }

bool PointInRectXY(const rect& r, float px, float py) {
  return r.x < px && px < r.x + r.w && r.y < py && py < r.y + r.h;
}

bool RectsOverlap(const rect& a, const rect& b) {
  // Touching is no overlap: spans 0..10 and 10..20 fail because 0 + 10 > 10 is false.
  return a.x + a.w > b.x && a.y < b.y + b.h && a.x < b.x + b.w && b.y < a.y + a.h;
}
