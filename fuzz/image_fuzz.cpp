// Reads the bytes as a texture file the way the loader does (byte-order step
// included). One target per reader: the build names the file kind
// (MOLVANE_FUZZ_IMAGE_FILE: "t.png", "t.jpg" or "t.pvr").
#include <cstddef>
#include <cstdint>

#include "engine/files/image.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const zel::cPath path = fuzz::WriteScratch(MOLVANE_FUZZ_IMAGE_FILE, data, size);
  zel::cImage image;
  cDataManager::ReadImage(&image, path);
  return 0;
}
