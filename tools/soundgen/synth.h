// The sound generator's building blocks: sample buffers, deterministic
// noise, simple filters, envelopes and the placing of one voice into a
// buffer. Everything runs at 44.1 kHz and is deterministic.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A mono or stereo buffer of float samples, interleaved.
struct Buffer {
  int channels = 1;
  std::vector<float> data;
  size_t frames() const { return data.size() / static_cast<size_t>(channels); }
};

inline Buffer Silence(double seconds, int channels = 1) {
  Buffer b;
  b.channels = channels;
  b.data.assign(static_cast<size_t>(seconds * kRate) * static_cast<size_t>(channels), 0.0f);
  return b;
}

// A stereo loop of a whole number of frames, rounded (not cut) from the
// seconds, so that a tune of exactly n beats loops on the beat.
inline Buffer StereoLoop(double seconds) {
  Buffer b;
  b.channels = 2;
  b.data.assign(static_cast<size_t>(std::llround(seconds * kRate)) * 2, 0.0f);
  return b;
}

// Deterministic noise in -1..1.
struct Noise {
  uint32_t s = 0x1234567u;
  Noise() = default;
  explicit Noise(uint32_t seed) : s(seed) {}
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(s)) / 2147483648.0f;
  }
  // Uniform in 0..1.
  double Unit() { return 0.5 * (Next() + 1.0); }
};

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// One-pole filters for shaping noise.
struct LowPass {
  float a = 0, y = 0;
  explicit LowPass(double hz) { Set(hz); }
  void Set(double hz) { a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * hz / kRate)); }
  float Run(float x) { return y += a * (x - y); }
};
struct HighPass {
  LowPass lp;
  explicit HighPass(double hz) : lp(hz) {}
  float Run(float x) { return x - lp.Run(x); }
};

// Two-pole resonator (band pass) at hz with the given bandwidth; the centre
// can be moved while it runs (for sweeps and vowels).
struct Resonator {
  float b1 = 0, b2 = 0, g = 0, y1 = 0, y2 = 0;
  Resonator(double hz, double bandwidth) { Set(hz, bandwidth); }
  void Set(double hz, double bandwidth) {
    double r = std::exp(-kPi * bandwidth / kRate);
    b1 = static_cast<float>(2.0 * r * std::cos(2.0 * kPi * hz / kRate));
    b2 = static_cast<float>(-r * r);
    g = static_cast<float>(1.0 - r);
  }
  float Run(float x) {
    float y = g * x + b1 * y1 + b2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// An oscillator whose frequency may change from sample to sample.
struct Phase {
  double p = 0;
  double Step(double hz) {
    p += 2 * kPi * hz / kRate;
    if (p > 2 * kPi) p -= 2 * kPi;
    return p;
  }
};

// Attack-decay envelope: linear rise over `attack` seconds, then an
// exponential fall with the time constant `decay`.
inline double AttackDecay(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A band-limited sawtooth or square from a few harmonics (no aliasing at
// the pitches used here); `bright` 0..1 sets how fast the harmonics fall.
inline double Saw(double phase, int harmonics, double bright = 1.0) {
  double v = 0, a = 1;
  for (int k = 1; k <= harmonics; ++k, a *= bright) v += a * std::sin(k * phase) / k;
  return v;
}
inline double Square(double phase, int harmonics, double bright = 1.0) {
  double v = 0, a = 1;
  for (int k = 1; k <= harmonics; k += 2, a *= bright) v += a * std::sin(k * phase) / k;
  return v;
}

inline void Normalise(Buffer& b, float peak_db) {
  float peak = 0;
  for (float v : b.data) peak = std::max(peak, std::fabs(v));
  if (peak <= 0) return;
  float k = std::pow(10.0f, peak_db / 20.0f) / peak;
  for (float& v : b.data) v *= k;
}

// Short fades at both ends so no effect starts or stops with a step.
inline void EdgeFades(Buffer& b, double in_s, double out_s) {
  size_t n = b.frames();
  size_t fi = std::max<size_t>(1, static_cast<size_t>(in_s * kRate));
  size_t fo = std::max<size_t>(1, static_cast<size_t>(out_s * kRate));
  for (size_t i = 0; i < n; ++i) {
    float k = 1.0f;
    if (i < fi) k = static_cast<float>(i) / static_cast<float>(fi);
    if (i + fo > n) k = std::min(k, static_cast<float>(n - i) / static_cast<float>(fo));
    for (int c = 0; c < b.channels; ++c) b.data[i * static_cast<size_t>(b.channels) + c] *= k;
  }
}

// Adds voice(t) for t from 0 over `seconds`, starting at t0 seconds into the
// buffer, panned (0 left .. 1 right) in a stereo buffer. With `wrap` the
// part past the end lands on the start, so that a loop has no seam;
// otherwise it is cut.
template <typename Voice>
void AddVoice(Buffer& out, double t0, double seconds, double pan, float gain, Voice voice,
              bool wrap = false) {
  size_t total = out.frames();
  if (total == 0) return;
  size_t start = static_cast<size_t>(std::max(0.0, t0) * kRate);
  size_t n = static_cast<size_t>(seconds * kRate);
  float gl = gain, gr = gain;
  if (out.channels == 2) {
    gl = gain * static_cast<float>(std::cos(pan * kPi / 2));
    gr = gain * static_cast<float>(std::sin(pan * kPi / 2));
  }
  for (size_t i = 0; i < n; ++i) {
    size_t at = start + i;
    if (at >= total) {
      if (!wrap) break;
      at %= total;
    }
    float v = voice(static_cast<double>(i) / kRate);
    if (out.channels == 2) {
      out.data[at * 2] += v * gl;
      out.data[at * 2 + 1] += v * gr;
    } else {
      out.data[at] += v * gain;
    }
  }
}

// Makes a stationary sound loop: the buffer was rendered `overlap` seconds
// longer than the loop; the extra tail is cross-faded onto the start and cut.
inline void FoldTail(Buffer& b, double overlap) {
  size_t x = static_cast<size_t>(overlap * kRate);
  size_t ch = static_cast<size_t>(b.channels);
  size_t n = b.frames() - x;
  for (size_t i = 0; i < x; ++i) {
    double w = static_cast<double>(i) / static_cast<double>(x);
    float head = static_cast<float>(std::sqrt(w)), tail = static_cast<float>(std::sqrt(1 - w));
    for (size_t c = 0; c < ch; ++c) {
      b.data[i * ch + c] = b.data[i * ch + c] * head + b.data[(n + i) * ch + c] * tail;
    }
  }
  b.data.resize(n * ch);
}

}  // namespace soundgen
