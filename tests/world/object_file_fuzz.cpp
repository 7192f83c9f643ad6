// A libFuzzer-style entry over the readers of outside data in world/: the
// level and layout files (plain reader and the container's loader) and the
// progress files. Any input must read without a crash, a hang or a leak.
// The test below drives it with damaged copies of the generated files.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "tests/support/fake_object_host.h"
#include "tests/support/files_temp_folder.h"
#include "tests/support/recording_log.h"
#include "world/base_widget.h"
#include "world/node.h"
#include "world/object_records.h"

namespace {

// Backgrounds are not read from disk: the texture loader is not the reader
// under test, and a picture decoded for every input would take most of the
// time.
class NoTextureHost : public testing_world::FakeObjectHost {
 public:
  std::shared_ptr<zel::cTexture> LoadTextureAs(const zel::cString&, const zel::cString&) override {
    return nullptr;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testing_log::RecordingLog quiet;
  for (ObjectFileKind kind : {ObjectFileKind::kLevel, ObjectFileKind::kLayout}) {
    zel::cByteStream in;
    in.Assign(data, size);
    ObjectFileImage image;
    ReadObjectFile(in, kind, &image);

    NoTextureHost host;
    cBaseWidget container(u"fuzz", &host);
    zel::cByteStream again;
    again.Assign(data, size);
    container.LoadObjects(again, kind, u"cLevel::LoadLevel");
    zel::cByteStream state;
    state.Assign(data, size);
    container.LoadState(state);
    zel::cByteStream out;
    container.SaveObjects(out, kind, image.header.levelId);
    container.Clear();
  }
  return 0;
}

namespace {

// Damaged copies of a file: its prefixes, and its bytes set to 0x00, 0xFF
// and 0x80 in turn; every position of the header and the first records,
// then every eighth one (each copy loads the whole file: every position of
// a layout of fifty map points would take minutes under the sanitizers,
// while the fuzz target of fuzz/ searches the rest).
void Batter(const std::vector<uint8_t>& bytes) {
  constexpr size_t kEveryByte = 160;
  constexpr size_t kStride = 8;
  auto next = [](size_t i) { return i < kEveryByte ? i + 1 : i + kStride; };
  for (size_t n = 0; n <= bytes.size(); n = next(n)) LLVMFuzzerTestOneInput(bytes.data(), n);
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  std::vector<uint8_t> copy = bytes;
  for (size_t i = 0; i < copy.size(); i = next(i)) {
    for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x80}}) {
      const uint8_t kept = copy[i];
      copy[i] = value;
      LLVMFuzzerTestOneInput(copy.data(), copy.size());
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
