// molvane_soundgen <data folder> [--report]
//
// Synthesises the game's sounds and writes them as Ogg Vorbis files:
//   sound/click.ogg     a short bright tick for pressing a button
//   sound/mouse_in.ogg  a soft rising blip for the pointer entering a control
//   sound/typing.ogg    a dry, low key tap for characters typed into an edit
//   music/music3.ogg    the menu music: a loopable piece (16 bars at 96 beats
//                       per minute, 40 s) with a melody over a chord progression
// Everything is deterministic. --report prints the level over time and a
// band spectrum of every file, which is how the sounds are checked here.
//
// molvane_soundgen --tone <file> <seconds> <hz> <channels> <rate> <amplitude>
// writes a steady sine (with 2 ms fades at the ends) for the mixer's tests.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A mono or stereo buffer of float samples, interleaved.
struct Buffer {
  int channels = 1;
  std::vector<float> data;
  size_t frames() const { return data.size() / static_cast<size_t>(channels); }
};

// Deterministic noise in -1..1.
struct Noise {
  uint32_t s = 0x1234567u;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(s)) / 2147483648.0f;
  }
};

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// One-pole filters for shaping noise.
struct LowPass {
  float a = 0, y = 0;
  LowPass(double hz) { a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * hz / kRate)); }
  float Run(float x) { return y += a * (x - y); }
};
struct HighPass {
  LowPass lp;
  HighPass(double hz) : lp(hz) {}
  float Run(float x) { return x - lp.Run(x); }
};

// Two-pole resonator (band pass) at hz with the given bandwidth.
struct Resonator {
  float b1, b2, g, y1 = 0, y2 = 0;
  Resonator(double hz, double bandwidth) {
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

void Normalise(Buffer& b, float peak_db) {
  float peak = 0;
  for (float v : b.data) peak = std::max(peak, std::fabs(v));
  if (peak <= 0) return;
  float k = std::pow(10.0f, peak_db / 20.0f) / peak;
  for (float& v : b.data) v *= k;
}

// Short fades at both ends so no effect starts or stops with a step.
void EdgeFades(Buffer& b, double in_s, double out_s) {
  size_t n = b.frames();
  size_t fi = static_cast<size_t>(in_s * kRate), fo = static_cast<size_t>(out_s * kRate);
  for (size_t i = 0; i < n; ++i) {
    float k = 1.0f;
    if (i < fi) k = static_cast<float>(i) / fi;
    if (i + fo > n) k = std::min(k, static_cast<float>(n - i) / fo);
    for (int c = 0; c < b.channels; ++c) b.data[i * b.channels + c] *= k;
  }
}

// ---- Effects -------------------------------------------------------------------

// click: 45 ms; a noise snap through a resonator at 3.2 kHz over a quickly
// dropping 2.4 kHz tone.
Buffer Click() {
  Buffer b;
  size_t n = static_cast<size_t>(0.045 * kRate);
  b.data.resize(n);
  Noise noise;
  Resonator res(3200, 900);
  HighPass hp(1200);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    float snap = res.Run(hp.Run(noise.Next())) * static_cast<float>(std::exp(-t / 0.004)) * 6.0f;
    double f = 2400.0 * (1.0 - 0.25 * t / 0.045);
    float tone = static_cast<float>(std::sin(2 * kPi * f * t) * std::exp(-t / 0.012)) * 0.6f;
    b.data[i] = snap + tone;
  }
  Normalise(b, -3.0f);
  EdgeFades(b, 0.0005, 0.005);
  return b;
}

// mouse_in: 110 ms; a soft sine blip gliding from 700 Hz up to 1100 Hz with
// its octave, quieter than the click.
Buffer MouseIn() {
  Buffer b;
  size_t n = static_cast<size_t>(0.110 * kRate);
  b.data.resize(n);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double x = t / 0.110;
    double f = 700.0 + 400.0 * (1.0 - (1.0 - x) * (1.0 - x));
    phase += 2 * kPi * f / kRate;
    double env = std::min(1.0, x / 0.12) * std::pow(1.0 - x, 1.5);
    b.data[i] = static_cast<float>((std::sin(phase) + 0.25 * std::sin(2 * phase)) * env);
  }
  Normalise(b, -9.0f);
  EdgeFades(b, 0.002, 0.01);
  return b;
}

// typing: 28 ms; a dry tap, low-passed noise through a wooden 850 Hz body
// and a faint 190 Hz thump.
Buffer Typing() {
  Buffer b;
  size_t n = static_cast<size_t>(0.028 * kRate);
  b.data.resize(n);
  Noise noise;
  noise.s = 0xBEEF123u;
  Resonator body(850, 260);
  LowPass lp(2500);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    float tap = body.Run(lp.Run(noise.Next())) * static_cast<float>(std::exp(-t / 0.005)) * 9.0f;
    float thump = static_cast<float>(std::sin(2 * kPi * 190 * t) * std::exp(-t / 0.008)) * 0.35f;
    b.data[i] = tap + thump;
  }
  Normalise(b, -6.0f);
  EdgeFades(b, 0.0005, 0.006);
  return b;
}

// ---- Music -----------------------------------------------------------------------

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
void AddVoice(Buffer& out, double t0, double seconds, double pan, float gain, Voice voice) {
  size_t total = out.frames();
  size_t start = static_cast<size_t>(t0 * kRate);
  size_t n = static_cast<size_t>(seconds * kRate);
  float gl = gain * static_cast<float>(std::cos(pan * kPi / 2));
  float gr = gain * static_cast<float>(std::sin(pan * kPi / 2));
  for (size_t i = 0; i < n; ++i) {
    float v = voice(static_cast<double>(i) / kRate);
    size_t at = (start + i) % total;
    out.data[at * 2] += v * gl;
    out.data[at * 2 + 1] += v * gr;
  }
}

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
      AddVoice(out, t_bar, hold + 0.6, 0.3 + 0.2 * k, 0.055f, [=](double t) {
        double env = std::min(1.0, t / 0.35);
        if (t > hold) env *= std::exp(-(t - hold) / 0.18);
        return static_cast<float>(env * (std::sin(2 * kPi * f * t) + 0.5 * std::sin(2 * kPi * f * 1.003 * t) +
                                         0.15 * std::sin(4 * kPi * f * t)));
      });
    }

    // Bass: the root on beats 1 and 3, a round tone with a soft pluck.
    for (int half = 0; half < 2; ++half) {
      double f = MidiToHz(root - 12 + (half == 1 && bar % 2 == 1 ? 7 : 0));
      AddVoice(out, t_bar + half * 2 * kBeat, 2 * kBeat + 0.1, 0.5, 0.32f, [=](double t) {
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
      AddVoice(out, t_bar + e * kBeat / 2, 0.45, e % 2 ? 0.75 : 0.25, 0.07f, [=](double t) {
        double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.12);
        return static_cast<float>(env * (std::sin(2 * kPi * f * t) + 0.4 * std::sin(6 * kPi * f * t) * std::exp(-t / 0.05)));
      });
    }

    // Shaker on the off-beats.
    for (int beat = 0; beat < 4; ++beat) {
      Noise noise;
      noise.s = 0x9E3779B9u + static_cast<uint32_t>(bar * 4 + beat);
      HighPass hp(6000);
      AddVoice(out, t_bar + (beat + 0.5) * kBeat, 0.08, 0.6, 0.05f, [=](double t) mutable {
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
        AddVoice(out, beat * kBeat, hold + 0.35, 0.5, 0.2f, [=](double t) {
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

// ---- Encoding ----------------------------------------------------------------------

bool WriteOgg(const std::filesystem::path& path, const Buffer& b, float quality, int rate = kRate) {
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (f == nullptr) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, b.channels, rate, quality) != 0) {
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "molvane_soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x4d6f6c76);  // fixed serial: the same input gives the same file
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  ogg_page page;
  bool ok = true;
  while (ogg_stream_flush(&os, &page) != 0) {
    ok &= std::fwrite(page.header, 1, page.header_len, f) == static_cast<size_t>(page.header_len);
    ok &= std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
  }
  size_t frames = b.frames();
  size_t at = 0;
  bool eos = false;
  while (!eos) {
    size_t n = std::min<size_t>(1024, frames - at);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < b.channels; ++c) buf[c][i] = b.data[(at + i) * b.channels + c];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          ok &= std::fwrite(page.header, 1, page.header_len, f) == static_cast<size_t>(page.header_len);
          ok &= std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  ok &= std::fclose(f) == 0;
  return ok;
}

// ---- Report --------------------------------------------------------------------------

double Db(double v) { return v > 1e-9 ? 20.0 * std::log10(v) : -180.0; }

// Mono mix of a buffer.
std::vector<float> Mono(const Buffer& b) {
  std::vector<float> m(b.frames());
  for (size_t i = 0; i < m.size(); ++i) {
    float s = 0;
    for (int c = 0; c < b.channels; ++c) s += b.data[i * b.channels + c];
    m[i] = s / static_cast<float>(b.channels);
  }
  return m;
}

// Level of a frequency over the whole signal (Goertzel), as RMS of that
// component.
double BandLevel(const std::vector<float>& x, double hz) {
  double w = 2 * kPi * hz / kRate, coeff = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (float v : x) {
    double s = v + coeff * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  return std::sqrt(std::max(0.0, power)) * std::sqrt(2.0) / static_cast<double>(x.size());
}

void Report(const char* name, const Buffer& b) {
  std::vector<float> m = Mono(b);
  double peak = 0, sum = 0;
  for (float v : m) {
    peak = std::max(peak, static_cast<double>(std::fabs(v)));
    sum += static_cast<double>(v) * v;
  }
  std::printf("%s: %.3f s, %d channel(s), peak %.1f dBFS, RMS %.1f dBFS\n", name,
              static_cast<double>(m.size()) / kRate, b.channels, Db(peak), Db(std::sqrt(sum / m.size())));
  // Level over time: 20 windows.
  std::printf("  level:");
  size_t win = std::max<size_t>(1, m.size() / 20);
  for (size_t w = 0; w + win <= m.size(); w += win) {
    double s = 0;
    for (size_t i = w; i < w + win; ++i) s += static_cast<double>(m[i]) * m[i];
    std::printf(" %4.0f", Db(std::sqrt(s / win)));
  }
  std::printf(" dB\n  spectrum (dB, relative to the strongest):\n");
  const double bands[] = {65, 100, 150, 220, 330, 440, 660, 880, 1300, 1800, 2600, 3500, 5000, 7000, 10000, 14000};
  std::vector<double> lv;
  // Band level: the largest of a few Goertzel probes spread over the band.
  for (double hz : bands) {
    double best = 0;
    for (int k = -3; k <= 3; ++k) best = std::max(best, BandLevel(m, hz * std::pow(2.0, k / 18.0)));
    lv.push_back(best);
  }
  double top = *std::max_element(lv.begin(), lv.end());
  for (size_t i = 0; i < lv.size(); ++i) {
    int bar = static_cast<int>(std::max(0.0, 40 + Db(lv[i] / top)) / 2);
    std::printf("  %6.0f Hz %6.1f %s\n", bands[i], Db(lv[i] / top), std::string(static_cast<size_t>(bar), '#').c_str());
  }
}

}  // namespace

// A steady sine tone of the given rate and channel count.
Buffer Tone(double seconds, double hz, int channels, int rate, double amplitude) {
  Buffer b;
  b.channels = channels;
  size_t n = static_cast<size_t>(seconds * rate);
  size_t fade = static_cast<size_t>(0.002 * rate);
  b.data.resize(n * static_cast<size_t>(channels));
  for (size_t i = 0; i < n; ++i) {
    double k = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(n - i) / fade});
    float v = static_cast<float>(amplitude * k * std::sin(2 * kPi * hz * static_cast<double>(i) / rate));
    for (int c = 0; c < channels; ++c) b.data[i * static_cast<size_t>(channels) + c] = v;
  }
  return b;
}

int main(int argc, char** argv) {
  if (argc == 8 && std::strcmp(argv[1], "--tone") == 0) {
    std::filesystem::path path = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    int rate = std::atoi(argv[6]);
    Buffer b = Tone(std::atof(argv[3]), std::atof(argv[4]), std::atoi(argv[5]), rate, std::atof(argv[7]));
    if (!WriteOgg(path, b, 0.5f, rate)) {
      std::fprintf(stderr, "molvane_soundgen: cannot write %s\n", path.string().c_str());
      return 1;
    }
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: molvane_soundgen <data folder> [--report]\n");
    return 2;
  }
  std::filesystem::path root = argv[1];
  bool report = argc > 2 && std::strcmp(argv[2], "--report") == 0;
  std::error_code ec;
  std::filesystem::create_directories(root / "sound", ec);
  std::filesystem::create_directories(root / "music", ec);

  struct Item {
    const char* rel;
    Buffer buffer;
    float quality;
  };
  std::vector<Item> items;
  items.push_back({"sound/click.ogg", Click(), 0.6f});
  items.push_back({"sound/mouse_in.ogg", MouseIn(), 0.6f});
  items.push_back({"sound/typing.ogg", Typing(), 0.6f});
  items.push_back({"music/music3.ogg", Music3(), 0.4f});
  for (const Item& item : items) {
    if (!WriteOgg(root / item.rel, item.buffer, item.quality)) {
      std::fprintf(stderr, "molvane_soundgen: cannot write %s\n", (root / item.rel).string().c_str());
      return 1;
    }
    if (report) Report(item.rel, item.buffer);
  }
  return 0;
}
