// Player profiles: "player.dat" byte for byte, damaged and short files, the
// folder, deleting, the progress files with their freeze, and the settings
// file the game writes at its end.
#include <lua.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/byte_stream.h"
#include "engine/script/script.h"
#include "game/player.h"
#include "game/progress_screen.h"
#include "game/settings.h"
#include "tests/game/tolvar_fixture.h"
#include "tests/support/files_temp_folder.h"

namespace gametest {
namespace {

using Bytes = std::vector<uint8_t>;

void PutInt(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A progress screen whose record is its own bytes: what it was given and
// what it writes can be seen.
class FakeProgressScreen : public cProgressScreen {
 public:
  bool LoadProgressState(zel::cByteStream& stream) override {
    loaded.assign(stream.Data(), stream.Data() + stream.Size());
    record = loaded;
    ++loads;
    return loaded != damaged;
  }
  void SaveProgressState(zel::cByteStream& stream) override {
    stream.Clear();
    stream.WriteBytes(record.data(), record.size());
  }
  void ResetProgress() override {
    record = layout;
    ++resets;
  }
  Bytes layout = {2, 0, 0, 0};  // the new-game state
  Bytes damaged = {0xDD};       // the record it finds damaged
  Bytes record;
  Bytes loaded;
  int loads = 0;
  int resets = 0;
};

class FakeProgressHost : public cProgressHost {
 public:
  cProgressScreen* GetMapProgress() override { return &map; }
  cProgressScreen* GetAchieveProgress() override { return &achieve; }
  FakeProgressScreen map;
  FakeProgressScreen achieve;
};

class PlayerTest : public TolvarTest {
 protected:
  std::string Profile(const std::string& file) const {
    return temp_.Os("app/profile/plr007/" + file);
  }
  Bytes Read(const std::string& file) const { return testfiles::ReadOsFile(Profile(file)); }
  void Write(const std::string& file, const Bytes& bytes) const {
    std::filesystem::create_directories(Profile(""));
    testfiles::WriteOsFile(Profile(file), bytes);
  }
  FakeProgressHost host_;
};

// "Ab" with every saved field set: the whole 160-byte record.
Bytes GoldenAb() {
  Bytes b = {1, 0, 0, 0, 2, 0, 'A', 0, 'b', 0, 0, 1};
  for (uint32_t v : {7u, 0xFFFFFFFEu, 3u, 4u, 5u, 6u}) PutInt(b, v);
  for (int i = 0; i < kAchievementFlagCount; ++i) PutInt(b, i == 0 ? 1u : i == 29 ? 9u : 0u);
  PutInt(b, 0x01020304u);
  return b;
}

void FillAb(cPlayer& p) {
  p.SetName(u"Ab");
  p.introPending = false;
  p.showHints = true;
  p.bank = 7;
  p.goldTotal = -2;
  p.fires = 3;
  p.pictures = 4;
  p.buildings = 5;
  p.people = 6;
  p.achievements[0] = 1;
  p.achievements[29] = 9;
  p.bankTotal = 0x01020304;
  // Not saved.
  p.version = 5;
  p.resources = {1, 2, 3, 4};
  p.levelTime = 3.0f;
  p.levelPeople = 2;
}

TEST_F(PlayerTest, PlayerDatHoldsTheRecordByteForByte) {
  cPlayer player(u"plr007", &host_);
  FillAb(player);
  EXPECT_TRUE(player.Save());
  const Bytes golden = GoldenAb();
  ASSERT_EQ(golden.size(), 160u);
  EXPECT_EQ(Read("player.dat"), golden);

  // Read back: every saved field; the version as the file has it.
  cPlayer back(u"plr007", &host_);
  ASSERT_TRUE(back.Load());
  EXPECT_EQ(back.GetName(), zel::cString(u"Ab"));
  EXPECT_EQ(back.version, 1);
  EXPECT_FALSE(back.introPending);
  EXPECT_TRUE(back.showHints);
  EXPECT_EQ(back.bank, 7);
  EXPECT_EQ(back.goldTotal, -2);
  EXPECT_EQ(back.fires, 3);
  EXPECT_EQ(back.pictures, 4);
  EXPECT_EQ(back.buildings, 5);
  EXPECT_EQ(back.people, 6);
  EXPECT_EQ(back.achievements, player.achievements);
  EXPECT_EQ(back.bankTotal, 0x01020304);
  EXPECT_EQ(back.resources, (ResourceVector{0, 0, 0, 0}));
  EXPECT_EQ(back.levelTime, 0.0f);
  // Saving what was read gives the same bytes.
  back.Save();
  EXPECT_EQ(Read("player.dat"), golden);
}

TEST_F(PlayerTest, ANewProfileStartsWithIntroAndHintsAndSavesOneHundredFiftySixBytes) {
  cPlayer player(u"plr007", &host_);
  EXPECT_TRUE(player.GetName().Empty());
  EXPECT_TRUE(player.introPending);
  EXPECT_TRUE(player.showHints);
  EXPECT_EQ(player.bank, 0);
  for (int32_t flag : player.achievements) EXPECT_EQ(flag, 0);
  player.Save();
  const Bytes bytes = Read("player.dat");
  ASSERT_EQ(bytes.size(), 156u);
  EXPECT_EQ(bytes[4], 0);
  EXPECT_EQ(bytes[6], 1);  // intro pending
  EXPECT_EQ(bytes[7], 1);  // show hints
}

TEST_F(PlayerTest, AFileCutAfterTheNameLoadsItsMissingFieldsAsZero) {
  Write("player.dat", {9, 0, 0, 0, 2, 0, 'A', 0, 'b', 0});
  cPlayer player(u"plr007", &host_);
  ASSERT_TRUE(player.Load());
  EXPECT_EQ(player.GetName(), zel::cString(u"Ab"));
  EXPECT_EQ(player.version, 9);
  EXPECT_FALSE(player.introPending);
  EXPECT_FALSE(player.showHints);
  EXPECT_EQ(player.bank, 0);
  EXPECT_EQ(player.bankTotal, 0);
}

TEST_F(PlayerTest, AnUnreadableProfileFileIsKeptUntilThePlayerChangesTheProfile) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes past = {1, 0, 0, 0, 9, 0, 'A', 0};  // a name of 9 units in 2 bytes
  const std::vector<Case> cases = {
      {"an empty file", {}},
      {"a name longer than the file", past},
      {"a name count of 0xFFFF", {1, 0, 0, 0, 0xFF, 0xFF, 'A', 0, 'b', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("player.dat", c.bytes);
    cPlayer player(u"plr007", &host_);
    EXPECT_FALSE(player.Load());
    // It keeps its starting values.
    EXPECT_TRUE(player.GetName().Empty());
    EXPECT_TRUE(player.introPending);
    // Saved as it stands (at exit): the file is left as found.
    EXPECT_TRUE(player.Save());
    EXPECT_EQ(Read("player.dat"), c.bytes);
    // Named by the player: now it is written.
    player.SetName(u"Ab");
    player.Save();
    EXPECT_EQ(Read("player.dat").size(), 160u);
  }
  EXPECT_EQ(CountWarnings("Profile file "), 3);
}

TEST_F(PlayerTest, TheFolderIsMadeWhenAskedForAndDeletingNeverFollowsALink) {
  EXPECT_TRUE(cPlayer(u"", &host_).GetFolder().Empty());
  cPlayer player(u"plr007", &host_);
  ASSERT_FALSE(std::filesystem::exists(Profile("")));
  EXPECT_FALSE(player.GetFolder().Empty());
  EXPECT_TRUE(std::filesystem::is_directory(Profile("")));

  // Loading a profile whose folder is missing makes the folder.
  cPlayer other(u"plr008", &host_);
  EXPECT_FALSE(other.Load());
  EXPECT_TRUE(std::filesystem::is_directory(temp_.Os("app/profile/plr008")));

  testfiles::WriteOsFile(temp_.Os("app/outside.txt"), std::string("keep"));
  std::filesystem::create_symlink(temp_.Os("app/outside.txt"), Profile("link.txt"));
  std::filesystem::create_directory_symlink(temp_.Os("app/profile/plr008"), Profile("dir"));
  player.Save();
  player.Delete();
  EXPECT_FALSE(std::filesystem::exists(Profile("")));
  EXPECT_TRUE(std::filesystem::exists(temp_.Os("app/outside.txt")));
  EXPECT_TRUE(std::filesystem::is_directory(temp_.Os("app/profile/plr008")));
}

TEST_F(PlayerTest, LevelStatsResetToZero) {
  cPlayer player(u"plr007", &host_);
  player.levelTime = 12.5f;
  player.levelEarned = {1, 2, 3, 4};
  player.levelBuildings = 3;
  player.levelPeople = 4;
  player.levelFires = 5;
  player.bank = 9;
  player.ResetLevelStats();
  EXPECT_EQ(player.levelTime, 0.0f);
  EXPECT_EQ(player.levelEarned, (ResourceVector{0, 0, 0, 0}));
  EXPECT_EQ(player.levelBuildings + player.levelPeople + player.levelFires, 0);
  EXPECT_EQ(player.bank, 9);
}

TEST_F(PlayerTest, ProgressFilesFeedTheScreensOrStartANewGame) {
  cPlayer player(u"plr007", &host_);
  // No files: both screens start from their layout.
  EXPECT_TRUE(player.LoadProgress());
  EXPECT_EQ(host_.map.resets, 1);
  EXPECT_EQ(host_.achieve.resets, 1);
  EXPECT_EQ(host_.map.loads, 0);

  // Saved: each file holds its screen's record.
  host_.map.record = {1, 0, 0, 0, 0, 2, 0, 0};
  host_.achieve.record = {1, 0, 0, 0, 0, 0x80, 0, 0};
  EXPECT_TRUE(player.SaveProgress());
  EXPECT_EQ(Read("map.dat"), host_.map.record);
  EXPECT_EQ(Read("achieve.dat"), host_.achieve.record);

  // Read back into fresh screens.
  FakeProgressHost fresh;
  cPlayer again(u"plr007", &fresh);
  again.LoadProgress();
  EXPECT_EQ(fresh.map.loaded, host_.map.record);
  EXPECT_EQ(fresh.achieve.loaded, host_.achieve.record);
  EXPECT_EQ(fresh.map.resets, 0);

  // Frozen: refused, and both files stay byte-identical.
  host_.map.record = {7, 7, 7, 7};
  host_.achieve.record = {8, 8, 8, 8};
  player.FreezeProgress();
  EXPECT_FALSE(player.SaveProgress());
  EXPECT_EQ(Read("map.dat"), (Bytes{1, 0, 0, 0, 0, 2, 0, 0}));
  EXPECT_EQ(Read("achieve.dat"), (Bytes{1, 0, 0, 0, 0, 0x80, 0, 0}));
}

TEST_F(PlayerTest, AnUnreadableProgressFileIsKeptUntilThePlayerMakesProgress) {
  Write("map.dat", {});  // empty: nothing to restore from
  Write("achieve.dat", {1, 0, 0, 0});
  cPlayer player(u"plr007", &host_);
  player.LoadProgress();
  EXPECT_EQ(host_.map.resets, 1);
  EXPECT_EQ(host_.achieve.loads, 1);
  EXPECT_EQ(CountWarnings("Progress file "), 1);
  // The new game as it started is not written over the file.
  player.SaveProgress();
  EXPECT_TRUE(Read("map.dat").empty());
  // Progress made on the map: now the file is written.
  host_.map.record = {1, 0, 0, 0, 0, 2, 0, 0};
  player.SaveProgress();
  EXPECT_EQ(Read("map.dat"), host_.map.record);
}

TEST_F(PlayerTest, ADamagedProgressFileIsNamedAndKeptUntilThePlayerMakesProgress) {
  Write("map.dat", {0xDD});
  cPlayer player(u"plr007", &host_);
  player.LoadProgress();
  EXPECT_EQ(host_.map.loads, 1);
  ASSERT_EQ(CountWarnings("Progress file "), 1);
  EXPECT_NE(Warnings().back().find("\\plr007\\map.dat is damaged"), std::string::npos)
      << Warnings().back();
  // What it held is not written over while nothing changed.
  player.SaveProgress();
  EXPECT_EQ(Read("map.dat"), (Bytes{0xDD}));
  host_.map.record = {1, 0, 0, 0, 0, 2, 0, 0};
  player.SaveProgress();
  EXPECT_EQ(Read("map.dat"), host_.map.record);
}

TEST_F(PlayerTest, AtTheApplicationsEndProgressIsSavedOnceThenFrozen) {
  std::filesystem::create_directories(temp_.Os("app/conf"));
  app_->OnEndLoading();
  cPlayer* player = app_->GetPlayer();
  ASSERT_NE(player, nullptr);
  const std::string folder = temp_.Os("app/profile/") + player->GetFolderName().Utf8String();
  app_.reset();
  // The stand-in screens write their empty records; player.dat and the
  // settings are there.
  EXPECT_EQ(testfiles::ReadOsFile(folder + "/map.dat"), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(testfiles::ReadOsFile(folder + "/achieve.dat"), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(testfiles::ReadOsFile(folder + "/player.dat").size(), 156u + 2 * 3);  // "Ann"
  EXPECT_TRUE(std::filesystem::exists(temp_.Os("app/conf/settings.lua")));
}

// --- the settings file ---------------------------------------------------------------

TEST(SettingsFile, TheTextHoldsTheFiveKeysInTheirOrder) {
  struct Case {
    GameSettings settings;
    const char* text;
  };
  const std::vector<Case> cases = {
      {{true, 5000, 10000, u"en"},
       "runWindowed=false\nsoundVolume=0.500000\nmusicVolume=1.000000\nshowHints=true\n"
       "currentLocale='en'\n"},
      {{false, 0, 2500, u"de"},
       "runWindowed=true\nsoundVolume=0.000000\nmusicVolume=0.250000\nshowHints=true\n"
       "currentLocale='de'\n"},
      // A setting above the audio output's range is written as 0.
      {{false, 10001, 70000, u"en"},
       "runWindowed=true\nsoundVolume=0.000000\nmusicVolume=0.000000\nshowHints=true\n"
       "currentLocale='en'\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSettings(c.settings).Utf8String(), c.text);
  }
}

TEST_F(PlayerTest, TheSettingsFileIsUtf16WithItsMarkAndRunsBackAsTheSameValues) {
  std::filesystem::create_directories(temp_.Os("app/conf"));
  ASSERT_TRUE(WriteSettings({false, 7500, 10000, u"en"}));
  const Bytes bytes = testfiles::ReadOsFile(temp_.Os("app/conf/settings.lua"));
  const std::string text =
      "runWindowed=true\nsoundVolume=0.750000\nmusicVolume=1.000000\nshowHints=true\n"
      "currentLocale='en'\n";
  Bytes expected = {0xFF, 0xFE};
  for (char ch : text) {
    expected.push_back(static_cast<uint8_t>(ch));
    expected.push_back(0);
  }
  EXPECT_EQ(bytes, expected);

  ASSERT_EQ(luafile(zel::cPath(u"{AppPath}/conf/settings.lua")), 0);
  EXPECT_DOUBLE_EQ(GetScriptNumber("soundVolume", -1), 0.75);
  EXPECT_DOUBLE_EQ(GetScriptNumber("musicVolume", -1), 1.0);
  lua_State* L = GetScriptState();
  lua_getglobal(L, "runWindowed");
  EXPECT_TRUE(lua_isboolean(L, -1) && lua_toboolean(L, -1));
  lua_pop(L, 1);
  EXPECT_EQ(ChooseStartLocale(), zel::cString(u"en"));
}

}  // namespace
}  // namespace gametest
