// String functions over engine strings: number parsing and printing,
// trimming, splitting, and the engine's own case mapping.
//
// Case: letters are lowered one UTF-16 unit at a time through a fixed table
// (Basic Latin, Latin-1 Supplement, Latin Extended-A/B and Additional, Greek,
// Cyrillic, Armenian, Roman numerals, circled and full-width letters). It
// never depends on the C library's locale, so names compare the same on
// every machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/string.h"

namespace zel {

// 0 for a null pointer. Skips spaces and tabs, takes an optional "-" or "+",
// then decimal digits up to the first non-digit; overflow wraps.
int32_t ParseInt(const char16_t* text);
inline int32_t ParseInt(const cString& text) { return ParseInt(text.c_str()); }

// out becomes the decimal text of value.
void IntToString(cString& out, int32_t value);
cString IntToString(int32_t value);

// True for the engine's fixed white-space set: space, tab, LF, VT, FF, CR,
// U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F and
// U+3000.
bool IsSpace(char16_t unit);

// Remove leading / trailing white space in place.
void TrimLeft(cString& s);
void TrimRight(cString& s);
void Trim(cString& s);

// Splits at the first occurrence of separator: (before, after); without one,
// (source, empty).
std::pair<cString, cString> SplitFirst(const cString& source, char16_t separator);

// The tail of source from position; a position at or beyond the end gives
// the whole source.
cString SubString(const cString& source, size_t position);

// The parts between occurrences of separator, in order, empty parts left
// out. An empty separator gives the source as its only part.
std::vector<cString> Split(const cString& source, const cString& separator);

// The lower-case form of one UTF-16 unit (units without one map to
// themselves; surrogates are left alone).
char16_t ToLowerChar(char16_t unit);

// The units lowered one by one.
cString ToLower(const cString& s);
cString ToLower(const char16_t* s);
std::u16string ToLower(std::u16string_view s);
std::u16string ToLower(const std::u16string& s);
// Lowers s in place.
void MakeLower(cString& s);

// Equality without regard to case: same length and the same lowered units.
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
inline bool EqualsNoCase(const cString& a, const cString& b) {
  return EqualsNoCase(std::u16string_view(a.Text()), std::u16string_view(b.Text()));
}
inline bool EqualsNoCase(const cString& a, const char16_t* b) {
  return EqualsNoCase(std::u16string_view(a.Text()),
                      b ? std::u16string_view(b) : std::u16string_view());
}
inline bool EqualsNoCase(const char16_t* a, const cString& b) { return EqualsNoCase(b, a); }
inline bool EqualsNoCase(const char16_t* a, const char16_t* b) {
  return EqualsNoCase(a ? std::u16string_view(a) : std::u16string_view(),
                      b ? std::u16string_view(b) : std::u16string_view());
}

}  // namespace zel
