// molvane_soundgen <data folder> [--report]
//
// Synthesises the game's sounds and writes them as Ogg Vorbis files:
// sound/<name>.ogg for every effect (the GUI's click, mouse_in and typing and
// the 36 samples of the game's sound table, see effects.cpp) and
// music/<name>.ogg for the four looping tunes music0 .. music3 (music.cpp).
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

#include "tools/soundgen/effects.h"
#include "tools/soundgen/music.h"

namespace soundgen {
namespace {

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

}  // namespace soundgen

int main(int argc, char** argv) {
  using namespace soundgen;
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
    std::string rel;
    Buffer buffer;
    float quality;
  };
  std::vector<Item> items;
  for (const Effect& e : Effects()) items.push_back({std::string("sound/") + e.name + ".ogg", e.make(), 0.6f});
  for (const Tune& t : Tunes()) items.push_back({std::string("music/") + t.name + ".ogg", t.make(), 0.4f});
  for (const Item& item : items) {
    if (!WriteOgg(root / item.rel, item.buffer, item.quality)) {
      std::fprintf(stderr, "molvane_soundgen: cannot write %s\n", (root / item.rel).string().c_str());
      return 1;
    }
    if (report) Report(item.rel.c_str(), item.buffer);
  }
  return 0;
}
