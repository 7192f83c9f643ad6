// The engine's 2D vector and rectangle (global value types) with the small
// vector helpers everything that moves uses.
#pragma once

#include <cmath>

#include "engine/math/rect.h"

struct vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr vec2() = default;
  constexpr vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr vec2& operator+=(const vec2& o) { x += o.x; y += o.y; return *this; }
  constexpr vec2& operator-=(const vec2& o) { x -= o.x; y -= o.y; return *this; }
  constexpr vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr vec2& operator/=(float s) { x /= s; y /= s; return *this; }

  friend constexpr vec2 operator+(vec2 a, const vec2& b) { return a += b; }
  friend constexpr vec2 operator-(vec2 a, const vec2& b) { return a -= b; }
  friend constexpr vec2 operator-(const vec2& a) { return {-a.x, -a.y}; }
  friend constexpr vec2 operator*(vec2 a, float s) { return a *= s; }
  friend constexpr vec2 operator*(float s, vec2 a) { return a *= s; }
  friend constexpr vec2 operator/(vec2 a, float s) { return a /= s; }
  friend constexpr bool operator==(const vec2& a, const vec2& b) = default;
};

inline float Dot(const vec2& a, const vec2& b) { return a.x * b.x + a.y * b.y; }
inline float Length(const vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline float LengthSquared(const vec2& v) { return v.x * v.x + v.y * v.y; }
inline float Distance(const vec2& a, const vec2& b) { return Length(b - a); }

// Divides v in place by its length; a vector too short to have a direction
// becomes (0, 0).
inline void Normalize(vec2& v) {
  const float length = Length(v);
  if (length > 1.1920929e-7f) {
    v.x /= length;
    v.y /= length;
  } else {
    v = vec2();
  }
}

inline float FloatAbs(float x) { return std::fabs(x); }
