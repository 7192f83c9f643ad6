// An Ogg Vorbis file loaded as a sound sample (decoded whole), played and
// mixed for a moment on the silent output.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend/audio.h"
#include "engine/files/data_manager.h"
#include "engine/sound/sound_data.h"
#include "fuzz/fuzz_support.h"

namespace audio = backend::audio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (!fuzz::SilentAudio()) return 0;
  zel::SoundSampleRecord sample;
  sample.maxPlaybacks = 2;
  if (cDataManager::ReadSoundBuffer(&sample, fuzz::WriteScratch("s.ogg", data, size)) ==
      zel::FileOk) {
    const audio::Handle channel = audio::SampleGetChannel(sample.handle, false);
    audio::ChannelPlay(channel, true);
    std::vector<float> out(2 * 4410);
    audio::Render(out.data(), 4410);
    audio::SampleFree(sample.handle);
  }
  return 0;
}
