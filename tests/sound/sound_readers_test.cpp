// The sound file readers: samples and streams from disk and from zip members.
#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <zip.h>

#include <string>
#include <vector>

#include "backend/audio.h"
#include "engine/files/data_manager.h"
#include "engine/files/path.h"
#include "engine/sound/sound_data.h"
#include "tests/support/audio_sink.h"
#include "tests/support/files_temp_folder.h"

namespace audio = backend::audio;
using testaudio::AudioSink;

namespace {

// Writes a zip archive with the given members (stored deflated).
bool WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& members) {
  zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  // A null handle means the archive could not be created, so there is nothing to close.
  if (zf == nullptr) return false;
  bool ok = true;
  // Results are gathered in ok without leaving early, so zipClose is still reached after a failed
  // member and the handle is released.
  for (const auto& [name, bytes] : members) {
    zip_fileinfo info{};
    ok &= zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION) == ZIP_OK;
    ok &= zipWriteInFileInZip(zf, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    ok &= zipCloseFileInZip(zf) == ZIP_OK;
  }
  ok &= zipClose(zf, nullptr) == ZIP_OK;
  return ok;
}

// Gives each test its own temp folder holding the same click as a loose file and as a member of
// pack.zip, beside an empty file and one that is no sound. The audio side is started before each
// test and freed after it, so handles do not outlive their test.
class SoundReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No device: nothing is mixed until a test calls Render. The rate of 44100 is the one the
    // expected lengths below are worked out with.
    ASSERT_TRUE(audio::Init(audio::kNoDevice, 44100));
    click_ = AudioSink::ReadFile(AudioSink::DataFile("sound/click.ogg"));
    music_ = AudioSink::ReadFile(AudioSink::DataFile("music/music3.ogg"));
    // ReadFile gives an empty vector for a file it cannot open, so missing generated data stops
    // the test here and not in a later, less clear check.
    ASSERT_FALSE(click_.empty());
    ASSERT_FALSE(music_.empty());
    testfiles::WriteOsFile(temp_.Os("sound/click.ogg"), click_);
    testfiles::WriteOsFile(temp_.Os("sound/empty.ogg"), std::vector<uint8_t>{});
    testfiles::WriteOsFile(temp_.Os("sound/text.ogg"), std::string("not a sound at all"));
    ASSERT_TRUE(WriteZip(temp_.Os("pack.zip"), {{"sound/click.ogg", click_}, {"music/music3.ogg", music_}}));
  }
  void TearDown() override { audio::Free(); }
  zel::cPath Path(const std::string& relative) const { return zel::cPath(temp_.Engine(relative)); }

  testfiles::TempFolder temp_;
  testfiles::LogRecorder log_;
  std::vector<uint8_t> click_, music_;
};

TEST_F(SoundReadersTest, SampleFromDiskAndFromAZipMemberDecodeAlike) {
  zel::SoundSampleRecord disk, zipped;
  ASSERT_EQ(cDataManager::ReadSoundBuffer(&disk, Path("sound/click.ogg")), zel::FileOk);
  ASSERT_EQ(cDataManager::ReadSoundBuffer(&zipped, Path("pack.zip/sound/click.ogg")), zel::FileOk);
  ASSERT_NE(disk.handle, 0u);
  ASSERT_NE(zipped.handle, 0u);
  // Each read makes a sample of its own, even when the sound is the same.
  EXPECT_NE(disk.handle, zipped.handle);
  EXPECT_EQ(audio::SampleGetLength(disk.handle), audio::SampleGetLength(zipped.handle));
  // 0.045 s at 44100 Hz is 1984.5 frames, so a whole number can only come close; the margin of 2
  // allows for that.
  EXPECT_NEAR(static_cast<double>(audio::SampleGetLength(disk.handle)), 0.045 * 44100, 2);
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(SoundReadersTest, StreamFromDiskAndFromAZipMemberKeepsItsBytesAndPlays) {
  testfiles::WriteOsFile(temp_.Os("music/music3.ogg"), music_);
  for (const char* where : {"music/music3.ogg", "pack.zip/music/music3.ogg"}) {
    SCOPED_TRACE(where);
    zel::SoundStreamRecord record;
    ASSERT_EQ(cDataManager::ReadStreamBuffer(&record, Path(where)), zel::FileOk);
    ASSERT_NE(record.handle, 0u);
    // The record carries the encoded file unchanged beside the handle, whichever source it came
    // from.
    EXPECT_EQ(record.bytes, music_);
    // 40 s at 44100 Hz, that is 1,764,000 frames.
    EXPECT_EQ(audio::ChannelGetLength(record.handle), 40u * 44100u);
    ASSERT_TRUE(audio::ChannelPlay(record.handle, false));
    // 4410 frames are 0.1 s; with two channels the buffer needs 8820 floats.
    std::vector<float> out(4410 * 2);
    audio::Render(out.data(), 4410);
    // Silence would measure 0, so the threshold shows that decoded music reached the mix.
    EXPECT_GT(AudioSink::Rms(out), 0.05);
    EXPECT_TRUE(audio::StreamFree(record.handle));
  }
}

TEST_F(SoundReadersTest, FailuresGiveTheirCodes) {
  struct Case {
    const char* path;
    zel::FileResult code;
    const char16_t* warning;  // the reader's own warning, if any
  };
  // Both readers must give the same code for each path. A missing file, a missing member and a
  // missing archive all count as a failed open, while an empty file is bad data. A null warning
  // means that the log is not checked for that case, not that it must be empty.
  const Case cases[] = {
      {"sound/missing.ogg", zel::FileOpenFailed, nullptr},
      {"sound/empty.ogg", zel::FileBadData, nullptr},
      {"sound/text.ogg", zel::FileInternal, u"ReadSoundBuffer: BASS_SampleLoad %s"},
      {"pack.zip/sound/missing.ogg", zel::FileOpenFailed, nullptr},
      {"nopack.zip/sound/click.ogg", zel::FileOpenFailed, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared before each reader, so that back() below can only be a line of the call just made.
    log_.lines.clear();
    zel::SoundSampleRecord sample;
    EXPECT_EQ(cDataManager::ReadSoundBuffer(&sample, Path(c.path)), c.code);
    // A failed read leaves the handle at 0, so a caller can test the handle as well as the code.
    EXPECT_EQ(sample.handle, 0u);
    if (c.warning != nullptr) {
      ASSERT_FALSE(log_.lines.empty());
      EXPECT_EQ(log_.lines.back().sender, u"cDataManager");
      EXPECT_EQ(log_.lines.back().format, c.warning);
      EXPECT_EQ(log_.lines.back().argument, Path(c.path).FullPath().Text());
    }
    zel::SoundStreamRecord stream;
    log_.lines.clear();
    EXPECT_EQ(cDataManager::ReadStreamBuffer(&stream, Path(c.path)), c.code);
    EXPECT_EQ(stream.handle, 0u);
    EXPECT_TRUE(stream.bytes.empty());
    if (c.warning != nullptr) {
      ASSERT_FALSE(log_.lines.empty());
      EXPECT_EQ(log_.lines.back().format, u"ReadStreamBuffer: %s");
    }
  }
  // A null record is refused although the file itself is readable, and the code stays the same
  // when the path is empty too.
  EXPECT_EQ(cDataManager::ReadSoundBuffer(nullptr, Path("sound/click.ogg")), zel::FileInternal);
  EXPECT_EQ(cDataManager::ReadStreamBuffer(nullptr, Path("sound/click.ogg")), zel::FileInternal);
  EXPECT_EQ(cDataManager::ReadSoundBuffer(nullptr, zel::cPath()), zel::FileInternal);
}

TEST_F(SoundReadersTest, PlaybackCountIsHeldWithinOneToTwenty) {
  struct Case {
    int32_t asked;
    int32_t held;
  };
  // 0 and -3 are raised to 1, 7 is kept and 50 is cut to 20.
  for (Case k : {Case{0, 1}, Case{-3, 1}, Case{7, 7}, Case{50, 20}}) {
    SCOPED_TRACE(k.asked);
    zel::SoundSampleRecord record;
    record.maxPlaybacks = k.asked;
    ASSERT_EQ(cDataManager::ReadSoundBuffer(&record, Path("sound/click.ogg")), zel::FileOk);
    // maxPlaybacks goes both ways: the caller asks with it and the reader writes back the count it
    // granted.
    EXPECT_EQ(record.maxPlaybacks, k.held);
    // The sample really holds that many: one more takes over the first.
    std::vector<audio::Handle> channels;
    // The bound is inclusive, so one channel more than the sample holds is started: 8 for a held
    // count of 7.
    for (int32_t i = 0; i <= k.held; ++i) {
      channels.push_back(audio::SampleGetChannel(record.handle, false));
      audio::ChannelPlay(channels.back(), false);
    }
    EXPECT_EQ(audio::ChannelIsActive(channels.front()), audio::kStopped);
    EXPECT_EQ(audio::ChannelIsActive(channels.back()), audio::kPlaying);
    // With a held count of 1 this is the newest channel again; with 7 or 20 it is the second
    // oldest, which must survive when the first is taken over.
    EXPECT_EQ(audio::ChannelIsActive(channels[1]), audio::kPlaying);
  }
}

}  // namespace

namespace {

// The Ogg pages of a file: offset and size of each whole page.
struct OggPage {
  // Offset of the page from the start of the file.
  size_t at;
  size_t header;  // bytes of the page header, lacing included
  size_t body;
};

// Walks from page to page by their own sizes. A header has 27 fixed bytes, the last of which
// counts the segments, then one lacing byte per segment; the lacing bytes add up to the body size.
// Two segments of 255 and 10 give a header of 29 and a body of 265, so the next page starts 294
// bytes on.
std::vector<OggPage> OggPages(const std::vector<uint8_t>& bytes) {
  std::vector<OggPage> pages;
  for (size_t at = 0; at + 27 <= bytes.size();) {
    const size_t segments = bytes[at + 26];
    // The lacing bytes must all be present before they are summed below.
    if (at + 27 + segments > bytes.size()) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
    pages.push_back(OggPage{at, 27 + segments, body});
    at += 27 + segments + body;
  }
  return pages;
}

// Recomputes the checksum of the page, so that a changed byte reaches the
// decoder instead of the page being dropped.
void ResealPage(std::vector<uint8_t>& bytes, const OggPage& page) {
  // The ogg_page only borrows pointers into bytes, so the new checksum is written straight into
  // the caller's buffer.
  ogg_page og;
  og.header = bytes.data() + page.at;
  og.header_len = static_cast<long>(page.header);
  og.body = bytes.data() + page.at + page.header;
  og.body_len = static_cast<long>(page.body);
  ogg_page_checksum_set(&og);
}

// The file with its identification header's sample rate changed.
std::vector<uint8_t> WithSampleRate(std::vector<uint8_t> bytes, uint32_t rate) {
  // bytes is a copy, so the caller's file stays as it was. at(0) throws when the data holds no
  // page.
  const OggPage first = OggPages(bytes).at(0);
  // 12 is 1 type byte, 6 for "vorbis", 4 for the version and 1 for the channel count.
  const size_t at = first.at + first.header + 12;  // "\1vorbis", version, channels
  // The rate is stored lowest byte first: 192000 is 0x0002EE00 and is written as 00 EE 02 00.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(rate >> (8 * i));
  ResealPage(bytes, first);
  return bytes;
}

}  // namespace

// A rate outside 8,000..192,000 Hz would make the mixer resample for ever or
// fill memory: refused, with a warning naming the file.
TEST_F(SoundReadersTest, SampleRatesOutsideTheSaneRangeAreRefused) {
  const struct {
    // The cases sit directly on both sides of each limit, with the smallest non-zero and the
    // largest 32-bit rate added.
    uint32_t rate;
    bool accepted;
  } kCases[] = {{1, false},     {7999, false}, {8000, true},
                {192000, true}, {192001, false}, {4294967295u, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rate);
    testfiles::WriteOsFile(temp_.Os("sound/rate.ogg"), WithSampleRate(click_, c.rate));
    log_.lines.clear();
    zel::SoundSampleRecord sample;
    zel::SoundStreamRecord stream;
    const zel::FileResult expected = c.accepted ? zel::FileOk : zel::FileBadData;
    EXPECT_EQ(cDataManager::ReadSoundBuffer(&sample, Path("sound/rate.ogg")), expected);
    EXPECT_EQ(cDataManager::ReadStreamBuffer(&stream, Path("sound/rate.ogg")), expected);
    if (c.accepted) {
      EXPECT_TRUE(log_.lines.empty());
      // Freed here because the next pass loads new ones; a refused file leaves no handle to free.
      audio::SampleFree(sample.handle);
      audio::StreamFree(stream.handle);
      continue;
    }
    // One line from each reader, in the order they were called.
    ASSERT_EQ(log_.lines.size(), 2u);
    EXPECT_EQ(log_.lines[0].format, u"%s: sample rate outside 8000..192000 Hz in %s");
    EXPECT_EQ(log_.lines[0].argument, u"ReadSoundBuffer");
    EXPECT_EQ(log_.lines[1].argument, u"ReadStreamBuffer");
    // The mixer refuses it on its own as well.
    const std::vector<uint8_t> bytes = WithSampleRate(click_, c.rate);
    // Called directly with the bytes, so the readers' own check plays no part.
    EXPECT_EQ(audio::SampleLoad(bytes.data(), bytes.size(), 1, 0), 0u);
    EXPECT_EQ(audio::StreamCreate(bytes.data(), bytes.size(), 0), 0u);
  }
}

// Headers whose codebooks cannot be built are refused before any decoding:
// libvorbis would build them once more on the next read and then divide by
// zero. The damaged file is the first one-byte change of the set-up header
// (on the second page) that libvorbis reads but cannot set up.
TEST_F(SoundReadersTest, CodebooksThatCannotBeBuiltAreRefusedBeforeDecoding) {
  const std::vector<OggPage> pages = OggPages(click_);
  ASSERT_GE(pages.size(), 2u);
  const OggPage setup = pages[1];
  std::vector<uint8_t> damaged;
  // Only the body is walked; changing the page header would damage the Ogg framing and not the
  // set-up data.
  for (size_t at = setup.at + setup.header; at < setup.at + setup.header + setup.body; ++at) {
    // A fresh copy each time keeps the damage to a single byte.
    std::vector<uint8_t> bytes = click_;
    // Flipping all eight bits makes sure that the byte differs from the original.
    bytes[at] ^= 0xFF;
    ResealPage(bytes, setup);
    // Other results are passed over, since the change may be harmless or may make the header
    // unreadable in another way.
    if (audio::Probe(bytes.data(), bytes.size(), nullptr) == audio::ProbeResult::kBadSetup) {
      damaged = bytes;
      break;
    }
  }
  ASSERT_FALSE(damaged.empty()) << "no change of the set-up header breaks the codebooks";
  testfiles::WriteOsFile(temp_.Os("sound/books.ogg"), damaged);
  zel::SoundSampleRecord sample;
  zel::SoundStreamRecord stream;
  EXPECT_EQ(cDataManager::ReadSoundBuffer(&sample, Path("sound/books.ogg")), zel::FileBadData);
  EXPECT_EQ(cDataManager::ReadStreamBuffer(&stream, Path("sound/books.ogg")), zel::FileBadData);
  // The log is not cleared in this test, so this also shows that nothing was logged before the two
  // refusals.
  ASSERT_EQ(log_.lines.size(), 2u);
  EXPECT_EQ(log_.lines[0].format, u"%s: damaged codebooks in %s");
  EXPECT_EQ(audio::SampleLoad(damaged.data(), damaged.size(), 1, 0), 0u);
  EXPECT_EQ(audio::StreamCreate(damaged.data(), damaged.size(), 0), 0u);
  // The untouched click still passes, so the changed byte alone accounts for the refusals.
  EXPECT_EQ(audio::Probe(click_.data(), click_.size(), nullptr), audio::ProbeResult::kOk);
}
