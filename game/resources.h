// The four resources a player gathers and pays with (wood, food, gold, gas),
// and the texts that show a stock or a price with the game fonts' resource
// glyphs. Objects, the level and the HUD use these free functions.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/string.h"

// Entry order of a ResourceVector.
enum ResourceKind : int32_t {
  kResourceWood = 0,
  kResourceFood = 1,
  kResourceGold = 2,
  kResourceGas = 3,
  kResourceCount = 4,
};

using ResourceVector = std::array<int32_t, kResourceCount>;

// The glyph of each resource in the game fonts, in entry order.
inline constexpr char16_t kResourceGlyphs[kResourceCount] = {u'\u00BD', u'\u00BC', u'\u00BE',
                                                              u'\u2030'};

// The missing amounts of a price as negative numbers: out[i] = stock[i] -
// price[i] where that is 0 or below, else 0.
void ResourceDeficit(ResourceVector& out, const ResourceVector& price, const ResourceVector& stock);
// True when all four entries are 0.
bool IsZeroResources(const ResourceVector& vector);
// Each non-zero entry as its amount and glyph, joined with no separator.
// Coloured: the amount red when negative, the glyph white.
zel::cString FormatResources(const ResourceVector& vector, bool coloured);
// Each non-zero price entry as its amount (red exactly when the stock has
// less) and a white glyph, joined with no separator.
zel::cString FormatPrice(const ResourceVector& price, const ResourceVector& stock);
