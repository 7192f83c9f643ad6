// An Ogg Vorbis file opened as a music stream (decoded while it plays),
// played and mixed for a moment on the silent output.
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
  zel::SoundStreamRecord stream;
  if (cDataManager::ReadStreamBuffer(&stream, fuzz::WriteScratch("m.ogg", data, size)) ==
      zel::FileOk) {
    audio::ChannelPlay(stream.handle, true);
    std::vector<float> out(2 * 4410);
    for (int i = 0; i < 4; ++i) audio::Render(out.data(), 4410);
    audio::StreamFree(stream.handle);
  }
  return 0;
}
