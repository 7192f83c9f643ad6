// A temporary folder under $HOME (the build's test-home during ctest) for
// tests that make files at run time, removed with everything in it at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/string.h"

namespace testfiles {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder as an OS path ("/.../files-XXXXXX").
  const std::string& Os() const { return root_; }
  // A path inside it: OS form, and the same as engine text ("\" separators).
  std::string Os(const std::string& relative) const { return root_ + "/" + relative; }
  zel::cString Engine(const std::string& relative = "") const;

 private:
  std::string root_;
};

std::vector<uint8_t> ReadOsFile(const std::string& path);
// Writes the bytes, creating the missing parent folders.
void WriteOsFile(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteOsFile(const std::string& path, const std::string& bytes);

// Records log lines while it exists (installed as the log sink).
class LogRecorder : public zel::cLogSink {
 public:
  struct Line {
    std::u16string sender;
    std::u16string format;
    std::u16string argument;  // the first argument when it is a text
  };
  LogRecorder() { zel::InstallLogSink(this); }
  ~LogRecorder() override { zel::UninstallLogSink(this); }
  void WriteLog(const char16_t* tag, const char16_t* sender, const char16_t* format,
                const zel::FormatArg& a1, const zel::FormatArg& a2) override;
  void WritePrint(const char16_t* /*format*/) override {}

  std::vector<Line> lines;
};

// Runs `zip` in folder with the arguments (members, options); true on success.
bool RunZip(const std::string& folder, const std::string& arguments);

}  // namespace testfiles
