/*
 * Gives a test a folder of its own that vanishes with the object, helpers that read and write
 * whole files, and a record of log lines. Files are written under their OS path, then named to the
 * engine through its own path form.
 */
#include "tests/support/files_temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/files/path.h"

namespace testfiles {

TempFolder::TempFolder() {
  const char* home = std::getenv("HOME");
  std::string base = home != nullptr && *home != 0 ? home : "/tmp";
  std::string pattern = base + "/files-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp replaces the X's in place, so it needs a writable buffer that ends in a zero.
  buffer.push_back(0);
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = buffer.data();
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports failure without throwing filesystem errors out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

zel::cString TempFolder::Engine(const std::string& relative) const {
  return zel::FromOsPath(relative.empty() ? root_ : Os(relative));
}

std::vector<uint8_t> ReadOsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteOsFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Parent folders are made first, since opening a stream does not create them.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteOsFile(const std::string& path, const std::string& bytes) {
  WriteOsFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void LogRecorder::WriteLog(const char16_t* /*tag*/, const char16_t* sender,
                           const char16_t* format, const zel::FormatArg& a1,
                           const zel::FormatArg& /*a2*/) {
  Line line{sender != nullptr ? sender : u"", format != nullptr ? format : u"", u""};
  // Only a text as first argument is kept; otherwise the argument stays empty.
  if (a1.kind == zel::FormatArg::kText && a1.text != nullptr) line.argument = a1.text;
  lines.push_back(line);
}

bool RunZip(const std::string& folder, const std::string& arguments) {
  // The && keeps zip from running in the wrong folder when cd fails.
  std::string command = "cd '" + folder + "' && zip -q -X " + arguments + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace testfiles
