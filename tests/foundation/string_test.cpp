/*
 * Checks the engine's UTF-16 string, its free helper functions and the UTF-8 codec by feeding them
 * literal inputs and comparing complete results. UTF-8 bytes enter through Utf8 or FromUtf8, are
 * held as UTF-16 units, and leave through Utf8String, ToUtf8 or ToUtf8Buffer, so many checks
 * compare both directions. Damaged input is expected to turn into U+FFFD instead of failing. The
 * last test calls the codec directly and ties its malformed marks to the replacements the string
 * holds. The tests build their own strings and share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unordered_set>

#include "engine/math/string.h"
#include "engine/math/string_util.h"
#include "engine/math/utf.h"

namespace {

using zel::cString;

TEST(String, Utf8RoundTripWithNonBmpText) {
  // "Grüße, мир, κόσμε" plus U+1F600 and U+10FFFF (surrogate pairs).
  const std::string utf8 =
      "Gr\xC3\xBC\xC3\x9F" "e, \xD0\xBC\xD0\xB8\xD1\x80, \xCE\xBA\xE1\xBD\xB9\xCF\x83\xCE\xBC\xCE\xB5 "
      "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF";
  cString s = cString::Utf8(utf8);
  const std::u16string expected =
      u"Gr\u00FC\u00DFe, \u043C\u0438\u0440, \u03BA\u1F79\u03C3\u03BC\u03B5 "
      u"\xD83D\xDE00\xDBFF\xDFFF";
  EXPECT_EQ(s.Text(), expected);
  EXPECT_EQ(s.Utf8String(), utf8);
  EXPECT_STREQ(s.ToUtf8(), utf8.c_str());

  char buffer[64];
  // The text is 37 bytes, so 64 is ample. The result is a byte count, and the buffer is read back
  // by that count, not as a terminated string: the last check below fits 37 bytes into a capacity
  // of 37, which leaves no room for a terminator. With 36 the answer is 0, not a shortened text.
  const size_t n = s.ToUtf8Buffer(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n), utf8);
  EXPECT_EQ(s.ToUtf8Buffer(buffer, utf8.size() - 1), 0u);  // does not fit
  EXPECT_EQ(s.ToUtf8Buffer(buffer, utf8.size()), utf8.size());  // exactly fits
}

TEST(String, BadUtf8BecomesReplacementNotEmpty) {
  struct Case {
    std::string bytes;
    std::u16string expected;
  };
  // The number of U+FFFD depends on how far the bytes could still have been a valid sequence. E2
  // 82 is a proper start, so the pair gives one mark; C0 can start nothing, so it and the AF after
  // it are marked separately.
  const Case cases[] = {
      {"a\xFF" "b", u"a\uFFFDb"},                 // a byte that never starts a sequence
      {"a\x80" "b", u"a\uFFFDb"},                 // a stray continuation byte
      {"a\xC3", u"a\uFFFD"},                      // cut off at the end
      {"\xE2\x82" "x", u"\uFFFDx"},               // cut off before a non-continuation
      {"\xC0\xAF" "x", u"\uFFFD\uFFFDx"},         // overlong "/"
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},    // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},    // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"print('x')\xFE\nprint('y')", u"print('x')\uFFFD\nprint('y')"},
  };
  for (const Case& c : cases) {
    cString s;
    s.FromUtf8(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(s.Text(), c.expected) << c.bytes;
    // Each replacement stands for at least one byte, and a valid sequence never has more units
    // than bytes, so the byte count is an upper bound for the length.
    EXPECT_LE(s.Length(), c.bytes.size());
  }
}

TEST(String, EveryCodePointRoundTrips) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates are not encodable code points; a lone one becomes U+FFFD in UTF-8 and could not
    // come back as itself.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::u16string units;
    if (cp < 0x10000) {
      units += static_cast<char16_t>(cp);
    } else {
      // For U+1F600 the offset is 0xF600: its upper bits are 0x3D, giving 0xD83D, and its low ten
      // bits are 0x200, giving 0xDE00.
      units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
    // The loop includes U+0000, so the string is built from a sized std::u16string; a zero unit
    // must count as text and encode to one byte.
    const std::string utf8 = cString(units).Utf8String();
    // ASSERT ends the test at the first bad code point; EXPECT could print a failure for each of
    // more than a million.
    ASSERT_EQ(utf8.size(), cp < 0x80 ? 1u : cp < 0x800 ? 2u : cp < 0x10000 ? 3u : 4u) << static_cast<uint32_t>(cp);
    ASSERT_EQ(cString::Utf8(utf8).Text(), units) << static_cast<uint32_t>(cp);
  }
}

TEST(String, ArbitraryBytesDecodeToStableText) {
  // Whatever the bytes, decoding never yields more units than bytes, and the
  // result survives a UTF-8 round trip unchanged.
  uint32_t seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    // Lengths run from 0 to 16, so the empty input and sequences cut off at the end both occur.
    std::string bytes(static_cast<size_t>(round % 17), '\0');
    for (char& b : bytes) {
      // A fixed seed and wrapping 32-bit arithmetic give the same bytes on each run. The top byte
      // is used because the low bits of such a generator repeat after short periods.
      seed = seed * 69069u + 1u;
      b = static_cast<char>(seed >> 24);
    }
    const cString text = cString::Utf8(bytes);
    ASSERT_LE(text.Length(), bytes.size());
    ASSERT_EQ(cString::Utf8(text.Utf8String()).Text(), text.Text());
  }
}

TEST(String, LoneSurrogatesBecomeReplacementInUtf8) {
  // The final 0 ends the text, as the constructor gets a bare pointer. 0xDC00 before 0xD83D is the
  // wrong order for a pair, so the two give two replacements, not one character.
  const char16_t units[] = {u'a', 0xD800, u'b', 0xDC00, 0xD83D, 0};
  cString s(units);
  EXPECT_EQ(s.Utf8String(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_STREQ(s.ToUtf8(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(String, NullAndEmptyInput) {
  cString s(u"x");
  // The string starts non-empty so that the check proves the old text is dropped, even for a null
  // pointer with a nonzero length.
  s.FromUtf8(nullptr, 3);
  EXPECT_TRUE(s.Empty());
  s = u"x";
  s.FromUtf8("abc", 0);
  EXPECT_TRUE(s.Empty());
  EXPECT_TRUE(cString::Utf8(static_cast<const char*>(nullptr)).Empty());
  EXPECT_TRUE(cString(static_cast<const char16_t*>(nullptr)).Empty());
  cString empty;
  EXPECT_STREQ(empty.ToUtf8(), "");
  char buffer[4];
  EXPECT_EQ(empty.ToUtf8Buffer(buffer, sizeof buffer), 0u);
}

TEST(String, FromUtf8TakesExactlyNBytes) {
  cString s;
  s.FromUtf8("abcdef", 3);
  EXPECT_EQ(s, u"abc");
}

TEST(String, CopyTakesTextAndUtf8CopyStaysWithItsString) {
  cString a(u"first");
  const char* p = a.ToUtf8();
  cString b(a);
  b = u"second";
  // The pointer came from a before the copy. It must still read "first" after b changes, so b may
  // not write into the UTF-8 buffer of a.
  EXPECT_STREQ(p, "first");
  EXPECT_EQ(a, u"first");
  a = b;
  EXPECT_EQ(a, u"second");
  // ToUtf8 is asked again after the assignment: the UTF-8 made earlier for "first" must not be
  // returned for the new text.
  EXPECT_STREQ(a.ToUtf8(), "second");
}

TEST(String, ConcatenationLeftAndHash) {
  cString a(u"ab");
  EXPECT_EQ(a + cString(u"cd"), u"abcd");
  EXPECT_EQ(a + u"e", u"abe");
  EXPECT_EQ(a + static_cast<const char16_t*>(nullptr), u"ab");
  EXPECT_EQ(cString::Left(u"abcd", 2), u"ab");
  // A count beyond the end is cut to the length instead of reading past it.
  EXPECT_EQ(cString::Left(u"abcd", 10), u"abcd");
  // Equal texts must hash and compare alike, so the two "x" entries collapse into one and the set
  // holds two.
  std::unordered_set<cString> set{cString(u"x"), cString(u"x"), cString(u"y")};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_LT(cString(u"a"), cString(u"b"));
}

TEST(StringUtil, ParseInt) {
  struct Case {
    const char16_t* text;
    int32_t expected;
  };
  // Parsing stops at the first character that is not a digit, so "12 3" gives 12, and text with no
  // leading number gives 0. Too large a number wraps instead of saturating: 4294967297 is 2^32 + 1
  // and yields 1.
  const Case cases[] = {
      {nullptr, 0},         {u"", 0},           {u"  -12abc", -12},   {u"\t+7", 7},
      {u"a5", 0},           {u"12 3", 12},      {u"-", 0},            {u"007", 7},
      {u"2147483647", 2147483647},              {u"-2147483648", INT32_MIN},
      {u"4294967297", 1},   {u"\n5", 0},  // only spaces and tabs are skipped
  };
  for (const Case& c : cases) EXPECT_EQ(zel::ParseInt(c.text), c.expected);
}

TEST(StringUtil, IntToString) {
  cString out(u"old");
  zel::IntToString(out, -12);
  EXPECT_EQ(out, u"-12");
  // INT32_MIN has no positive counterpart in 32 bits, so it cannot be formatted by simply negating
  // it first.
  zel::IntToString(out, INT32_MIN);
  EXPECT_EQ(out, u"-2147483648");
  EXPECT_EQ(zel::IntToString(0), u"0");
}

TEST(StringUtil, TrimUsesTheFixedWhiteSpaceSet) {
  cString s(u" \t\n\v\f\r\u0085\u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000x y"
            u"\u3000 \r\n");
  zel::TrimLeft(s);
  // Only the left side may change here; the space between x and y must survive both trims.
  EXPECT_EQ(s.Text(), u"x y\u3000 \r\n");
  zel::TrimRight(s);
  EXPECT_EQ(s, u"x y");
  cString zw(u"\u200Bx\uFEFF");  // zero width space and BOM are not white space
  zel::TrimLeft(zw);
  zel::TrimRight(zw);
  EXPECT_EQ(zw.Length(), 3u);
  cString blank(u"  \t ");
  // With nothing but blanks, trimming from the right has to stop at the start of the string.
  zel::TrimRight(blank);
  EXPECT_TRUE(blank.Empty());
}

TEST(StringUtil, SplitFirstSubStringSplit) {
  auto [before, after] = zel::SplitFirst(u"achieve_12_b", u'_');
  EXPECT_EQ(before, u"achieve");
  EXPECT_EQ(after, u"12_b");
  // Without a separator the whole text is the first part and the second is empty. Above, only the
  // first underscore splits, so the later one stays in the second part.
  auto [whole, rest] = zel::SplitFirst(u"key", u'=');
  EXPECT_EQ(whole, u"key");
  EXPECT_TRUE(rest.Empty());
  auto [empty_key, value] = zel::SplitFirst(u"=v", u'=');
  EXPECT_TRUE(empty_key.Empty());
  EXPECT_EQ(value, u"v");

  EXPECT_EQ(zel::SubString(u"abcd", 1), u"bcd");
  // A start at or past the end returns the whole text, not an empty one; callers cannot use an
  // empty result to detect the end.
  EXPECT_EQ(zel::SubString(u"ab", 5), u"ab");
  EXPECT_EQ(zel::SubString(u"ab", 2), u"ab");

  auto parts = zel::Split(u"a\n\nb", u"\n");
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0], u"a");
  EXPECT_EQ(parts[1], u"b");
  // Empty pieces are dropped, and the separator matches only as a whole: the lone ";" at the end
  // stays in "yz;".
  parts = zel::Split(u";;x;;yz;", u";;");
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0], u"x");
  EXPECT_EQ(parts[1], u"yz;");
  EXPECT_TRUE(zel::Split(u"", u";").empty());
  EXPECT_TRUE(zel::Split(u";;;", u";").empty());
  parts = zel::Split(u"abc", u"");
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0], u"abc");
}

TEST(StringUtil, LowerCaseMapping) {
  struct Case {
    char16_t upper, lower;
  };
  // Neighbouring ranges pair differently: 0x0100 maps from even to odd, 0x0139 from odd to even.
  // Units without a lower-case form, such as 0x00D7 or a surrogate, map to themselves.
  const Case cases[] = {
      {u'A', u'a'},     {u'Z', u'z'},     {u'@', u'@'},     {u'[', u'['},
      {0x00C0, 0x00E0}, {0x00DE, 0x00FE}, {0x00D7, 0x00D7}, {0x00DF, 0x00DF},
      {0x0100, 0x0101}, {0x0101, 0x0101}, {0x0130, u'i'},   {0x0139, 0x013A},
      {0x0141, 0x0142}, {0x0152, 0x0153}, {0x0160, 0x0161}, {0x0178, 0x00FF},
      {0x017D, 0x017E}, {0x017F, 0x017F}, {0x01C4, 0x01C6}, {0x01CD, 0x01CE},
      {0x0218, 0x0219}, {0x1E9E, 0x00DF}, {0x1EA0, 0x1EA1},
      {0x0386, 0x03AC}, {0x0388, 0x03AD}, {0x038C, 0x03CC}, {0x038F, 0x03CE},
      {0x0391, 0x03B1}, {0x03A3, 0x03C3}, {0x03A9, 0x03C9}, {0x03AB, 0x03CB},
      {0x03C2, 0x03C2}, {0x03DA, 0x03DB},
      {0x0400, 0x0450}, {0x0401, 0x0451}, {0x040F, 0x045F}, {0x0410, 0x0430},
      {0x042F, 0x044F}, {0x0430, 0x0430}, {0x0460, 0x0461}, {0x0490, 0x0491},
      {0x04C1, 0x04C2}, {0x04D0, 0x04D1}, {0x0531, 0x0561}, {0xFF21, 0xFF41},
      {0xD83D, 0xD83D}, {u'1', u'1'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(zel::ToLowerChar(c.upper)), static_cast<int>(c.lower))
        << std::hex << static_cast<int>(c.upper);
  }
  // Every mapped unit is a fixed point of the mapping (lowering twice is
  // lowering once), and nothing maps into the surrogate range.
  for (int u = 0; u < 0x10000; ++u) {
    const char16_t l = zel::ToLowerChar(static_cast<char16_t>(u));
    ASSERT_EQ(zel::ToLowerChar(l), l) << std::hex << u;
    if (u < 0xD800 || u > 0xDFFF) {
      ASSERT_FALSE(l >= 0xD800 && l <= 0xDFFF) << std::hex << u;
    }
  }
}

TEST(StringUtil, ToLowerAndEqualsNoCase) {
  EXPECT_EQ(zel::ToLower(cString(u"ÄÖÜ Straße ΣΟΦΊΑ ПРИВЕТ \xD83D\xDE00")),
            u"äöü straße σοφία привет \xD83D\xDE00");
  cString s(u"MiXeD");
  zel::MakeLower(s);
  EXPECT_EQ(s, u"mixed");
  EXPECT_TRUE(zel::EqualsNoCase(cString(u"Élodie"), u"éLODIE"));
  EXPECT_TRUE(zel::EqualsNoCase(u"ЖУК", u"жук"));
  EXPECT_TRUE(zel::EqualsNoCase(u"", cString()));
  EXPECT_FALSE(zel::EqualsNoCase(u"abc", u"abcd"));
  EXPECT_FALSE(zel::EqualsNoCase(u"abc", u"abd"));
  EXPECT_FALSE(zel::EqualsNoCase(u"a", static_cast<const char16_t*>(nullptr)));
}

// The codec tells a malformed sequence from a U+FFFD the text really holds,
// so a reader that must drop damaged bytes (the window system's text input)
// can, while every other reader keeps one U+FFFD in their place.
TEST(Utf8Codec, MarksEachMalformedSequenceOnce) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string valid;  // the code points marked valid, as UTF-16
    int malformed;
  } cases[] = {
      {"plain", "a\xC3\xA9", u"a\u00E9", 0},
      {"a real U+FFFD", "\xEF\xBF\xBD", u"\uFFFD", 0},
      {"a stray continuation byte", "a\x80" "b", u"ab", 1},
      {"an overlong form", "\xC0\xAF" "b", u"b", 2},
      {"a cut sequence at the end", "a\xE2\x82", u"a", 1},
      {"an encoded surrogate", "\xED\xA0\x80", u"", 3},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"", 4},
      {"beyond the BMP", "\xF0\x9F\x98\x80", u"\xD83D\xDE00", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string valid;
    int malformed = 0;
    // The callback runs once per code point or malformed sequence. The flag is what tells a
    // damaged sequence from a real U+FFFD, as both arrive with the same value.
    zel::utf::ForEachUtf8(c.bytes, [&](char32_t cp, bool ok) {
      if (!ok) {
        EXPECT_EQ(cp, zel::utf::kReplacement);
        ++malformed;
        return;
      }
      zel::utf::ToUtf16(cp, [&valid](char16_t u) { valid += u; });
    });
    EXPECT_EQ(valid, c.valid);
    EXPECT_EQ(malformed, c.malformed);
    // The engine string reads the same bytes with one U+FFFD per mark.
    size_t replacements = 0;
    const cString read = cString::Utf8(c.bytes);
    for (char16_t u : read.Text()) replacements += u == 0xFFFD;
    // The added one covers the case whose text really holds U+FFFD: no malformed mark, yet one
    // replacement unit in the string.
    EXPECT_EQ(replacements, static_cast<size_t>(malformed) + (c.valid == u"\uFFFD" ? 1 : 0));
  }
}

}  // namespace
