// The sound file readers: the whole file goes to the audio output as a sample
// (decoded at once) or as a stream (decoded while it plays, from the bytes
// the record keeps).
#include <algorithm>
#include <vector>

#include "backend/audio.h"
#include "engine/core/log.h"
#include "engine/files/data_manager.h"
#include "engine/files/whole_file.h"
#include "engine/sound/sound_data.h"

namespace {

// The whole file into bytes: 0, or 2 when it cannot be opened, 3 when empty,
// 4 when fewer bytes come than the file holds (a read error, an archive
// member whose checksum fails). Nothing is allocated for a claimed size.
zel::FileResult ReadSoundFile(const zel::cPath& path, std::vector<uint8_t>* bytes) {
  File::Handle file;
  if (File::Open(file, path, u"rb") != zel::FileOk) return zel::FileOpenFailed;
  if (File::Size(file) == 0) {
    File::Close(file);
    return zel::FileBadData;
  }
  const bool complete = zel::ReadWholeFile(file, *bytes);
  File::Close(file);
  return complete ? zel::FileOk : zel::FileInternal;
}

// Refuses, with a warning naming the file, what the audio output must not
// decode: a sample rate outside 8,000..192,000 Hz, or a decoder set-up that
// fails. True when the file may be handed on.
bool AcceptSoundFile(const char16_t* reader, const zel::cPath& path,
                     const std::vector<uint8_t>& bytes) {
  namespace audio = backend::audio;
  uint32_t rate = 0;
  switch (audio::Probe(bytes.data(), bytes.size(), &rate)) {
    case audio::ProbeResult::kOk:
    case audio::ProbeResult::kNotVorbis:  // reported by the reader as before
      return true;
    case audio::ProbeResult::kBadRate:
      zel::Log(zel::LogWarning, u"cDataManager", u"%s: sample rate outside 8000..192000 Hz in %s",
               reader, path.FullPath());
      return false;
    case audio::ProbeResult::kBadSetup:
      zel::Log(zel::LogWarning, u"cDataManager", u"%s: damaged codebooks in %s", reader,
               path.FullPath());
      return false;
  }
  return false;
}

}  // namespace

zel::FileResult cDataManager::ReadSoundBuffer(zel::SoundSampleRecord* sample, const zel::cPath& path) {
  if (sample == nullptr) return zel::FileInternal;
  std::vector<uint8_t> bytes;
  zel::FileResult result = ReadSoundFile(path, &bytes);
  if (result != zel::FileOk) return result;
  if (!AcceptSoundFile(u"ReadSoundBuffer", path, bytes)) return zel::FileBadData;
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
  zel::FileResult result = ReadSoundFile(path, &bytes);
  if (result != zel::FileOk) return result;
  if (!AcceptSoundFile(u"ReadStreamBuffer", path, bytes)) return zel::FileBadData;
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
