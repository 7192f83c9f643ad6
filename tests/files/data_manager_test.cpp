/*
 * Checks the whole-file text and binary calls of cDataManager on real files and zip archives in a
 * temporary folder. Files are prepared and inspected with WriteOsFile and ReadOsFile on operating
 * system paths from tmp_.Os, while the calls under test get engine paths from P. The tests compare
 * result codes, the exact bytes on disk and what the output argument holds after a failed read.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/data_manager.h"
#include "engine/math/byte_stream.h"
#include "tests/support/files_temp_folder.h"

namespace {

using testfiles::ReadOsFile;
using testfiles::WriteOsFile;
using zel::cPath;
using zel::cString;

// Spells out the bytes a text file has to hold: the mark FF FE if wanted, then each unit with its
// low byte first, so U+0416 becomes 16 04.
std::vector<uint8_t> Utf16File(const std::u16string& text, bool bom = true) {
  std::vector<uint8_t> bytes;
  if (bom) bytes = {0xFF, 0xFE};
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

class DataManagerTest : public ::testing::Test {
 protected:
  cPath P(const std::string& relative) const { return cPath(tmp_.Engine(relative)); }
  testfiles::TempFolder tmp_;
};

TEST_F(DataManagerTest, TextRoundTrip) {
  // Mixes letters of three scripts, a surrogate pair and a CR LF, which must not come back as a
  // lone LF.
  const cString text(u"line \u00E9\u0416\u03A9 \xD83D\xDE00\r\nsecond");
  ASSERT_EQ(cDataManager::WriteText(P("t.txt"), text), zel::FileOk);
  EXPECT_EQ(ReadOsFile(tmp_.Os("t.txt")), Utf16File(text.Text()));
  cString back;
  ASSERT_EQ(cDataManager::ReadText(P("t.txt"), &back), zel::FileOk);
  EXPECT_EQ(back, text);
  // Writing again replaces the file; no temporary file stays behind.
  ASSERT_EQ(cDataManager::WriteText(P("t.txt"), u""), zel::FileOk);
  // An empty text still leaves the two bytes of the mark. That is what makes it readable again,
  // since a file of zero bytes is refused as FileBadData.
  EXPECT_EQ(ReadOsFile(tmp_.Os("t.txt")), (std::vector<uint8_t>{0xFF, 0xFE}));
  EXPECT_FALSE(std::filesystem::exists(tmp_.Os("t.txt.tmp")));
  ASSERT_EQ(cDataManager::ReadText(P("t.txt"), &back), zel::FileOk);
  EXPECT_TRUE(back.Empty());
  struct stat st {};
  ASSERT_EQ(stat(tmp_.Os("t.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & S_IWOTH, 0u);
}

TEST_F(DataManagerTest, TextReadingRules) {
  WriteOsFile(tmp_.Os("nobom.txt"), Utf16File(u"abc", false));
  WriteOsFile(tmp_.Os("empty.txt"), std::vector<uint8_t>{});
  WriteOsFile(tmp_.Os("one.txt"), std::vector<uint8_t>{0xFF});
  WriteOsFile(tmp_.Os("utf8.txt"), std::string("\xEF\xBB\xBFhello"));
  // The length 5 keeps the NUL inside the string; without it the constructor would stop after
  // "ab".
  WriteOsFile(tmp_.Os("nul.txt"), Utf16File(std::u16string(u"ab\0cd", 5)));
  std::vector<uint8_t> odd = Utf16File(u"xy");
  odd.push_back(0x41);  // half a unit at the end
  WriteOsFile(tmp_.Os("odd.txt"), odd);

  struct Row {
    const char* file;
    zel::FileResult expected;
    const char16_t* text;  // after the call (starts as "old")
  };
  // A file without the mark is refused, whatever else it holds. A NUL ends the text, so a, b, NUL,
  // c, d reads as "ab", and a trailing half unit is dropped without an error.
  const Row rows[] = {
      {"nobom.txt", zel::FileBadData, u"old"},  {"empty.txt", zel::FileBadData, u"old"},
      {"one.txt", zel::FileBadData, u"old"},    {"utf8.txt", zel::FileBadData, u"old"},
      {"missing.txt", zel::FileOpenFailed, u"old"}, {"nul.txt", zel::FileOk, u"ab"},
      {"odd.txt", zel::FileOk, u"xy"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    // A failed read has to leave the output as it was, which shows only if it starts with a known
    // text.
    cString text(u"old");
    EXPECT_EQ(cDataManager::ReadText(P(row.file), &text), row.expected);
    EXPECT_EQ(text, row.text);
  }
  EXPECT_EQ(cDataManager::ReadText(P("nul.txt"), nullptr), zel::FileInternal);
}

TEST_F(DataManagerTest, TextAndBinaryFromAnArchive) {
  WriteOsFile(tmp_.Os("src/conf/concom.txt"), Utf16File(u"print(1)\n"));
  // Four bytes, low byte first, that are read back below as the number 2. The explicit length
  // keeps the zero bytes in the string.
  WriteOsFile(tmp_.Os("src/level/level000.lvl"), std::string("\x02\x00\x00\x00", 4));
  ASSERT_TRUE(testfiles::RunZip(tmp_.Os("src"), "-r ../data.zip conf level"));
  cString text;
  // Member names are found without regard to case: the archive holds conf/concom.txt.
  EXPECT_EQ(cDataManager::ReadText(P("data.zip/Conf/ConCom.txt"), &text), zel::FileOk);
  EXPECT_EQ(text, u"print(1)\n");
  zel::cByteStream stream;
  EXPECT_EQ(cDataManager::ReadBinary(P("data.zip/level/level000.lvl"), &stream), zel::FileOk);
  EXPECT_EQ(stream.ReadUInt32(), 2u);
  // Writing never goes into an archive.
  EXPECT_EQ(cDataManager::WriteText(P("data.zip/conf/x.txt"), u"x"), zel::FileOpenFailed);
  EXPECT_EQ(cDataManager::WriteBinary(&stream, P("data.zip/level/x.lvl")), zel::FileOpenFailed);
}

TEST_F(DataManagerTest, BinaryRoundTrip) {
  zel::cByteStream out;
  out.WriteUInt32(0xA1B2C3D4u);
  out.WriteString(u"Name \u00C9");
  out.WriteByte(0);
  ASSERT_EQ(cDataManager::WriteBinary(&out, P("p.dat")), zel::FileOk);
  std::vector<uint8_t> bytes = ReadOsFile(tmp_.Os("p.dat"));
  // The file is the stream's bytes and nothing more, with no mark or header added.
  EXPECT_EQ(bytes, std::vector<uint8_t>(out.Data(), out.Data() + out.Size()));

  zel::cByteStream in;
  in.WriteUInt32(99);  // replaced by the file's bytes
  ASSERT_EQ(cDataManager::ReadBinary(P("p.dat"), &in), zel::FileOk);
  // Had the file's bytes been appended instead, this first read would give 99.
  EXPECT_EQ(in.ReadUInt32(), 0xA1B2C3D4u);
  EXPECT_EQ(in.ReadString(), u"Name \u00C9");
  EXPECT_EQ(in.Size(), bytes.size());

  WriteOsFile(tmp_.Os("empty.dat"), std::vector<uint8_t>{});
  // An empty file counts as bad data here too, while a missing one can't be opened. A null stream
  // gives FileInternal in both directions.
  EXPECT_EQ(cDataManager::ReadBinary(P("empty.dat"), &in), zel::FileBadData);
  EXPECT_EQ(cDataManager::ReadBinary(P("missing.dat"), &in), zel::FileOpenFailed);
  EXPECT_EQ(cDataManager::ReadBinary(P("p.dat"), nullptr), zel::FileInternal);
  EXPECT_EQ(cDataManager::WriteBinary(nullptr, P("p.dat")), zel::FileInternal);
  EXPECT_EQ(cDataManager::WriteBinary(&out, cPath()), zel::FileOpenFailed);
  EXPECT_EQ(cDataManager::WriteBinary(&out, P("no/such/folder/p.dat")), zel::FileOpenFailed);
}

// The disk fills up halfway through a write: the old file must survive.
TEST_F(DataManagerTest, FailedWriteKeepsTheOldFile) {
  ASSERT_EQ(cDataManager::WriteText(P("settings.lua"), u"runWindowed = true\n"), zel::FileOk);
  std::vector<uint8_t> old = ReadOsFile(tmp_.Os("settings.lua"));

  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // A write past RLIMIT_FSIZE stands in for the full disk. The signal has to be ignored, because
  // its default action ends the process; ignored, it lets the write fail with an error.
  sighandler_t old_handler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Both writes are larger than this: 100 units and the mark make 202 bytes, and the stream holds
  // 64 * 4 = 256. Only the soft limit is lowered, so it can be raised again.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  zel::FileResult text_result = cDataManager::WriteText(P("settings.lua"), cString(std::u16string(100, u'x')));
  zel::cByteStream big;
  for (int i = 0; i < 64; ++i) big.WriteUInt32(static_cast<uint32_t>(i));
  zel::FileResult binary_result = cDataManager::WriteBinary(&big, P("settings.lua"));
  // The limit covers the whole process, so it goes back before any check can end the test early.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, old_handler);

  EXPECT_EQ(text_result, zel::FileOpenFailed);
  EXPECT_EQ(binary_result, zel::FileOpenFailed);
  EXPECT_EQ(ReadOsFile(tmp_.Os("settings.lua")), old);
  EXPECT_FALSE(std::filesystem::exists(tmp_.Os("settings.lua.tmp")));

  // The temporary file cannot be made at all (a folder stands in its place).
  std::filesystem::create_directory(tmp_.Os("settings.lua.tmp"));
  // Without a temporary file the call has to fail, and not fall back to writing over the old file.
  EXPECT_EQ(cDataManager::WriteText(P("settings.lua"), u"lost"), zel::FileOpenFailed);
  EXPECT_EQ(ReadOsFile(tmp_.Os("settings.lua")), old);
}

// Per-user state under a folder whose name ends in ".zip" ($XDG_DATA_HOME
// named "data.zip") is read and written like any other: only a regular file
// is an archive.
TEST_F(DataManagerTest, AFolderNamedLikeAnArchiveHoldsFilesLikeAnyFolder) {
  // The folder has to be there before HasZip is asked: where nothing exists on disk, as under
  // "nowhere" below, a ".zip" name counts as an archive.
  std::filesystem::create_directories(tmp_.Os("data.zip/brannock/conf"));
  const cPath path = P("data.zip/brannock/conf/settings.lua");
  EXPECT_FALSE(path.HasZip());
  EXPECT_EQ(cDataManager::WriteText(path, u"runWindowed = true"), zel::FileOk);
  cString text;
  EXPECT_EQ(cDataManager::ReadText(path, &text), zel::FileOk);
  EXPECT_EQ(text, u"runWindowed = true");
  // A real archive of the same name elsewhere is still an archive.
  EXPECT_TRUE(P("nowhere/data.zip/conf/settings.lua").HasZip());
}

// Saving bytes a file holds already leaves the file alone: no new inode, no
// temporary file, no flush.
TEST_F(DataManagerTest, BytesThatWouldNotChangeAreNotWrittenAgain) {
  const cPath path = P("same.txt");
  ASSERT_EQ(cDataManager::WriteText(path, u"the same text"), zel::FileOk);
  struct stat before {};
  ASSERT_EQ(stat(tmp_.Os("same.txt").c_str(), &before), 0);
  EXPECT_EQ(cDataManager::WriteText(path, u"the same text"), zel::FileOk);
  struct stat after {};
  ASSERT_EQ(stat(tmp_.Os("same.txt").c_str(), &after), 0);
  // A real write renames a new file over the old one, so an equal inode number shows that none
  // took place.
  EXPECT_EQ(after.st_ino, before.st_ino);
  // Other bytes, even of the same length, are written (a new file renamed in).
  EXPECT_EQ(cDataManager::WriteText(path, u"the other txt"), zel::FileOk);
  ASSERT_EQ(stat(tmp_.Os("same.txt").c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  cString text;
  ASSERT_EQ(cDataManager::ReadText(path, &text), zel::FileOk);
  EXPECT_EQ(text, u"the other txt");
}

TEST_F(DataManagerTest, DamagedArchiveTextGivesAnError) {
  std::string body;
  // Long enough that the compressed data reaches well past the 40 bytes the damage below needs.
  for (int i = 0; i < 300; ++i) body += "line of a script " + std::to_string(i) + "\n";
  std::u16string text(body.begin(), body.end());
  WriteOsFile(tmp_.Os("src/a.txt"), Utf16File(text));
  ASSERT_TRUE(testfiles::RunZip(tmp_.Os("src"), "../a.zip a.txt"));
  std::vector<uint8_t> zip = ReadOsFile(tmp_.Os("a.zip"));
  // A zip local header has 30 fixed bytes, with the lengths of the name and of the extra field at
  // offsets 26 and 28, low byte first. The data follows both: for "a.txt" without an extra field,
  // at 30 + 5 = 35.
  size_t data = 30 + (zip[26] | (zip[27] << 8)) + (zip[28] | (zip[29] << 8));
  // Only bytes inside the compressed data change. The headers and the directory stay whole, so the
  // member is still found and the failure comes from reading it.
  for (size_t i = data + 20; i < data + 40; ++i) zip[i] ^= 0x5A;
  WriteOsFile(tmp_.Os("a.zip"), zip);
  cString out(u"old");
  EXPECT_EQ(cDataManager::ReadText(P("a.zip/a.txt"), &out), zel::FileInternal);
  EXPECT_EQ(out, u"old");
  zel::cByteStream stream;
  EXPECT_EQ(cDataManager::ReadBinary(P("a.zip/a.txt"), &stream), zel::FileInternal);
}

}  // namespace
