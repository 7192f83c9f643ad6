// The level and layout object files and the progress records of the map
// and achievements screens, read by world/ (see object_file_input.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/object_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::ReadObjectFileInput(data, size);
  return 0;
}
