/*
 * Checks cFileSystem: listing a folder, asking what a path is, making nested folders and removing
 * whole trees. Listing is a walk with state, where FindFirst starts and FindNext goes on until an
 * empty path comes back; the other calls are static and answer with a bool. The disk is set up and
 * inspected through std::filesystem and system calls, so the class is not checked against itself.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/file_system.h"
#include "tests/support/files_temp_folder.h"

namespace {

using testfiles::WriteOsFile;
using zel::cPath;
using zel::cString;
namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
 protected:
  cPath P(const std::string& relative = "") const { return cPath(tmp_.Engine(relative)); }
  testfiles::TempFolder tmp_;
};

TEST_F(FileSystemTest, ListingIsSortedByName) {
  // The names are made out of order, so the sorting can't come from the order of creation. The
  // bytes C3 A9 are UTF-8 for U+00E9, which is how the listing has to return that name.
  for (const char* name : {"level010.lvl", "b", "level002.lvl", "C", "a", "\xC3\xA9", "Z.txt"}) {
    WriteOsFile(tmp_.Os(std::string("lv/") + name), "x");
  }
  fs::create_directory(tmp_.Os("lv/sub"));
  std::vector<cString> names;
  cFileSystem search;
  for (cPath p = search.FindFirst(P("lv")); !p.Empty(); p = search.FindNext()) {
    // Each entry comes as the folder combined with its name.
    std::u16string prefix = P("lv").FullPath().Text() + u"\\";
    ASSERT_TRUE(p.FullPath().Text().starts_with(prefix));
    names.push_back(cString(p.FullPath().Text().substr(prefix.size())));
  }
  // The order goes by character value: capitals before small letters, and U+00E9 after them all.
  // The folder "sub" is sorted in among the files, and "." and ".." don't appear.
  const std::vector<cString> expected = {u"C",           u"Z.txt", u"a",   u"b",
                                         u"level002.lvl", u"level010.lvl", u"sub", u"\u00E9"};
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(search.FindNext().Empty());

  // A new search starts over; a missing folder lists nothing.
  EXPECT_EQ(search.FindFirst(P("lv")).Name(), u"C");
  EXPECT_TRUE(search.FindFirst(P("missing")).Empty());
  EXPECT_TRUE(search.FindNext().Empty());
  fs::create_directory(tmp_.Os("empty"));
  EXPECT_TRUE(search.FindFirst(P("empty")).Empty());
}

TEST_F(FileSystemTest, ExistsAndFolder) {
  WriteOsFile(tmp_.Os("f.txt"), "x");
  EXPECT_TRUE(cFileSystem::IsExist(P("f.txt")));
  EXPECT_FALSE(cFileSystem::IsFolder(P("f.txt")));
  // P() is the temporary folder itself: a folder exists as much as a file does.
  EXPECT_TRUE(cFileSystem::IsExist(P()));
  EXPECT_TRUE(cFileSystem::IsFolder(P()));
  EXPECT_FALSE(cFileSystem::IsExist(P("nope")));
  EXPECT_FALSE(cFileSystem::IsFolder(P("nope")));
  EXPECT_FALSE(cFileSystem::IsExist(cPath()));
  EXPECT_TRUE(cFileSystem::GrantEveryone(P("f.txt")));
}

TEST_F(FileSystemTest, CreateFolder) {
  // Neither "a" nor "b" exists yet, so the call has to make the parents as well.
  cString nested = tmp_.Engine("a\\b\\c");
  EXPECT_TRUE(cFileSystem::CreateFolder(nested));
  EXPECT_TRUE(fs::is_directory(tmp_.Os("a/b/c")));
  struct stat st {};
  ASSERT_EQ(stat(tmp_.Os("a/b/c").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & S_IWOTH, 0u);
  // An existing folder gives false and stays as it was.
  WriteOsFile(tmp_.Os("a/b/c/keep"), "x");
  EXPECT_FALSE(cFileSystem::CreateFolder(nested));
  EXPECT_TRUE(fs::exists(tmp_.Os("a/b/c/keep")));
  // An empty text and one made of separators alone name no folder, so nothing can be made.
  EXPECT_FALSE(cFileSystem::CreateFolder(u""));
  EXPECT_FALSE(cFileSystem::CreateFolder(u"\\\\"));
}

TEST_F(FileSystemTest, CreateFolderBelowAMacro) {
  zel::SetPathMacro(zel::PathMacro::AppPath, tmp_.Engine("share\\brannock\\Molvane"));
  // Only the macro's "\" separators split: its parents are made, but the
  // text from the macro's last folder on is made in one step, so it needs
  // that folder to exist.
  EXPECT_FALSE(cFileSystem::CreateFolder(u"{AppPath}/conf/"));
  EXPECT_TRUE(fs::is_directory(tmp_.Os("share/brannock")));
  EXPECT_FALSE(fs::exists(tmp_.Os("share/brannock/Molvane")));
  // The parents are in place now, so this makes the missing last folder "Molvane". The call that
  // failed above then works once, and gives false when repeated because the folder exists.
  EXPECT_TRUE(cFileSystem::CreateFolder(u"{AppPath}"));
  EXPECT_TRUE(cFileSystem::CreateFolder(u"{AppPath}/conf/"));
  EXPECT_TRUE(fs::is_directory(tmp_.Os("share/brannock/Molvane/conf")));
  EXPECT_FALSE(cFileSystem::CreateFolder(u"{AppPath}/conf/"));
}

TEST_F(FileSystemTest, RemoveFolderNeverFollowsLinks) {
  WriteOsFile(tmp_.Os("outside/precious.txt"), "keep me");
  WriteOsFile(tmp_.Os("plr000/player.dat"), "p");
  WriteOsFile(tmp_.Os("plr000/deep/er/x.bin"), "x");
  // The links lead to a folder, to a file and to nothing. Each has to be removed as an entry, the
  // dangling one too, since a folder that still holds something can't be deleted.
  fs::create_directory_symlink(tmp_.Os("outside"), tmp_.Os("plr000/link_to_folder"));
  fs::create_symlink(tmp_.Os("outside/precious.txt"), tmp_.Os("plr000/deep/link_to_file"));
  fs::create_symlink(tmp_.Os("nowhere"), tmp_.Os("plr000/dangling"));

  EXPECT_TRUE(cFileSystem::RemoveFolder(P("plr000")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(tmp_.Os("plr000"))));
  EXPECT_TRUE(fs::exists(tmp_.Os("outside/precious.txt")));

  // A path that is itself a link: only the link goes.
  fs::create_directory_symlink(tmp_.Os("outside"), tmp_.Os("plr001"));
  EXPECT_TRUE(cFileSystem::RemoveFolder(P("plr001")));
  // symlink_status asks about the link itself, where a plain exists would ask about its target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(tmp_.Os("plr001"))));
  EXPECT_TRUE(fs::exists(tmp_.Os("outside/precious.txt")));

  fs::create_directory(tmp_.Os("empty"));
  EXPECT_TRUE(cFileSystem::RemoveFolder(P("empty")));
  // A folder that is already gone, a plain file and an empty path all give false.
  EXPECT_FALSE(cFileSystem::RemoveFolder(P("empty")));
  EXPECT_FALSE(cFileSystem::RemoveFolder(P("outside/precious.txt")));
  EXPECT_FALSE(cFileSystem::RemoveFolder(cPath()));
}

// Sets or clears the immutable attribute (which stops root too).
bool SetImmutable(const std::string& path, bool on) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    // Changes one bit in the flags just read, so the file's other attributes stay as they are.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

TEST_F(FileSystemTest, RemoveFolderStopsAtAnEntryItCannotRemove) {
  WriteOsFile(tmp_.Os("plr/aaa"), "x");
  WriteOsFile(tmp_.Os("plr/locked/file"), "x");
  WriteOsFile(tmp_.Os("plr/zzz"), "x");
  std::string locked = tmp_.Os("plr/locked/file");
  // The attribute needs privileges and a file system that supports it. Otherwise a folder without
  // write permission does the job, as deleting an entry needs write access to its folder; root
  // passes that check, hence the skip.
  bool immutable = SetImmutable(locked, true);
  if (!immutable) {
    if (geteuid() == 0) GTEST_SKIP() << "no immutable files here, and root ignores permissions";
    ASSERT_EQ(chmod(tmp_.Os("plr/locked").c_str(), 0500), 0);
  }
  bool removed = cFileSystem::RemoveFolder(P("plr"));
  if (immutable) {
    // Undone before the checks, so the tree can be deleted afterwards whatever they find.
    SetImmutable(locked, false);
  } else {
    chmod(tmp_.Os("plr/locked").c_str(), 0700);
  }
  EXPECT_FALSE(removed);
  EXPECT_TRUE(fs::exists(locked));
  // Only the locked file and the top folder are held to stay; what becomes of "aaa" and "zzz" is
  // left open.
  EXPECT_TRUE(fs::exists(tmp_.Os("plr")));
}

}  // namespace
