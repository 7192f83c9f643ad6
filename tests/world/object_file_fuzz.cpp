// The readers of outside data in world/ (the level and layout files, plain
// reader and the container's loader, and the progress files) fed damaged
// copies of the generated files through the input step of the
// "object_file" fuzz target (fuzz/object_file_input.h), which searches the
// rest.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/object_file_input.h"
#include "tests/support/files_temp_folder.h"
#include "tests/support/recording_log.h"

namespace {

// Damaged copies of a file: its prefixes, and its bytes set to 0x00, 0xFF
// and 0x80 in turn; every position of the header and the first records,
// then every eighth one (each copy loads the whole file: every position of
// a layout of fifty map points would take minutes under the sanitizers,
// while the fuzz target searches the rest).
void Batter(const std::vector<uint8_t>& bytes) {
  auto feed = [](const uint8_t* data, size_t size) {
    testing_log::RecordingLog quiet;
    fuzz::ReadObjectFileInput(data, size);
  };
  constexpr size_t kEveryByte = 160;
  constexpr size_t kStride = 8;
  auto next = [](size_t i) { return i < kEveryByte ? i + 1 : i + kStride; };
  for (size_t n = 0; n <= bytes.size(); n = next(n)) feed(bytes.data(), n);
  feed(bytes.data(), bytes.size());
  std::vector<uint8_t> copy = bytes;
  for (size_t i = 0; i < copy.size(); i = next(i)) {
    for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x80}}) {
      const uint8_t kept = copy[i];
      copy[i] = value;
      feed(copy.data(), copy.size());
      copy[i] = kept;
    }
  }
}

TEST(ObjectFileFuzz, DamagedCopiesOfTheGeneratedFilesReadSafely) {
  for (const char* name : {"level001.lvl", "map.lvx"}) {
    const std::vector<uint8_t> bytes =
        testfiles::ReadOsFile(std::string(MOLVANE_BUILD_DIR) + "/data/level/" + name);
    ASSERT_FALSE(bytes.empty()) << name;
    Batter(bytes);
  }
  // A progress file with a node's record in front (the container holds
  // nodes in this build) and a huge road count.
  const std::vector<uint8_t> odd{1, 0, 0, 0, 0x80, 0, 0, 0, 1, 0, 0, 0,
                                 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  Batter(odd);
}

}  // namespace
