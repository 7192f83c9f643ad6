// Resource vectors: what is missing of a price, and the texts of stocks and
// prices with the resource glyphs and their colour runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/resources.h"

namespace {

// ½ wood, ¼ food, ¾ gold, ‰ gas.
const std::string kWood = "\u00BD";
const std::string kFood = "\u00BC";
const std::string kGold = "\u00BE";
const std::string kGas = "\u2030";
const std::string kRed = "^FF0000FF";
// Expected text of one coloured entry: the prefix, the amount, then the glyph in an FFFFFFFF run
// of its own. Piece(kRed, 3, kFood) gives ^FF0000FF3^^^FFFFFFFF, the food glyph and ^^. Callers
// pass the amount without its sign, because the formatter prints none.
std::string Piece(const std::string& prefix, int amount, const std::string& glyph) {
  return prefix + std::to_string(amount) + "^^^FFFFFFFF" + glyph + "^^";
}

TEST(ResourceTexts, PlainStocksShowEachNonZeroAmountWithItsGlyph) {
  struct Case {
    ResourceVector v;
    std::string text;
  };
  // A zero amount leaves no trace, so an all-zero stock gives an empty text. Without colours the
  // sign is lost: -3 food reads as 3.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, ""},
      {{5, 0, 0, 0}, "5" + kWood},
      {{5, -3, 0, 12}, "5" + kWood + "3" + kFood + "12" + kGas},
      {{0, 0, 250, 0}, "250" + kGold},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatResources(c.v, false).Utf8String(), c.text);
}

TEST(ResourceTexts, ColouredStocksShowNegativeAmountsInRed) {
  struct Case {
    ResourceVector v;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, ""},
      {{5, -3, 0, 12}, Piece("", 5, kWood) + Piece(kRed, 3, kFood) + Piece("", 12, kGas)},
      {{0, 0, -1, 0}, Piece(kRed, 1, kGold)},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatResources(c.v, true).Utf8String(), c.text);
}

TEST(ResourceTexts, APriceIsRedExactlyWhereTheStockHasLess) {
  struct Case {
    ResourceVector price;
    ResourceVector stock;
    std::string text;
  };
  // Each resource is compared on its own. With price {1, 2, 3, 4} and stock {0, 2, 9, 3}, only
  // wood (0 < 1) and gas (3 < 4) turn red.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}, ""},
      {{10, 0, 5, 0}, {10, 0, 4, 0}, Piece("", 10, kWood) + Piece(kRed, 5, kGold)},
      {{1, 2, 3, 4}, {0, 2, 9, 3},
       Piece(kRed, 1, kWood) + Piece("", 2, kFood) + Piece("", 3, kGold) + Piece(kRed, 4, kGas)},
      {{0, 7, 0, 0}, {0, 7, 0, 0}, Piece("", 7, kFood)},  // equal is affordable
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPrice(c.price, c.stock).Utf8String(), c.text);
}

TEST(ResourceVectors, TheDeficitIsWhatTheStockLacksAsNegativeNumbers) {
  struct Case {
    ResourceVector price;
    ResourceVector stock;
    ResourceVector deficit;
  };
  const std::vector<Case> cases = {
      {{10, 5, 0, 0}, {4, 9, 0, 0}, {-6, 0, 0, 0}},
      {{3, 3, 3, 3}, {3, 3, 3, 3}, {0, 0, 0, 0}},
      {{0, 0, 8, 1}, {1, 1, 0, 0}, {0, 0, -8, -1}},
  };
  for (const Case& c : cases) {
    // The nines reveal a component that ResourceDeficit leaves unwritten. A surplus must give 0:
    // food costs 5, the stock has 9, and the result is not 4.
    ResourceVector out{9, 9, 9, 9};
    ResourceDeficit(out, c.price, c.stock);
    EXPECT_EQ(out, c.deficit);
  }
  // One component other than zero is enough, whatever its sign or place.
  EXPECT_TRUE(IsZeroResources({0, 0, 0, 0}));
  EXPECT_FALSE(IsZeroResources({0, 0, 0, -1}));
  EXPECT_FALSE(IsZeroResources({1, 0, 0, 0}));
}

}  // namespace
