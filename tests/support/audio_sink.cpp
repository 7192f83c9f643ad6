/*
 * Loads sounds through the same readers the engine uses, hands them to the sound manager and
 * measures what the mixer renders. The loaders and the play count work on the current global
 * manager, and do nothing useful without one. Rendering and measuring are separate steps: a test
 * renders some frames, which moves playback on, then passes the buffer to the static measures.
 */
#include "tests/support/audio_sink.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "backend/audio.h"
#include "engine/files/data_manager.h"
#include "engine/sound/music.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_manager.h"

namespace audio = backend::audio;

namespace testaudio {

AudioSink::AudioSink(bool createManager) {
  // Set before the manager is created, so that it already applies then.
  audio::ForceNoDevice(true);
  // A manager that exists already is used but not owned, and the destructor leaves it alone.
  if (createManager && zel::GetSoundManager() == nullptr) ownsManager_ = CreateSoundManager();
}

AudioSink::~AudioSink() {
  // Looked up again because a test may have destroyed the manager itself.
  if (ownsManager_ && zel::GetSoundManager() != nullptr) DestroySoundManager();
  audio::ForceNoDevice(false);
}

int32_t AudioSink::LoadSound(const zel::cString& name, int32_t maxPlaybacks) {
  zel::cSoundManager* manager = zel::GetSoundManager();
  if (manager == nullptr) return 0;
  zel::SoundSampleRecord record;
  record.maxPlaybacks = maxPlaybacks;
  zel::cPath path(zel::FromOsPath(DataFile("sound/" + name.Utf8String() + ".ogg")));
  if (cDataManager::ReadSoundBuffer(&record, path) != zel::FileOk) return 0;
  new zel::cSoundManager::cSoundBuffer(name, record.handle);
  // The buffer just made is the last one, so its index is the count less one.
  return manager->SoundBufferCount() - 1;
}

zel::cMusic* AudioSink::LoadMusic(const zel::cString& name) {
  zel::cSoundManager* manager = zel::GetSoundManager();
  if (manager == nullptr) return nullptr;
  // Index 0 means not found; a name loaded before skips the file and only gets a new music object.
  if (manager->FindStreamBuffer(name) == 0) {
    zel::SoundStreamRecord record;
    zel::cPath path(zel::FromOsPath(DataFile("music/" + name.Utf8String() + ".ogg")));
    if (cDataManager::ReadStreamBuffer(&record, path) != zel::FileOk) return nullptr;
    // The encoded bytes move along with the handle, so the stream buffer holds both.
    new zel::cSoundManager::cStreamBuffer(name, record.handle, std::move(record.bytes));
  }
  return new zel::cMusic(name);
}

uint32_t AudioSink::Plays(const zel::cString& name) const {
  zel::cSoundManager* manager = zel::GetSoundManager();
  if (manager == nullptr) return 0;
  int32_t index = manager->FindSoundBuffer(name);
  if (index == 0) return 0;
  return audio::SampleGetPlayCount(manager->GetSoundBuffer(index)->GetHandle());
}

std::vector<float> AudioSink::Render(size_t frames) {
  std::vector<float> out(frames * 2, 0.0f);
  audio::Render(out.data(), frames);
  return out;
}

std::vector<float> AudioSink::RenderMs(uint32_t ms) { return Render(FramesOfMs(ms)); }

double AudioSink::Rms(const std::vector<float>& stereo, size_t first, size_t count) {
  size_t frames = stereo.size() / 2;
  if (first >= frames) return 0.0;
  // Cuts the range to the buffer: from frame 10 of 100, a count of 200 becomes 90.
  count = std::min(count, frames - first);
  if (count == 0) return 0.0;
  double sum = 0;
  for (size_t i = first * 2; i < (first + count) * 2; ++i) sum += static_cast<double>(stereo[i]) * stereo[i];
  // The mean is over single samples, two per frame, so a signal in one channel only measures lower
  // than the same signal in both.
  return std::sqrt(sum / static_cast<double>(count * 2));
}

double AudioSink::Peak(const std::vector<float>& stereo) {
  double peak = 0;
  for (float v : stereo) peak = std::max(peak, static_cast<double>(std::fabs(v)));
  return peak;
}

std::string AudioSink::DataFile(const std::string& relative) {
  return std::string(MOLVANE_BUILD_DIR) + "/data/" + relative;
}

std::string AudioSink::TestDataFile(const std::string& relative) {
  return std::string(MOLVANE_BUILD_DIR) + "/test-data/" + relative;
}

std::vector<uint8_t> AudioSink::ReadFile(const std::string& os_path) {
  std::ifstream in(os_path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testaudio
