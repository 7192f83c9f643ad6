/*
 * Turns seconds into rounded counts, 0.5 giving 500000; zero or negative steps leave the clock
 * unmoved.
 */
#include "tests/support/fake_clock.h"

#include <cmath>

namespace testing_shell {

FakeClock::FakeClock() { backend::SetClock(this); }

FakeClock::~FakeClock() { backend::SetClock(nullptr); }

void FakeClock::Advance(double seconds) {
  if (seconds > 0) now_ += static_cast<uint64_t>(std::llround(seconds * kFrequency));
}

}  // namespace testing_shell
