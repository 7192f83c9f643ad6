/*
 * Checks File, which reads and writes plain files and reads members of zip archives through one
 * kind of handle. SetUp makes three archives and a disk file, and the tests derive damaged copies
 * by changing bytes at known places. Open answers with a result code and Read with a count of
 * whole elements, so damage to a member's data passes Open and shows as a Read of 0. A handle must
 * be closed before it can be opened again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/files/file.h"
#include "tests/support/files_temp_folder.h"

namespace {

using testfiles::ReadOsFile;
using testfiles::WriteOsFile;
using zel::cPath;
using zel::cString;

std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Offset of the first member's data in an archive made with `zip -X`.
size_t FirstDataOffset(const std::vector<uint8_t>& zip) {
  // Both lengths are two bytes, low byte first, in the local header that starts the archive; its
  // fixed part is 30 bytes. For "top.txt" without an extra field the data begins at 30 + 7 = 37.
  size_t name = zip[26] | (zip[27] << 8);
  size_t extra = zip[28] | (zip[29] << 8);
  return 30 + name + extra;
}

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The piece has 13 bytes, which makes 2600 in all; a test below reads it in elements of that
    // size.
    content_ = Repeated("member text, ", 200);
    WriteOsFile(tmp_.Os("src/tex/Sub/Member.TXT"), content_);
    WriteOsFile(tmp_.Os("src/top.txt"), "top");
    ASSERT_TRUE(testfiles::RunZip(tmp_.Os("src"), "-r ../pack.zip tex top.txt"));
    // One stored and one deflated member, for the damaged copies.
    ASSERT_TRUE(testfiles::RunZip(tmp_.Os("src"), "-0 ../stored.zip top.txt"));
    ASSERT_TRUE(testfiles::RunZip(tmp_.Os("src"), "../deflated.zip tex/Sub/Member.TXT"));
    WriteOsFile(tmp_.Os("disk.bin"), "0123456789");
  }

  cPath P(const std::string& relative) const { return cPath(tmp_.Engine(relative)); }

  testfiles::TempFolder tmp_;
  std::string content_;
};

TEST_F(FileTest, OpenResultCodes) {
  std::vector<uint8_t> pack = ReadOsFile(tmp_.Os("pack.zip"));
  // Not a zip archive at all, and an archive cut in half (no directory).
  WriteOsFile(tmp_.Os("garbage.zip"), "this is not an archive at all");
  WriteOsFile(tmp_.Os("cut.zip"), std::vector<uint8_t>(pack.begin(), pack.begin() + pack.size() / 2));
  // A member whose local header is damaged: found, but it cannot be opened.
  std::vector<uint8_t> stored = ReadOsFile(tmp_.Os("stored.zip"));
  // This byte is part of the local header's signature. The directory at the end of the archive is
  // untouched and still lists the member.
  stored[0] = 'X';
  WriteOsFile(tmp_.Os("badlocal.zip"), stored);
  mkdir(tmp_.Os("folder").c_str(), 0755);

  struct Row {
    std::string path;
    const char16_t* mode;
    zel::FileResult expected;
  };
  // A missing member gives FileNotFound, but an archive that is missing or unreadable gives
  // FileOpenFailed. Members can't be written, so "wb" and "ab" are refused as bad modes. Lookup
  // ignores case but needs the whole path: "tex/member.txt" fails because it leaves out "Sub".
  const Row rows[] = {
      {"disk.bin", u"rb", zel::FileOk},
      {"missing.bin", u"rb", zel::FileNotFound},
      {"folder", u"rb", zel::FileNotFound},
      {"disk.bin", u"xb", zel::FileBadData},
      {"disk.bin", u"", zel::FileBadData},
      {"new.bin", u"wb", zel::FileOk},
      {"new.bin", u"ab", zel::FileOk},
      {"pack.zip/top.txt", u"rb", zel::FileOk},
      {"pack.zip/TEX/sub/member.txt", u"rb", zel::FileOk},
      {"pack.zip/top.txt", u"wb", zel::FileBadData},
      {"pack.zip/top.txt", u"ab", zel::FileBadData},
      {"pack.zip/nothing.txt", u"rb", zel::FileNotFound},
      {"pack.zip/tex/member.txt", u"rb", zel::FileNotFound},
      {"absent.zip/top.txt", u"rb", zel::FileOpenFailed},
      {"garbage.zip/top.txt", u"rb", zel::FileOpenFailed},
      {"cut.zip/top.txt", u"rb", zel::FileOpenFailed},
      // A folder named like an archive is a folder.
      {"folder.zip/top.txt", u"rb", zel::FileNotFound},
      {"folder.zip/inside.txt", u"rb", zel::FileOk},
      {"folder.zip/new.txt", u"wb", zel::FileOk},
      {"badlocal.zip/top.txt", u"rb", zel::FileInternal},
  };
  // The rows hold plain strings that become paths inside the loop, so it is enough to make the
  // folder here. Without it, "folder.zip" would be treated as an absent archive.
  mkdir(tmp_.Os("folder.zip").c_str(), 0755);
  WriteOsFile(tmp_.Os("folder.zip/inside.txt"), "inside");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    File::Handle f;
    EXPECT_EQ(File::Open(f, P(row.path), row.mode), row.expected);
    // A failed Open has to leave the handle closed.
    EXPECT_EQ(File::IsOpen(f), row.expected == zel::FileOk);
    File::CloseIfOpen(f);
  }

  File::Handle f;
  EXPECT_EQ(File::Open(f, cPath(), u"rb"), zel::FileNotFound);
  EXPECT_EQ(File::Open(f, P("disk.bin"), nullptr), zel::FileBadData);
  ASSERT_EQ(File::Open(f, P("disk.bin"), u"rb"), zel::FileOk);
  // The second Open is refused and the file opened first stays open.
  EXPECT_EQ(File::Open(f, P("disk.bin"), u"rb"), zel::FileAlreadyOpen);
  EXPECT_TRUE(File::IsOpen(f));
  EXPECT_TRUE(File::Close(f));
  EXPECT_FALSE(File::IsOpen(f));
}

TEST_F(FileTest, ReadsAMemberInASubFolderWithDifferentCase) {
  File::Handle f;
  ASSERT_EQ(File::Open(f, P("pack.zip/TEX/sub/MEMBER.txt"), u"rb"), zel::FileOk);
  EXPECT_EQ(f->GetKind(), File::kArchive);
  ASSERT_EQ(File::Size(f), content_.size());
  std::string got(content_.size(), '\0');
  // Elements of 13 bytes: the count of whole elements comes back.
  size_t elements = File::Read(f, content_.size() / 13 + 5, got.data(), 13);
  EXPECT_EQ(elements, content_.size() / 13);
  EXPECT_EQ(got, content_);
  EXPECT_EQ(File::Read(f, 10, got.data(), 1), 0u);
  File::Close(f);
}

TEST_F(FileTest, DiskReadSizeAndWrite) {
  File::Handle f;
  ASSERT_EQ(File::Open(f, P("disk.bin"), u"rb"), zel::FileOk);
  EXPECT_EQ(f->GetKind(), File::kDisk);
  char buffer[4] = {};
  // Two elements of 2 bytes take "0123", so the next element of 4 bytes is "4567" and "89"
  // remains.
  EXPECT_EQ(File::Read(f, 2, buffer, 2), 2u);
  EXPECT_EQ(File::Size(f), 10u);  // the read position stays
  EXPECT_EQ(File::Read(f, 1, buffer, 4), 1u);
  EXPECT_EQ(std::string(buffer, 4), "4567");
  EXPECT_EQ(File::Read(f, 1, buffer, 4), 0u);  // only two bytes left: no whole element
  EXPECT_EQ(File::Write(f, 1, "x", 1), 0u);    // opened for reading
  File::Close(f);

  // The ".." is not cancelled against "out" beforehand; that would leave "disk.bin" and succeed.
  ASSERT_EQ(File::Open(f, P("out/../disk.bin"), u"ab"), zel::FileNotFound);  // no folder "out"
  ASSERT_EQ(File::Open(f, P("disk.bin"), u"ab"), zel::FileOk);
  EXPECT_EQ(File::Write(f, 2, "ab", 1), 2u);
  EXPECT_TRUE(File::Flush(f));
  EXPECT_TRUE(File::Close(f));
  // The 10 bytes from SetUp and the 2 appended ones.
  EXPECT_EQ(ReadOsFile(tmp_.Os("disk.bin")).size(), 12u);
  struct stat st {};
  ASSERT_EQ(stat(tmp_.Os("disk.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & S_IWOTH, 0u);

  // A closed handle reads, writes and measures nothing.
  EXPECT_EQ(File::Read(f, 1, buffer, 1), 0u);
  EXPECT_EQ(File::Write(f, 1, "x", 1), 0u);
  EXPECT_EQ(File::Size(f), 0u);
  EXPECT_FALSE(File::Flush(f));
  EXPECT_FALSE(File::Close(f));
  File::CloseIfOpen(f);
}

TEST_F(FileTest, DamagedMemberDataIsAReadError) {
  // A stored member with one byte changed: its checksum no longer matches.
  std::vector<uint8_t> stored = ReadOsFile(tmp_.Os("stored.zip"));
  // Turns the "o" of "top" into "O" (0x6F ^ 0x20 = 0x4F). Stored data has no compression that
  // could break, so the checksum alone gives the change away.
  stored[FirstDataOffset(stored) + 1] ^= 0x20;
  WriteOsFile(tmp_.Os("crc.zip"), stored);
  // A deflated member with its compressed data overwritten.
  std::vector<uint8_t> deflated = ReadOsFile(tmp_.Os("deflated.zip"));
  size_t data = FirstDataOffset(deflated);
  // Deflate keeps the block type in two of the first three bits. With all bits set it is the
  // reserved type 3, so decoding fails at the first block.
  for (size_t i = data; i < data + 12; ++i) deflated[i] = 0xFF;
  WriteOsFile(tmp_.Os("inflate.zip"), deflated);

  for (const char* path : {"crc.zip/top.txt", "inflate.zip/tex/Sub/Member.TXT"}) {
    SCOPED_TRACE(path);
    File::Handle f;
    ASSERT_EQ(File::Open(f, P(path), u"rb"), zel::FileOk);
    std::vector<char> buffer(File::Size(f));
    // Asks for the whole member, because the checksum can be compared only at its end. The result
    // is 0, not the number of bytes that came before the error.
    EXPECT_EQ(File::Read(f, buffer.size(), buffer.data(), 1), 0u);
    File::Close(f);
  }
}

}  // namespace

namespace {

TEST_F(FileTest, FailuresAreLogged) {
  std::vector<uint8_t> stored = ReadOsFile(tmp_.Os("stored.zip"));
  std::vector<uint8_t> badlocal = stored;
  badlocal[0] = 'X';
  WriteOsFile(tmp_.Os("badlocal.zip"), badlocal);
  stored[FirstDataOffset(stored) + 1] ^= 0x20;
  WriteOsFile(tmp_.Os("crc.zip"), stored);

  using Line = testfiles::LogRecorder::Line;
  struct Row {
    std::string path;
    std::vector<Line> expected;
  };
  // Disk paths are logged with the engine's "\", so the expected ones are built that way, while a
  // member's name keeps its "/".
  const std::u16string folder = tmp_.Engine().Text();
  // The format is compared before the argument is filled in, so the line break that ends some of
  // them counts. The last row holds that success logs nothing.
  const Row rows[] = {
      {"missing.bin", {{u"File", u"File %s not found on disk", folder + u"\\missing.bin"}}},
      {"absent.zip/a.txt", {{u"File", u"ZIP file %s not found\n", folder + u"\\absent.zip"}}},
      {"pack.zip/tex/none.txt", {{u"File", u"File %s not found in ZIP file\n", u"tex/none.txt"}}},
      {"badlocal.zip/top.txt",
       {{u"File", u"Internal error in ZIP file - couldn't open file\n", u""}}},
      {"crc.zip/top.txt", {{u"File", u"Internal error in ZIP file - couldn't read file", u""}}},
      {"pack.zip/top.txt", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    // A new recorder for each row keeps the lines of earlier rows out of the count.
    testfiles::LogRecorder log;
    File::Handle f;
    if (File::Open(f, P(row.path), u"rb") == zel::FileOk) {
      // The buffer is larger than the 3 bytes of "top.txt", so the read reaches the end of the
      // member, where the changed byte in crc.zip is noticed.
      char buffer[64];
      File::Read(f, sizeof(buffer), buffer, 1);
      File::Close(f);
    }
    // Has to stop the test on a mismatch, since the loop below indexes the recorded lines by the
    // expected count.
    ASSERT_EQ(log.lines.size(), row.expected.size());
    for (size_t i = 0; i < row.expected.size(); ++i) {
      EXPECT_EQ(log.lines[i].sender, row.expected[i].sender);
      EXPECT_EQ(log.lines[i].format, row.expected[i].format);
      EXPECT_EQ(log.lines[i].argument, row.expected[i].argument);
    }
  }
  testfiles::LogRecorder log;
  File::Handle f;
  // An empty path gives FileNotFound as a missing file does, but without a log line.
  File::Open(f, cPath(), u"rb");
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
