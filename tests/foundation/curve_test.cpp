/*
 * Checks curves through timed 2D points: a plain step function, a Catmull-Rom spline and a NURBS
 * curve. Points are kept in time order, and evaluating at a time starts by finding the segment
 * that the time falls in. That search remembers its last index, so the tests also jump about in
 * time and remove points behind its back. The end mode decides what lies outside the points: 0
 * continues straight on, 1 holds the end points and 2 wraps round in a loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/vec.h"

namespace {

constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(const vec2& actual, const vec2& expected, float eps) {
  // The limit itself passes, so a tolerance of 0 asks for equal coordinates. A NaN coordinate
  // fails because its comparison is false.
  if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                       << expected.x << ", " << expected.y << ")";
}

const std::vector<vec2> kPath = {{0, 0}, {10, 0}, {20, 10}, {20, 30}, {5, 40}};

// The curve type must be named by the caller, as it cannot be deduced from the arguments. There
// must be at least as many times as points.
template <typename Curve>
Curve Make(const std::vector<vec2>& points, const std::vector<float>& times) {
  Curve c;
  for (size_t i = 0; i < points.size(); ++i) c.AddPoint(points[i], times[i]);
  return c;
}

// Gives 0, step, 2 * step and so on, so three times with step 2 are 0, 2, 4.
std::vector<float> EvenTimes(size_t n, float step = 1.0f) {
  std::vector<float> t;
  for (size_t i = 0; i < n; ++i) t.push_back(static_cast<float>(i) * step);
  return t;
}

TEST(Curve, FindSegmentIsTheFirstTimeNotBelow) {
  // With times 0 to 3, a time of 1 finds index 1 but 1.5 finds index 2. Past the last time the
  // result is the count, 4, which is not a valid point index.
  curve<vec2> c = Make<curve<vec2>>({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {0, 1, 2, 3});
  struct Case {
    float t;
    int expected;
  };
  // In order (walking, served by the cache), then jumping around.
  const Case cases[] = {{-1, 0}, {0, 0},   {0.5f, 1}, {1, 1},    {1.5f, 2}, {2.5f, 3},
                        {3, 3},  {3.5f, 4}, {9, 4},    {0.2f, 1}, {-5, 0},   {2, 2},
                        {2.9f, 3}, {10, 4}, {2.1f, 3}, {0, 0}};
  for (const Case& k : cases) EXPECT_EQ(c.FindSegment(k.t), k.expected) << k.t;
}

TEST(Curve, CacheStaysInsideTheArrays) {
  // A cached index equal to the count, then points removed below it: the
  // next search must not read past the end (the sanitizer build checks).
  curve<vec2> c = Make<curve<vec2>>({{0, 0}, {1, 0}, {2, 0}}, {0, 1, 2});
  EXPECT_EQ(c.FindSegment(5), 3);
  EXPECT_EQ(c.FindSegment(6), 3);
  c.RemovePoint(2);
  EXPECT_EQ(c.FindSegment(5), 2);
  EXPECT_EQ(c.FindSegment(0.5f), 1);
  // The higher index goes first, so the second removal still refers to an existing point.
  c.RemovePoint(1);
  c.RemovePoint(0);
  // On an empty curve the count is 0, so 0 is the result for any time. Such a curve counts as
  // finished and evaluates to a zero vector.
  EXPECT_EQ(c.FindSegment(1), 0);
  EXPECT_EQ(c.FindSegment(-1), 0);
  EXPECT_TRUE(c.IsFinished(0));
  EXPECT_TRUE(Near(c.Evaluate(1), vec2(), 0));

  curve_NURBS<vec2> n = Make<curve_NURBS<vec2>>(kPath, EvenTimes(kPath.size()));
  n.Evaluate(100);  // caches the count
  while (!n.IsEmpty()) n.RemovePoint(n.GetNumPoints() - 1);
  // The remembered index is still that of five points while the curve now has one, so it has to be
  // checked against the current count before use.
  n.AddPoint({7, 7}, 0);
  EXPECT_TRUE(Near(n.Evaluate(3), vec2(7, 7), 0));
}

TEST(Curve, AddPointOrdersByTimeAndEqualTimeGoesBefore) {
  curve_NURBS<vec2> c;
  // The return value is the index where the point was inserted: time 2 enters an empty curve at 0,
  // then time 0 goes in front of it, also at 0.
  EXPECT_EQ(c.AddPoint({2, 0}, 2), 0);
  EXPECT_EQ(c.AddPoint({0, 0}, 0), 0);
  EXPECT_EQ(c.AddPoint({3, 0}, 3), 2);
  EXPECT_EQ(c.AddPoint({1, 0}, 1), 1);
  EXPECT_EQ(c.AddWeightedPoint({9, 9}, 2.0f, 2), 2);  // before the point at time 2
  ASSERT_EQ(c.GetNumPoints(), 5);
  EXPECT_EQ(c.GetPoint(2), vec2(9, 9));
  EXPECT_EQ(c.GetPoint(3), vec2(2, 0));
  EXPECT_FLOAT_EQ(c.GetWeight(2), 2.0f);
  EXPECT_FLOAT_EQ(c.GetWeight(3), 1.0f);
  // The weight must leave together with its point. Otherwise index 2 would still report 2.0 for
  // the point that moved down.
  c.RemovePoint(2);
  EXPECT_FLOAT_EQ(c.GetWeight(2), 1.0f);
  c.Clear();
  EXPECT_EQ(c.GetNumPoints(), 0);
}

TEST(Curve, BaseIsAStepFunction) {
  // The value is that of the first point whose time is not below t, so the curve jumps just after
  // each time: at 0.5 it already has the second point.
  curve<vec2> c = Make<curve<vec2>>({{1, 1}, {2, 2}, {3, 3}}, {0, 1, 2});
  EXPECT_EQ(c.Evaluate(-1), vec2(1, 1));
  EXPECT_EQ(c.Evaluate(0.5f), vec2(2, 2));
  EXPECT_EQ(c.Evaluate(1), vec2(2, 2));
  EXPECT_EQ(c.Evaluate(7), vec2(3, 3));
  EXPECT_EQ(c.Derivative(0.5f), vec2());
  EXPECT_FALSE(c.IsFinished(1.9f));
  EXPECT_TRUE(c.IsFinished(2));
}

TEST(Curve, OnePointIsThatPointEverywhere) {
  curve_NURBS<vec2> n;
  n.AddPoint({4, 5}, 1);
  curve_CatmullRomSpline<vec2> r;
  r.AddPoint({4, 5}, 1);
  // Times before, at and after the only point. There is no interval between knots to divide by, so
  // the point itself and zero derivatives are expected.
  for (float t : {-3.0f, 1.0f, 8.0f}) {
    EXPECT_EQ(n.Evaluate(t), vec2(4, 5));
    EXPECT_EQ(r.Evaluate(t), vec2(4, 5));
    EXPECT_EQ(n.Derivative(t), vec2());
    EXPECT_EQ(n.SecondDerivative(t), vec2());
    EXPECT_EQ(r.Derivative(t), vec2());
    EXPECT_EQ(r.SecondDerivative(t), vec2());
  }
}

TEST(Curve, ControlPointsAndKnotsContinueOrWrap) {
  curve_Spline<vec2> s = Make<curve_Spline<vec2>>({{0, 0}, {1, 2}, {3, 3}}, {0, 1, 3});
  // Outside the points the end segment is repeated: index -2 is (0, 0) - 2 * (1, 2), and index 4
  // is (3, 3) + 2 * (2, 1). Knots do the same with the end intervals, so knot 5 is 3 + 3 * 2 = 9.
  EXPECT_EQ(s.GetControlPoint(-2), vec2(-2, -4));
  EXPECT_EQ(s.GetControlPoint(4), vec2(7, 5));
  EXPECT_FLOAT_EQ(s.GetKnot(-1), -1);
  EXPECT_FLOAT_EQ(s.GetKnot(5), 9);
  EXPECT_FLOAT_EQ(s.GetLoopGap(), 0);
  s.SetLoopGap(1);
  EXPECT_FLOAT_EQ(s.GetLoopGap(), 0);  // only in loop mode
  s.SetEndMode(2);
  EXPECT_FLOAT_EQ(s.GetLoopGap(), 1);
  // In a loop the index wraps modulo the three points, so -1 means 2 and 4 means 1. Knots wrap too
  // but shift by one period for each turn.
  EXPECT_EQ(s.GetControlPoint(-1), vec2(3, 3));
  EXPECT_EQ(s.GetControlPoint(4), vec2(1, 2));
  EXPECT_FLOAT_EQ(s.GetKnot(3), 4);    // period 3 + 1
  EXPECT_FLOAT_EQ(s.GetKnot(-1), -1);  // 3 - 4
  EXPECT_FLOAT_EQ(s.GetKnot(-3), -4);
  // A loop has no end to reach.
  EXPECT_FALSE(s.IsFinished(1e6f));
}

TEST(CatmullRom, PassesThroughItsPoints) {
  const std::vector<float> times = {0, 1, 3, 3.5f, 6};
  curve_CatmullRomSpline<vec2> c = Make<curve_CatmullRomSpline<vec2>>(kPath, times);
  for (size_t i = 0; i < kPath.size(); ++i) {
    EXPECT_TRUE(Near(c.Evaluate(times[i]), kPath[i], kEps)) << i;
  }
  // Backwards too (cache misses).
  for (size_t i = kPath.size(); i-- > 0;) {
    EXPECT_TRUE(Near(c.Evaluate(times[i]), kPath[i], kEps)) << i;
  }
  // Between two points on a straight stretch it moves along the line.
  curve_CatmullRomSpline<vec2> line =
      Make<curve_CatmullRomSpline<vec2>>({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {0, 1, 2, 3});
  EXPECT_TRUE(Near(line.Evaluate(1.5f), vec2(1.5f, 0), kEps));
  EXPECT_TRUE(Near(line.Derivative(1.5f), vec2(1, 0), kEps));
  EXPECT_TRUE(Near(line.SecondDerivative(1.5f), vec2(0, 0), kEps));
}

TEST(CatmullRom, DerivativesMatchDifferences) {
  curve_CatmullRomSpline<vec2> c = Make<curve_CatmullRomSpline<vec2>>(kPath, {0, 1, 3, 3.5f, 6});
  const float h = 1e-2f;
  // One time from each segment, far enough from the knots that t - h and t + h stay in the same
  // segment. The second derivative of this spline can jump at a knot, which would spoil the
  // comparison.
  for (float t : {0.3f, 1.7f, 3.2f, 5.0f}) {
    const vec2 d = (c.Evaluate(t + h) - c.Evaluate(t - h)) / (2 * h);
    EXPECT_TRUE(Near(c.Derivative(t), d, 0.05f)) << t;
    const vec2 dd = (c.Derivative(t + h) - c.Derivative(t - h)) / (2 * h);
    // The tolerance is wider because dividing by 2 * h magnifies rounding errors.
    EXPECT_TRUE(Near(c.SecondDerivative(t), dd, 0.2f)) << t;
  }
}

TEST(CatmullRom, ClampedModeHoldsTheEnds) {
  curve_CatmullRomSpline<vec2> c = Make<curve_CatmullRomSpline<vec2>>(kPath, EvenTimes(5));
  c.SetEndMode(1);
  EXPECT_TRUE(Near(c.Evaluate(-2), kPath.front(), kEps));
  EXPECT_TRUE(Near(c.Evaluate(9), kPath.back(), kEps));
  c.SetEndMode(0);
  // The last segment moves by (-15, 10) in one time unit, and the same move from (5, 40) gives
  // (-10, 50).
  EXPECT_TRUE(Near(c.Evaluate(5), vec2(-10, 50), kEps));  // straight on beyond the end
}

TEST(Nurbs, OpenEvenPathStartsAndEndsOnItsPointsAndAveragesBetween) {
  // Only the evenness of the spacing matters, not its size, so the same positions are expected for
  // three different steps.
  for (float step : {1.0f, 0.5f, 3.0f}) {
    const std::vector<float> times = EvenTimes(kPath.size(), step);
    curve_NURBS<vec2> c = Make<curve_NURBS<vec2>>(kPath, times);
    EXPECT_EQ(c.GetOrder(), 4);
    // The control point before the first is the continued one, 2 * P0 - P1. Put into the average
    // below, it cancels P1 and leaves exactly P0.
    EXPECT_TRUE(Near(c.Evaluate(times.front()), kPath.front(), kEps));
    EXPECT_TRUE(Near(c.Evaluate(times.back()), kPath.back(), kEps));
    for (size_t i = 1; i + 1 < kPath.size(); ++i) {
      // The cubic B-spline average at a knot. For i = 1 it is ((0, 0) + 4 * (10, 0) + (20, 10)) /
      // 6, about (10, 1.67), so the curve passes near the point and not through it.
      const vec2 expected = (kPath[i - 1] + kPath[i] * 4.0f + kPath[i + 1]) / 6.0f;
      EXPECT_TRUE(Near(c.Evaluate(times[i]), expected, kEps)) << i;
    }
    EXPECT_TRUE(c.IsFinished(times.back()));
    EXPECT_FALSE(c.IsFinished(times.back() - 0.01f));
  }
}

TEST(Nurbs, UnevenTimesOnlyApproximateTheEnds) {
  // The cancelling at the ends depends on equal intervals. Here only closeness and finite numbers
  // can be asked for.
  curve_NURBS<vec2> c = Make<curve_NURBS<vec2>>(kPath, {0, 0.3f, 2, 2.2f, 5});
  const vec2 start = c.Evaluate(0);
  EXPECT_LT(Distance(start, kPath.front()), 5.0f);
  EXPECT_TRUE(std::isfinite(start.x) && std::isfinite(start.y));
}

TEST(Nurbs, WeightPullsTheCurve) {
  curve_NURBS<vec2> plain = Make<curve_NURBS<vec2>>(kPath, EvenTimes(5));
  curve_NURBS<vec2> heavy;
  for (size_t i = 0; i < kPath.size(); ++i) {
    heavy.AddWeightedPoint(kPath[i], i == 2 ? 4.0f : 1.0f, static_cast<float>(i));
  }
  EXPECT_LT(Distance(heavy.Evaluate(2), kPath[2]), Distance(plain.Evaluate(2), kPath[2]));
}

TEST(Nurbs, DerivativesAreExactForEvenTimes) {
  curve_NURBS<vec2> c = Make<curve_NURBS<vec2>>(kPath, EvenTimes(5, 2.0f));
  const float h = 1e-2f;
  // The times 0 and 8 are the ends, where the difference also samples the continued part outside.
  // The second derivative is compared only at inner times between knots.
  for (float t : {0.0f, 0.7f, 2.0f, 3.3f, 5.9f, 8.0f}) {
    const vec2 d = (c.Evaluate(t + h) - c.Evaluate(t - h)) / (2 * h);
    EXPECT_TRUE(Near(c.Derivative(t), d, 0.02f)) << t;
  }
  for (float t : {0.7f, 3.3f, 5.9f}) {
    const vec2 dd = (c.Derivative(t + h) - c.Derivative(t - h)) / (2 * h);
    EXPECT_TRUE(Near(c.SecondDerivative(t), dd, 0.05f)) << t;
  }
}

TEST(Curve, UniformTimesAndLengthParametrisation) {
  curve_NURBS<vec2> c = Make<curve_NURBS<vec2>>({{0, 0}, {10, 0}, {40, 0}, {50, 0}}, {0, 5, 6, 20});
  // Four points make three intervals of 6 / 3 = 2, starting at 0. The former times are lost.
  c.SetUniformTimes(6);
  EXPECT_FLOAT_EQ(c.GetTime(0), 0);
  EXPECT_FLOAT_EQ(c.GetTime(1), 2);
  EXPECT_FLOAT_EQ(c.GetTime(3), 6);

  // Along a straight line the arc length is the distance travelled.
  curve_CatmullRomSpline<vec2> line =
      Make<curve_CatmullRomSpline<vec2>>({{0, 0}, {3, 4}, {6, 8}}, {0, 1, 2});
  // Each stretch from (0, 0) through (3, 4) to (6, 8) is 5 long, and half of one is 2.5.
  EXPECT_NEAR(line.ArcLength(0, 2), 10.0f, 1e-3f);
  EXPECT_NEAR(line.ArcLength(0.5f, 1), 2.5f, 1e-3f);

  curve_CatmullRomSpline<vec2> r =
      Make<curve_CatmullRomSpline<vec2>>({{0, 0}, {10, 0}, {40, 0}, {50, 0}}, {0, 1, 2, 3});
  // The middle stretch is the longest, so it gets the largest share of the time. Its exact share
  // depends on the curved length, hence the comparisons instead of fixed values.
  r.ParametrizeByLength(100);
  EXPECT_FLOAT_EQ(r.GetTime(0), 0);
  EXPECT_FLOAT_EQ(r.GetTime(3), 100);
  EXPECT_GT(r.GetTime(2) - r.GetTime(1), r.GetTime(1) - r.GetTime(0));
  EXPECT_GT(r.GetTime(2) - r.GetTime(1), r.GetTime(3) - r.GetTime(2));

  // A route of no length gets even times instead of dividing by zero.
  curve_NURBS<vec2> still = Make<curve_NURBS<vec2>>({{1, 1}, {1, 1}, {1, 1}}, {0, 1, 2});
  still.ParametrizeByLength(8);
  EXPECT_FLOAT_EQ(still.GetTime(1), 4);
  EXPECT_FLOAT_EQ(still.GetTime(2), 8);
}

TEST(Curve, CopyKeepsEverything) {
  curve_NURBS<vec2> a;
  a.SetOrder(3);
  a.SetEndMode(1);
  a.AddWeightedPoint({1, 2}, 3, 0);
  a.AddPoint({4, 5}, 1);
  curve_NURBS<vec2> b = a;
  // Emptying the source shows that the copy holds its own points and weights.
  a.Clear();
  EXPECT_EQ(b.GetOrder(), 3);
  EXPECT_EQ(b.GetEndMode(), 1);
  EXPECT_EQ(b.GetNumPoints(), 2);
  EXPECT_FLOAT_EQ(b.GetWeight(0), 3);
}

TEST(Vec, NormalizeAndAbs) {
  vec2 v(3, 4);
  Normalize(v);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, 0.8f);
  // Too short to give a direction, so it becomes the zero vector instead of being divided by a
  // tiny length.
  vec2 tiny(1e-8f, 0);
  Normalize(tiny);
  EXPECT_EQ(tiny, vec2());
  EXPECT_FLOAT_EQ(FloatAbs(-2.5f), 2.5f);
}

}  // namespace
