/*
 * Supplies image files for tests: PNG and JPEG output goes through the project's writers, whose
 * false result becomes an exception, and PVR files are built in memory for the caller to write.
 */
#include "tests/images/image_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "tools/common/jpeg_writer.h"

namespace imagefixtures {

void WritePng(const std::string& path, const PngSpec& spec) {
  if (!tools::WritePng(path, spec)) throw std::runtime_error("cannot write " + path);
}

void WriteJpeg(const std::string& path, uint32_t width, uint32_t height, int components,
               const std::vector<uint8_t>& pixels, int quality) {
  if (!tools::WriteJpeg(path, static_cast<int>(width), static_cast<int>(height), components,
                        pixels, quality)) {
    throw std::runtime_error("cannot write " + path);
  }
}

std::vector<uint8_t> PvrFile(uint32_t width, uint32_t height, uint32_t flags, uint32_t alpha_mask,
                             const std::vector<uint8_t>& data, uint32_t tag) {
  std::vector<uint8_t> out(52 + data.size(), 0);
  // Stores v little-endian. Words never put, such as those at 12 and 24 to 36, keep the zeros the
  // vector was filled with; height comes before width.
  auto put = [&out](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(0, 52);
  put(4, height);
  put(8, width);
  put(16, flags);
  put(20, static_cast<uint32_t>(data.size()));
  put(40, alpha_mask);
  put(44, tag);
  put(48, 1);
  std::copy(data.begin(), data.end(), out.begin() + 52);
  return out;
}

}  // namespace imagefixtures
