/*
 * Snaps a path time near the end of a path to its last time.
 */
#include "world/path_walk.h"

void SkipLastStretch(const WalkPath& path, float* time) {
  const int count = path.GetNumPoints();
  if (count < 2) return;
  if (*time > path.GetTime(count - 2) + 0.2f) *time = path.GetTime(count - 1);
}
