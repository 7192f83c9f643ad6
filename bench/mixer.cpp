// bench_mixer [data folder]: the mixer's cost as a fraction of one core.
//
// Mixes one minute of 44.1 kHz stereo output as fast as possible, in blocks
// of 1024 frames as the audio device asks for them, with 32 channels playing:
// the game's case of 30 looping effect channels (decoded once, at load) and
// two music streams decoded while they play (the menu and the level music
// during their cross-fade). Beside it: only decoding the same two streams'
// Vorbis data for a minute, the mixing alone (32 effect channels) and, as the
// worst case, 32 streams at once. What the mixer adds to the decoding comes
// from paired runs of the two, one right after the other in alternating
// order, as the median of the pairs' differences: a passing load on the
// machine then falls on both runs of a pair instead of deciding the verdict.
// The other figures are medians of the same number of runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backend/audio.h"

namespace audio = backend::audio;

namespace {

constexpr size_t kRate = 44100;
constexpr size_t kSeconds = 60;
constexpr size_t kBlock = 1024;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr int kRuns = 9;

template <typename F>
double Seconds(F run) {
  auto t0 = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  if (n == 0) return 0.0;
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

template <typename F>
double MedianSeconds(F run) {
  std::vector<double> runs;
  for (int i = 0; i < kRuns; ++i) runs.push_back(Seconds(run));
  return Median(runs);
}

// Mixes a minute with the given numbers of effect channels and streams.
void MixMinute(const std::vector<std::vector<uint8_t>>& effects, const std::vector<uint8_t>& music,
               int sampleChannels, int streams) {
  {
    audio::Init(audio::kNoDevice, kRate);
    std::vector<audio::Handle> samples;
    for (const auto& e : effects) samples.push_back(audio::SampleLoad(e.data(), e.size(), 20, audio::kFlagOverPos));
    for (int i = 0; i < sampleChannels; ++i) {
      audio::Handle c = audio::SampleGetChannel(samples[static_cast<size_t>(i) % samples.size()], false);
      audio::ChannelFlags(c, audio::kFlagLoop, audio::kFlagLoop);
      audio::ChannelSetAttribute(c, audio::kAttribVolume, 0.05f);
      audio::ChannelPlay(c, false);
    }
    for (int i = 0; i < streams; ++i) {
      audio::Handle s = audio::StreamCreate(music.data(), music.size(), audio::kFlagPrescan);
      audio::ChannelFlags(s, audio::kFlagLoop, audio::kFlagLoop);
      audio::ChannelSetAttribute(s, audio::kAttribVolume, 0.5f);
      audio::ChannelPlay(s, false);
    }
    std::vector<float> out(kBlock * 2);
    for (size_t done = 0; done < kRate * kSeconds; done += kBlock) audio::Render(out.data(), kBlock);
    audio::Free();
  }
}

// Decodes the two streams' Vorbis data for a minute, without mixing.
void DecodeMinute(const std::vector<uint8_t>& music) {
  for (int i = 0; i < 2; ++i) audio::DecodeForBenchmark(music.data(), music.size(), kRate * kSeconds);
}

void Print(const char* what, double seconds) {
  std::printf("  %-52s %8.1f ms  %6.3f %% of a core\n", what, seconds * 1000.0,
              100.0 * seconds / static_cast<double>(kSeconds));
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = argc > 1 ? argv[1] : "data";
  std::vector<std::vector<uint8_t>> effects;
  for (const char* name : {"sound/click.ogg", "sound/mouse_in.ogg", "sound/typing.ogg"}) {
    effects.push_back(ReadFile(data + "/" + name));
    if (effects.back().empty()) {
      std::fprintf(stderr, "bench_mixer: %s/%s missing (run from the build folder, or name the data folder)\n",
                   data.c_str(), name);
      return 1;
    }
  }
  std::vector<uint8_t> music = ReadFile(data + "/music/music3.ogg");
  if (music.empty()) {
    std::fprintf(stderr, "bench_mixer: %s/music/music3.ogg missing\n", data.c_str());
    return 1;
  }
  audio::ForceNoDevice(true);
  std::printf("bench_mixer: one minute of 44.1 kHz stereo output, median of %d runs\n", kRuns);
  // Paired runs, the order alternating from pair to pair.
  std::vector<double> games, decodes, added;
  for (int i = 0; i < kRuns; ++i) {
    double g = 0.0, d = 0.0;
    if (i % 2 == 0) {
      g = Seconds([&] { MixMinute(effects, music, 30, 2); });
      d = Seconds([&] { DecodeMinute(music); });
    } else {
      d = Seconds([&] { DecodeMinute(music); });
      g = Seconds([&] { MixMinute(effects, music, 30, 2); });
    }
    games.push_back(g);
    decodes.push_back(d);
    added.push_back(g - d);
  }
  const double game = Median(games);
  const double decode = Median(decodes);
  const double adds = Median(added);
  double mixOnly = MedianSeconds([&] { MixMinute(effects, music, 32, 0); });
  double allStreams = MedianSeconds([&] { MixMinute(effects, music, 0, 32); });
  Print("32 channels: 30 effects + 2 music streams", game);
  Print("decoding only, the same 2 streams", decode);
  Print("what the mixer adds to the decoding (paired runs)", adds);
  Print("32 effect channels, mixing only", mixOnly);
  Print("32 music streams (worst case)", allStreams);
  bool ok = adds < decode && game / kSeconds < 0.02;
  std::printf("target (mixing adds less than the decoding, whole under 2 %%): %s\n", ok ? "met" : "NOT met");
  return 0;
}
