#include "engine/core/log.h"

namespace zel {

namespace {

cLogSink* gSink = nullptr;
// Set while a sink writes: a log call made from inside the sink (a failing
// file write that logs, say) is dropped instead of recursing.
bool gWriting = false;

}  // namespace

void Log(const char16_t* tag, const char16_t* sender, const char16_t* format, const FormatArg& a1,
         const FormatArg& a2) {
  if (gSink == nullptr || gWriting) return;
  gWriting = true;
  gSink->WriteLog(tag != nullptr ? tag : LogInfo, sender != nullptr ? sender : u"",
                  format != nullptr ? format : u"", a1, a2);
  gWriting = false;
}

void InstallLogSink(cLogSink* sink) { gSink = sink; }

void UninstallLogSink(cLogSink* sink) {
  if (gSink == sink) gSink = nullptr;
}

cLogSink* GetLogSink() { return gSink; }

void LogPrint(const char16_t* format) {
  if (gSink == nullptr || gWriting || format == nullptr) return;
  gWriting = true;
  gSink->WritePrint(format);
  gWriting = false;
}

cString ConsoleLogLine(const char16_t* tag, const char16_t* sender, const char16_t* format) {
  cString line;
  Format(line, u"^7%s^6: %s%s\n", sender, tag, format);
  return line;
}

const char16_t* HtmlLogClass(const char16_t* tag) {
  if (tag != nullptr && tag[0] != 0) {
    if (tag[1] == u'4') return u"error";
    if (tag[1] == u'5') return u"warning";
  }
  return u"text";
}

}  // namespace zel
