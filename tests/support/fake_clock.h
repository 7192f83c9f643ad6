// A counter that moves only when the test says so. Installed as the
// platform's clock while it lives: the main loop's frame times and the
// 500 ms timer then follow it exactly.
#pragma once

#include <cstdint>

#include "backend/platform.h"

namespace testing_shell {

class FakeClock : public backend::Clock {
 public:
  // Counts in microseconds from a non-zero start.
  FakeClock();
  ~FakeClock() override;
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  uint64_t Counter() override { return now_; }
  uint64_t Frequency() override { return kFrequency; }

  void Advance(double seconds);
  void AdvanceTicks(uint64_t ticks) { now_ += ticks; }

  static constexpr uint64_t kFrequency = 1000000;

 private:
  uint64_t now_ = 1000000;
};

}  // namespace testing_shell
