/*
 * Owns the loaded samples, streams and music objects through one global manager and opens and
 * closes the audio output around them. Entries register themselves: their public constructors hand
 * the raw pointer to g_manager, whose lists delete it later. So CreateSoundManager has to run
 * before entries are made, and the position an entry gets in its list is the index by which it is
 * found afterwards.
 */
#include "engine/sound/sound_manager.h"

#include "backend/audio.h"
#include "engine/core/log.h"
#include "engine/sound/music.h"

namespace audio = backend::audio;

namespace zel {
namespace {

cSoundManager* g_manager = nullptr;

constexpr const char16_t* kUnnamed = u"unnamed";

// A global volume setting as 0..1; a value above the range counts as 0.
float VolumeOf(audio::Config option) {
  uint32_t v = audio::GetConfig(option);
  return v > 10000 ? 0.0f : static_cast<float>(v) / 10000.0f;
}

}  // namespace

cSoundManager* GetSoundManager() { return g_manager; }

// ---- Entries -----------------------------------------------------------------

cSoundManager::cSoundBuffer::cSoundBuffer(const cString& name, uint32_t handle)
    : handle_(handle), name_(name) {
  // Without a manager nothing takes ownership, and the entry stays with whoever created it.
  if (g_manager != nullptr) g_manager->AddSoundBuffer(this);
}

// The extra bool only selects this overload, which does not register the entry. Init puts the
// placeholders into the lists itself while g_manager is already set, so registering here as well
// would give one object two owning pointers.
cSoundManager::cSoundBuffer::cSoundBuffer(const cString& name, uint32_t handle, bool)
    : handle_(handle), name_(name) {}

cSoundManager::cSoundBuffer::~cSoundBuffer() {
  if (handle_ != 0) audio::SampleFree(handle_);
}

cSoundManager::cStreamBuffer::cStreamBuffer(const cString& name, uint32_t handle,
                                            std::vector<uint8_t> bytes)
    : handle_(handle), name_(name), bytes_(std::move(bytes)) {
  if (g_manager != nullptr) g_manager->AddStreamBuffer(this);
}

cSoundManager::cStreamBuffer::cStreamBuffer(const cString& name, uint32_t handle,
                                            std::vector<uint8_t> bytes, bool)
    : handle_(handle), name_(name), bytes_(std::move(bytes)) {}

cSoundManager::cStreamBuffer::~cStreamBuffer() {
  // The stream decodes from the bytes: it goes first.
  if (handle_ != 0) audio::StreamFree(handle_);
  bytes_.clear();
}

// The list takes ownership of the raw pointer, so each entry may be added only once and must come
// from new.
void cSoundManager::AddSoundBuffer(cSoundBuffer* buffer) { samples_.emplace_back(buffer); }
void cSoundManager::AddStreamBuffer(cStreamBuffer* buffer) { streams_.emplace_back(buffer); }
void cSoundManager::AddMusic(cMusic* music) { musics_.emplace_back(music); }

// ---- Manager -------------------------------------------------------------------

cSoundManager::~cSoundManager() { Free(); }

bool cSoundManager::Init() {
  // The placeholders go in before the output is opened, so index 0 exists even when opening fails.
  samples_.emplace_back(new cSoundBuffer(kUnnamed, 0, true));
  streams_.emplace_back(new cStreamBuffer(kUnnamed, 0, {}, true));
  musics_.emplace_back(new cMusic(kUnnamed, true));
  if (!audio::Init(audio::kDefaultDevice, 44100)) {
    Log(LogWarning, u"cSoundManager", u"Init: BASS_Init");
    return false;
  }
  outputPaused_ = false;
  audio::Start();
  return true;
}

bool cSoundManager::Free() {
  // Sample and stream destructors free their audio handles, so the lists are emptied while the
  // output is still open.
  musics_.clear();
  samples_.clear();
  streams_.clear();
  if (!audio::Free()) {
    Log(LogWarning, u"cSoundManager", u"Free: BASS_Free");
    return false;
  }
  return true;
}

void cSoundManager::SetVolume(int32_t kind, float volume) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(volume >= 0.0f && volume <= 1.0f)) {
    Log(LogWarning, u"cSoundManager", u"SetVolume: volume invalid");
    return;
  }
  // The backend takes whole steps of 1/10000: 0.25 becomes 2500, and the fraction of a step is cut
  // off.
  uint32_t value = static_cast<uint32_t>(volume * 10000.0f);
  if (kind == 1) {
    if (!audio::SetConfig(audio::kConfigSampleVolume, value))
      Log(LogWarning, u"cSoundManager", u"SetVolume: BASS_SetConfig( BASS_CONFIG_GVOL_SAMPLE )");
  } else if (kind == 2) {
    if (!audio::SetConfig(audio::kConfigMusicVolume, value) ||
        !audio::SetConfig(audio::kConfigStreamVolume, value))
      Log(LogWarning, u"cSoundManager", u"SetVolume: BASS_SetConfig( BASS_CONFIG_GVOL_MUSIC )");
    // Starts at 1 to pass over the placeholder. Music that is not playing is not touched here.
    for (size_t i = 1; i < musics_.size(); ++i) {
      if (musics_[i]->IsPlaying()) musics_[i]->SetVolume(volume);
    }
  }
}

float cSoundManager::GetVolume(int32_t kind) const {
  if (kind == 1) return VolumeOf(audio::kConfigSampleVolume);
  if (kind == 2) return VolumeOf(audio::kConfigMusicVolume);
  return 0.0f;
}

// The search includes the placeholder, so 0 is the answer for "unnamed" as well as for a miss.
// With duplicate names the earliest entry wins.
int32_t cSoundManager::FindSoundBuffer(const cString& name) const {
  for (size_t i = 0; i < samples_.size(); ++i)
    if (samples_[i]->name_ == name) return static_cast<int32_t>(i);
  return 0;
}

int32_t cSoundManager::FindStreamBuffer(const cString& name) const {
  for (size_t i = 0; i < streams_.size(); ++i)
    if (streams_[i]->name_ == name) return static_cast<int32_t>(i);
  return 0;
}

int32_t cSoundManager::FindMusic(const cString& name) const {
  for (size_t i = 0; i < musics_.size(); ++i)
    if (musics_[i]->name_ == name) return static_cast<int32_t>(i);
  return 0;
}

cSoundManager::cSoundBuffer* cSoundManager::GetSoundBuffer(int32_t index) const {
  // The sign is tested before the cast, which would turn a negative index into a huge one. Index 0
  // is in range and yields the placeholder, not null.
  if (index < 0 || static_cast<size_t>(index) >= samples_.size()) return nullptr;
  return samples_[static_cast<size_t>(index)].get();
}

cSoundManager::cStreamBuffer* cSoundManager::GetStreamBuffer(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= streams_.size()) return nullptr;
  return streams_[static_cast<size_t>(index)].get();
}

cMusic* cSoundManager::GetMusic(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= musics_.size()) return nullptr;
  return musics_[static_cast<size_t>(index)].get();
}

void cSoundManager::PauseOutput() {
  outputPaused_ = true;
  audio::Pause();
}

void cSoundManager::ResumeOutput() {
  outputPaused_ = false;
  audio::Start();
}

}  // namespace zel

bool CreateSoundManager() {
  if (zel::g_manager != nullptr) {
    zel::Log(zel::LogWarning, u"CreateSoundManager", u"Manager already exists");
    return false;
  }
  // The global is set before Init and stays set if Init fails, so another call is refused until
  // DestroySoundManager has run.
  zel::g_manager = new zel::cSoundManager;
  if (!zel::g_manager->Init()) {
    zel::Log(zel::LogWarning, u"CreateSoundManager", u"Init");
    return false;
  }
  zel::Log(zel::LogInfo, u"CreateSoundManager", u"Ok");
  return true;
}

// Deleting the manager runs Free through its destructor, so the entries and the output go with it.
// CreateSoundManager can then make a new one.
bool DestroySoundManager() {
  if (zel::g_manager == nullptr) {
    zel::Log(zel::LogWarning, u"DestroySoundManager", u"Manager does not exist");
    return false;
  }
  zel::cSoundManager* manager = zel::g_manager;
  delete manager;
  zel::g_manager = nullptr;
  zel::Log(zel::LogInfo, u"DestroySoundManager", u"Ok");
  return true;
}
