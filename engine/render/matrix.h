// A 4 x 4 float matrix, row-major, for row vectors (v' = v * M): the
// translation is the fourth row.
#pragma once

namespace zel {

struct cMatrix {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static cMatrix Identity() { return cMatrix(); }
  // The identity with the translation in the fourth row (points are rows:
  // p' = p * M).
  static cMatrix Translation(float x, float y, float z) {
    cMatrix r;
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
  }
  static cMatrix Scaling(float x, float y, float z) {
    cMatrix r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
  }

  friend cMatrix operator*(const cMatrix& a, const cMatrix& b) {
    cMatrix r;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        float s = 0.0f;
        for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
        r.m[i][j] = s;
      }
    }
    return r;
  }
  friend bool operator==(const cMatrix& a, const cMatrix& b) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        if (a.m[i][j] != b.m[i][j]) return false;
      }
    }
    return true;
  }
};

}  // namespace zel
