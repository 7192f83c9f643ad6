// Walking a road path (a NURBS curve timed in path units) for the figures
// that follow one: the medic, the healed patient and the rescued person.
#pragma once

#include "engine/math/curve.h"
#include "engine/math/vec.h"

using WalkPath = curve_NURBS<vec2>;

// A figure walking into a building does not walk its last stretch: a path
// time beyond the second-to-last point's time + 0.2 jumps to the last
// point's time. Paths of fewer than two points are left alone.
void SkipLastStretch(const WalkPath& path, float* time);
