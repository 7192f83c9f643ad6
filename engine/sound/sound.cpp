/*
 * Turns a sample name or index into one playback channel and drives it through the audio backend.
 * The constructor asks the global sound manager for an index, and Init gets a channel from that
 * sample's handle. From then on channel_ carries the state: while it is 0, the playback calls
 * return false without reaching the backend.
 */
#include "engine/sound/sound.h"

#include "backend/audio.h"
#include "engine/core/log.h"
#include "engine/sound/sound_manager.h"

namespace audio = backend::audio;

namespace zel {

cSound::cSound(const cString& sampleName) {
  cSoundManager* manager = GetSoundManager();
  int32_t index = manager ? manager->FindSoundBuffer(sampleName) : 0;
  // Index 0 stands for a missing name as well as the placeholder, so asking for "unnamed" gives a
  // soundless object without a warning.
  if (index == 0 && !(sampleName == u"unnamed")) {
    Log(LogWarning, u"cSound", u"constructor: sound buffer not found '%s'", sampleName);
    return;
  }
  Init(index);
}

cSound::~cSound() { Destroy(); }

void cSound::Init(int32_t sampleIndex) {
  cSoundManager* manager = GetSoundManager();
  if (manager == nullptr || sampleIndex <= 0) return;
  cSoundManager::cSoundBuffer* buffer = manager->GetSoundBuffer(sampleIndex);
  if (buffer == nullptr) return;
  index_ = sampleIndex;
  channel_ = audio::SampleGetChannel(buffer->GetHandle(), false);
  if (channel_ == 0)
    Log(LogWarning, u"cSound", u"Init: BASS_SampleGetChannel '%s'", buffer->GetName());
}

bool cSound::Play() {
  if (channel_ == 0) {
    if (!invalidReported_) {
      Log(LogWarning, u"cSound", u"Play: invalid sound (id = %i)", index_);
      invalidReported_ = true;
    }
    return false;
  }
  return audio::ChannelPlay(channel_, false);
}

bool cSound::Pause() { return channel_ != 0 && audio::ChannelPause(channel_); }

bool cSound::IsPlaying() const {
  return channel_ != 0 && audio::ChannelIsActive(channel_) == audio::kPlaying;
}

bool cSound::FadeIn(float seconds) {
  if (channel_ == 0) return false;
  uint32_t global = audio::GetConfig(audio::kConfigSampleVolume);
  // The setting counts to 10000: 7500 gives a target of 0.75, and anything above the range gives
  // 0.
  float target = global > 10000 ? 0.0f : static_cast<float>(global) / 10000.0f;
  audio::ChannelSetAttribute(channel_, audio::kAttribVolume, 0.0f);
  uint32_t ms = seconds > 0.0f ? static_cast<uint32_t>(seconds * 1000.0f) : 0;
  return audio::ChannelSlideAttribute(channel_, audio::kAttribVolume, target, ms);
}

bool cSound::SetLoop() {
  return channel_ != 0 && audio::ChannelFlags(channel_, audio::kFlagLoop, audio::kFlagLoop) != audio::kError;
}

void cSound::Destroy() {
  if (channel_ == 0 || GetSoundManager() == nullptr) return;
  audio::ChannelInfo info;
  // The loop flag is read back from the channel; if that fails, the channel is left alone.
  if (audio::ChannelGetInfo(channel_, &info) && (info.flags & audio::kFlagLoop)) {
    audio::ChannelStop(channel_);
    channel_ = 0;
  }
}

}  // namespace zel
