// The engine's one logging call. Lines go to the developer console and to
// the HTML log "{AppPath}/_log.html" while a log sink is installed (the engine
// core installs it; tests may install their own).
#pragma once

#include "engine/math/format.h"

namespace zel {

inline constexpr const char16_t* LogError = u"^4";
inline constexpr const char16_t* LogWarning = u"^5";
inline constexpr const char16_t* LogInfo = u"^6";

// tag: LogError, LogWarning or LogInfo; sender: a class name, or a class and
// a method name joined by "::".
void Log(const char16_t* tag, const char16_t* sender, const char16_t* format,
         const FormatArg& a1 = NoArg, const FormatArg& a2 = NoArg);

}  // namespace zel
