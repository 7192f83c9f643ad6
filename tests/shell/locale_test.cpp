// cGame::SetLocale: the locale script with its fallback to "en", the font
// and locale texture folders with theirs, relocalization and the screens.
#include <lua.hpp>

#include <filesystem>

#include "engine/files/path.h"
#include "engine/script/script.h"
#include "tests/shell/game_fixture.h"
#include "tests/support/files_temp_folder.h"
#include "tests/support/harness.h"

namespace testing_shell {
namespace {

std::string Global(const char* name) {
  lua_State* L = GetScriptState();
  lua_getglobal(L, name);
  // lua_isstring also accepts numbers, so a global set to 1 comes back as "1". An unset global
  // gives the empty string.
  std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
  lua_pop(L, 1);
  return value;
}

class LocaleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Each script appends its code instead of assigning it, so a second load or one in the wrong
    // order would show in the text.
    WriteUtf16File(data_.Os("conf/locale_de.lua"), "loaded = (loaded or '') .. 'de;'\n");
    WriteUtf16File(data_.Os("conf/locale_en.lua"), "loaded = (loaded or '') .. 'en;'\n");
    // "de" gets only a texture folder and "fr" only a font folder, so each exercises one fallback.
    // No "en" folder is made.
    std::filesystem::create_directories(data_.Os("texture/locale/de"));
    std::filesystem::create_directories(data_.Os("font/fr"));
    WriteUtf16File(data_.Os("conf/locale_fr.lua"), "loaded = (loaded or '') .. 'fr;'\n");
    zel::SetPathMacro(zel::PathMacro::StaticPath, zel::cString::Utf8(data_.Os()));
    // Replaces updateTextures by a recorder. The paths arrive with {StaticPath} unexpanded, which
    // keeps the expected text independent of the temporary folder.
    cScript::RunBuffer(u"calls = '' function updateTextures(p) calls = calls .. p .. ';' end");
    new RecordingScreen(u"a", &record_);
    new RecordingScreen(u"b", &record_);
    game_->SetFocus(u"a");
    // Set after the focus, since focusing clears the pause.
    game_->SetPauseCount(1);
    ShowWindow(u"w", 0);
    record_.clear();
  }
  void TearDown() override {
    // The macro outlives the fixture, so it must not keep pointing into the temporary folder.
    zel::SetPathMacro(zel::PathMacro::StaticPath, zel::cString(u"data"));
    GameTest::TearDown();
  }

  testfiles::TempFolder data_;
};

TEST_F(LocaleTest, OwnTextsWithEnglishFontsWhenTheFontFolderIsMissing) {
  game_->SetLocale(u"de");
  EXPECT_EQ(game_->GetLocale(), u"de");
  EXPECT_EQ(Global("loaded"), "de;");
  EXPECT_EQ(Global("calls"),
            "{StaticPath}/font/en;{StaticPath}/texture/locale/de;");
  // The GUI relocalizes every window, then every screen hears kind 8, the
  // unfocused one and the paused one included.
  EXPECT_EQ(record_, (Record{"wnd 20 0", "a.input 8 0", "b.input 8 0"}));
  EXPECT_TRUE(log_->WithTag(zel::LogWarning).empty()) << log_->Dump();
}

TEST_F(LocaleTest, OwnFontsWithEnglishLocaleTextures) {
  game_->SetLocale(u"fr");
  EXPECT_EQ(Global("loaded"), "fr;");
  EXPECT_EQ(Global("calls"), "{StaticPath}/font/fr;{StaticPath}/texture/locale/en;");
}

TEST_F(LocaleTest, MissingLocaleScriptFallsBackToEnglish) {
  game_->SetLocale(u"xx");
  EXPECT_EQ(game_->GetLocale(), u"en");
  EXPECT_EQ(Global("loaded"), "en;");
  EXPECT_EQ(Global("calls"), "{StaticPath}/font/en;{StaticPath}/texture/locale/en;");
  EXPECT_TRUE(Logged(zel::LogWarning, u"Locale with name xx not found, change to en"));
  // One window and two screens: the fallback notifies them once, not once per attempted locale.
  EXPECT_EQ(record_.size(), 3u);
}

TEST_F(LocaleTest, CodeThatIsNoPlainNameIsNeverRunOrJoinedIntoAScript) {
  // Such a code would end the script line's string and run its own code.
  WriteUtf16File(data_.Os("conf/locale_x')hacked=1--.lua"), "hacked = 2\n");
  // A script file of exactly this name exists, so a mere check for the file would accept the code.
  game_->SetLocale(u"x')hacked=1--");
  EXPECT_EQ(game_->GetLocale(), u"en");
  EXPECT_EQ(Global("loaded"), "en;");
  // Had the code been joined into a script line this would read "1", and had the file been run,
  // "2".
  EXPECT_EQ(Global("hacked"), "");
  EXPECT_EQ(Global("calls"), "{StaticPath}/font/en;{StaticPath}/texture/locale/en;");
}

}  // namespace
}  // namespace testing_shell
