// The engine's one logging call. Lines go to the developer console and to
// the HTML log "{AppPath}/_log.html" while a log sink is installed (the engine
// core installs it; tests may install their own).
//
// The sink seam: zel::Log hands every line to the installed cLogSink and does
// nothing while none is installed. zel::cLog (engine/core/log_system.h) is the
// engine's sink (console + HTML log); it installs itself when constructed and
// uninstalls itself when destroyed, so the engine core only creates and
// deletes it. A test installs a recording sink of its own with
// InstallLogSink. This seam is the lowest engine library with the handle
// registry and the text table: every area logs, and none of them needs the
// console or the file system for it.
#pragma once

#include "engine/math/format.h"
#include "engine/math/string.h"

namespace zel {

inline constexpr const char16_t* LogError = u"^4";
inline constexpr const char16_t* LogWarning = u"^5";
inline constexpr const char16_t* LogInfo = u"^6";

// tag: LogError, LogWarning or LogInfo; sender: a class name, or a class and
// a method name joined by "::".
void Log(const char16_t* tag, const char16_t* sender, const char16_t* format,
         const FormatArg& a1 = NoArg, const FormatArg& a2 = NoArg);

// Where log lines and script print output go.
class cLogSink {
 public:
  virtual ~cLogSink() = default;
  // One zel::Log call, unformatted.
  virtual void WriteLog(const char16_t* tag, const char16_t* sender, const char16_t* format,
                        const FormatArg& a1, const FormatArg& a2) = 0;
  // Text printed by a script (the Lua print hook): used as a format without
  // arguments, no line break added.
  virtual void WritePrint(const char16_t* format) = 0;
};

// Makes sink the one that receives log lines (null uninstalls). The previous
// sink is replaced, not chained.
void InstallLogSink(cLogSink* sink);
// Uninstalls sink when it is the installed one; otherwise nothing changes.
void UninstallLogSink(cLogSink* sink);
// The installed sink, or null.
cLogSink* GetLogSink();
// Script print output to the installed sink (nothing without one).
void LogPrint(const char16_t* format);

// The console form of a log line before its arguments are applied:
// "^7" sender "^6: " tag format "\n". The format becomes part of the line
// unformatted; cConsole::Print then applies the two arguments.
cString ConsoleLogLine(const char16_t* tag, const char16_t* sender, const char16_t* format);
// The HTML class of a tag, chosen by its second unit: "4" "error",
// "5" "warning", anything else "text".
const char16_t* HtmlLogClass(const char16_t* tag);

}  // namespace zel
