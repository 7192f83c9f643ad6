// A texture and its ".alpha" companion, read and merged as the loader does.
// Input: one byte that picks the colour file's kind (png, jpg, pvr), a
// little-endian 32-bit length of the colour file, the colour file, then the
// alpha file (a JPEG).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/files/image.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (size < 5) return 0;
  static const char* const kKinds[] = {"t.png", "t.jpg", "t.pvr"};
  const char* colourName = kKinds[data[0] % 3];
  const size_t claimed = static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8 |
                         static_cast<size_t>(data[3]) << 16 | static_cast<size_t>(data[4]) << 24;
  const uint8_t* rest = data + 5;
  const size_t restSize = size - 5;
  const size_t colourSize = std::min(claimed, restSize);
  zel::cImage colour;
  zel::cImage alpha;
  if (cDataManager::ReadImage(&colour, fuzz::WriteScratch(colourName, rest, colourSize)) !=
      zel::FileOk) {
    return 0;
  }
  const zel::cPath alphaPath =
      fuzz::WriteScratch("t.alpha", rest + colourSize, restSize - colourSize);
  if (cDataManager::ReadImage(&alpha, alphaPath) == zel::FileOk) {
    zel::cImage::MergeAlpha(alpha, colour);
  }
  return 0;
}
