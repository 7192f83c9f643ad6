/*
 * Collects log entries and script prints in memory while it is the installed sink. The constructor
 * remembers the sink it replaces and the destructor restores it, so nested recorders should end in
 * reverse order.
 */
#include "tests/support/recording_log.h"

namespace testing_log {

RecordingLog::RecordingLog() : previous_(zel::GetLogSink()) { zel::InstallLogSink(this); }

RecordingLog::~RecordingLog() {
  // A sink that someone else installed in the meantime is left in place.
  if (zel::GetLogSink() == this) zel::InstallLogSink(previous_);
}

void RecordingLog::WriteLog(const char16_t* tag, const char16_t* sender, const char16_t* format,
                            const zel::FormatArg& a1, const zel::FormatArg& a2) {
  zel::cString text;
  zel::Format(text, format, a1, a2);
  entries_.push_back({tag, sender, format, text.Text()});
}

void RecordingLog::WritePrint(const char16_t* format) {
  zel::cString text;
  zel::Format(text, format);
  prints_.push_back(text.Text());
}

std::u16string RecordingLog::PrintedText() const {
  std::u16string all;
  for (const auto& p : prints_) all += p;
  return all;
}

std::vector<LogEntry> RecordingLog::WithTag(const char16_t* tag) const {
  std::vector<LogEntry> out;
  for (const auto& e : entries_) {
    // Compares the characters, not the pointers, because the entry holds its own copy of the tag.
    if (e.tag == tag) out.push_back(e);
  }
  return out;
}

std::string RecordingLog::Dump() const {
  std::string out;
  for (const auto& e : entries_) {
    out += zel::cString(e.sender).Utf8String() + ": " + zel::cString(e.text).Utf8String() + "\n";
  }
  return out;
}

}  // namespace testing_log
