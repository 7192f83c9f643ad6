/*
 * Printf-style formatting of up to five arguments into UTF-16 text. One pass over the format
 * copies plain units through and gathers what follows a "%" until a conversion letter ends it;
 * that text and the next argument then go to a converter, which appends to the buffer under
 * construction. The argument's kind picks the converter, and the letter picks at most a base or
 * notation inside it, so "%s" with an integer argument prints decimal digits. Each converter
 * parses the gathered text itself for flags and width.
 */
#include "engine/math/format.h"

#include <cmath>
#include <string_view>

#include "engine/math/string_util.h"

namespace zel {

namespace {

// Room of the conversion text (flags, numbers and the letter).
constexpr size_t kMaxConversion = 32;
// Reals print at most this many fraction digits; more would only show the
// noise of the binary value.
constexpr int kMaxPrecision = 20;

// The units that may stand between "%" and the letter. Length modifiers are not among them: "%ld"
// fails at the "l", comes out as plain text and uses up no argument.
bool IsFlagOrDigit(char16_t c) {
  return c == u'#' || c == u'+' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

bool IsConversionLetter(char16_t c) {
  switch (c) {
    case u'A': case u'C': case u'E': case u'G': case u'P': case u'S': case u'X':
    case u'a': case u'c': case u'd': case u'e': case u'f': case u'g': case u'i':
    case u'n': case u'o': case u's': case u'u': case u'x':
      return true;
    default:
      return false;
  }
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A count of zero or less adds nothing, so callers pass width minus length without checking
// whether the value already fills the width.
void AppendFill(std::u16string& out, char16_t fill, int32_t count) {
  if (count > 0) out.append(static_cast<size_t>(count), fill);
}

// Character and text: the value filled up with spaces to the width (on the
// left, or on the right with a leading "-"); the value is never cut.
void ConvertPadded(std::u16string& out, std::u16string_view value, const std::u16string& spec) {
  const bool left = !spec.empty() && spec[0] == u'-';
  const int32_t width = ParseInt(spec.c_str() + (left ? 1 : 0));
  const int32_t fill = width - static_cast<int32_t>(value.size());
  if (!left) AppendFill(out, u' ', fill);
  out.append(value);
  if (left) AppendFill(out, u' ', fill);
}

void ConvertInteger(std::u16string& out, int32_t value, const std::u16string& spec) {
  bool alternate = false, left = false, zero = false;
  int32_t width = 0;
  char16_t style = u'd';
  for (size_t i = 0; i < spec.size();) {
    const char16_t c = spec[i];
    // Only 1 to 9 start a number, which leaves a "0" in front of it to be the zero flag: "08x"
    // means zero fill and width 8. Zeros inside a number, as in "10", are skipped by the loop
    // below together with its other digits.
    if (c >= u'1' && c <= u'9') {
      width = ParseInt(spec.c_str() + i);
      while (i < spec.size() && IsDigit(spec[i])) ++i;
      continue;
    }
    switch (c) {
      case u'#': alternate = true; break;
      case u'-': left = true; break;
      case u'0': zero = true; break;
      case u'd': case u'i': style = u'd'; break;
      case u'u': case u'o': case u'x': case u'X': style = c; break;
      default: break;
    }
    ++i;
  }

  // Octal needs the most room: 32 bits give at most 11 digits.
  char16_t digits[16];
  int n = 0;
  std::u16string_view prefix;
  const uint32_t bits = static_cast<uint32_t>(value);
  uint32_t magnitude = bits;
  uint32_t base = 10;
  const char16_t* table = u"0123456789abcdef";
  if (style == u'd') {
    if (value < 0) {
      // Negating in unsigned arithmetic also works for -2147483648, whose magnitude does not fit
      // an int32_t. The other styles print the raw bits, so -1 in style "x" gives ffffffff.
      magnitude = 0u - bits;
      prefix = u"-";
    }
  } else if (style == u'o') {
    base = 8;
    if (alternate) prefix = u"0";
  } else if (style == u'x') {
    base = 16;
    if (alternate) prefix = u"0x";
  } else if (style == u'X') {
    base = 16;
    table = u"0123456789ABCDEF";
    if (alternate) prefix = u"0X";
  }
  // Digits come out lowest first and put_digits reverses them; testing at the end makes 0 print
  // one digit.
  do {
    digits[n++] = table[magnitude % base];
    magnitude /= base;
  } while (magnitude != 0);

  const int32_t length = static_cast<int32_t>(prefix.size()) + n;
  auto put_digits = [&] {
    for (int k = n - 1; k >= 0; --k) out += digits[k];
  };
  // Left alignment wins over zero fill. Zeros go between prefix and digits, spaces outside both:
  // -5 gives "-0005" for "05d", "   -5" for "5d" and "-5   " for "-5d".
  if (left) {
    out.append(prefix);
    put_digits();
    AppendFill(out, u' ', width - length);
  } else if (zero) {
    out.append(prefix);
    AppendFill(out, u'0', width - length);
    put_digits();
  } else {
    AppendFill(out, u' ', width - length);
    out.append(prefix);
    put_digits();
  }
}

void AppendUnsigned64(std::u16string& text, uint64_t value) {
  char16_t digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + value % 10u);
    value /= 10u;
  } while (value != 0);
  while (n > 0) text += digits[--n];
}

// Integer part, ".", then precision fraction digits, each cut (not rounded).
void AppendFixed(std::u16string& text, double magnitude, int precision) {
  // The caller must keep magnitude non-negative and below 2^64, or the cast to uint64_t is
  // undefined.
  const double whole = std::floor(magnitude);
  AppendUnsigned64(text, static_cast<uint64_t>(whole));
  text += u'.';
  double fraction = magnitude - whole;
  for (int i = 0; i < precision; ++i) {
    fraction *= 10.0;
    int digit = static_cast<int>(fraction);
    if (digit > 9) digit = 9;
    text += static_cast<char16_t>(u'0' + digit);
    fraction -= digit;
  }
}

// x times 10 to the power e, in two steps where 10^e alone would leave the
// range of a double (subnormal values need more than 10^308).
double ScaleByPowerOfTen(double x, int e) {
  // For the smallest subnormal, about 5e-324, e is 323: 10^323 would be infinite, while 10^300
  // followed by 10^23 stays finite.
  if (e > 300) return x * std::pow(10.0, 300) * std::pow(10.0, e - 300);
  if (e < -300) return x * std::pow(10.0, -300) * std::pow(10.0, e + 300);
  return x * std::pow(10.0, e);
}

// Letters other than "e", "E" and "f" leave the fixed style in place. With "8.3f", 1.9999 becomes
// "   1.999": width 8, three digits, cut.
void ConvertReal(std::u16string& out, double value, const std::u16string& spec) {
  bool left = false, zero = false, after_point = false;
  int32_t width = 0;
  int32_t precision = 6;
  char16_t style = u'f';
  for (size_t i = 0; i < spec.size();) {
    const char16_t c = spec[i];
    if (c >= u'1' && c <= u'9') {
      const int32_t number = ParseInt(spec.c_str() + i);
      if (after_point) {
        precision = number;
      } else {
        width = number;
      }
      while (i < spec.size() && IsDigit(spec[i])) ++i;
      continue;
    }
    switch (c) {
      case u'-': left = true; break;
      case u'0': zero = true; break;
      case u'.': after_point = true; break;
      case u'e': case u'E': case u'f': style = c; break;
      default: break;
    }
    ++i;
  }
  // Must precede every use of precision: a negative one cast to size_t below would ask for an
  // enormous string.
  if (precision > kMaxPrecision) precision = kMaxPrecision;
  if (precision < 0) precision = 0;

  std::u16string text;
  bool negative = false;
  // These texts carry their own sign, so negative stays false and the sign is neither printed nor
  // counted twice.
  if (std::isnan(value)) {
    text = u"NaN";
  } else if (std::isinf(value)) {
    text = value < 0 ? u"-INF" : u"+INF";
  } else {
    negative = value < 0;
    const double magnitude = std::fabs(value);
    // An integer part beyond 64 bits has no fixed form here: it prints in
    // the exponent style instead.
    if (style == u'f' && magnitude >= 18446744073709551616.0) style = u'e';
    // Zero is handled apart because log10(0) is minus infinity, which has no int value. Negative
    // zero lands here too and prints without a sign.
    if (magnitude == 0.0) {
      text = u"0.";
      text.append(static_cast<size_t>(precision), u'0');
      if (style == u'e') text += u"e+000";
      if (style == u'E') text += u"E+000";
    } else if (style == u'f') {
      AppendFixed(text, magnitude, precision);
    } else {
      // Half a unit of the last digit is added first, so the cut in AppendFixed rounds here,
      // unlike in the fixed style. For 1236 with precision 2, the exponent is 3, the mantissa
      // 1.236 + 0.005 = 1.241, and the text "1.24e+003".
      const int exponent = static_cast<int>(std::trunc(std::log10(magnitude)));
      const double mantissa =
          ScaleByPowerOfTen(magnitude, -exponent) + ScaleByPowerOfTen(0.5, -precision);
      AppendFixed(text, mantissa, precision);
      text += style;
      text += exponent < 0 ? u'-' : u'+';
      const int e = exponent < 0 ? -exponent : exponent;
      // Three digits hold any exponent of a double, which stays within 323 in size.
      text += static_cast<char16_t>(u'0' + (e / 100) % 10);
      text += static_cast<char16_t>(u'0' + (e / 10) % 10);
      text += static_cast<char16_t>(u'0' + e % 10);
    }
  }

  const int32_t length = static_cast<int32_t>(text.size()) + (negative ? 1 : 0);
  if (left) {
    if (negative) out += u'-';
    out += text;
    AppendFill(out, u' ', width - length);
  } else if (zero) {
    if (negative) out += u'-';
    AppendFill(out, u'0', width - length);
    out += text;
  } else {
    AppendFill(out, u' ', width - length);
    if (negative) out += u'-';
    out += text;
  }
}

void Convert(std::u16string& out, const FormatArg& arg, const std::u16string& spec) {
  switch (arg.kind) {
    case FormatArg::kChar: {
      const char16_t c = arg.character;
      ConvertPadded(out, std::u16string_view(&c, 1), spec);
      break;
    }
    case FormatArg::kText:
      // A null text counts as empty and is still padded to the width.
      ConvertPadded(out, arg.text ? std::u16string_view(arg.text) : std::u16string_view(), spec);
      break;
    case FormatArg::kInt:
      ConvertInteger(out, arg.integer, spec);
      break;
    case FormatArg::kReal:
      ConvertReal(out, arg.real, spec);
      break;
    default:
      break;  // kind 0 and anything unknown print nothing
  }
}

}  // namespace

// Appends to output; a null format leaves it untouched.
void FormatArgs(cString& output, const char16_t* format, const FormatArg& a1,
                const FormatArg& a2, const FormatArg& a3, const FormatArg& a4,
                const FormatArg& a5) {
  if (format == nullptr) return;
  const FormatArg* args[5] = {&a1, &a2, &a3, &a4, &a5};
  int next = 0;
  // Built apart from output, so that an argument may be output's own text.
  std::u16string out;
  std::u16string spec;
  bool in_conversion = false;
  for (const char16_t* p = format; *p != 0; ++p) {
    const char16_t c = *p;
    if (!in_conversion) {
      if (c == u'%') {
        in_conversion = true;
        spec.clear();
      } else {
        out += c;
      }
      continue;
    }
    spec += c;
    // "%%" prints one percent sign and uses up no argument.
    if (c == u'%') {
      out += u'%';
      in_conversion = false;
    } else if (IsConversionLetter(c)) {
      // Conversions past the fifth print nothing.
      if (next < 5) Convert(out, *args[next], spec);
      ++next;
      in_conversion = false;
    } else if (!IsFlagOrDigit(c) || spec.size() >= kMaxConversion) {
      // An unknown unit, or a conversion text with no room left for its
      // letter: the whole conversion comes out as it stands.
      out += u'%';
      out += spec;
      in_conversion = false;
    }
  }
  // A conversion still open at the end is dropped.
  output.Text() += out;
}

// Replaces output where FormatArgs appends. The separate result keeps output's old text intact
// while arguments may still point into it; a null format replaces output with that fresh result.
void Format(cString& output, const char16_t* format, const FormatArg& a1, const FormatArg& a2,
            const FormatArg& a3, const FormatArg& a4, const FormatArg& a5) {
  cString result;
  FormatArgs(result, format, a1, a2, a3, a4, a5);
  output = std::move(result);
}

}  // namespace zel
