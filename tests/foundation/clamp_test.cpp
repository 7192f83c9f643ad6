// The one float-to-integer conversion: every number a script, a file or a
// division gives becomes an integer the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/math/clamp.h"

namespace {

using zel::ClampToInt;

// Limits have to be applied before the cast, because converting an out-of-range double to an
// integer is undefined in C++. NaN compares false with both limits and needs its own result.
TEST(ClampToInt, TruncatesTowardZeroClampsInfinitiesAndGivesTheFallbackForNaN) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    int32_t whole;    // the full int32 range, NaN 0
    int32_t bounded;  // -1000..1000, NaN 1
  } cases[] = {
      {0.0, 0, 0},
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {1000.5, 1000, 1000},
      {-1e12, INT32_MIN, -1000},
      {1e12, INT32_MAX, 1000},
      {2147483647.0, INT32_MAX, 1000},
      {-2147483648.0, INT32_MIN, -1000},
      {inf, INT32_MAX, 1000},
      {-inf, INT32_MIN, -1000},
      {nan, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ClampToInt<int32_t>(c.value), c.whole);
    // The fallback is 1 here, so a NaN result cannot be mistaken for the default 0.
    EXPECT_EQ(ClampToInt<int32_t>(c.value, -1000, 1000, 1), c.bounded);
  }
}

TEST(ClampToInt, CountsNeverGoBelowZeroOrPastTheirLimit) {
  const double inf = std::numeric_limits<double>::infinity();
  // A negative value must stop at 0 and not wrap to a huge unsigned count.
  EXPECT_EQ(ClampToInt<size_t>(-3.5, 0, 2147483647u), 0u);
  EXPECT_EQ(ClampToInt<size_t>(0.99, 0, 2147483647u), 0u);
  EXPECT_EQ(ClampToInt<size_t>(inf, 0, 2147483647u), 2147483647u);
  // INT64_MAX has no exact double and rounds up to 2^63, which makes this upper limit the delicate
  // one.
  EXPECT_EQ(ClampToInt<int64_t>(1e300), INT64_MAX);
  EXPECT_EQ(ClampToInt<int64_t>(-1e300), INT64_MIN);
  EXPECT_EQ(ClampToInt<uint8_t>(300.0), 255);
}

}  // namespace
