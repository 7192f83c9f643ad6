// The sound file readers: the whole file goes to the audio output as a sample
// (decoded at once) or as a stream (decoded while it plays, from the bytes
// the record keeps).
#include <algorithm>
#include <vector>

#include "backend/audio.h"
#include "engine/core/log.h"
#include "engine/files/data_manager.h"
#include "engine/sound/sound_data.h"

namespace {

// The whole file into bytes: 0, or 2 when it cannot be opened, 3 when empty.
zel::FileResult ReadWholeFile(const zel::cPath& path, std::vector<uint8_t>* bytes) {
  File::Handle file;
  if (File::Open(file, path, u"rb") != zel::FileOk) return zel::FileOpenFailed;
  size_t size = File::Size(file);
  if (size == 0) {
    File::Close(file);
    return zel::FileBadData;
  }
  bytes->assign(size, 0);
  size_t got = File::Read(file, size, bytes->data(), 1);
  File::Close(file);
  bytes->resize(got);
  return zel::FileOk;
}

}  // namespace

zel::FileResult cDataManager::ReadSoundBuffer(zel::SoundSampleRecord* sample, const zel::cPath& path) {
  if (sample == nullptr) return zel::FileInternal;
  std::vector<uint8_t> bytes;
  zel::FileResult result = ReadWholeFile(path, &bytes);
  if (result != zel::FileOk) return result;
  sample->maxPlaybacks = std::clamp(sample->maxPlaybacks, 1, 20);
  namespace audio = backend::audio;
  sample->handle = audio::SampleLoad(bytes.data(), bytes.size(),
                                     static_cast<uint32_t>(sample->maxPlaybacks), audio::kFlagOverPos);
  if (sample->handle == 0) {
    zel::Log(zel::LogWarning, u"cDataManager", u"ReadSoundBuffer: BASS_SampleLoad %s", path.FullPath());
    return zel::FileInternal;
  }
  return zel::FileOk;
}

zel::FileResult cDataManager::ReadStreamBuffer(zel::SoundStreamRecord* stream, const zel::cPath& path) {
  if (stream == nullptr) return zel::FileInternal;
  std::vector<uint8_t> bytes;
  zel::FileResult result = ReadWholeFile(path, &bytes);
  if (result != zel::FileOk) return result;
  namespace audio = backend::audio;
  uint32_t handle = audio::StreamCreate(bytes.data(), bytes.size(), audio::kFlagPrescan);
  if (handle == 0) {
    zel::Log(zel::LogWarning, u"cDataManager", u"ReadStreamBuffer: %s", path.FullPath());
    return zel::FileInternal;
  }
  // Moving the vector keeps its memory where the stream reads it.
  stream->handle = handle;
  stream->bytes = std::move(bytes);
  return zel::FileOk;
}
