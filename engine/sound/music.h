// A named music: plays the stream buffer of the same name. The sound manager
// owns every music object (the constructor appends it to the manager's music
// list); callers find one with cSoundManager::FindMusic and use the entry.
// There is one channel per stream, so musics of the same name share it.
//
//   zel::cSoundManager* sm = zel::GetSoundManager();
//   zel::cMusic* m = sm->GetMusic(sm->FindMusic(u"music3"));
//   m->SetLoop(); m->Fade(true, 1.0f); m->Play();
#pragma once

#include <cstdint>

#include "engine/math/string.h"

namespace zel {

class cMusic {
 public:
  // Looks the stream buffer up by name (the placeholder when absent) and
  // appends itself to the manager's music list. Create it with new while a
  // manager exists.
  explicit cMusic(const cString& name);
  virtual ~cMusic();
  cMusic(const cMusic&) = delete;
  cMusic& operator=(const cMusic&) = delete;

  // Plays the stream on from where it stopped. While the whole output is
  // paused the stream counts as playing and sounds once the output resumes.
  // A music without a loaded stream warns and returns false.
  bool Play();
  bool Pause();
  bool IsPlaying() const;
  // The channel's own volume, 0..1, on top of the global music volume.
  bool SetVolume(float volume);
  // Makes the stream loop (for good).
  bool SetLoop();
  // Fade in: from 0 to the music volume; fade out: to silence, then the
  // stream stops (at its position). Over the seconds given.
  bool Fade(bool fadeIn, float seconds);

  // The stream handle, 0 without a loaded stream.
  uint32_t GetChannel() const;
  const cString& GetName() const { return name_; }
  int32_t GetStreamIndex() const { return index_; }

 private:
  friend class cSoundManager;
  cMusic(const cString& name, bool placeholder);
  // The stream handle when this music has a real stream buffer, else 0.
  uint32_t Handle() const;

  cString name_;
  int32_t index_ = 0;
  bool placeholder_ = false;
};

}  // namespace zel
