// The one conversion of a floating-point number to an integer. A number that
// comes from a script, a file or a division may be NaN, infinite or far
// outside the integer's range, and converting such a value as it is has no
// defined result. Every float-to-integer conversion of the engine goes
// through ClampToInt, so all of them agree on those values.
//
//   int32_t frames = zel::ClampToInt<int32_t>(seconds * 30.0);       // NaN 0
//   int32_t plays = zel::ClampToInt<int32_t>(count, -1000, 1000, 1);  // NaN 1
#pragma once

#include <limits>

namespace zel {

// The value truncated toward zero and held within [lo, hi]; an infinity
// clamps to the end of the range it points to; NaN gives nanValue.
template <class Int>
Int ClampToInt(double value, Int lo = std::numeric_limits<Int>::min(),
               Int hi = std::numeric_limits<Int>::max(), Int nanValue = 0) {
  if (value != value) return nanValue;
  if (value <= static_cast<double>(lo)) return lo;
  if (value >= static_cast<double>(hi)) return hi;
  return static_cast<Int>(value);
}

}  // namespace zel
