/*
 * Checks a printf-like formatter that writes UTF-16 text from arguments that carry their own kind.
 * Each conversion takes the next argument, and the kind of that argument decides how it is
 * printed, while the letter only chooses a style such as hexadecimal or exponent. One entry point
 * appends to the output and the other clears it first. Results are compared as UTF-8, and several
 * differ from the C library on purpose of the table, for example in cutting reals and in
 * three-digit exponents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/format.h"

namespace {

using zel::FormatArg;
using zel::NoArg;

// One call and its result. A slot without an argument holds NoArg, which prints as nothing when a
// conversion reaches it.
struct FormatCase {
  const char16_t* format;
  FormatArg a1, a2, a3;
  const char* expected;  // UTF-8 for readable failures
};

// The three slots are passed on each time, so unused ones test the handling of NoArg too.
std::string RunCase(const FormatCase& c) {
  zel::cString out;
  zel::Format(out, c.format, c.a1, c.a2, c.a3);
  return out.Utf8String();
}

TEST(Format, Table) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Some rows worth tracing: "%010f" with -1.5 puts the sign first and then zeros up to width 10,
  // giving "-01.500000". In "%#08x" the prefix counts toward the width, leaving six digits for
  // 255. "%.2i" treats the precision as a width and pads with a space, and "%.0f" prints the
  // default six decimals. For 0.001234 the logarithm is about -2.9, cut to -2, so "%.2e" shows
  // 0.12e-002.
  const FormatCase cases[] = {
      // The kind of the argument decides, not the letter.
      {u"%s%i^^^FFFFFFFF%c^^", u"x", 5, u'y', "x5^^^FFFFFFFFy^^"},
      {u"%i", u"abc", NoArg, NoArg, "abc"},
      {u"achieve030_%i", u"gold", NoArg, NoArg, "achieve030_gold"},
      {u"%s", 12, NoArg, NoArg, "12"},
      {u"%c", 12, NoArg, NoArg, "12"},
      {u"%d", u'z', NoArg, NoArg, "z"},
      {u"%s", 0.5, NoArg, NoArg, "0.500000"},
      // Per cent signs, unknown letters, open conversions.
      {u"100%%", NoArg, NoArg, NoArg, "100%"},
      {u"%5%", NoArg, NoArg, NoArg, "%"},
      {u"50%", NoArg, NoArg, NoArg, "50"},
      {u"%q", NoArg, NoArg, NoArg, "%q"},
      {u"%y", 3, NoArg, NoArg, "%y"},
      {u"a% b", NoArg, NoArg, NoArg, "a% b"},
      {u"%-4q!", 3, NoArg, NoArg, "%-4q!"},
      {u"%12", 3, NoArg, NoArg, ""},
      // Missing arguments print nothing; every conversion takes one.
      {u"[%i][%i]", 1, NoArg, NoArg, "[1][]"},
      {u"%i%%%i", 1, 2, NoArg, "1%2"},
      // Character and text widths.
      {u"%-4i;", 7, NoArg, NoArg, "7   ;"},
      {u"%4i;", 7, NoArg, NoArg, "   7;"},
      {u"%-4c;", u'a', NoArg, NoArg, "a   ;"},
      {u"%4c;", u'a', NoArg, NoArg, "   a;"},
      {u"%5s|%-5s|", u"ab", u"cd", NoArg, "   ab|cd   |"},
      {u"%2s", u"abcdef", NoArg, NoArg, "abcdef"},
      {u"%.2s", u"abcdef", NoArg, NoArg, "abcdef"},
      // Integers.
      {u"%05i", -42, NoArg, NoArg, "-0042"},
      {u"%5i", -42, NoArg, NoArg, "  -42"},
      {u"%-5i|", -42, NoArg, NoArg, "-42  |"},
      {u"%-05i|", 42, NoArg, NoArg, "42   |"},
      {u"%08X", 255, NoArg, NoArg, "000000FF"},
      {u"%03i", 7, NoArg, NoArg, "007"},
      {u"%.2i", 7, NoArg, NoArg, " 7"},
      {u"%+i", 7, NoArg, NoArg, "7"},
      {u"%x", -1, NoArg, NoArg, "ffffffff"},
      {u"%u", -1, NoArg, NoArg, "4294967295"},
      {u"%o", 8, NoArg, NoArg, "10"},
      {u"%#o", 8, NoArg, NoArg, "010"},
      {u"%#x", 255, NoArg, NoArg, "0xff"},
      {u"%#X", 255, NoArg, NoArg, "0XFF"},
      {u"%#08x", 255, NoArg, NoArg, "0x0000ff"},
      {u"%#8x|", 255, NoArg, NoArg, "    0xff|"},
      {u"%#i", 5, NoArg, NoArg, "5"},
      {u"%i", std::numeric_limits<int32_t>::min(), NoArg, NoArg, "-2147483648"},
      {u"%i", std::numeric_limits<int32_t>::max(), NoArg, NoArg, "2147483647"},
      {u"%i", 0, NoArg, NoArg, "0"},
      {u"%u", 3000000000u, NoArg, NoArg, "3000000000"},
      // Reals: cut, not rounded.
      {u"%f", 0.5, NoArg, NoArg, "0.500000"},
      {u"%f", 1.99999999, NoArg, NoArg, "1.999999"},
      {u"%f", -0.25, NoArg, NoArg, "-0.250000"},
      {u"%08f", -1.5, NoArg, NoArg, "-1.500000"},
      {u"%010f", -1.5, NoArg, NoArg, "-01.500000"},
      {u"%10.2f", 3.14159, NoArg, NoArg, "      3.14"},
      {u"%-10.2f|", -3.14159, NoArg, NoArg, "-3.14     |"},
      {u"%.2f", 2.999f, NoArg, NoArg, "2.99"},
      {u"%.0f", 2.5, NoArg, NoArg, "2.500000"},
      {u"%f", 0.0, NoArg, NoArg, "0.000000"},
      {u"%f", -0.0, NoArg, NoArg, "0.000000"},
      {u"%e", 12345.0, NoArg, NoArg, "1.234500e+004"},
      {u"%E", 12345.0, NoArg, NoArg, "1.234500E+004"},
      // The exponent is the decimal logarithm truncated toward zero, so
      // values below 1 keep a leading "0.".
      {u"%.2e", 0.001234, NoArg, NoArg, "0.12e-002"},
      {u"%e", 0.5, NoArg, NoArg, "0.500000e+000"},
      {u"%e", -2.0, NoArg, NoArg, "-2.000000e+000"},
      {u"%e", 0.0, NoArg, NoArg, "0.000000e+000"},
      {u"%.1E", 0.0, NoArg, NoArg, "0.0E+000"},
      {u"%e", 1e300, NoArg, NoArg, "1.000000e+300"},
      {u"%i", 1.25, NoArg, NoArg, "1.250000"},
      {u"%f", nan, NoArg, NoArg, "NaN"},
      {u"%f", inf, NoArg, NoArg, "+INF"},
      {u"%f", -inf, NoArg, NoArg, "-INF"},
      {u"%6f|%-6f|", -inf, nan, NoArg, "  -INF|NaN   |"},
      // An integer part beyond 64 bits prints in the exponent style.
      {u"%f", 1e20, NoArg, NoArg, "1.000000e+020"},
      // Precision is bounded.
      {u"%.30f", 0.5, NoArg, NoArg, "0.50000000000000000000"},
  };
  for (const FormatCase& c : cases) {
    // The format text is added to the message because it is what identifies the failing row.
    EXPECT_EQ(RunCase(c), c.expected) << zel::cString(c.format).Utf8String();
  }
}

TEST(Format, SubnormalRealDoesNotOverflow) {
  zel::cString out;
  // This is the smallest positive double. Its logarithm is about -323.3, cut to -323, and 10^323
  // is larger than a double can hold, so scaling by that power in one step would give infinity.
  zel::Format(out, u"%e", 4.9e-324);
  // Only the exponent is compared, as a subnormal has too few bits for dependable digits.
  EXPECT_EQ(out.Utf8String().substr(out.Utf8String().size() - 5), "e-323");
}

TEST(Format, FiveArgumentsAtMost) {
  zel::cString out;
  // The sixth conversion finds no argument and prints nothing, but the text after it still
  // appears.
  zel::Format(out, u"%i%i%i%i%i%i|", 1, 2, 3, 4, 5);
  EXPECT_EQ(out.Utf8String(), "12345|");
}

TEST(Format, ArgsAppendAndFormatClears) {
  zel::cString out(u"a");
  // Appending keeps the "a" already in the output, whereas the second call starts from an empty
  // text.
  zel::FormatArgs(out, u"%i", 1);
  EXPECT_EQ(out.Utf8String(), "a1");
  zel::Format(out, u"%i", 2);
  EXPECT_EQ(out.Utf8String(), "2");
}

TEST(Format, OutputMayBeItsOwnArgument) {
  zel::cString out(u"abcdefghijklmnopqrstuvwxyz");
  // Output and argument are the same string. Growing it while the argument is still being read
  // could move or change the characters being copied.
  zel::FormatArgs(out, u"+%s", out);
  EXPECT_EQ(out.Utf8String(), "abcdefghijklmnopqrstuvwxyz+abcdefghijklmnopqrstuvwxyz");
  // The harder case: the output is to be emptied first, yet its old text must survive until it has
  // been inserted.
  zel::Format(out, u"[%s]", out);
  EXPECT_EQ(out.Utf8String(), "[abcdefghijklmnopqrstuvwxyz+abcdefghijklmnopqrstuvwxyz]");
}

TEST(Format, LongConversionTextComesOutLiterally) {
  // 31 flag units and the letter fit; one more and the conversion is refused.
  std::u16string fits = u"%" + std::u16string(30, u'0') + u"1i";
  zel::cString out;
  zel::Format(out, fits.c_str(), 7);
  EXPECT_EQ(out.Utf8String(), "7");
  std::u16string too_long = u"%" + std::u16string(32, u'0') + u"i";
  zel::Format(out, too_long.c_str(), 7);
  // A refused conversion appears in full, including its per cent sign and letter, and the argument
  // is not printed in its place.
  EXPECT_EQ(out.Utf8String(), "%" + std::string(32, '0') + "i");
}

TEST(Format, NullTextAndNullFormat) {
  zel::cString out(u"x");
  // A null format appends nothing and leaves the earlier text in place.
  zel::FormatArgs(out, nullptr, 1);
  EXPECT_EQ(out.Utf8String(), "x");
  // The cast gives the null a text pointer type, so that it is taken as a text argument. It prints
  // as an empty text.
  zel::Format(out, u"[%s]", static_cast<const char16_t*>(nullptr));
  EXPECT_EQ(out.Utf8String(), "[]");
}

}  // namespace
