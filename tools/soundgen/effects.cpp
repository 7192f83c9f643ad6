#include "tools/soundgen/effects.h"

#include <array>

namespace soundgen {
namespace {

// ---- Instruments and noises the effects share -------------------------------------

// Mono buffer of the given length.
Buffer Mono(double seconds) { return Silence(seconds, 1); }

// A bell, a coin or a chime: inharmonic partials, the higher ones dying
// sooner.
double Bell(double t, double f, double decay, double metal = 1.0) {
  static const std::array<double, 5> ratio = {1.0, 2.0, 2.76, 5.40, 8.93};
  static const std::array<double, 5> amp = {1.0, 0.45, 0.55, 0.3, 0.16};
  double v = 0;
  for (size_t k = 0; k < ratio.size(); ++k) {
    double r = k == 1 ? 2.0 : 1.0 + (ratio[k] - 1.0) * metal;
    v += amp[k] * std::sin(2 * kPi * f * r * t) * std::exp(-t / (decay / (1.0 + 0.7 * k)));
  }
  return v * std::min(1.0, t / 0.0015);
}

// A wooden bar (marimba): the fundamental and its fourth partial.
double Marimba(double t, double f) {
  return (std::sin(2 * kPi * f * t) * std::exp(-t / 0.35) +
          0.35 * std::sin(2 * kPi * f * 3.93 * t) * std::exp(-t / 0.06)) *
         std::min(1.0, t / 0.002);
}

// A brass note of `len` seconds: a sawtooth that brightens as it swells,
// with a little vibrato and a short release.
double Brass(double t, double f, double len) {
  double env = std::min(1.0, t / 0.05) * (0.8 + 0.2 * std::exp(-t / 0.15));
  if (t > len) env *= std::exp(-(t - len) / 0.07);
  double vib = 1.0 + 0.005 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
  double ph = 2 * kPi * f * vib * t;
  return env * Saw(ph, 12, 0.5 + 0.35 * std::min(1.0, t / 0.08));
}

// One footstep on a dirt path: a dull, short thud with a little grit.
void Footstep(Buffer& b, double at, uint32_t seed, float gain) {
  Noise n(seed);
  LowPass lp(900);
  Resonator body(140, 90);
  AddVoice(b, at, 0.09, 0.5, gain, [=](double t) mutable {
    float grit = lp.Run(n.Next()) * static_cast<float>(AttackDecay(t, 0.002, 0.018));
    float thud = body.Run(n.Next()) * static_cast<float>(AttackDecay(t, 0.003, 0.03)) * 8.0f;
    return grit * 1.5f + thud;
  });
}

// A boom: a falling low sine under a rumble of low-passed noise.
void Boom(Buffer& b, double at, double seconds, double f0, double f1, uint32_t seed, float gain) {
  Noise n(seed);
  LowPass lp1(420), lp2(420);
  Phase ph;
  AddVoice(b, at, seconds, 0.5, gain, [=](double t) mutable {
    double x = t / seconds;
    double f = f1 + (f0 - f1) * std::exp(-t / 0.12);
    double thump = std::sin(ph.Step(f)) * AttackDecay(t, 0.003, 0.25);
    lp1.Set(2500 * std::exp(-t / 0.2) + 150);
    lp2.a = lp1.a;
    double rumble = lp2.Run(lp1.Run(n.Next())) * AttackDecay(t, 0.002, 0.18 + 0.3 * x) * 2.2;
    return static_cast<float>(thump * 0.9 + rumble);
  });
}

// Crackle: short random snaps (fireworks, fire).
void Crackle(Buffer& b, double at, double seconds, double per_second, uint32_t seed, float gain,
             double hz = 3500) {
  Noise pick(seed);
  int count = static_cast<int>(seconds * per_second);
  for (int i = 0; i < count; ++i) {
    double t = at + seconds * std::pow(pick.Unit(), 1.4);
    double fall = std::exp(-(t - at) / (seconds * 0.45));
    Noise n(seed * 31u + static_cast<uint32_t>(i));
    Resonator r(hz * (0.7 + 0.6 * pick.Unit()), 1500);
    AddVoice(b, t, 0.02, 0.5, gain * static_cast<float>(fall * (0.4 + 0.6 * pick.Unit())),
             [=](double u) mutable {
               return r.Run(n.Next()) * static_cast<float>(std::exp(-u / 0.003)) * 6.0f;
             });
  }
}

Buffer Finish(Buffer b, float peak_db, double fade_in = 0.001, double fade_out = 0.02) {
  Normalise(b, peak_db);
  EdgeFades(b, fade_in, fade_out);
  return b;
}

// ---- GUI sounds ------------------------------------------------------------------------

// click: 45 ms; a noise snap through a resonator at 3.2 kHz over a quickly
// dropping 2.4 kHz tone.
Buffer Click() {
  Buffer b = Mono(0.045);
  Noise noise;
  Resonator res(3200, 900);
  HighPass hp(1200);
  for (size_t i = 0; i < b.frames(); ++i) {
    double t = static_cast<double>(i) / kRate;
    float snap = res.Run(hp.Run(noise.Next())) * static_cast<float>(std::exp(-t / 0.004)) * 6.0f;
    double f = 2400.0 * (1.0 - 0.25 * t / 0.045);
    float tone = static_cast<float>(std::sin(2 * kPi * f * t) * std::exp(-t / 0.012)) * 0.6f;
    b.data[i] = snap + tone;
  }
  return Finish(b, -3.0f, 0.0005, 0.005);
}

// mouse_in: 110 ms; a soft sine blip gliding from 700 Hz up to 1100 Hz with
// its octave, quieter than the click.
Buffer MouseIn() {
  Buffer b = Mono(0.110);
  double phase = 0;
  for (size_t i = 0; i < b.frames(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double x = t / 0.110;
    double f = 700.0 + 400.0 * (1.0 - (1.0 - x) * (1.0 - x));
    phase += 2 * kPi * f / kRate;
    double env = std::min(1.0, x / 0.12) * std::pow(1.0 - x, 1.5);
    b.data[i] = static_cast<float>((std::sin(phase) + 0.25 * std::sin(2 * phase)) * env);
  }
  return Finish(b, -9.0f, 0.002, 0.01);
}

// typing: 28 ms; a dry tap, low-passed noise through a wooden 850 Hz body
// and a faint 190 Hz thump.
Buffer Typing() {
  Buffer b = Mono(0.028);
  Noise noise(0xBEEF123u);
  Resonator body(850, 260);
  LowPass lp(2500);
  for (size_t i = 0; i < b.frames(); ++i) {
    double t = static_cast<double>(i) / kRate;
    float tap = body.Run(lp.Run(noise.Next())) * static_cast<float>(std::exp(-t / 0.005)) * 9.0f;
    float thump = static_cast<float>(std::sin(2 * kPi * 190 * t) * std::exp(-t / 0.008)) * 0.35f;
    b.data[i] = tap + thump;
  }
  return Finish(b, -6.0f, 0.0005, 0.006);
}

// ---- Workers and building -----------------------------------------------------------

// worker_in: a worker answers and sets off: a rising "hup-hey" whistle over
// three quick footsteps.
Buffer WorkerIn() {
  Buffer b = Mono(0.62);
  for (int i = 0; i < 3; ++i) Footstep(b, 0.02 + 0.16 * i, 0x51u + i, 0.5f);
  const double notes[2][3] = {{0.05, 0.12, 74}, {0.19, 0.2, 79}};
  for (auto& n : notes) {
    double f = MidiToHz(n[2]), len = n[1];
    AddVoice(b, n[0], len + 0.1, 0.5, 0.35f, [=](double t) {
      double env = std::min(1.0, t / 0.015) * (t > len ? std::exp(-(t - len) / 0.03) : 1.0);
      double glide = 1.0 + 0.03 * std::min(1.0, t / 0.05);
      return static_cast<float>(env * (std::sin(2 * kPi * f * glide * t) +
                                       0.15 * std::sin(4 * kPi * f * glide * t)));
    });
  }
  return Finish(b, -4.0f);
}

// worker_out: the worker comes back: footsteps and a falling two-note whistle.
Buffer WorkerOut() {
  Buffer b = Mono(0.62);
  for (int i = 0; i < 3; ++i) Footstep(b, 0.02 + 0.17 * i, 0x71u + i, 0.5f);
  const double notes[2][3] = {{0.05, 0.12, 79}, {0.2, 0.22, 72}};
  for (auto& n : notes) {
    double f = MidiToHz(n[2]), len = n[1];
    AddVoice(b, n[0], len + 0.1, 0.5, 0.35f, [=](double t) {
      double env = std::min(1.0, t / 0.015) * (t > len ? std::exp(-(t - len) / 0.03) : 1.0);
      double glide = 1.0 - 0.03 * std::min(1.0, t / 0.08);
      return static_cast<float>(env * std::sin(2 * kPi * f * glide * t));
    });
  }
  return Finish(b, -4.0f);
}

// build: a hammer on a nail, three blows with a short metallic ring.
Buffer Build() {
  Buffer b = Mono(0.85);
  for (int i = 0; i < 3; ++i) {
    Noise n(0x900u + i);
    Resonator wood(420, 160), nail(2900 + 120 * i, 60);
    AddVoice(b, 0.02 + 0.26 * i, 0.25, 0.5, i == 2 ? 1.0f : 0.8f, [=](double t) mutable {
      float hit = n.Next() * static_cast<float>(AttackDecay(t, 0.0005, 0.006));
      return wood.Run(hit) * 5.0f * static_cast<float>(AttackDecay(t, 0.001, 0.05)) +
             nail.Run(hit) * 12.0f;
    });
  }
  return Finish(b, -3.0f);
}

// res_income: coins dropping into a purse: six bright clinks.
Buffer ResIncome() {
  Buffer b = Mono(0.75);
  const double at[] = {0.0, 0.07, 0.15, 0.21, 0.3, 0.38};
  for (int i = 0; i < 6; ++i) {
    double f = 2300 + 310 * ((i * 5) % 6);
    AddVoice(b, 0.01 + at[i], 0.35, 0.5, 1.0f - 0.1f * i,
             [=](double t) { return static_cast<float>(Bell(t, f, 0.18, 1.25)); });
  }
  return Finish(b, -3.0f, 0.001, 0.04);
}

// bar_stone: a pick on stone: a hard clack with a gritty, high ring.
Buffer BarStone() {
  Buffer b = Mono(0.32);
  Noise n(0x5701u);
  HighPass hp(1800);
  Resonator ring1(3700, 120), ring2(5200, 200), body(700, 300);
  AddVoice(b, 0.0, 0.32, 0.5, 1.0f, [=](double t) mutable {
    float hit = n.Next() * static_cast<float>(AttackDecay(t, 0.0003, 0.004));
    float grit = hp.Run(n.Next()) * static_cast<float>(AttackDecay(t, 0.001, 0.04)) * 0.5f;
    return ring1.Run(hit) * 16.0f + ring2.Run(hit) * 10.0f + body.Run(hit) * 1.5f + grit * 2.0f;
  });
  return Finish(b, -3.0f, 0.0005, 0.03);
}

// bar_tree: an axe into wood: a hollow low thunk and a chip of splinters.
Buffer BarTree() {
  Buffer b = Mono(0.34);
  Noise n(0x7733u);
  Resonator low(190, 40), mid(460, 90);
  LowPass lp(3000);
  AddVoice(b, 0.0, 0.34, 0.5, 1.0f, [=](double t) mutable {
    float hit = n.Next() * static_cast<float>(AttackDecay(t, 0.0005, 0.008));
    float chip = lp.Run(n.Next()) * static_cast<float>(AttackDecay(t, 0.004, 0.025)) * 0.6f;
    return low.Run(hit) * 22.0f + mid.Run(hit) * 12.0f + chip;
  });
  return Finish(b, -3.0f, 0.0005, 0.03);
}

// bar_road: a shovel pushed through gravel: a scrape of many small grains.
Buffer BarRoad() {
  Buffer b = Mono(0.5);
  Noise n(0x40adu), grains(0x99u);
  Resonator band(1500, 1400);
  AddVoice(b, 0.0, 0.5, 0.5, 1.0f, [=](double t) mutable {
    double swell = std::sin(kPi * std::min(1.0, t / 0.45));
    float g = grains.Unit() < 0.02 ? 1.0f : 0.25f;
    return band.Run(n.Next()) * g * static_cast<float>(swell) * 3.0f;
  });
  Footstep(b, 0.0, 0x41u, 0.6f);
  return Finish(b, -4.0f);
}

// take: something picked up: a quick rising two-note pluck.
Buffer Take() {
  Buffer b = Mono(0.3);
  AddVoice(b, 0.0, 0.2, 0.5, 0.8f, [](double t) { return static_cast<float>(Marimba(t, MidiToHz(79))); });
  AddVoice(b, 0.07, 0.23, 0.5, 1.0f, [](double t) { return static_cast<float>(Marimba(t, MidiToHz(86))); });
  return Finish(b, -4.0f, 0.001, 0.05);
}

// respawn: a shimmer of five bells rising, over a soft swell.
Buffer Respawn() {
  Buffer b = Mono(0.95);
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    double f = MidiToHz(notes[i]);
    AddVoice(b, 0.08 * i, 0.6, 0.5, 0.5f, [=](double t) { return static_cast<float>(Bell(t, f, 0.5, 0.4)); });
  }
  Noise n(0xfeedu);
  Resonator sweep(800, 300);
  AddVoice(b, 0.0, 0.8, 0.5, 1.0f, [=](double t) mutable {
    sweep.Set(800 + 3000 * t, 400);
    return sweep.Run(n.Next()) * static_cast<float>(std::sin(kPi * t / 0.8)) * 0.5f;
  });
  return Finish(b, -4.0f, 0.002, 0.1);
}

// start_game: a short "go" fanfare: two pickups and a held fifth in brass.
Buffer StartGame() {
  Buffer b = Mono(1.3);
  const double notes[][3] = {{0.0, 0.12, 67}, {0.15, 0.12, 67}, {0.3, 0.75, 72}, {0.3, 0.75, 76}};
  for (auto& n : notes) {
    double f = MidiToHz(n[2]), len = n[1];
    AddVoice(b, n[0], len + 0.25, 0.5, 0.4f, [=](double t) { return static_cast<float>(Brass(t, f, len)); });
  }
  return Finish(b, -3.0f, 0.002, 0.08);
}

// ---- Vehicles ---------------------------------------------------------------------------

// The rotor: blade slaps at `rate(x)` per second over a turbine whine at
// `whine(x)` Hz, x running 0..1 over the sound.
template <typename Rate, typename Whine, typename Level>
Buffer Rotor(double seconds, uint32_t seed, Rate rate, Whine whine, Level level) {
  Buffer b = Mono(seconds);
  Noise n(seed);
  LowPass lp(500), lp2(500);
  Phase blade, turbine;
  AddVoice(b, 0.0, seconds, 0.5, 1.0f, [=](double t) mutable {
    double x = t / seconds;
    double p = blade.Step(rate(x));
    double slap = std::pow(0.5 + 0.5 * std::cos(p), 12.0);
    float thump = lp2.Run(lp.Run(n.Next())) * 6.0f;
    double w = std::sin(turbine.Step(whine(x))) * 0.12 + std::sin(turbine.p * 2.01) * 0.05;
    return static_cast<float>(level(x) * (slap * (thump + 0.6 * std::sin(p * 0.5 + 1)) * 0.8 + w));
  });
  return b;
}

// heli_start: the rotor spins up from a few slaps a second to a steady beat.
Buffer HeliStart() {
  Buffer b = Rotor(
      2.4, 0x4e11u, [](double x) { return 3.0 + 11.0 * std::sqrt(x); },
      [](double x) { return 300.0 + 700.0 * x; }, [](double x) { return 0.4 + 0.6 * std::min(1.0, x * 2); });
  return Finish(b, -3.0f, 0.01, 0.15);
}

// heli_stop: the rotor winds down and the whine falls away.
Buffer HeliStop() {
  Buffer b = Rotor(
      2.4, 0x4e12u, [](double x) { return 14.0 - 11.0 * std::sqrt(x); },
      [](double x) { return 1000.0 - 700.0 * x; }, [](double x) { return 1.0 - 0.8 * x; });
  return Finish(b, -3.0f, 0.01, 0.3);
}

// A ship's horn blast: a deep reed (two detuned saws) through a horn body.
void Horn(Buffer& b, double at, double len, double f, float gain) {
  Resonator body(320, 200), body2(640, 300);
  AddVoice(b, at, len + 0.3, 0.5, gain, [=](double t) mutable {
    double env = std::min(1.0, t / 0.12);
    if (t > len) env *= std::exp(-(t - len) / 0.1);
    double sag = 1.0 - 0.01 * std::min(1.0, t / len);
    double v = Saw(2 * kPi * f * sag * t, 16, 0.85) + Saw(2 * kPi * f * 1.007 * sag * t, 16, 0.85);
    float x = static_cast<float>(v * env);
    return body.Run(x) * 3.0f + body2.Run(x) * 1.5f + x * 0.15f;
  });
}

// A ship's engine: a slow low chug.
void Engine(Buffer& b, double at, double len, double rate, float gain) {
  Noise n(0xc4u);
  LowPass lp(250);
  AddVoice(b, at, len, 0.5, gain, [=](double t) mutable {
    double chug = std::pow(0.5 + 0.5 * std::sin(2 * kPi * rate * t), 3.0);
    double env = std::min(1.0, t / 0.3) * std::min(1.0, (len - t) / 0.4);
    return static_cast<float>((lp.Run(n.Next()) * 4.0 + 0.3 * std::sin(2 * kPi * 55 * t)) * chug * env);
  });
}

// ship_start: two blasts of the horn, then the engine starts chugging.
Buffer ShipStart() {
  Buffer b = Mono(2.3);
  Horn(b, 0.0, 0.45, 98.0, 0.8f);
  Horn(b, 0.7, 0.9, 98.0, 0.8f);
  Engine(b, 0.6, 1.7, 4.0, 0.6f);
  return Finish(b, -3.0f, 0.005, 0.1);
}

// ship_stop: one long, lower blast as the ship comes in.
Buffer ShipStop() {
  Buffer b = Mono(1.9);
  Horn(b, 0.0, 1.4, 82.0, 0.9f);
  Engine(b, 0.0, 1.2, 2.5, 0.4f);
  return Finish(b, -3.0f, 0.005, 0.15);
}

// ---- Rewards ---------------------------------------------------------------------------

// task_done: a two-note chime, a major third down.
Buffer TaskDone() {
  Buffer b = Mono(0.9);
  AddVoice(b, 0.0, 0.9, 0.5, 0.8f, [](double t) { return static_cast<float>(Bell(t, MidiToHz(88), 0.5, 0.3)); });
  AddVoice(b, 0.16, 0.74, 0.5, 1.0f, [](double t) { return static_cast<float>(Bell(t, MidiToHz(84), 0.6, 0.3)); });
  return Finish(b, -3.0f, 0.001, 0.1);
}

// level_success: the victory fanfare: a brass triplet climb into a held
// major chord, with a cymbal swell and a timpani roll under it.
Buffer LevelSuccess() {
  Buffer b = Mono(3.0);
  const double line[][3] = {{0.0, 0.14, 67}, {0.16, 0.14, 72}, {0.32, 0.14, 76},
                            {0.48, 0.3, 79}, {0.84, 0.14, 76}, {1.0, 1.4, 79}};
  for (auto& n : line) {
    double f = MidiToHz(n[2]), len = n[1];
    AddVoice(b, n[0], len + 0.3, 0.5, 0.45f, [=](double t) { return static_cast<float>(Brass(t, f, len)); });
  }
  for (int note : {60, 64, 67, 72}) {
    double f = MidiToHz(note);
    AddVoice(b, 1.0, 1.75, 0.5, 0.22f, [=](double t) { return static_cast<float>(Brass(t, f, 1.4)); });
  }
  Noise n(0xc1abu);
  HighPass hp(5000);
  AddVoice(b, 0.9, 2.0, 0.5, 0.25f, [=](double t) mutable {
    return hp.Run(n.Next()) * static_cast<float>(AttackDecay(t, 0.08, 0.7));
  });
  for (int i = 0; i < 10; ++i) Boom(b, 0.9 + 0.05 * i, 0.3, 90, 70, 0x77u + i, 0.12f);
  return Finish(b, -2.5f, 0.002, 0.3);
}

// achieve: a brighter, shorter fanfare for a trophy: brass and bells.
Buffer Achieve() {
  Buffer b = Mono(2.2);
  const double line[][3] = {{0.0, 0.12, 72}, {0.14, 0.12, 76}, {0.28, 0.12, 79}, {0.42, 1.1, 84}};
  for (auto& n : line) {
    double f = MidiToHz(n[2]), len = n[1];
    AddVoice(b, n[0], len + 0.3, 0.5, 0.45f, [=](double t) { return static_cast<float>(Brass(t, f, len)); });
  }
  for (int i = 0; i < 4; ++i) {
    double f = MidiToHz(88 + (i % 2 ? 3 : 0) + 4 * (i / 2));
    AddVoice(b, 0.42 + 0.1 * i, 1.2, 0.5, 0.3f, [=](double t) { return static_cast<float>(Bell(t, f, 0.6, 0.3)); });
  }
  return Finish(b, -2.5f, 0.002, 0.25);
}

// counter: a tiny tick of a tally counting up.
Buffer Counter() {
  Buffer b = Mono(0.05);
  AddVoice(b, 0.0, 0.05, 0.5, 1.0f, [](double t) {
    return static_cast<float>(std::sin(2 * kPi * 1800 * t) * std::exp(-t / 0.008) +
                              0.4 * std::sin(2 * kPi * 3600 * t) * std::exp(-t / 0.004));
  });
  return Finish(b, -8.0f, 0.0005, 0.01);
}

// A glide with sparkles: the bonus turning on (up) or off (down).
Buffer Sweep(double f0, double f1, double seconds, uint32_t seed) {
  Buffer b = Mono(seconds);
  Phase p;
  AddVoice(b, 0.0, seconds, 0.5, 0.6f, [=](double t) mutable {
    double x = t / seconds;
    double f = f0 * std::pow(f1 / f0, x);
    double ph = p.Step(f);
    return static_cast<float>((Square(ph, 7, 0.7) * 0.6 + std::sin(ph * 2) * 0.2) * std::sin(kPi * x));
  });
  Noise pick(seed);
  for (int i = 0; i < 7; ++i) {
    double at = seconds * 0.85 * pick.Unit();
    double x = at / seconds;
    double f = 2 * f0 * std::pow(f1 / f0, x);
    AddVoice(b, at, 0.25, 0.5, 0.25f, [=](double t) { return static_cast<float>(Bell(t, f, 0.12, 0.2)); });
  }
  return b;
}
Buffer BonusStart() { return Finish(Sweep(300, 1400, 0.75, 0xb0u), -4.0f, 0.002, 0.05); }
Buffer BonusStop() { return Finish(Sweep(1200, 260, 0.7, 0xb1u), -5.0f, 0.002, 0.05); }

// Firework salutes: a launch, a bang and a shower of crackles, each
// different.
Buffer Salute(double whistle, double bang_hz, double crackles, uint32_t seed, double seconds) {
  Buffer b = Mono(seconds);
  double bang_at = 0.0;
  if (whistle > 0) {
    Phase p;
    AddVoice(b, 0.0, whistle, 0.5, 0.3f, [=](double t) mutable {
      double x = t / whistle;
      return static_cast<float>(std::sin(p.Step(1800 + 1400 * x)) * std::min(1.0, x * 4) * (1 - x * 0.5));
    });
    bang_at = whistle;
  }
  Boom(b, bang_at, seconds - bang_at, bang_hz * 2.5, bang_hz, seed, 1.0f);
  Crackle(b, bang_at + 0.08, seconds - bang_at - 0.1, crackles, seed + 7, 0.5f);
  return b;
}
Buffer Salute00() { return Finish(Salute(0.0, 60, 40, 0x5a00u, 1.6), -2.0f, 0.001, 0.2); }
Buffer Salute01() { return Finish(Salute(0.0, 110, 90, 0x5a01u, 1.4), -2.0f, 0.001, 0.2); }
Buffer Salute02() { return Finish(Salute(0.45, 80, 60, 0x5a02u, 1.8), -2.0f, 0.001, 0.2); }

// good: a cheerful rising marimba triad.
Buffer Good() {
  Buffer b = Mono(0.7);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    double f = MidiToHz(notes[i]);
    AddVoice(b, 0.07 * i, 0.45, 0.5, 0.7f, [=](double t) { return static_cast<float>(Marimba(t, f)); });
  }
  return Finish(b, -4.0f, 0.001, 0.1);
}

// stew: water on a fire: a loud steam hiss dying down, with sizzles.
Buffer Stew() {
  Buffer b = Mono(1.6);
  Noise n(0x57e3u);
  HighPass hp(3000);
  Resonator band(6000, 4000);
  AddVoice(b, 0.0, 1.6, 0.5, 1.0f, [=](double t) mutable {
    return band.Run(hp.Run(n.Next())) * static_cast<float>(AttackDecay(t, 0.05, 0.5)) * 2.5f;
  });
  Crackle(b, 0.02, 1.3, 30, 0x57e4u, 0.35f, 2500);
  return Finish(b, -3.0f, 0.002, 0.2);
}

// people_joy: a small crowd cheering: voices gliding up on "ay" vowels and a
// patter of clapping.
Buffer PeopleJoy() {
  Buffer b = Mono(1.7);
  Noise pick(0x10feu);
  for (int v = 0; v < 7; ++v) {
    double f = 180 + 220 * pick.Unit();
    double at = 0.08 * pick.Unit();
    double len = 0.7 + 0.5 * pick.Unit();
    double vib = 4 + 3 * pick.Unit();
    Resonator f1(750, 120), f2(1300, 160), f3(2600, 250);
    Phase p;
    AddVoice(b, at, len, 0.5, 0.4f, [=](double t) mutable {
      double x = t / len;
      double hz = f * (1.0 + 0.35 * std::sin(kPi * std::min(1.0, x * 1.4)) ) *
                  (1.0 + 0.02 * std::sin(2 * kPi * vib * t));
      // The vowel opens from "a" to "y" as the voice rises.
      f2.Set(1200 + 900 * x, 180);
      float src = static_cast<float>(Saw(p.Step(hz), 20, 0.95));
      double env = std::min(1.0, t / 0.05) * std::pow(std::max(0.0, 1.0 - x), 0.7);
      return static_cast<float>((f1.Run(src) * 1.0f + f2.Run(src) * 0.8f + f3.Run(src) * 0.3f) * env);
    });
  }
  for (int c = 0; c < 26; ++c) {
    double at = 0.1 + 1.4 * pick.Unit();
    Noise n(0xc1a9u + static_cast<uint32_t>(c));
    Resonator r(1100 + 600 * pick.Unit(), 900);
    AddVoice(b, at, 0.03, 0.5, 0.35f, [=](double t) mutable {
      return r.Run(n.Next()) * static_cast<float>(std::exp(-t / 0.006)) * 5.0f;
    });
  }
  return Finish(b, -3.0f, 0.005, 0.2);
}

// Explosions: a bang, a rumble and falling debris, in three sizes.
Buffer Explosion(double seconds, double low, uint32_t seed, double debris) {
  Buffer b = Mono(seconds);
  Boom(b, 0.0, seconds, low * 3, low, seed, 1.0f);
  Noise n(seed + 1);
  HighPass hp(1200);
  AddVoice(b, 0.0, 0.08, 0.5, 0.8f, [=](double t) mutable {
    return hp.Run(n.Next()) * static_cast<float>(std::exp(-t / 0.015));
  });
  Crackle(b, 0.15, seconds * 0.6, debris, seed + 2, 0.25f, 1800);
  return b;
}
Buffer Explosion00() { return Finish(Explosion(1.5, 45, 0xe00u, 20), -1.5f, 0.001, 0.3); }
Buffer Explosion01() { return Finish(Explosion(1.1, 65, 0xe01u, 30), -1.5f, 0.001, 0.3); }
Buffer Explosion02() { return Finish(Explosion(1.9, 38, 0xe02u, 12), -1.5f, 0.001, 0.4); }

// alarm: a siren wailing up and down twice.
Buffer Alarm() {
  Buffer b = Mono(2.0);
  Phase p;
  AddVoice(b, 0.0, 2.0, 0.5, 1.0f, [=](double t) mutable {
    double wail = 0.5 - 0.5 * std::cos(2 * kPi * t);
    return static_cast<float>(Square(p.Step(600 + 700 * wail), 9, 0.8));
  });
  return Finish(b, -10.0f, 0.01, 0.1);
}

// lighting: a lightning strike: a sharp crack, then thunder rolling away.
Buffer Lighting() {
  Buffer b = Mono(3.2);
  Noise n(0x1e7u);
  HighPass hp(700);
  AddVoice(b, 0.0, 0.25, 0.5, 1.0f, [=](double t) mutable {
    return hp.Run(n.Next()) * static_cast<float>(AttackDecay(t, 0.001, 0.04)) * 1.5f;
  });
  Noise r(0x1e8u);
  LowPass a(300), c(300);
  Noise gust(0x1e9u);
  LowPass wob(3);
  AddVoice(b, 0.05, 3.15, 0.5, 1.0f, [=](double t) mutable {
    float roll = 0.5f + 4.0f * std::fabs(wob.Run(gust.Next()));
    return c.Run(a.Run(r.Next())) * static_cast<float>(AttackDecay(t, 0.15, 0.9)) * 14.0f * roll;
  });
  return Finish(b, -1.5f, 0.001, 0.4);
}

// storm: rain and wind, a loop of 4 s: the rain's hiss with drops, and a
// wind that swells and falls.
Buffer Storm() {
  const double loop = 4.0, overlap = 0.5;
  Buffer b = Mono(loop + overlap);
  Noise n(0x5702u), w(0x5703u);
  HighPass hp(1500);
  LowPass soft(6000);
  Resonator wind(500, 250);
  AddVoice(b, 0.0, loop + overlap, 0.5, 1.0f, [=](double t) mutable {
    float rain = soft.Run(hp.Run(n.Next())) * 0.5f;
    double howl = 0.4 + 0.6 * std::sin(2 * kPi * t / loop) * std::sin(2 * kPi * t / loop);
    wind.Set(380 + 260 * howl, 200);
    float air = wind.Run(w.Next()) * static_cast<float>(howl) * 2.5f;
    return rain + air;
  });
  Noise drops(0xd209u);
  for (int i = 0; i < 90; ++i) {
    double at = (loop + overlap) * drops.Unit();
    double f = 2000 + 2500 * drops.Unit();
    AddVoice(b, at, 0.02, 0.5, 0.2f, [=](double t) {
      return static_cast<float>(std::sin(2 * kPi * f * t) * std::exp(-t / 0.004));
    });
  }
  FoldTail(b, overlap);
  Normalise(b, -4.0f);
  return b;
}

// doctor_start: the medic's two-tone horn, three times.
Buffer DoctorStart() {
  Buffer b = Mono(1.6);
  Phase p;
  AddVoice(b, 0.0, 1.6, 0.5, 1.0f, [=](double t) mutable {
    double f = std::fmod(t, 0.5) < 0.25 ? 988.0 : 740.0;
    return static_cast<float>(Saw(p.Step(f), 8, 0.75));
  });
  return Finish(b, -10.0f, 0.01, 0.08);
}

// tremble: the ground shaking: a deep rumble with rattling stones.
Buffer Tremble() {
  Buffer b = Mono(2.6);
  Noise n(0x7e3bu);
  LowPass a(90), c(90);
  AddVoice(b, 0.0, 2.6, 0.5, 1.0f, [=](double t) mutable {
    double shake = 0.6 + 0.4 * std::sin(2 * kPi * 7 * t);
    double env = std::min(1.0, t / 0.3) * std::min(1.0, (2.6 - t) / 0.8);
    return static_cast<float>(c.Run(a.Run(n.Next())) * 16.0 * shake * env +
                              0.3 * std::sin(2 * kPi * 38 * t) * env);
  });
  Crackle(b, 0.2, 2.0, 25, 0x7e3cu, 0.2f, 1200);
  return Finish(b, -2.5f, 0.01, 0.3);
}

// meteor: a burning rock whooshing in from high to low, then the impact.
Buffer Meteor() {
  Buffer b = Mono(2.6);
  Noise n(0x3e7eu);
  Resonator band(3000, 900);
  AddVoice(b, 0.0, 1.3, 0.5, 1.0f, [=](double t) mutable {
    double x = t / 1.3;
    band.Set(3500 * std::pow(0.1, x) + 250, 600);
    return band.Run(n.Next()) * static_cast<float>(std::pow(x, 1.5)) * 3.5f;
  });
  Crackle(b, 0.2, 1.1, 40, 0x3e7fu, 0.2f, 2500);
  Boom(b, 1.3, 1.3, 110, 35, 0x3e80u, 1.0f);
  return Finish(b, -1.5f, 0.01, 0.3);
}

// alert: a warning: two short square beeps.
Buffer Alert() {
  Buffer b = Mono(0.42);
  for (int i = 0; i < 2; ++i) {
    AddVoice(b, 0.02 + 0.2 * i, 0.14, 0.5, 1.0f, [](double t) {
      double env = std::min({1.0, t / 0.004, (0.14 - t) / 0.01});
      return static_cast<float>(Square(2 * kPi * 1320 * t, 9, 0.8) * env);
    });
  }
  return Finish(b, -9.0f, 0.001, 0.02);
}

}  // namespace

const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"click", Click},
      {"mouse_in", MouseIn},
      {"typing", Typing},
      {"worker_in", WorkerIn},
      {"worker_out", WorkerOut},
      {"build", Build},
      {"res_income", ResIncome},
      {"bar_stone", BarStone},
      {"bar_tree", BarTree},
      {"bar_road", BarRoad},
      {"take", Take},
      {"respawn", Respawn},
      {"start_game", StartGame},
      {"heli_start", HeliStart},
      {"heli_stop", HeliStop},
      {"ship_start", ShipStart},
      {"ship_stop", ShipStop},
      {"task_done", TaskDone},
      {"level_success", LevelSuccess},
      {"achieve", Achieve},
      {"counter", Counter},
      {"bonus_start", BonusStart},
      {"bonus_stop", BonusStop},
      {"salute00", Salute00},
      {"salute01", Salute01},
      {"salute02", Salute02},
      {"good", Good},
      {"stew", Stew},
      {"people_joy", PeopleJoy},
      {"explosion00", Explosion00},
      {"explosion01", Explosion01},
      {"explosion02", Explosion02},
      {"alarm", Alarm},
      {"lighting", Lighting},
      {"storm", Storm, true},
      {"doctor_start", DoctorStart},
      {"tremble", Tremble},
      {"meteor", Meteor},
      {"alert", Alert},
  };
  return effects;
}

}  // namespace soundgen
