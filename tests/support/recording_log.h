// A log sink for unit tests: records every zel::Log call (with its text
// formatted) and every script print, and installs itself for its lifetime.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/string.h"

namespace testing_log {

struct LogEntry {
  std::u16string tag;
  std::u16string sender;
  std::u16string format;
  std::u16string text;  // the format with its arguments applied
};

class RecordingLog : public zel::cLogSink {
 public:
  // Installs itself (replacing the sink that was installed) and puts that
  // one back when destroyed.
  RecordingLog();
  ~RecordingLog() override;
  RecordingLog(const RecordingLog&) = delete;
  RecordingLog& operator=(const RecordingLog&) = delete;

  void WriteLog(const char16_t* tag, const char16_t* sender, const char16_t* format,
                const zel::FormatArg& a1, const zel::FormatArg& a2) override;
  void WritePrint(const char16_t* format) override;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  // Script print pieces as they came (each used as a format, so "%%" is
  // already one "%").
  const std::vector<std::u16string>& Prints() const { return prints_; }
  // All print pieces joined.
  std::u16string PrintedText() const;
  // Entries with that tag (zel::LogWarning ...).
  std::vector<LogEntry> WithTag(const char16_t* tag) const;
  // The UTF-8 texts of all entries, one a line (for failure messages).
  std::string Dump() const;
  void Clear() {
    entries_.clear();
    prints_.clear();
  }

 private:
  zel::cLogSink* previous_;
  std::vector<LogEntry> entries_;
  std::vector<std::u16string> prints_;
};

}  // namespace testing_log
