// Reads the bytes as a ".png" texture file, the way the loader does
// (byte-order step included).
#include <cstddef>
#include <cstdint>

#include "engine/files/image.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const zel::cPath path = fuzz::WriteScratch("t.png", data, size);
  zel::cImage image;
  cDataManager::ReadImage(&image, path);
  return 0;
}
