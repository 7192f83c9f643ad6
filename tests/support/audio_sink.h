// The audio output for tests: no device, so a test mixes the output itself
// and measures it (RenderMs, Rms), and counts how often each named sample
// was started (Plays). Optionally creates the sound manager and loads the
// game's generated sounds by name (data/sound/<name>.ogg, data/music/<name>.ogg).
//
//   testaudio::AudioSink sink;            // sound manager created
//   sink.LoadSound(u"click");
//   zel::cSound(u"click").Play();
//   EXPECT_EQ(sink.Plays(u"click"), 1u);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/string.h"

namespace zel {
class cMusic;
}

namespace testaudio {

class AudioSink {
 public:
  explicit AudioSink(bool createManager = true);
  ~AudioSink();
  AudioSink(const AudioSink&) = delete;
  AudioSink& operator=(const AudioSink&) = delete;

  // A generated sample by name, added to the sound manager; its index (0 when
  // it could not be read).
  int32_t LoadSound(const zel::cString& name, int32_t maxPlaybacks = 4);
  // A generated music by name: its stream buffer and a music object of it.
  zel::cMusic* LoadMusic(const zel::cString& name);
  // How many times a channel of that sample was started.
  uint32_t Plays(const zel::cString& name) const;

  // Mixed output, interleaved stereo.
  std::vector<float> Render(size_t frames);
  std::vector<float> RenderMs(uint32_t ms);

  static size_t FramesOfMs(double ms) { return static_cast<size_t>(ms * 44.1 + 0.5); }
  // RMS and peak over frames [first, first + count) of both channels.
  static double Rms(const std::vector<float>& stereo, size_t first, size_t count);
  static double Rms(const std::vector<float>& stereo) { return Rms(stereo, 0, stereo.size() / 2); }
  static double Peak(const std::vector<float>& stereo);

  // Paths of the generated files (OS form).
  static std::string DataFile(const std::string& relative);      // <build>/data/...
  static std::string TestDataFile(const std::string& relative);  // <build>/test-data/...
  static std::vector<uint8_t> ReadFile(const std::string& os_path);

 private:
  bool ownsManager_ = false;
};

}  // namespace testaudio
