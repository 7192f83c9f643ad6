// The main loop's pacing: the game never spins. When the display paces the
// swap (vsync that really waits), a frame pass ends when the swap returns;
// when it does not (no vsync, or a swap that returns at once), the pass ends
// by sleeping to the next tick of the display's refresh rate. The fixed step
// is untouched: the sleep is part of the time the next pass measures.
//
// Works on the platform counter's ticks, so that a fake clock drives it in
// tests; the sleep itself is the caller's.
#pragma once

#include <cstdint>

namespace zel {

class cFramePacer {
 public:
  // A refresh rate of 0 (unknown) or outside 20..1000 Hz counts as 60 Hz.
  static constexpr uint32_t kDefaultRefreshRate = 60;

  // frequency: counter ticks per second (0 counts as 1).
  cFramePacer(uint32_t refreshRate, uint64_t frequency);

  // A pass ended at counter `now`; displayPaced: its swap waited for the
  // display. The ticks to sleep before the next pass: 0 when the display
  // paced the pass or the pass overran its tick; a pass that fell more than
  // a whole tick behind starts the ticks again from now rather than racing
  // to catch up.
  uint64_t FrameDone(uint64_t now, bool displayPaced);
  // The ticks start again at the next pass (after the loop waited for
  // messages while inactive).
  void Restart() { started_ = false; }

  uint64_t PeriodTicks() const { return period_; }

 private:
  uint64_t period_;
  uint64_t deadline_ = 0;
  bool started_ = false;
};

}  // namespace zel
