// Rectangle measures and tests of the world objects. Rectangles are
// (x, y, w, h) with (x, y) at the lower-left corner; every test is strict,
// so a point on an edge is outside.
#pragma once

#include "engine/math/rect.h"
#include "engine/math/vec.h"

// Half of the rectangle's diagonal.
float RectHalfDiagonal(const rect& r);
// Half of the smaller side.
float RectHalfMinSide(const rect& r);
bool PointInRect(vec2 point, const rect& r);
bool PointInRectXY(const rect& r, float px, float py);
bool RectsOverlap(const rect& a, const rect& b);
