// A sound effect: one channel of a loaded sample. Make one, play it and let
// it go: a one-shot effect plays on to its end after its cSound is gone;
// destroying a cSound stops its channel only when that loops.
//
//   zel::cSound(u"click").Play();
#pragma once

#include <cstdint>

#include "engine/math/string.h"

namespace zel {

class cSound {
 public:
  // No channel; Init gives it one.
  cSound() = default;
  // A channel of the sample of that name; an unknown name warns and leaves
  // the sound without a channel.
  explicit cSound(const cString& sampleName);
  virtual ~cSound();
  cSound(const cSound&) = delete;
  cSound& operator=(const cSound&) = delete;

  // Takes a new channel of the sample at that index of the manager's list.
  // The placeholder (index 0) and indices out of range do nothing.
  void Init(int32_t sampleIndex);

  // Plays the channel (a paused one goes on where it was). Without a channel
  // the first call warns; every such call returns false.
  bool Play();
  bool Pause();
  bool IsPlaying() const;
  // Sets the channel's volume to 0 and slides it to the sound-effect volume
  // over the seconds given. Call it before Play.
  bool FadeIn(float seconds);
  // Makes the channel loop until it is stopped (the destructor stops it).
  bool SetLoop();
  // Stops a looping channel and forgets it; a one-shot channel plays on.
  // Does nothing once the sound manager is gone.
  void Destroy();

  uint32_t GetChannel() const { return channel_; }
  int32_t GetSampleIndex() const { return index_; }

 private:
  uint32_t channel_ = 0;
  int32_t index_ = 0;
  bool invalidReported_ = false;
};

}  // namespace zel
