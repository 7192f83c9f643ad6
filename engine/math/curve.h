// Time-keyed point curves: the step curve base, the Catmull-Rom spline that
// passes through its points, and the NURBS curve that walking paths use.
//
// Points are kept with ascending times. FindSegment remembers the last
// segment it found, so walking along a curve with growing t costs O(1) per
// evaluation. Evaluating a curve without points gives the zero point.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/vec.h"

template <typename T>
class curve {
 public:
  curve() = default;
  curve(const curve&) = default;
  curve& operator=(const curve&) = default;
  virtual ~curve() = default;

  // Inserts the point before the first one whose time is not below t (so
  // before a point of the same time); returns its index.
  virtual int AddPoint(const T& point, float t);
  // The index must be valid.
  virtual void RemovePoint(int index);
  virtual void Clear();
  // The base is a step function: the point at FindSegment(t), or the last
  // point beyond the last time. Its derivatives are zero.
  virtual T Evaluate(float t) const;
  virtual T Derivative(float t) const;
  virtual T SecondDerivative(float t) const;
  // True when t is at or after the last point's time (or there are none).
  virtual bool IsFinished(float t) const;

  // The lowest index whose time is >= t, or the count when every time is
  // below t.
  int FindSegment(float t) const;
  // time i = total * i / (count - 1); needs two or more points.
  void SetUniformTimes(float total);
  // Re-times the points so that time grows with arc length, from 0 to total.
  void ParametrizeByLength(float total);
  // The length of the curve between t0 and t1 (Romberg integration of the
  // derivative's length, 17 evaluations).
  float ArcLength(float t0, float t1) const;

  int GetNumPoints() const { return static_cast<int>(points_.size()); }
  bool IsEmpty() const { return points_.empty(); }
  const T& GetPoint(int i) const { return points_[static_cast<size_t>(i)]; }
  float GetTime(int i) const { return times_[static_cast<size_t>(i)]; }
  // The point keeps its time.
  void SetPoint(int i, const T& p) { points_[static_cast<size_t>(i)] = p; }
  // The caller keeps the times ascending.
  void SetTime(int i, float t) { times_[static_cast<size_t>(i)] = t; }
  const T& FirstPoint() const { return points_.front(); }
  const T& LastPoint() const { return points_.back(); }
  float FirstTime() const { return times_.front(); }
  float LastTime() const { return times_.back(); }

 protected:
  std::vector<float> times_;
  std::vector<T> points_;
  mutable int cached_segment_ = -1;
};

template <typename T>
class curve_Spline : public curve<T> {
 public:
  enum EndMode : int { kOpen = 0, kClamped = 1, kLoop = 2 };

  bool IsFinished(float t) const override;

  virtual void SetEndMode(int mode) { end_mode_ = mode; }
  virtual int GetEndMode() const { return end_mode_; }
  virtual void SetLoopGap(float seconds) { loop_gap_ = seconds; }
  // The gap in loop mode, else 0.
  virtual float GetLoopGap() const { return end_mode_ == kLoop ? loop_gap_ : 0.0f; }

  // Point i for any i: wrapped in loop mode, else the points continue in a
  // straight line beyond both ends.
  T GetControlPoint(int i) const;
  // Time i for any i by the same rule; the loop's period is the last time
  // plus the loop gap.
  float GetKnot(int i) const;

 protected:
  // i = q * n + r with 0 <= r < n.
  static void FloorDivide(int i, int n, int& q, int& r);
  float ClampTime(float t) const;

  int end_mode_ = kOpen;
  float loop_gap_ = 0.0f;
};

template <typename T>
class curve_CatmullRomSpline : public curve_Spline<T> {
 public:
  // Passes through every point at its time.
  T Evaluate(float t) const override;
  T Derivative(float t) const override;
  T SecondDerivative(float t) const override;

  static void GetWeights(float u, float w[4]);
  static void GetWeightDerivatives(float u, float w[4]);
  static void GetWeightSecondDerivatives(float u, float w[4]);

 private:
  // The weighted sum of control points h-2 .. h+1 for the segment before h.
  T Blend(float t, int derivative) const;
};

template <typename T>
class curve_BSpline : public curve_Spline<T> {};

template <typename T>
class curve_NonUniformBSpline : public curve_BSpline<T> {};

// A rational B-spline of order k (4 by default) over the points' times. It
// approximates its points; with equally spaced times an open curve starts on
// its first point and ends on its last. The derivatives are exact for
// equally spaced times.
template <typename T>
class curve_NURBS : public curve_NonUniformBSpline<T> {
 public:
  static constexpr int kMaxOrder = 8;

  ~curve_NURBS() override = default;
  int AddPoint(const T& point, float t) override { return AddWeightedPoint(point, 1.0f, t); }
  void RemovePoint(int index) override;
  void Clear() override;
  T Evaluate(float t) const override;
  T Derivative(float t) const override;
  T SecondDerivative(float t) const override;

  virtual int GetOrder() const { return order_; }
  // Kept within 1 .. kMaxOrder.
  virtual void SetOrder(int k) { order_ = std::clamp(k, 1, kMaxOrder); }
  virtual int AddWeightedPoint(const T& point, float weight, float t);

  // Weight i for any i: wrapped in loop mode, else continued in a straight
  // line.
  float GetWeight(int i) const;

  // The k basis values of order k that are non-zero on [knot a, knot a+1];
  // values[q] belongs to the function whose support starts at knot
  // q + a - k + 1.
  void Basis(float* values, int a, int k, float t) const;
  void BasisDerivative(float* out, int a, int k, float t) const;
  void BasisSecondDerivative(float* out, int a, int k, float t) const;

 private:
  // Basis values differentiated `level` times.
  void BasisLevel(float* out, int a, int k, float t, int level) const;
  // Sums of weight * basis (W) and weight * basis * point (A) for the
  // segment h with the given basis values.
  void Sums(const float* basis, int h, float& w, T& a) const;

  int order_ = 4;
  std::vector<float> weights_;
};

// ---------------------------------------------------------------------------
// curve

template <typename T>
int curve<T>::AddPoint(const T& point, float t) {
  const int index = FindSegment(t);
  times_.insert(times_.begin() + index, t);
  points_.insert(points_.begin() + index, point);
  return index;
}

template <typename T>
void curve<T>::RemovePoint(int index) {
  if (index < 0 || index >= GetNumPoints()) return;
  times_.erase(times_.begin() + index);
  points_.erase(points_.begin() + index);
  cached_segment_ = -1;
}

template <typename T>
void curve<T>::Clear() {
  times_.clear();
  points_.clear();
  cached_segment_ = -1;
}

template <typename T>
T curve<T>::Evaluate(float t) const {
  if (points_.empty()) return T();
  const int i = FindSegment(t);
  return i >= GetNumPoints() ? points_.back() : points_[static_cast<size_t>(i)];
}

template <typename T>
T curve<T>::Derivative(float) const {
  return T();
}

template <typename T>
T curve<T>::SecondDerivative(float) const {
  return T();
}

template <typename T>
bool curve<T>::IsFinished(float t) const {
  return times_.empty() || t >= times_.back();
}

template <typename T>
int curve<T>::FindSegment(float t) const {
  const int count = GetNumPoints();
  if (count == 0) return 0;
  // Fast path: the cached segment or the one after it. Every test reads
  // only indices inside the arrays.
  const int c = cached_segment_;
  if (c >= 0 && c <= count) {
    if (c == 0 && t <= times_[0]) return 0;
    if (c == count && t > times_[count - 1]) return count;
    if (c > 0 && c < count && times_[c - 1] < t && t <= times_[c]) return c;
    if (c < count && times_[c] < t && (c + 1 == count || t <= times_[c + 1])) {
      cached_segment_ = c + 1;
      return c + 1;
    }
  }
  // Binary search.
  int n = count;
  int lo = 0;
  for (;;) {
    const int half = n / 2;
    const int mid = lo + half;
    if (times_[mid] == t) return mid;
    n -= half;
    if (times_[mid] < t) lo = mid;
    if (half == 0) break;
  }
  const int result = times_[lo] < t ? lo + 1 : lo;
  cached_segment_ = result;
  return result;
}

template <typename T>
void curve<T>::SetUniformTimes(float total) {
  const int count = GetNumPoints();
  if (count < 2) return;
  for (int i = 0; i < count; ++i) {
    times_[static_cast<size_t>(i)] = total * static_cast<float>(i) / static_cast<float>(count - 1);
  }
}

template <typename T>
void curve<T>::ParametrizeByLength(float total) {
  const int count = GetNumPoints();
  if (count < 2) return;
  std::vector<float> lengths(static_cast<size_t>(count - 1));
  float sum = 0.0f;
  for (int i = 0; i + 1 < count; ++i) {
    lengths[static_cast<size_t>(i)] = ArcLength(times_[i], times_[i + 1]);
    sum += lengths[static_cast<size_t>(i)];
  }
  if (!(sum > 0.0f) || !std::isfinite(sum)) {
    // A curve of no length (all points alike) has no arc to follow.
    SetUniformTimes(total);
    return;
  }
  times_[0] = 0.0f;
  for (int i = 0; i + 1 < count; ++i) {
    times_[i + 1] = times_[i] + lengths[static_cast<size_t>(i)] * total / sum;
  }
  times_.back() = total;
}

template <typename T>
float curve<T>::ArcLength(float t0, float t1) const {
  auto f = [this](float t) { return Length(Derivative(t)); };
  float h = t1 - t0;
  float r[5][5] = {};
  r[0][0] = h / 2.0f * (f(t0) + f(t1));
  for (int n = 1; n <= 4; ++n) {
    const int m = 1 << (n - 1);
    float s = 0.0f;
    for (int i = 1; i <= m; ++i) s += f(t0 + (static_cast<float>(i) - 0.5f) * h);
    r[n][0] = 0.5f * (r[n - 1][0] + h * s);
    float p = 1.0f;
    for (int j = 1; j <= n; ++j) {
      p *= 4.0f;
      r[n][j] = (p * r[n][j - 1] - r[n - 1][j - 1]) / (p - 1.0f);
    }
    h /= 2.0f;
  }
  return r[4][4];
}

// ---------------------------------------------------------------------------
// curve_Spline

template <typename T>
bool curve_Spline<T>::IsFinished(float t) const {
  if (end_mode_ == kLoop) return false;
  return curve<T>::IsFinished(t);
}

template <typename T>
void curve_Spline<T>::FloorDivide(int i, int n, int& q, int& r) {
  q = i / n;
  r = i % n;
  if (r < 0) {
    r += n;
    --q;
  }
}

template <typename T>
T curve_Spline<T>::GetControlPoint(int i) const {
  const auto& p = this->points_;
  const int n = static_cast<int>(p.size());
  if (n == 0) return T();
  if (i >= 0 && i < n) return p[static_cast<size_t>(i)];
  if (end_mode_ == kLoop) {
    int q, r;
    FloorDivide(i, n, q, r);
    return p[static_cast<size_t>(r)];
  }
  if (n == 1) return p[0];
  if (i < 0) return p[0] + (p[1] - p[0]) * static_cast<float>(i);
  return p[n - 1] + (p[n - 1] - p[n - 2]) * static_cast<float>(i - (n - 1));
}

template <typename T>
float curve_Spline<T>::GetKnot(int i) const {
  const auto& k = this->times_;
  const int n = static_cast<int>(k.size());
  if (n == 0) return static_cast<float>(i);
  if (i >= 0 && i < n) return k[static_cast<size_t>(i)];
  if (end_mode_ == kLoop) {
    int q, r;
    FloorDivide(i, n, q, r);
    const float period = k[n - 1] + loop_gap_;
    return k[static_cast<size_t>(r)] + static_cast<float>(q) * period;
  }
  // A single point has no spacing to continue: unit steps keep the knots
  // apart.
  if (n == 1) return k[0] + static_cast<float>(i);
  if (i < 0) return k[0] + (k[1] - k[0]) * static_cast<float>(i);
  return k[n - 1] + (k[n - 1] - k[n - 2]) * static_cast<float>(i - (n - 1));
}

template <typename T>
float curve_Spline<T>::ClampTime(float t) const {
  if (end_mode_ != kClamped || this->times_.empty()) return t;
  return std::clamp(t, this->times_.front(), this->times_.back());
}

// ---------------------------------------------------------------------------
// curve_CatmullRomSpline

template <typename T>
void curve_CatmullRomSpline<T>::GetWeights(float u, float w[4]) {
  const float u2 = u * u, u3 = u2 * u;
  w[0] = (-u3 + 2.0f * u2 - u) / 2.0f;
  w[1] = (3.0f * u3 - 5.0f * u2 + 2.0f) / 2.0f;
  w[2] = (-3.0f * u3 + 4.0f * u2 + u) / 2.0f;
  w[3] = (u3 - u2) / 2.0f;
}

template <typename T>
void curve_CatmullRomSpline<T>::GetWeightDerivatives(float u, float w[4]) {
  const float u2 = u * u;
  w[0] = -1.5f * u2 + 2.0f * u - 0.5f;
  w[1] = 4.5f * u2 - 5.0f * u;
  w[2] = -4.5f * u2 + 4.0f * u + 0.5f;
  w[3] = 1.5f * u2 - u;
}

template <typename T>
void curve_CatmullRomSpline<T>::GetWeightSecondDerivatives(float u, float w[4]) {
  w[0] = 2.0f - 3.0f * u;
  w[1] = 9.0f * u - 5.0f;
  w[2] = 4.0f - 9.0f * u;
  w[3] = 3.0f * u - 1.0f;
}

template <typename T>
T curve_CatmullRomSpline<T>::Blend(float t, int derivative) const {
  t = this->ClampTime(t);
  const int h = this->FindSegment(t);
  const int s = h - 1;
  const float k0 = this->GetKnot(s);
  const float span = this->GetKnot(s + 1) - k0;
  const float u = (t - k0) / span;
  float w[4];
  if (derivative == 0) {
    GetWeights(u, w);
  } else if (derivative == 1) {
    GetWeightDerivatives(u, w);
  } else {
    GetWeightSecondDerivatives(u, w);
  }
  T sum = T();
  for (int j = 0; j < 4; ++j) sum += this->GetControlPoint(h - 2 + j) * w[j];
  if (derivative == 1) return sum / span;
  if (derivative == 2) return sum / (span * span);
  return sum;
}

template <typename T>
T curve_CatmullRomSpline<T>::Evaluate(float t) const {
  if (this->points_.size() <= 1) return this->points_.empty() ? T() : this->points_[0];
  return Blend(t, 0);
}

template <typename T>
T curve_CatmullRomSpline<T>::Derivative(float t) const {
  if (this->points_.size() <= 1) return T();
  return Blend(t, 1);
}

template <typename T>
T curve_CatmullRomSpline<T>::SecondDerivative(float t) const {
  if (this->points_.size() <= 1) return T();
  return Blend(t, 2);
}

// ---------------------------------------------------------------------------
// curve_NURBS

template <typename T>
int curve_NURBS<T>::AddWeightedPoint(const T& point, float weight, float t) {
  const int index = curve<T>::AddPoint(point, t);
  weights_.insert(weights_.begin() + index, weight);
  return index;
}

template <typename T>
void curve_NURBS<T>::RemovePoint(int index) {
  if (index < 0 || index >= this->GetNumPoints()) return;
  curve<T>::RemovePoint(index);
  weights_.erase(weights_.begin() + index);
}

template <typename T>
void curve_NURBS<T>::Clear() {
  curve<T>::Clear();
  weights_.clear();
}

template <typename T>
float curve_NURBS<T>::GetWeight(int i) const {
  const int n = static_cast<int>(weights_.size());
  if (n == 0) return 1.0f;
  if (i >= 0 && i < n) return weights_[static_cast<size_t>(i)];
  if (this->end_mode_ == curve_Spline<T>::kLoop) {
    int q, r;
    this->FloorDivide(i, n, q, r);
    return weights_[static_cast<size_t>(r)];
  }
  if (n == 1) return weights_[0];
  if (i < 0) return weights_[0] + (weights_[1] - weights_[0]) * static_cast<float>(i);
  return weights_[n - 1] + (weights_[n - 1] - weights_[n - 2]) * static_cast<float>(i - (n - 1));
}

template <typename T>
void curve_NURBS<T>::Basis(float* values, int a, int k, float t) const {
  if (k <= 0) return;
  values[k - 1] = 1.0f;
  for (int j = 2; j <= k; ++j) {
    values[k - j] = 0.0f;
    for (int r = 0; r <= j - 2; ++r) {
      const int q = k - j + 1 + r;
      const int l = q + a - k + 1;
      const float kl = this->GetKnot(l);
      const float u = (t - kl) / (this->GetKnot(l + j - 1) - kl);
      values[q - 1] += (1.0f - u) * values[q];
      values[q] = u * values[q];
    }
  }
}

template <typename T>
void curve_NURBS<T>::BasisLevel(float* out, int a, int k, float t, int level) const {
  if (level == 0) {
    Basis(out, a, k, t);
    return;
  }
  const int m = k - 1;
  out[0] = 0.0f;
  if (m <= 0) return;
  BasisLevel(out + 1, a, m, t, level - 1);
  for (int i = 0; i <= m; ++i) {
    const int c = a - 2 + i;
    const float next = i + 1 <= m ? out[i + 1] : 0.0f;
    out[i] = static_cast<float>(m) * (out[i] - next) /
             (this->GetKnot(c + m) - this->GetKnot(c));
  }
}

template <typename T>
void curve_NURBS<T>::BasisDerivative(float* out, int a, int k, float t) const {
  BasisLevel(out, a, k, t, 1);
}

template <typename T>
void curve_NURBS<T>::BasisSecondDerivative(float* out, int a, int k, float t) const {
  BasisLevel(out, a, k, t, 2);
}

template <typename T>
void curve_NURBS<T>::Sums(const float* basis, int h, float& w, T& a) const {
  w = 0.0f;
  a = T();
  const int k = order_;
  for (int i = 0; i < k; ++i) {
    const int j = h - k / 2 + i;
    const float wi = GetWeight(j) * basis[i];
    w += wi;
    a += this->GetControlPoint(j) * wi;
  }
}

template <typename T>
T curve_NURBS<T>::Evaluate(float t) const {
  if (this->points_.size() <= 1) return this->points_.empty() ? T() : this->points_[0];
  t = this->ClampTime(t);
  const int h = this->FindSegment(t);
  float n[kMaxOrder];
  Basis(n, h - 1, order_, t);
  float w;
  T a;
  Sums(n, h, w, a);
  return a / w;
}

template <typename T>
T curve_NURBS<T>::Derivative(float t) const {
  if (this->points_.size() <= 1) return T();
  t = this->ClampTime(t);
  const int h = this->FindSegment(t);
  float n[kMaxOrder], n1[kMaxOrder];
  Basis(n, h - 1, order_, t);
  BasisDerivative(n1, h - 1, order_, t);
  float w, w1;
  T a, a1;
  Sums(n, h, w, a);
  Sums(n1, h, w1, a1);
  return (a1 * w - a * w1) / (w * w);
}

template <typename T>
T curve_NURBS<T>::SecondDerivative(float t) const {
  if (this->points_.size() <= 1) return T();
  t = this->ClampTime(t);
  const int h = this->FindSegment(t);
  float n[kMaxOrder], n1[kMaxOrder], n2[kMaxOrder];
  Basis(n, h - 1, order_, t);
  BasisDerivative(n1, h - 1, order_, t);
  BasisSecondDerivative(n2, h - 1, order_, t);
  float w, w1, w2;
  T a, a1, a2;
  Sums(n, h, w, a);
  Sums(n1, h, w1, a1);
  Sums(n2, h, w2, a2);
  const T first = a1 * w - a * w1;
  return ((a2 * w - a * w2) * (w * w) - first * (2.0f * w * w1)) / (w * w * w * w);
}

extern template class curve<vec2>;
extern template class curve_Spline<vec2>;
extern template class curve_CatmullRomSpline<vec2>;
extern template class curve_NURBS<vec2>;
