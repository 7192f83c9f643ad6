/*
 * Checks how a path text is split into drive, archive, folder, name and extension, and how those
 * parts are joined again into one normalised text. Macro values live outside the path objects and
 * are set through free functions, so a fixture sets four known values before each path test.
 * Parsing expands a macro first, then cuts the text into parts, which hold backslashes whatever
 * separator came in. Other tests cover the step to and from the operating system, where separators
 * become forward slashes and text becomes UTF-8.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/files/path.h"

namespace {

using zel::cPath;
using zel::cString;
using zel::PathMacro;

// Macro values outlast a single test, so they are set again before each one. That lets a test
// overwrite AppPath or StaticPath without changing the results of the next.
class PathTest : public ::testing::Test {
 protected:
  // StaticPath is relative while the other three are absolute, so the same macro syntax can yield
  // either an unrooted or a rooted path in the tests below.
  void SetUp() override {
    zel::SetPathMacro(PathMacro::ExePath, u"/opt/molvane/bin");
    zel::SetPathMacro(PathMacro::StaticPath, u"data");
    zel::SetPathMacro(PathMacro::AppPath, u"/home/u/.local/share/brannock/Molvane");
    zel::SetPathMacro(PathMacro::UserPath, u"/home/u");
  }
};

// One input and the parts expected from it. An empty string means the part is absent. The drive is
// a letter without its colon, or a single backslash for a path that is rooted but has no letter.
struct PathRow {
  const char16_t* text;
  const char16_t* drive;
  const char16_t* zip;
  const char16_t* folder;
  const char16_t* name;
  const char16_t* extension;
  const char16_t* full;
};

TEST_F(PathTest, ParsesTheTable) {
  // For "C:/x/a.b.png" the last dot divides the name "a.b" from "png", and the full path puts the
  // colon and separator back after the drive. With two archives in a row, as in
  // "a/b.zip/c.zip/d/e.txt", the archive part runs through the last ".zip" folder, leaving only
  // "d" as the folder. The ".zip" match is case sensitive, so "Pack.ZIP" stays a folder.
  const PathRow rows[] = {
      {u"{StaticPath}/gui/escape.lua", u"", u"", u"data\\gui", u"escape", u"lua",
       u"data\\gui\\escape.lua"},
      {u"{StaticPath}/pack.zip/texture/a.png", u"", u"data\\pack.zip", u"texture", u"a", u"png",
       u"data\\pack.zip\\texture\\a.png"},
      {u"C:/x/a.b.png", u"C", u"", u"x", u"a.b", u"png", u"C:\\x\\a.b.png"},
      // A leading separator makes the path rooted.
      {u"/x/y", u"\\", u"", u"x", u"y", u"", u"\\x\\y"},
      {u"\\x\\y", u"\\", u"", u"x", u"y", u"", u"\\x\\y"},
      {u"/y", u"\\", u"", u"", u"y", u"", u"\\y"},
      {u"{AppPath}/conf/settings.lua", u"\\", u"", u"home\\u\\.local\\share\\brannock\\Molvane\\conf",
       u"settings", u"lua", u"\\home\\u\\.local\\share\\brannock\\Molvane\\conf\\settings.lua"},
      {u"{ExePath}/x.pak", u"\\", u"", u"opt\\molvane\\bin", u"x", u"pak",
       u"\\opt\\molvane\\bin\\x.pak"},
      {u"{UserPath}", u"\\", u"", u"home", u"u", u"", u"\\home\\u"},
      {u"/srv/pack.zip/a/b.txt", u"\\", u"srv\\pack.zip", u"a", u"b", u"txt",
       u"\\srv\\pack.zip\\a\\b.txt"},
      // ".zip" counts only as the extension of a folder name.
      {u"data/my.zipper/a.png", u"", u"", u"data\\my.zipper", u"a", u"png",
       u"data\\my.zipper\\a.png"},
      {u"data/x.zip.old/a.png", u"", u"", u"data\\x.zip.old", u"a", u"png",
       u"data\\x.zip.old\\a.png"},
      {u"data/Pack.ZIP/a.png", u"", u"", u"data\\Pack.ZIP", u"a", u"png", u"data\\Pack.ZIP\\a.png"},
      {u"a/b.zip/c.zip/d/e.txt", u"", u"a\\b.zip\\c.zip", u"d", u"e", u"txt",
       u"a\\b.zip\\c.zip\\d\\e.txt"},
      {u"pack.zip/e.txt", u"", u"pack.zip", u"", u"e", u"txt", u"pack.zip\\e.txt"},
      // A file named *.zip is an ordinary disk file.
      {u"data/pack.zip", u"", u"", u"data", u"pack", u"zip", u"data\\pack.zip"},
      {u"data/conf/", u"", u"", u"data\\conf", u"", u"", u"data\\conf\\"},
      {u"name", u"", u"", u"", u"name", u"", u"name"},
      {u".hidden", u"", u"", u"", u"", u"hidden", u".hidden"},
      {u"", u"", u"", u"", u"", u"", u""},
  };
  for (const PathRow& row : rows) {
    cPath p(row.text);
    // Names the input in a failure message, since the checks are shared by the whole table.
    SCOPED_TRACE(cString(row.text).Utf8String());
    EXPECT_EQ(p.Drive(), row.drive);
    EXPECT_EQ(p.Zip(), row.zip);
    EXPECT_EQ(p.Folder(), row.folder);
    EXPECT_EQ(p.Name(), row.name);
    EXPECT_EQ(p.Extension(), row.extension);
    EXPECT_EQ(p.FullPath(), row.full);
    // The full path parses to itself.
    EXPECT_EQ(cPath(p.FullPath()).FullPath(), p.FullPath());
  }
  EXPECT_TRUE(cPath(u"/x/y").IsRooted());
  EXPECT_FALSE(cPath(u"x/y").IsRooted());
  EXPECT_TRUE(cPath().Empty());
}

// The archive path and the member name use forward slashes, unlike the other parts, and keep their
// letter case. With no folder inside the archive the member is just "a.png", without a leading
// separator.
TEST_F(PathTest, ZipMemberAndArchiveForTheOs) {
  cPath p(u"{StaticPath}/pack.zip/texture/Sub/a.png");
  EXPECT_EQ(p.ZipOsPath(), "data/pack.zip");
  EXPECT_EQ(p.ZipMemberName(), "texture/Sub/a.png");
  cPath rooted(u"/srv/pack.zip/a.png");
  EXPECT_EQ(rooted.ZipOsPath(), "/srv/pack.zip");
  EXPECT_EQ(rooted.ZipMemberName(), "a.png");
}

TEST_F(PathTest, ExpandsOneMacroAfterTheFirstBrace) {
  EXPECT_EQ(zel::ExpandPathMacro(u"plain/text"), u"plain/text");
  EXPECT_EQ(zel::ExpandPathMacro(u"{StaticPath}/a"), u"data/a");
  // Expansion inserts the stored value and leaves the rest of the text alone, so separators can be
  // mixed here. They become uniform only when the text is parsed as a path.
  EXPECT_EQ(zel::ExpandPathMacro(u"x/{UserPath}/a"), u"x/\\home\\u/a");
  EXPECT_EQ(zel::ExpandPathMacro(u"{ExePath}"), u"\\opt\\molvane\\bin");
  // Only one macro per text.
  EXPECT_EQ(zel::ExpandPathMacro(u"{StaticPath}{StaticPath}"), u"data{StaticPath}");
  // A brace without a macro name right after it leaves the text alone.
  EXPECT_EQ(zel::ExpandPathMacro(u"{Foo}/{AppPath}"), u"{Foo}/{AppPath}");
  // A macro name without its closing brace, or a brace that ends the text, is no macro.
  EXPECT_EQ(zel::ExpandPathMacro(u"{AppPath"), u"{AppPath");
  EXPECT_EQ(zel::ExpandPathMacro(u"{"), u"{");
}

// The stored form has backslashes and no separator at its end. Without that trimming,
// "{StaticPath}/gui" would expand to a text with two separators in a row.
TEST_F(PathTest, MacroValuesAreHeldInTheEngineForm) {
  zel::SetPathMacro(PathMacro::AppPath, u"/tmp/app/");
  EXPECT_EQ(zel::GetPathMacro(PathMacro::AppPath), u"\\tmp\\app");
  zel::SetPathMacro(PathMacro::StaticPath, u"some\\data\\");
  EXPECT_EQ(zel::GetPathMacro(PathMacro::StaticPath), u"some\\data");
  EXPECT_EQ(cPath(u"{StaticPath}/gui/a.lua").FullPath(), u"some\\data\\gui\\a.lua");
}

TEST_F(PathTest, DefaultMacrosFollowThePlatformRules) {
  const char* old_xdg = std::getenv("XDG_DATA_HOME");
  // Copied because a later setenv may invalidate the pointer that getenv returned.
  std::string saved = old_xdg != nullptr ? old_xdg : "";
  setenv("XDG_DATA_HOME", "/srv/share", 1);
  EXPECT_EQ(zel::DefaultPathMacro(PathMacro::AppPath), u"\\srv\\share\\brannock\\Molvane");
  // A relative XDG_DATA_HOME is ignored.
  setenv("XDG_DATA_HOME", "relative", 1);
  std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "/";
  EXPECT_EQ(zel::DefaultPathMacro(PathMacro::AppPath),
            zel::FromOsPath(home + "/.local/share/brannock/Molvane"));
  // The pointer is only compared with null here, to tell an unset variable from an empty one. The
  // checks above do not end the test when they fail, so this restoring code is still reached.
  if (old_xdg != nullptr) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(zel::DefaultPathMacro(PathMacro::StaticPath), u"data");
  EXPECT_EQ(zel::DefaultPathMacro(PathMacro::UserPath), zel::FromOsPath(home));
  // The executable's directory depends on where the test runs, so only its leading separator can
  // be checked.
  EXPECT_TRUE(zel::DefaultPathMacro(PathMacro::ExePath).Text().starts_with(u"\\"));
}

// A separator goes between the parts only when the base does not already end in one.
TEST_F(PathTest, CombineJoinsWithOneSeparator) {
  EXPECT_EQ(cPath::Combine(u"data\\gui", u"a.lua").FullPath(), u"data\\gui\\a.lua");
  EXPECT_EQ(cPath::Combine(u"data\\gui\\", u"a.lua").FullPath(), u"data\\gui\\a.lua");
  // A relative text beginning with "." is joined directly (an extension).
  EXPECT_EQ(cPath::Combine(u"data\\gui\\a", u".lua").FullPath(), u"data\\gui\\a.lua");
  EXPECT_EQ(cPath::Combine(u"\\srv", u"x").FullPath(), u"\\srv\\x");
  // An empty base keeps a relative text relative.
  EXPECT_EQ(cPath::Combine(u"", u"x/y").FullPath(), u"x\\y");
  // A separator put in front of "x" would have turned it into a rooted path.
  EXPECT_FALSE(cPath::Combine(u"", u"x").IsRooted());
  EXPECT_EQ(cPath::Append(cPath(u"{StaticPath}/level"), u"level000.lvl").FullPath(),
            u"data\\level\\level000.lvl");
  // Set replaces the former parts completely: after "x/y.z", the text "q" leaves neither the
  // folder nor the extension behind.
  cPath a;
  a.Assign(cPath(u"x/y.z"));
  EXPECT_EQ(a.Name(), u"y");
  a.Set(u"q");
  EXPECT_EQ(a.FullPath(), u"q");
}

TEST_F(PathTest, OsBoundary) {
  EXPECT_EQ(zel::ToOsPath(u"\\x\\y"), "/x/y");
  // U+00E9 and U+0416 each take two bytes in UTF-8, so this checks the encoding together with the
  // separators.
  EXPECT_EQ(zel::ToOsPath(u"data\\gui\\\u00E9\u0416.lua"), "data/gui/\xC3\xA9\xD0\x96.lua");
  EXPECT_EQ(zel::FromOsPath("/x/\xC3\xA9"), u"\\x\\\u00E9");
  EXPECT_EQ(zel::ToOsPath(cPath(u"/x/y").FullPath()), "/x/y");
}

TEST(PathHelpers, FindAndBackslash) {
  // The dots are at indexes 1 and 3, and the search gives the last one. No match gives -1.
  EXPECT_EQ(zel::RFind(u"a.b.c", u"."), 3);
  EXPECT_EQ(zel::RFind(u"abc", u"x"), -1);
  EXPECT_EQ(zel::AddBackslash(u"a"), u"a\\");
}

}  // namespace
