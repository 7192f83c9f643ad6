/*
 * Counts the swaps in a row that took under a third of the refresh period (16666666 ns at 60 Hz).
 */
#include "backend/swap_pacing.h"

namespace backend {

SwapPacing::SwapPacing(bool vsync, uint32_t refreshRate)
    : vsync_(vsync),
      period_(1000000000ull / (refreshRate > 0 ? refreshRate : kDefaultRefreshRate)) {}

void SwapPacing::OnSwap(uint64_t nanoseconds) {
  if (nanoseconds * 3 >= period_) {
    swapsSinceWait_ = 0;
  } else if (swapsSinceWait_ < kWindow) {
    ++swapsSinceWait_;
  }
}

}  // namespace backend
