// The byte stream every record file of the engine is read through: the
// bytes are loaded from a file as a record file is, then read as a walk of
// bytes, words, strings and blocks that the data itself chooses, with
// position moves in between.
#include <cstddef>
#include <cstdint>

#include "engine/files/data_manager.h"
#include "engine/math/byte_stream.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  zel::cByteStream stream;
  if (cDataManager::ReadBinary(fuzz::WriteScratch("record.dat", data, size), &stream) !=
      zel::FileOk) {
    return 0;
  }
  uint8_t block[64];
  for (int step = 0; step < 256 && stream.Remaining() > 0; ++step) {
    switch (stream.ReadByte() % 6) {
      case 0: stream.ReadUInt32(); break;
      case 1: stream.ReadString().Utf8String(); break;
      case 2: stream.ReadBytes(block, stream.ReadByte() % sizeof block); break;
      case 3: stream.SetReadPosition(static_cast<int32_t>(stream.ReadUInt32())); break;
      case 4: stream.ReadBytes(block, sizeof block); break;
      default: {
        // Written back the way it was read: a string keeps its units.
        const zel::cString s = stream.ReadString();
        zel::cByteStream copy;
        copy.WriteString(s);
        copy.ReadString();
        break;
      }
    }
  }
  return 0;
}
