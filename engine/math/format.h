// The engine's typed formatter: the argument's kind, not the conversion
// letter, decides how it prints.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/string.h"

namespace zel {

struct FormatArg {
  enum Kind : int32_t { kNone = 0, kChar = 1, kInt = 2, kReal = 3, kText = 4 };

  constexpr FormatArg() : kind(kNone), integer(0) {}
  constexpr FormatArg(char16_t c) : kind(kChar), character(c) {}           // NOLINT
  constexpr FormatArg(int32_t v) : kind(kInt), integer(v) {}               // NOLINT
  constexpr FormatArg(uint32_t v) : kind(kInt), integer(static_cast<int32_t>(v)) {}  // NOLINT
  // Wider integers print as their low 32 bits (sizes, counts).
  constexpr FormatArg(long v) : kind(kInt), integer(static_cast<int32_t>(v)) {}  // NOLINT
  constexpr FormatArg(unsigned long v) : kind(kInt), integer(static_cast<int32_t>(v)) {}  // NOLINT
  constexpr FormatArg(long long v) : kind(kInt), integer(static_cast<int32_t>(v)) {}  // NOLINT
  constexpr FormatArg(unsigned long long v)  // NOLINT
      : kind(kInt), integer(static_cast<int32_t>(v)) {}
  constexpr FormatArg(double v) : kind(kReal), real(v) {}                  // NOLINT
  constexpr FormatArg(float v) : kind(kReal), real(v) {}                   // NOLINT
  constexpr FormatArg(const char16_t* t) : kind(kText), text(t) {}         // NOLINT
  FormatArg(const cString& s) : kind(kText), text(s.c_str()) {}            // NOLINT
  FormatArg(const std::u16string& s) : kind(kText), text(s.c_str()) {}     // NOLINT

  int32_t kind;
  union {
    char16_t character;
    int32_t integer;
    double real;
    const char16_t* text;
  };
};

// The argument of kind 0 that fills every empty place.
inline constexpr FormatArg NoArg{};

// Appends the formatted text to out (which is not cleared). An argument may
// be out's own text. A null format appends nothing.
void FormatArgs(cString& out, const char16_t* format, const FormatArg& a1 = NoArg,
                const FormatArg& a2 = NoArg, const FormatArg& a3 = NoArg,
                const FormatArg& a4 = NoArg, const FormatArg& a5 = NoArg);
// Clears out, then FormatArgs.
void Format(cString& out, const char16_t* format, const FormatArg& a1 = NoArg,
            const FormatArg& a2 = NoArg, const FormatArg& a3 = NoArg,
            const FormatArg& a4 = NoArg, const FormatArg& a5 = NoArg);

}  // namespace zel
