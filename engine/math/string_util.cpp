/*
 * Parses and prints integers, trims, cuts and splits text, and lowers letters by fixed rules.
 * ToLowerChar carries the case handling: the ToLower forms and MakeLower apply it unit by unit,
 * and EqualsNoCase compares its results. Trimming, MakeLower and the two-argument IntToString
 * change the caller's string through Text(), while splitting and cutting return new strings. No
 * state is kept between calls.
 */
#include "engine/math/string_util.h"

namespace zel {

int32_t ParseInt(const char16_t* text) {
  if (text == nullptr) return 0;
  const char16_t* p = text;
  while (*p == u' ' || *p == u'\t') ++p;
  bool negative = false;
  // One sign at most is taken, and digits must follow it directly: "- 5" and "--5" both give 0.
  if (*p == u'-' || *p == u'+') {
    negative = *p == u'-';
    ++p;
  }
  uint32_t value = 0;  // unsigned, so overflow wraps without undefined behaviour
  while (*p >= u'0' && *p <= u'9') {
    value = value * 10u + static_cast<uint32_t>(*p - u'0');
    ++p;
  }
  // Negating modulo 2^32 keeps the lowest value exact: "-2147483648" collects 2147483648, which
  // negates to itself and converts to the minimum int32_t.
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

void IntToString(cString& out, int32_t value) {
  // A 32-bit magnitude has at most ten digits; the sign goes straight into the text.
  char16_t digits[12];
  int n = 0;
  // The negation is done unsigned because the minimum int32_t has no positive counterpart; its
  // magnitude becomes 2147483648.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  // The body runs before the test so that 0 yields one digit. Digits come out lowest first: 305 is
  // stored as 5, 0, 3 and copied out backwards.
  do {
    digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10u);
    magnitude /= 10u;
  } while (magnitude != 0);
  std::u16string& text = out.Text();
  text.clear();
  if (value < 0) text += u'-';
  while (n > 0) text += digits[--n];
}

cString IntToString(int32_t value) {
  cString out;
  IntToString(out, value);
  return out;
}

bool IsSpace(char16_t c) {
  switch (c) {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D:
    case 0x0020: case 0x0085: case 0x00A0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

void TrimLeft(cString& s) {
  std::u16string& text = s.Text();
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  text.erase(0, i);
}

void TrimRight(cString& s) {
  std::u16string& text = s.Text();
  size_t n = text.size();
  while (n > 0 && IsSpace(text[n - 1])) --n;
  text.resize(n);
}

void Trim(cString& s) {
  // Either order gives the same text; cutting the end first leaves fewer units to shift when the
  // front is erased.
  TrimRight(s);
  TrimLeft(s);
}

std::pair<cString, cString> SplitFirst(const cString& source, char16_t separator) {
  const std::u16string& text = source.Text();
  const size_t at = text.find(separator);
  if (at == std::u16string::npos) return {source, cString()};
  // Later separators stay in the second part: "a=b=c" gives "a" and "b=c". With the separator
  // last, "a=" gives the same pair as "a".
  return {cString(text.substr(0, at)), cString(text.substr(at + 1))};
}

cString SubString(const cString& source, size_t position) {
  // Also keeps substr from throwing when position is past the end.
  if (position >= source.Length()) return source;
  return cString(source.Text().substr(position));
}

std::vector<cString> Split(const cString& source, const cString& separator) {
  std::vector<cString> parts;
  const std::u16string_view text = source.Text();
  const std::u16string_view sep = separator.Text();
  // Must be handled before the loop: an empty separator would be found at from each time, and from
  // would never advance.
  if (sep.empty()) {
    if (!text.empty()) parts.emplace_back(text);
    return parts;
  }
  size_t from = 0;
  // For "a,,b," split at ",": "a" is taken, from 2 the match is at 2 and adds nothing, "b" is
  // taken from 3, and from 5, the text size, nothing is found and the loop ends.
  while (from <= text.size()) {
    const size_t at = text.find(sep, from);
    const size_t end = at == std::u16string_view::npos ? text.size() : at;
    if (end > from) parts.emplace_back(text.substr(from, end - from));
    if (at == std::u16string_view::npos) break;
    from = at + sep.size();
  }
  return parts;
}

namespace {

// Even upper, odd lower pairs in [first, last].
inline bool EvenPair(char16_t c, char16_t first, char16_t last) {
  // Parity is counted from first, not from zero, so a range may start at an odd unit: with first
  // 0x0139, 0x0139 is upper and 0x013A lower.
  return c >= first && c <= last && ((c - first) % 2) == 0;
}

}  // namespace

// The blocks are tested in ascending order and each returns for itself, so a unit without a rule
// comes back unchanged, surrogates included. One unit always maps to one unit, which in-place
// lowering and EqualsNoCase rely on.
char16_t ToLowerChar(char16_t c) {
  if (c < 0x80) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  }
  if (c < 0x0100) {  // Latin-1 Supplement
    // 0x00D7 is the multiplication sign, which sits among the capitals but has no case.
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<char16_t>(c + 32);
    return c;
  }
  if (c < 0x0180) {  // Latin Extended-A
    if (c == 0x0130) return u'i';
    if (c == 0x0178) return 0x00FF;
    // 0x0138 and 0x0149 have no capital partner here and shift the parity of the pairs after them,
    // hence separate ranges that leave both out.
    if (EvenPair(c, 0x0100, 0x012F) || EvenPair(c, 0x0132, 0x0137) ||
        EvenPair(c, 0x014A, 0x0177))
      return static_cast<char16_t>(c + 1);
    if (EvenPair(c, 0x0139, 0x0148) || EvenPair(c, 0x0179, 0x017E))
      return static_cast<char16_t>(c + 1);
    return c;
  }
  if (c < 0x0250) {  // Latin Extended-B
    switch (c) {
      // These capitals have their small letter away from the next unit, some outside this block,
      // so no offset rule covers them.
      case 0x0181: return 0x0253;
      case 0x0186: return 0x0254;
      case 0x0189: return 0x0256;
      case 0x018A: return 0x0257;
      case 0x018E: return 0x01DD;
      case 0x018F: return 0x0259;
      case 0x0190: return 0x025B;
      case 0x0193: return 0x0260;
      case 0x0194: return 0x0263;
      case 0x0196: return 0x0269;
      case 0x0197: return 0x0268;
      case 0x019C: return 0x026F;
      case 0x019D: return 0x0272;
      case 0x019F: return 0x0275;
      case 0x01A9: return 0x0283;
      case 0x01AE: return 0x0288;
      case 0x01B1: return 0x028A;
      case 0x01B2: return 0x028B;
      case 0x01B7: return 0x0292;
      // The digraphs come as upper, title and lower case; the first two both map to the third.
      case 0x01C4: case 0x01C5: return 0x01C6;
      case 0x01C7: case 0x01C8: return 0x01C9;
      case 0x01CA: case 0x01CB: return 0x01CC;
      case 0x01F1: case 0x01F2: return 0x01F3;
      case 0x01F6: return 0x0195;
      case 0x01F7: return 0x01BF;
      case 0x0220: return 0x019E;
      case 0x023A: return 0x2C65;
      case 0x023D: return 0x019A;
      case 0x023E: return 0x2C66;
      case 0x0243: return 0x0180;
      case 0x0244: return 0x0289;
      case 0x0245: return 0x028C;
      case 0x0182: case 0x0184: case 0x0187: case 0x018B: case 0x0191:
      case 0x0198: case 0x01A0: case 0x01A2: case 0x01A4: case 0x01A7:
      case 0x01AC: case 0x01AF: case 0x01B3: case 0x01B5: case 0x01B8:
      case 0x01BC: case 0x01F4: case 0x023B: case 0x0241:
        return static_cast<char16_t>(c + 1);
      default:
        break;
    }
    if (c >= 0x01CD && c <= 0x01DC && (c % 2) == 1) return static_cast<char16_t>(c + 1);
    if (EvenPair(c, 0x01DE, 0x01EF) || EvenPair(c, 0x01F8, 0x021F) ||
        EvenPair(c, 0x0222, 0x0233) || EvenPair(c, 0x0246, 0x024F))
      return static_cast<char16_t>(c + 1);
    return c;
  }
  if (c >= 0x0370 && c < 0x0400) {  // Greek
    // 0x0391 becomes 0x03B1; 0x03A2 is an unassigned gap in the capitals.
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return static_cast<char16_t>(c + 32);
    switch (c) {
      case 0x0370: case 0x0372: case 0x0376: return static_cast<char16_t>(c + 1);
      case 0x037F: return 0x03F3;
      case 0x0386: return 0x03AC;
      // Accented capitals lie at other distances from their small letters: 0x0388 + 37 is 0x03AD,
      // and 0x038E + 63 is 0x03CD.
      case 0x0388: case 0x0389: case 0x038A: return static_cast<char16_t>(c + 37);
      case 0x038C: return 0x03CC;
      case 0x038E: case 0x038F: return static_cast<char16_t>(c + 63);
      case 0x03CF: return 0x03D7;
      case 0x03F4: return 0x03B8;
      case 0x03F7: return 0x03F8;
      case 0x03F9: return 0x03F2;
      case 0x03FA: return 0x03FB;
      case 0x03FD: case 0x03FE: case 0x03FF: return static_cast<char16_t>(c - 130);
      default: break;
    }
    if (EvenPair(c, 0x03D8, 0x03EF)) return static_cast<char16_t>(c + 1);
    return c;
  }
  if (c >= 0x0400 && c < 0x0530) {  // Cyrillic and its supplement
    // The tests run in order: 0x0401 becomes 0x0451 here, 0x0410 becomes 0x0430 on the next line,
    // and the small letters from 0x0430 to 0x045F match no rule.
    if (c < 0x0410) return static_cast<char16_t>(c + 80);
    if (c < 0x0430) return static_cast<char16_t>(c + 32);
    if (c == 0x04C0) return 0x04CF;
    if (EvenPair(c, 0x0460, 0x0481) || EvenPair(c, 0x048A, 0x04BF) ||
        EvenPair(c, 0x04D0, 0x052F))
      return static_cast<char16_t>(c + 1);
    // 0x04C0 is paired with 0x04CF, so the pairs between them start at odd units: 0x04C1 becomes
    // 0x04C2.
    if (c >= 0x04C1 && c <= 0x04CE && (c % 2) == 1) return static_cast<char16_t>(c + 1);
    return c;
  }
  if (c >= 0x0531 && c <= 0x0556) return static_cast<char16_t>(c + 48);  // Armenian
  if (c >= 0x1E00 && c <= 0x1EFF) {  // Latin Extended Additional
    // Lies between the two paired ranges and maps to a single unit, never to "ss".
    if (c == 0x1E9E) return 0x00DF;
    if (EvenPair(c, 0x1E00, 0x1E95) || EvenPair(c, 0x1EA0, 0x1EFF))
      return static_cast<char16_t>(c + 1);
    return c;
  }
  if (c >= 0x2160 && c <= 0x216F) return static_cast<char16_t>(c + 16);  // Roman numerals
  if (c >= 0x24B6 && c <= 0x24CF) return static_cast<char16_t>(c + 26);  // circled letters
  if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 32);  // full-width
  return c;
}

std::u16string ToLower(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) c = ToLowerChar(c);
  return out;
}

// Without this exact match, a std::u16string would convert equally well to a view or a cString,
// and the call would be ambiguous.
std::u16string ToLower(const std::u16string& s) { return ToLower(std::u16string_view(s)); }

cString ToLower(const cString& s) { return cString(ToLower(std::u16string_view(s.Text()))); }

cString ToLower(const char16_t* s) {
  if (s == nullptr) return cString();
  return cString(ToLower(std::u16string_view(s)));
}

void MakeLower(cString& s) {
  for (char16_t& c : s.Text()) c = ToLowerChar(c);
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  // Lowering keeps the length, so texts of different size cannot match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Identical units skip the mapping. Both sides are lowered because two capitals can share a
    // small letter: 0x0398 and 0x03F4 both give 0x03B8.
    if (a[i] != b[i] && ToLowerChar(a[i]) != ToLowerChar(b[i])) return false;
  }
  return true;
}

}  // namespace zel
