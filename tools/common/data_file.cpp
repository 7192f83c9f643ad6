/*
 * Moves whole files between disk and memory as raw bytes; the binary mode on both sides keeps
 * newline translation from altering the content.
 */
#include "tools/common/data_file.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace tools {

bool WriteDataFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) return false;
  }
  // The inner block has already closed the stream, so its buffer is flushed before the rename.
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

std::vector<uint8_t> ReadDataFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tools
