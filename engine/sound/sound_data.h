// What the sound file readers (cDataManager::ReadSoundBuffer and
// cDataManager::ReadStreamBuffer) fill in for the sound manager.
#pragma once

#include <cstdint>
#include <vector>

namespace zel {

// A sample: the audio handle and the largest number of its simultaneous
// playbacks (the reader keeps it within 1..20).
struct SoundSampleRecord {
  uint32_t handle = 0;
  int32_t maxPlaybacks = 1;
};

// A stream: the audio handle and the whole file, which the stream decodes
// from as long as it exists. Hand both to a cSoundManager::cStreamBuffer,
// which frees the stream before the bytes.
struct SoundStreamRecord {
  uint32_t handle = 0;
  std::vector<uint8_t> bytes;
};

}  // namespace zel
