#include "tools/soundgen/music.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace soundgen {
namespace {

// ---- The menu music --------------------------------------------------------------

constexpr double kBpm = 96.0;
constexpr double kBeat = 60.0 / kBpm;  // 0.625 s
constexpr int kBars = 16;
constexpr double kLength = kBars * 4 * kBeat;  // 40 s

struct Note {
  double beat;   // start, in beats from the start of the piece
  double beats;  // length
  double midi;
};

// Adds one voice to the stereo buffer at time t0 (seconds), wrapping past
// the end onto the start so the piece loops without a seam.
template <typename Voice>
void AddLooped(Buffer& out, double t0, double seconds, double pan, float gain, Voice voice) {
  AddVoice(out, t0, seconds, pan, gain, voice, true);
}

// music3: the menu music, 16 bars at 96 beats a minute (40 s) in C major:
// a melody over a pad, a plucked arpeggio, bass roots and a shaker.
Buffer Music3() {
  Buffer out;
  out.channels = 2;
  out.data.assign(static_cast<size_t>(kLength * kRate) * 2, 0.0f);

  // Chords, one per bar (root in octave 3, MIDI): C Am F G C Am Dm G, twice.
  const int roots[8] = {48, 45, 41, 43, 48, 45, 50, 43};
  const bool minor[8] = {false, true, false, false, false, true, true, false};

  for (int bar = 0; bar < kBars; ++bar) {
    int root = roots[bar % 8];
    int third = root + (minor[bar % 8] ? 3 : 4);
    int fifth = root + 7;
    double t_bar = bar * 4 * kBeat;

    // Pad: the triad an octave up, two slightly detuned sines per note,
    // slow attack, held over the bar and released into the next.
    const int pad[3] = {root + 12, third + 12, fifth + 12};
    for (int k = 0; k < 3; ++k) {
      double f = MidiToHz(pad[k]);
      double hold = 4 * kBeat;
      AddLooped(out, t_bar, hold + 0.6, 0.3 + 0.2 * k, 0.055f, [=](double t) {
        double env = std::min(1.0, t / 0.35);
        if (t > hold) env *= std::exp(-(t - hold) / 0.18);
        return static_cast<float>(env * (std::sin(2 * kPi * f * t) + 0.5 * std::sin(2 * kPi * f * 1.003 * t) +
                                         0.15 * std::sin(4 * kPi * f * t)));
      });
    }

    // Bass: the root on beats 1 and 3, a round tone with a soft pluck.
    for (int half = 0; half < 2; ++half) {
      double f = MidiToHz(root - 12 + (half == 1 && bar % 2 == 1 ? 7 : 0));
      AddLooped(out, t_bar + half * 2 * kBeat, 2 * kBeat + 0.1, 0.5, 0.32f, [=](double t) {
        double env = std::min(1.0, t / 0.008) * std::exp(-t / 0.9);
        if (t > 2 * kBeat) env *= std::exp(-(t - 2 * kBeat) / 0.03);
        return static_cast<float>(env * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t) +
                                         0.1 * std::sin(6 * kPi * f * t)));
      });
    }

    // Arpeggio: chord tones in eighth notes, plucked, panned from side to side.
    const int arp[8] = {root + 12, third + 12, fifth + 12, root + 24, fifth + 12, third + 12, root + 12, fifth};
    for (int e = 0; e < 8; ++e) {
      double f = MidiToHz(arp[e]);
      AddLooped(out, t_bar + e * kBeat / 2, 0.45, e % 2 ? 0.75 : 0.25, 0.07f, [=](double t) {
        double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.12);
        return static_cast<float>(env * (std::sin(2 * kPi * f * t) + 0.4 * std::sin(6 * kPi * f * t) * std::exp(-t / 0.05)));
      });
    }

    // Shaker on the off-beats.
    for (int beat = 0; beat < 4; ++beat) {
      Noise noise;
      noise.s = 0x9E3779B9u + static_cast<uint32_t>(bar * 4 + beat);
      HighPass hp(6000);
      AddLooped(out, t_bar + (beat + 0.5) * kBeat, 0.08, 0.6, 0.05f, [=](double t) mutable {
        double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.02);
        return static_cast<float>(env) * hp.Run(noise.Next());
      });
    }
  }

  // The melody, bar by bar, in beats (C major, around C5).
  const std::vector<std::vector<std::pair<double, int>>> melody = {
      {{1, 76}, {1, 79}, {1, 81}, {1, 79}},        // C
      {{2, 76}, {1, 72}, {1, 74}},                 // Am
      {{1, 72}, {1, 69}, {1, 72}, {1, 77}},        // F
      {{1.5, 76}, {0.5, 74}, {2, 74}},             // G
      {{1, 76}, {1, 79}, {1.5, 84}, {0.5, 83}},    // C
      {{2, 81}, {1, 79}, {1, 76}},                 // Am
      {{1, 77}, {1, 76}, {1, 74}, {1, 69}},        // Dm
      {{1, 71}, {1, 74}, {2, 79}},                 // G
      {{1, 79}, {1, 76}, {1, 79}, {1, 84}},        // C
      {{1.5, 84}, {0.5, 83}, {2, 81}},             // Am
      {{1, 81}, {1, 79}, {1, 77}, {1, 81}},        // F
      {{3, 79}, {1, 0}},                           // G (rest)
      {{1, 76}, {1, 79}, {1, 84}, {1, 88}},        // C
      {{1, 86}, {1, 84}, {2, 81}},                 // Am
      {{1, 77}, {1, 81}, {1, 86}, {1, 84}},        // Dm
      {{1, 83}, {1, 81}, {2, 79}},                 // G, back to C
  };
  for (size_t bar = 0; bar < melody.size(); ++bar) {
    double beat = static_cast<double>(bar) * 4;
    for (auto [len, midi] : melody[bar]) {
      if (midi > 0) {
        double f = MidiToHz(midi);
        double hold = len * kBeat * 0.92;
        AddLooped(out, beat * kBeat, hold + 0.35, 0.5, 0.2f, [=](double t) {
          double env = std::min(1.0, t / 0.015) * (0.55 + 0.45 * std::exp(-t / 0.25));
          if (t > hold) env *= std::exp(-(t - hold) / 0.08);
          double vib = 1.0 + 0.004 * std::sin(2 * kPi * 5.2 * t) * std::min(1.0, t / 0.4);
          double ph = 2 * kPi * f * vib * t;
          return static_cast<float>(env * (std::sin(ph) + 0.3 * std::sin(2 * ph) + 0.12 * std::sin(3 * ph)));
        });
      }
      beat += len;
    }
  }

  // Gentle saturation, then -3 dBFS peak.
  for (float& v : out.data) v = std::tanh(v * 1.2f);
  Normalise(out, -3.0f);
  return out;
}

// ---- The level tunes: a small arranger over a written melody ----------------------

// A chord of one bar: its root (MIDI, octave 3) and whether it is minor.
struct Chord {
  int root;
  bool minor;
  int Third() const { return root + (minor ? 3 : 4); }
  int Fifth() const { return root + 7; }
};

// Reads a melody written as "E5:1 G5 A5:0.5 R:1 | ...": a note name with an
// optional sharp or flat and its octave (or R for a rest), then its length
// in beats (the previous length when left out). "|" marks a bar line, where
// the count of beats must come out even; a melody that does not fit its
// bars stops the generator, so a slip in a tune cannot go unnoticed.
std::vector<Note> ParseMelody(const std::string& text, int beats_per_bar, int bars) {
  std::vector<Note> notes;
  double beat = 0, len = 1;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string token = text.substr(at, end - at);
    at = end;
    if (token.empty()) continue;
    if (token == "|") {
      if (std::fmod(beat, beats_per_bar) > 1e-9) {
        std::fprintf(stderr, "molvane_soundgen: a bar of the melody is not %d beats (at beat %g)\n",
                     beats_per_bar, beat);
        std::exit(1);
      }
      continue;
    }
    size_t colon = token.find(':');
    if (colon != std::string::npos) len = std::atof(token.c_str() + colon + 1);
    std::string name = token.substr(0, colon);
    double midi = 0;
    if (name != "R") {
      static const int kClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
      int pc = kClass[name[0] - 'A'];
      size_t digit = 1;
      if (name[1] == '#') ++pc, ++digit;
      if (name[1] == 'b') --pc, ++digit;
      midi = 12 * (std::atoi(name.c_str() + digit) + 1) + pc;
    }
    notes.push_back({beat, len, midi});
    beat += len;
  }
  if (std::fabs(beat - beats_per_bar * bars) > 1e-9) {
    std::fprintf(stderr, "molvane_soundgen: the melody has %g beats, not %d\n", beat, beats_per_bar * bars);
    std::exit(1);
  }
  return notes;
}

// Percussion, each hit a short voice of its own.
float Kick(double t) {
  double f = 50 + 90 * std::exp(-t / 0.03);
  return static_cast<float>(std::sin(2 * kPi * f * t) * AttackDecay(t, 0.002, 0.12));
}
void AddHat(Buffer& out, double at, uint32_t seed, float gain, double decay) {
  Noise n(seed);
  HighPass hp(7000);
  AddVoice(out, at, decay * 5, 0.62, gain, [=](double t) mutable {
    return hp.Run(n.Next()) * static_cast<float>(AttackDecay(t, 0.001, decay));
  }, true);
}
void AddSnare(Buffer& out, double at, uint32_t seed, float gain) {
  Noise n(seed);
  Resonator band(2200, 2500);
  AddVoice(out, at, 0.2, 0.45, gain, [=](double t) mutable {
    return band.Run(n.Next()) * static_cast<float>(AttackDecay(t, 0.001, 0.05)) * 3.0f +
           static_cast<float>(std::sin(2 * kPi * 190 * t) * AttackDecay(t, 0.001, 0.03)) * 0.5f;
  }, true);
}

// A plucked string or bass: bright at first, mellowing as it rings.
double Pluck(double t, double f, double decay) {
  double bright = 0.35 + 0.45 * std::exp(-t / 0.08);
  return Saw(2 * kPi * f * t, 8, bright) * AttackDecay(t, 0.003, decay);
}

// The lead's envelope: a quick swell, held, and a short release after `hold`.
double Held(double t, double hold, double attack, double release) {
  double env = std::min(1.0, t / attack);
  if (t > hold) env *= std::exp(-(t - hold) / release);
  return env;
}

Buffer Master(Buffer out) {
  for (float& v : out.data) v = std::tanh(v * 1.2f);
  Normalise(out, -3.0f);
  return out;
}

// music0: a brisk march in G major at 112 beats a minute, 24 bars (51 s):
// clarinet over a walking plucked bass, kick, snare and hats, with a
// glockenspiel doubling the middle part.
Buffer Music0() {
  const double beat = 60.0 / 112.0;
  const int bars = 24;
  Buffer out = StereoLoop(bars * 4 * beat);
  const Chord G{43, false}, D{50, false}, Em{52, true}, C{48, false}, Am{45, true};
  const std::vector<Chord> a = {G, D, Em, C, G, C, D, G};
  const std::vector<Chord> b = {C, G, Am, D, C, G, D, G};
  std::vector<Chord> chords = a;
  chords.insert(chords.end(), b.begin(), b.end());
  chords.insert(chords.end(), a.begin(), a.end());
  const std::string part_a =
      "D5:1 B4 G4 B4 | A4:1.5 F#4:0.5 A4:1 D5 | B4:1 G4 E4 G4 | E5:2 D5:1 C5 | "
      "B4:1 D5 G5 D5 | E5:1 C5 G4 C5 | A4:1 B4:0.5 C5 D5:1 F#4 | G4:3 R:1 | ";
  const std::string part_b =
      "E5:1.5 F#5:0.5 G5:1 E5 | D5:1 B4 D5 G5 | C5:1 E5 A5 E5 | F#5:2 E5:1 D5 | "
      "E5:0.5 D5 C5:1 E5 G5 | G5:1 D5 B4 D5 | A4:1 D5 F#5 A5 | G5:3 R:1 | ";
  const std::string part_a2 =
      "D5:1 B4 G4 B4 | A4:1.5 F#4:0.5 A4:1 D5 | B4:1 G4 E4 G4 | E5:2 D5:1 C5 | "
      "B4:1 D5 G5 D5 | E5:1 C5 G4 C5 | A4:1 B4:0.5 C5 D5:1 F#4 | G4:2 D4:1 F#4 |";
  std::vector<Note> melody = ParseMelody(part_a + part_b + part_a2, 4, bars);

  for (int bar = 0; bar < bars; ++bar) {
    const Chord& ch = chords[static_cast<size_t>(bar)];
    double t_bar = bar * 4 * beat;
    // Walking bass: root, fifth, octave, and a step towards the next root.
    int next = chords[static_cast<size_t>((bar + 1) % bars)].root;
    const int walk[4] = {ch.root - 12, ch.Fifth() - 12, ch.root, next - 12 + (next > ch.root ? -1 : 1)};
    for (int q = 0; q < 4; ++q) {
      double f = MidiToHz(walk[q]);
      AddVoice(out, t_bar + q * beat, beat + 0.1, 0.5, 0.3f,
               [=](double t) { return static_cast<float>(Pluck(t, f, 0.35)); }, true);
    }
    // Chord stabs on the off-beats.
    for (int q = 0; q < 4; ++q) {
      for (int note : {ch.root + 12, ch.Third() + 12, ch.Fifth() + 12}) {
        double f = MidiToHz(note);
        AddVoice(out, t_bar + (q + 0.5) * beat, 0.3, q % 2 ? 0.7 : 0.3, 0.045f,
                 [=](double t) { return static_cast<float>(Pluck(t, f, 0.09)); }, true);
      }
    }
    // Drums.
    for (int q = 0; q < 4; ++q) {
      double at = t_bar + q * beat;
      if (q % 2 == 0) AddVoice(out, at, 0.4, 0.5, 0.45f, Kick, true);
      else AddSnare(out, at, 0x5a0u + static_cast<uint32_t>(bar * 4 + q), 0.16f);
      AddHat(out, at + 0.5 * beat, 0x4a0u + static_cast<uint32_t>(bar * 4 + q), 0.06f, 0.02);
    }
  }
  for (const Note& n : melody) {
    if (n.midi <= 0) continue;
    double f = MidiToHz(n.midi), hold = n.beats * beat * 0.9;
    AddVoice(out, n.beat * beat, hold + 0.3, 0.45, 0.2f, [=](double t) {
      double vib = 1.0 + 0.004 * std::sin(2 * kPi * 5 * t) * std::min(1.0, t / 0.3);
      return static_cast<float>(Held(t, hold, 0.03, 0.06) * Square(2 * kPi * f * vib * t, 9, 0.75));
    }, true);
    // The glockenspiel joins for the middle part.
    if (n.beat >= 32 && n.beat < 64) {
      AddVoice(out, n.beat * beat, 0.8, 0.7, 0.07f, [=](double t) {
        return static_cast<float>(std::sin(4 * kPi * f * t) * AttackDecay(t, 0.002, 0.25));
      }, true);
    }
  }
  return Master(out);
}

// music1: a folk waltz in F major, three beats a bar at 126 a minute, 32
// bars (46 s): accordion melody, oom-pah-pah of bass and guitar.
Buffer Music1() {
  const double beat = 60.0 / 126.0;
  const int bars = 32;
  Buffer out = StereoLoop(bars * 3 * beat);
  const Chord F{41, false}, Bb{46, false}, C{48, false}, Dm{50, true}, Gm{43, true};
  const std::vector<Chord> a = {F, Bb, C, F, F, Bb, C, F};
  const std::vector<Chord> b = {Dm, Gm, C, F, Dm, Gm, C, C};
  std::vector<Chord> chords;
  for (const auto* part : {&a, &a, &b, &a}) chords.insert(chords.end(), part->begin(), part->end());
  const std::string part_a =
      "C5:2 A4:1 | D5:2 Bb4:1 | C5:1 Bb4 G4 | A4:3 | A4:1 C5 F5 | F5:2 D5:1 | E5:1 G5 E5 | F5:3 | ";
  const std::string part_a2 =
      "C5:2 A4:1 | D5:2 Bb4:1 | C5:1 Bb4 G4 | A4:3 | A4:1 C5 F5 | F5:2 D5:1 | E5:1 G5 E5 | F5:2 C5:1 | ";
  const std::string part_b =
      "A5:2 F5:1 | G5:2 D5:1 | E5:1 F5 G5 | F5:2 C5:1 | D5:1 F5 A5 | Bb5:2 G5:1 | G5:1 E5 C5 | E5:1 G4 Bb4 | ";
  std::vector<Note> melody = ParseMelody(part_a + part_a2 + part_b + part_a, 3, bars);

  for (int bar = 0; bar < bars; ++bar) {
    const Chord& ch = chords[static_cast<size_t>(bar)];
    double t_bar = bar * 3 * beat;
    // Oom: the bass on beat one, the root or (every other bar) the fifth.
    double fb = MidiToHz((bar % 2 ? ch.Fifth() - 12 : ch.root) - 12);
    AddVoice(out, t_bar, beat * 1.2, 0.5, 0.34f, [=](double t) {
      return static_cast<float>(std::sin(2 * kPi * fb * t) * AttackDecay(t, 0.004, 0.4) +
                                0.3 * std::sin(4 * kPi * fb * t) * AttackDecay(t, 0.004, 0.15));
    }, true);
    // Pah-pah: the chord strummed on beats two and three.
    for (int q = 1; q < 3; ++q) {
      int k = 0;
      for (int note : {ch.root + 12, ch.Third() + 12, ch.Fifth() + 12, ch.root + 24}) {
        double f = MidiToHz(note);
        AddVoice(out, t_bar + q * beat + 0.008 * k++, 0.35, q == 1 ? 0.35 : 0.65, 0.05f,
                 [=](double t) { return static_cast<float>(Pluck(t, f, 0.12)); }, true);
      }
    }
    AddHat(out, t_bar, 0x6a0u + static_cast<uint32_t>(bar), 0.03f, 0.04);
  }
  for (const Note& n : melody) {
    if (n.midi <= 0) continue;
    double f = MidiToHz(n.midi), hold = n.beats * beat * 0.92;
    AddVoice(out, n.beat * beat, hold + 0.3, 0.55, 0.16f, [=](double t) {
      // Two reeds a little apart, and the bellows' slow tremolo.
      double trem = 1.0 + 0.12 * std::sin(2 * kPi * 6 * t);
      double v = Saw(2 * kPi * f * t, 10, 0.62) + Saw(2 * kPi * f * 1.004 * t, 10, 0.62);
      return static_cast<float>(Held(t, hold, 0.04, 0.05) * v * trem * 0.6);
    }, true);
  }
  return Master(out);
}

// music2: a calm tune in A minor at 76 beats a minute, 16 bars (51 s): a
// marimba melody over a warm pad and a soft bass, brushed shaker behind.
Buffer Music2() {
  const double beat = 60.0 / 76.0;
  const int bars = 16;
  Buffer out = StereoLoop(bars * 4 * beat);
  const Chord Am{45, true}, F{41, false}, C{48, false}, G{43, false}, E{40, false}, Em{40, true},
      Dm{50, true};
  const std::vector<Chord> chords = {Am, F, C, G, Am, F, E, E, F, G, Em, Am, Dm, Am, E, E};
  const std::string tune =
      "A4:1 C5 E5:2 | F5:1 E5 C5:2 | E5:1 G5 C6:1.5 B5:0.5 | B5:2 G5 | "
      "A5:1.5 G5:0.5 E5:1 C5 | D5:1 C5 A4:2 | B4:1 D5 G#5:2 | E5:3 R:1 | "
      "C6:1.5 B5:0.5 A5:2 | B5:1 A5 G5:2 | G5:1 E5 B4 E5 | A5:3 R:1 | "
      "F5:1 A5 D6:2 | C6:1 B5 A5:2 | G#5:1 B5 E5:2 | B4:2 D5:1 E5 |";
  std::vector<Note> melody = ParseMelody(tune, 4, bars);

  for (int bar = 0; bar < bars; ++bar) {
    const Chord& ch = chords[static_cast<size_t>(bar)];
    double t_bar = bar * 4 * beat, hold = 4 * beat;
    int k = 0;
    for (int note : {ch.root + 12, ch.Third() + 12, ch.Fifth() + 12}) {
      double f = MidiToHz(note);
      AddVoice(out, t_bar, hold + 0.8, 0.25 + 0.25 * k++, 0.06f, [=](double t) {
        double env = Held(t, hold, 0.6, 0.3);
        return static_cast<float>(env * (std::sin(2 * kPi * f * t) + 0.6 * std::sin(2 * kPi * f * 1.005 * t) +
                                         0.2 * std::sin(4 * kPi * f * 0.998 * t)));
      }, true);
    }
    for (int half = 0; half < 2; ++half) {
      double f = MidiToHz(ch.root - 12 + (half ? 7 : 0));
      AddVoice(out, t_bar + half * 2 * beat, 2 * beat + 0.2, 0.5, 0.3f, [=](double t) {
        return static_cast<float>(std::sin(2 * kPi * f * t) * Held(t, 2 * beat, 0.02, 0.08) *
                                  (0.6 + 0.4 * std::exp(-t / 0.4)));
      }, true);
    }
    for (int e = 0; e < 8; ++e) {
      AddHat(out, t_bar + e * beat / 2, 0x7a0u + static_cast<uint32_t>(bar * 8 + e), e % 2 ? 0.035f : 0.02f, 0.03);
    }
  }
  for (const Note& n : melody) {
    if (n.midi <= 0) continue;
    double f = MidiToHz(n.midi);
    double ring = std::max(0.6, n.beats * beat);
    AddVoice(out, n.beat * beat, ring + 0.4, 0.5, 0.3f, [=](double t) {
      double v = std::sin(2 * kPi * f * t) * std::exp(-t / 0.6) +
                 0.3 * std::sin(2 * kPi * f * 3.93 * t) * std::exp(-t / 0.07) +
                 0.15 * std::sin(2 * kPi * f * 2 * t) * std::exp(-t / 0.3);
      return static_cast<float>(v * std::min(1.0, t / 0.003));
    }, true);
    // A soft echo a dotted eighth later, to the right.
    AddVoice(out, (n.beat + 0.75) * beat, ring, 0.8, 0.08f, [=](double t) {
      return static_cast<float>(std::sin(2 * kPi * f * t) * AttackDecay(t, 0.003, 0.5));
    }, true);
  }
  return Master(out);
}

}  // namespace

const std::vector<Tune>& Tunes() {
  static const std::vector<Tune> tunes = {
      {"music0", Music0}, {"music1", Music1}, {"music2", Music2}, {"music3", Music3}};
  return tunes;
}

}  // namespace soundgen
