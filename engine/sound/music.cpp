/*
 * Turns each call into an operation on the channel of a stream buffer held by the sound manager. A
 * music keeps just the buffer's index, and Handle resolves it anew on each call; a result of 0
 * makes the playback methods return false before they touch the audio backend.
 */
#include "engine/sound/music.h"

#include "backend/audio.h"
#include "engine/core/log.h"
#include "engine/sound/sound_manager.h"

namespace audio = backend::audio;

namespace zel {
namespace {

uint32_t Milliseconds(float seconds) {
  // 1.5 gives 1500; zero, negative and NaN give 0.
  return seconds > 0.0f ? static_cast<uint32_t>(seconds * 1000.0f) : 0;
}

}  // namespace

cMusic::cMusic(const cString& name) : name_(name) {
  cSoundManager* manager = GetSoundManager();
  // Without a manager the object joins no list and index_ stays 0, so Handle gives 0 even if a
  // manager appears later.
  if (manager == nullptr) return;
  index_ = manager->FindStreamBuffer(name);
  manager->AddMusic(this);
}

cMusic::cMusic(const cString& name, bool placeholder) : name_(name), placeholder_(placeholder) {}

cMusic::~cMusic() = default;

uint32_t cMusic::Handle() const {
  cSoundManager* manager = GetSoundManager();
  if (placeholder_ || manager == nullptr || index_ <= 0) return 0;
  cSoundManager::cStreamBuffer* buffer = manager->GetStreamBuffer(index_);
  return buffer ? buffer->GetHandle() : 0;
}

uint32_t cMusic::GetChannel() const { return Handle(); }

bool cMusic::Play() {
  uint32_t h = Handle();
  if (h == 0) {
    Log(LogWarning, u"cMusic", u"Play: invalid music '%s'", name_);
    return false;
  }
  cSoundManager* manager = GetSoundManager();
  // Paused output runs just for the ChannelPlay call and is paused again even when that fails.
  bool paused = manager->outputPaused_;
  if (paused) {
    manager->outputPaused_ = false;
    audio::Start();
  }
  bool ok = audio::ChannelPlay(h, false);
  if (paused) {
    manager->outputPaused_ = true;
    audio::Pause();
  }
  return ok;
}

bool cMusic::Pause() {
  uint32_t h = Handle();
  return h != 0 && audio::ChannelPause(h);
}

bool cMusic::IsPlaying() const {
  uint32_t h = Handle();
  return h != 0 && audio::ChannelIsActive(h) == audio::kPlaying;
}

bool cMusic::SetVolume(float volume) {
  uint32_t h = Handle();
  return h != 0 && audio::ChannelSetAttribute(h, audio::kAttribVolume, volume);
}

bool cMusic::SetLoop() {
  uint32_t h = Handle();
  if (h == 0) return false;
  audio::ChannelInfo info;
  if (!audio::ChannelGetInfo(h, &info)) return false;
  // The mask covers every flag bit, so the current flags are passed back too; the loop flag alone
  // would clear them.
  return audio::ChannelFlags(h, info.flags | audio::kFlagLoop, 0xFFFFFFFFu) != audio::kError;
}

bool cMusic::Fade(bool fadeIn, float seconds) {
  uint32_t h = Handle();
  if (h == 0) return false;
  if (fadeIn) {
    uint32_t global = audio::GetConfig(audio::kConfigMusicVolume);
    // 5000 gives 0.5; a value above 10000 gives 0.
    float target = global > 10000 ? 0.0f : static_cast<float>(global) / 10000.0f;
    audio::ChannelSetAttribute(h, audio::kAttribVolume, 0.0f);
    return audio::ChannelSlideAttribute(h, audio::kAttribVolume, target, Milliseconds(seconds));
  }
  // The target -1 also stops the stream at the end; 0 would leave it playing silently.
  return audio::ChannelSlideAttribute(h, audio::kAttribVolume, -1.0f, Milliseconds(seconds));
}

}  // namespace zel
