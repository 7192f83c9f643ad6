#include "engine/platform/frame_pacer.h"

namespace zel {

cFramePacer::cFramePacer(uint32_t refreshRate, uint64_t frequency) {
  if (refreshRate < 20 || refreshRate > 1000) refreshRate = kDefaultRefreshRate;
  if (frequency == 0) frequency = 1;
  period_ = frequency / refreshRate;
  if (period_ == 0) period_ = 1;
}

uint64_t cFramePacer::FrameDone(uint64_t now, bool displayPaced) {
  if (displayPaced || !started_) {
    // The display sets the beat (or this is the first pass): the next tick
    // is one period from now.
    deadline_ = now + period_;
    started_ = true;
    return 0;
  }
  if (now >= deadline_) {
    // Overran: no sleep. Within one tick the beat is kept; further behind,
    // it starts again from now.
    deadline_ = now - deadline_ > period_ ? now + period_ : deadline_ + period_;
    return 0;
  }
  const uint64_t sleep = deadline_ - now;
  deadline_ += period_;
  return sleep;
}

}  // namespace zel
