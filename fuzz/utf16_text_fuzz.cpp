// A UTF-16 text file as the engine reads its scripts and tables, then the
// text converted to UTF-8 and back as it crosses into the script host.
#include <cstddef>
#include <cstdint>

#include "engine/files/data_manager.h"
#include "engine/math/string.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  zel::cString text;
  if (cDataManager::ReadText(fuzz::WriteScratch("t.lua", data, size), &text) != zel::FileOk) {
    return 0;
  }
  zel::cString back = zel::cString::Utf8(text.ToUtf8());
  char buffer[256];
  back.ToUtf8Buffer(buffer, sizeof buffer);
  return 0;
}
