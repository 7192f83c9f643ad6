// The four resources of a level, in the order wood, food, gold, gas: the
// player's stock, a price, a profit or a cargo.
#pragma once

#include <cstdint>

struct ResourceVector {
  int32_t wood = 0;
  int32_t food = 0;
  int32_t gold = 0;
  int32_t gas = 0;

  friend bool operator==(const ResourceVector&, const ResourceVector&) = default;
  bool IsZero() const { return wood == 0 && food == 0 && gold == 0 && gas == 0; }
};
