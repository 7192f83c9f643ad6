// bench_mixer [data folder]: the mixer's cost as a fraction of one core.
//
// Mixes one minute of 44.1 kHz stereo output as fast as possible, in blocks
// of 1024 frames as the audio device asks for them, with 32 channels playing:
// the game's case of 30 looping effect channels (decoded once, at load) and
// two music streams decoded while they play (the menu and the level music
// during their cross-fade). Beside it: only decoding the same two streams'
// Vorbis data for a minute, the mixing alone (32 effect channels) and, as the
// worst case, 32 streams at once. Each figure is the best of three runs.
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

template <typename F>
double BestSeconds(F run) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

// Mixes a minute with the given numbers of effect channels and streams.
double MixMinute(const std::vector<std::vector<uint8_t>>& effects, const std::vector<uint8_t>& music,
                 int sampleChannels, int streams) {
  return BestSeconds([&] {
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
  });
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
  std::printf("bench_mixer: one minute of 44.1 kHz stereo output, best of 3\n");
  double game = MixMinute(effects, music, 30, 2);
  double decode = BestSeconds([&] {
    for (int i = 0; i < 2; ++i) audio::DecodeForBenchmark(music.data(), music.size(), kRate * kSeconds);
  });
  double mixOnly = MixMinute(effects, music, 32, 0);
  double allStreams = MixMinute(effects, music, 0, 32);
  Print("32 channels: 30 effects + 2 music streams", game);
  Print("decoding only, the same 2 streams", decode);
  Print("what the mixer adds to the decoding", game - decode);
  Print("32 effect channels, mixing only", mixOnly);
  Print("32 music streams (worst case)", allStreams);
  bool ok = game - decode < decode && game / kSeconds < 0.02;
  std::printf("target (mixing adds less than the decoding, whole under 2 %%): %s\n", ok ? "met" : "NOT met");
  return 0;
}
