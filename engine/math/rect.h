// The engine's rectangle: four floats, (x, y) at the lower-left corner with
// y upwards (GUI and world units) or (u, v) with v from the bottom of the
// image (texture units).
#pragma once

struct rect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};
