// The engine's log system: the HTML log file and the log sink that writes
// every line to the developer console and to that file. The engine core
// creates one cLog for its lifetime.
#pragma once

#include <memory>
#include <string>

#include "engine/core/log.h"

class File;

namespace zel {

class cPath;
class cConsole;

// The HTML log: a UTF-16LE file (FEFF first) with an XHTML header, one line
// per log call, colour codes turned into spans. Every write is skipped while
// the file is not open; every line is flushed before the call returns.
class cHtmlLog {
 public:
  cHtmlLog();
  ~cHtmlLog();
  cHtmlLog(const cHtmlLog&) = delete;
  cHtmlLog& operator=(const cHtmlLog&) = delete;

  // The path the engine logs to: "{AppPath}/_log.html".
  static cPath DefaultPath();

  // Creates the file's folder and its parents when missing, replaces any old
  // file and writes FEFF and the header. False (and closed) when the file
  // cannot be created. An open log is closed first.
  bool Open(const cPath& path);
  // Writes the footer and closes the file; nothing when not open.
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // One log line: sender (not escaped), class, the formatted text escaped.
  void WriteLine(const char16_t* cls, const char16_t* sender, const char16_t* format,
                 const FormatArg& a1 = NoArg, const FormatArg& a2 = NoArg);
  // The formatted text, escaped, then a flush.
  void WriteText(const char16_t* format, const FormatArg& a1 = NoArg,
                 const FormatArg& a2 = NoArg);
  // The text escaped: HTML specials, runs of spaces, line feeds and "^" colour
  // codes (a colour span stays open across calls until a line feed or the
  // next code closes it).
  void WriteEscaped(const cString& text);
  // The text's units as they are.
  void Write(const char16_t* text);

  // The escaping as text, for a given open-span state (updated).
  static void Escape(std::u16string& out, const std::u16string& text, bool& spanOpen);
  // The header (after FEFF) and the footer, as written.
  static const char16_t* Header();
  static const char16_t* Footer();

  bool IsSpanOpen() const { return spanOpen_; }

 private:
  void WriteUnits(const std::u16string& units);
  void Flush();

  std::unique_ptr<File> file_;
  bool spanOpen_ = false;
};

// The engine's log system: the console and the HTML log. One exists while
// the engine core exists; it is the installed sink for its lifetime.
class cLog : public cLogSink {
 public:
  // Console (width, height, height * 0.5), then the HTML log at htmlPath
  // (an engine path text, macros allowed; the default path when empty).
  // Installs itself as the log sink.
  cLog(float width, float height, const cString& htmlPath = cString());
  ~cLog() override;
  cLog(const cLog&) = delete;
  cLog& operator=(const cLog&) = delete;

  // The living log system, or null.
  static cLog* Get();

  cConsole* GetConsole() { return console_.get(); }
  cHtmlLog* GetHtmlLog() { return &html_; }

  void WriteLog(const char16_t* tag, const char16_t* sender, const char16_t* format,
                const FormatArg& a1, const FormatArg& a2) override;
  void WritePrint(const char16_t* format) override;

 private:
  std::unique_ptr<cConsole> console_;
  cHtmlLog html_;
};

}  // namespace zel
