// The sound manager: every loaded sample and music stream, the named music
// objects, the global volumes and the paused state of the whole output.
//
// Each of the three lists holds a placeholder named "unnamed" at index 0
// without an audio handle. Lookups by name answer 0 when the name is absent,
// and every operation treats index 0, or an entry without a handle, as
// nothing to play. Entries are appended (during loading) and never removed
// before Free, so indices stay valid for the whole run.
//
//   CreateSoundManager();                                  // engine core start
//   new zel::cSoundManager::cSoundBuffer(u"click", record.handle);
//   zel::cSound(u"click").Play();                          // fire and forget
//   DestroySoundManager();                                 // engine core end
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/string.h"

namespace zel {

class cMusic;

class cSoundManager {
 public:
  // A loaded sample. Constructing one appends it to the manager's sample
  // list, which owns it from then on (create it with new while a manager
  // exists). Its destructor frees the sample.
  class cSoundBuffer {
   public:
    cSoundBuffer(const cString& name, uint32_t handle);
    ~cSoundBuffer();
    cSoundBuffer(const cSoundBuffer&) = delete;
    cSoundBuffer& operator=(const cSoundBuffer&) = delete;

    uint32_t GetHandle() const { return handle_; }
    const cString& GetName() const { return name_; }

   private:
    friend class cSoundManager;
    cSoundBuffer(const cString& name, uint32_t handle, bool placeholder);
    uint32_t handle_ = 0;
    cString name_;
  };

  // A music stream and the file bytes it decodes from, owned here. Appends
  // itself to the manager's stream list like cSoundBuffer. Its destructor
  // frees the stream, then the bytes.
  class cStreamBuffer {
   public:
    cStreamBuffer(const cString& name, uint32_t handle, std::vector<uint8_t> bytes);
    ~cStreamBuffer();
    cStreamBuffer(const cStreamBuffer&) = delete;
    cStreamBuffer& operator=(const cStreamBuffer&) = delete;

    uint32_t GetHandle() const { return handle_; }
    const cString& GetName() const { return name_; }

   private:
    friend class cSoundManager;
    cStreamBuffer(const cString& name, uint32_t handle, std::vector<uint8_t> bytes, bool placeholder);
    uint32_t handle_ = 0;
    cString name_;
    std::vector<uint8_t> bytes_;
  };

  cSoundManager() = default;
  virtual ~cSoundManager();
  cSoundManager(const cSoundManager&) = delete;
  cSoundManager& operator=(const cSoundManager&) = delete;

  // Puts the three placeholders in place and opens the audio output
  // (44100 Hz). False (with a warning) when the output cannot be opened; the
  // manager then works silently.
  bool Init();
  // Deletes every music object, sample and stream (lists emptied), then
  // closes the audio output.
  bool Free();

  // kind 1: the sound-effect volume, kind 2: the music volume (also applied
  // to every playing music); volume 0..1, anything else is refused.
  void SetVolume(int32_t kind, float volume);
  // The global volume of kind 1 or 2 as set, 0..1 (0 for other kinds).
  float GetVolume(int32_t kind) const;

  // Index of the first entry of that name (exact, case-sensitive), else 0.
  int32_t FindSoundBuffer(const cString& name) const;
  int32_t FindStreamBuffer(const cString& name) const;
  int32_t FindMusic(const cString& name) const;

  // List entries by index; null when the index is out of range.
  cSoundBuffer* GetSoundBuffer(int32_t index) const;
  cStreamBuffer* GetStreamBuffer(int32_t index) const;
  cMusic* GetMusic(int32_t index) const;
  int32_t SoundBufferCount() const { return static_cast<int32_t>(samples_.size()); }
  int32_t StreamBufferCount() const { return static_cast<int32_t>(streams_.size()); }
  int32_t MusicCount() const { return static_cast<int32_t>(musics_.size()); }

  // The whole output, paused while the window is inactive. Pause sets the
  // flag and pauses the output; Resume clears it and starts the output.
  void PauseOutput();
  void ResumeOutput();
  bool IsOutputPaused() const { return outputPaused_; }

  // Appended by the constructors of the entries.
  void AddSoundBuffer(cSoundBuffer* buffer);
  void AddStreamBuffer(cStreamBuffer* buffer);
  void AddMusic(cMusic* music);

 private:
  friend class cMusic;

  std::vector<std::unique_ptr<cSoundBuffer>> samples_;
  std::vector<std::unique_ptr<cStreamBuffer>> streams_;
  std::vector<std::unique_ptr<cMusic>> musics_;
  bool outputPaused_ = false;
};

// The global manager, or null.
cSoundManager* GetSoundManager();

}  // namespace zel

// Creates the global manager and initialises it. A second call warns and
// keeps the first manager. False when it exists already or Init failed (the
// manager then stays, silent).
bool CreateSoundManager();
// Deletes the global manager. False (with a warning) when there is none.
bool DestroySoundManager();

namespace zel {
using ::CreateSoundManager;
using ::DestroySoundManager;
}  // namespace zel
