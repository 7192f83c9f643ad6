// The one UTF-8 / UTF-16 codec of the project. Lua, the OS and the content
// sources speak UTF-8; engine strings are UTF-16. The engine string, the
// window system's text input and the build's text converter all convert
// through these functions, so every layer reads a damaged text the same way.
//
//   std::u16string text = zel::utf::Utf8ToUtf16("Gr\xC3\xBC\xC3\x9F" "e");
//   std::string bytes = zel::utf::Utf16ToUtf8(text);
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zel::utf {

inline constexpr char32_t kReplacement = 0xFFFD;

// Calls put(code point, valid) for each code point of the UTF-8 bytes. A
// malformed sequence (bad lead byte, missing or unexpected continuation
// byte, overlong form, encoded surrogate, a value above U+10FFFF) is one call
// with valid false for its longest valid-looking prefix, and decoding goes on
// with the next byte, so one bad byte never costs the rest of the text.
template <class Put>
void ForEachUtf8(std::string_view bytes, Put&& put) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      put(static_cast<char32_t>(b), true);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;  // overlong
      if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;  // overlong
      if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
      put(kReplacement, false);
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= n) {
        ok = false;
        break;
      }
      const unsigned char c = s[j];
      const unsigned char min = k == 0 ? lo : 0x80;
      const unsigned char max = k == 0 ? hi : 0xBF;
      if (c < min || c > max) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    put(ok ? cp : kReplacement, ok);
    i = j;  // a malformed prefix ends where the bytes stopped fitting
  }
}

// Calls unit(char16_t) for the UTF-16 form of one code point (at most
// U+10FFFF; from U+10000 on a surrogate pair).
template <class Unit>
void ToUtf16(char32_t cp, Unit&& unit) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    unit(static_cast<char16_t>(0xD800 + (cp >> 10)));
    unit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    unit(static_cast<char16_t>(cp));
  }
}

// Calls put(char32_t) for each code point of the UTF-16 units; a surrogate
// without its partner is U+FFFD.
template <class Put>
void ForEachUtf16(std::u16string_view text, Put&& put) {
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        const char32_t low = text[i + 1];
        put(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
      unit = kReplacement;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      unit = kReplacement;
    }
    put(unit);
  }
}

// Calls byte(char) for the UTF-8 form of one code point (at most U+10FFFF).
template <class Byte>
void ToUtf8(char32_t cp, Byte&& byte) {
  if (cp < 0x80) {
    byte(static_cast<char>(cp));
  } else if (cp < 0x800) {
    byte(static_cast<char>(0xC0 | (cp >> 6)));
    byte(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    byte(static_cast<char>(0xE0 | (cp >> 12)));
    byte(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    byte(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    byte(static_cast<char>(0xF0 | (cp >> 18)));
    byte(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    byte(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    byte(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// UTF-8 into UTF-16, each malformed sequence as one U+FFFD.
inline std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  ForEachUtf8(bytes, [&out](char32_t cp, bool) { ToUtf16(cp, [&out](char16_t u) { out += u; }); });
  return out;
}

// UTF-16 into UTF-8, each unpaired surrogate as U+FFFD.
inline std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachUtf16(text, [&out](char32_t cp) { ToUtf8(cp, [&out](char c) { out += c; }); });
  return out;
}

}  // namespace zel::utf
