// Whether the display paces the swap: the device's watch over its own
// presents. A swap paces the loop only when the swap interval was accepted
// and swaps are seen to wait for the display's refresh; a swap that returns
// at once (no vsync, an offscreen or virtual display) leaves the pacing to
// the main loop.
//
// Plain C++: the device feeds it the real time each swap took.
#pragma once

#include <cstdint>

namespace backend {

class SwapPacing {
 public:
  // A refresh rate of 0 (unknown) counts as 60 Hz.
  static constexpr uint32_t kDefaultRefreshRate = 60;
  // Swaps looked back over: with frames queued by the driver, some swaps of
  // a paced display return at once before one waits.
  static constexpr uint32_t kWindow = 16;

  // vsync: the swap interval of 1 was accepted.
  SwapPacing(bool vsync, uint32_t refreshRate);

  // One swap took this long.
  void OnSwap(uint64_t nanoseconds);
  // True when one of the last kWindow swaps waited for at least a third of
  // the refresh period (a swap that only copies pixels is faster than that).
  bool IsPaced() const { return vsync_ && swapsSinceWait_ < kWindow; }
  bool HasVsync() const { return vsync_; }
  uint64_t PeriodNanoseconds() const { return period_; }

 private:
  bool vsync_;
  uint64_t period_;
  // Starts as never seen waiting.
  uint32_t swapsSinceWait_ = kWindow;
};

}  // namespace backend
