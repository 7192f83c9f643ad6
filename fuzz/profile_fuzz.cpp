// The files of a player's profile folder and the settings, read the way
// the game reads them at start and at a change of player. The first byte
// picks the file, the rest is its content:
//   0 "player.dat"  (cPlayer::Load)
//   1 "map.dat"     (cPlayer::LoadProgress into the real map screen)
//   2 "achieve.dat" (cPlayer::LoadProgress into the real achievements screen)
//   3 "settings.lua" of {AppPath}/conf (run as the engine runs it at start,
//     then the values the game takes from it)
// After a read, what the game's own writers make of the profile must read
// back to the same record: a profile that changes at every start would lose
// what the player owns. (The records are checked in memory: the files'
// atomic writes wait for the disk, and the player tests cover them.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/path.h"
#include "engine/math/byte_stream.h"
#include "engine/script/script.h"
#include "fuzz/fuzz_support.h"
#include "game/player.h"
#include "game/progress_screen.h"
#include "game/tolvar.h"
#include "screens/achieve_widget.h"
#include "screens/map_widget.h"

namespace {

enum class ProfileFile : uint8_t { kPlayer = 0, kMap = 1, kAchieve = 2, kSettings = 3, kCount = 4 };

constexpr const char* kProfileFolder = "app/profile/plr000";

// The real screens, made once: their layouts come from the data build.
class Screens : public cProgressHost {
 public:
  cProgressScreen* GetMapProgress() override { return &map; }
  cProgressScreen* GetAchieveProgress() override { return &achieve; }
  cMapWidget map;
  cAchieveWidget achieve;
};

Screens& TheScreens() {
  static Screens* screens = [] {
    zel::SetPathMacro(zel::PathMacro::StaticPath, zel::FromOsPath(MOLVANE_FUZZ_DATA_DIR));
    zel::SetPathMacro(zel::PathMacro::AppPath,
                      zel::cPath::Append(fuzz::ScratchFolder(), zel::cString(u"app")).FullPath());
    return new Screens();
  }();
  return *screens;
}

std::vector<uint8_t> Bytes(const zel::cByteStream& stream) {
  return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

// The record the game would write for this profile.
std::vector<uint8_t> RecordOf(const cPlayer& player) {
  zel::cByteStream out;
  player.WriteRecord(out);
  return Bytes(out);
}

std::vector<uint8_t> StateOf(cProgressScreen& screen) {
  zel::cByteStream out;
  screen.SaveProgressState(out);
  return Bytes(out);
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "profile: %s\n", what);
  std::abort();
}

// What a written progress record gives when read into a new game: the same
// record once more.
void RequireStableProgress(cProgressScreen& screen) {
  const std::vector<uint8_t> written = StateOf(screen);
  zel::cByteStream in;
  in.Assign(written.data(), written.size());
  Require(screen.LoadProgressState(in), "a written progress record reads as damaged");
  Require(StateOf(screen) == written, "a written progress record reads back differently");
}

void ReadProfile(ProfileFile file, const uint8_t* data, size_t size) {
  // Every read of a profile starts both screens from a new game, with its
  // file or without: no input depends on the one before.
  Screens& screens = TheScreens();
  std::error_code ignored;
  std::filesystem::remove_all(
      std::filesystem::path(zel::ToOsPath(fuzz::ScratchFolder().FullPath())) / kProfileFolder, ignored);
  const char* name = file == ProfileFile::kPlayer ? "player.dat"
                     : file == ProfileFile::kMap  ? "map.dat"
                                                  : "achieve.dat";
  fuzz::WriteScratch(std::string(kProfileFolder) + "/" + name, data, size);

  cPlayer player(zel::cString(u"plr000"), &screens);
  const bool read = player.Load();
  player.LoadProgress();
  // What the map and the trophy room ask of the state they were given.
  // (A medal is any number the file held: the sum wraps.)
  volatile uint32_t sink = static_cast<uint32_t>(screens.map.GetSelectedLevel());
  for (int32_t level = -1; level <= 50; ++level) {
    sink = sink + static_cast<uint32_t>(screens.map.GetMedal(level));
  }
  sink = sink + (screens.map.HasGoldMedals(50) ? 1u : 0u);

  if (read) {
    const std::vector<uint8_t> record = RecordOf(player);
    cPlayer again(zel::cString(u"plr001"), nullptr);
    zel::cByteStream in;
    in.Assign(record.data(), record.size());
    Require(again.ReadRecord(in) && RecordOf(again) == record,
            "a written player record reads back differently");
  }
  RequireStableProgress(screens.map);
  RequireStableProgress(screens.achieve);
}

void ReadSettings(const uint8_t* data, size_t size) {
  TheScreens();
  lua_State* L = fuzz::MakeBoundedScript();
  if (!L) return;
  fuzz::RunBoundedFile(L, fuzz::WriteScratch("app/conf/settings.lua", data, size));
  bool windowed = false;
  GetRunWindowed(&windowed);
  volatile float volume = static_cast<float>(GetScriptNumber("soundVolume", 0.5));
  volume = static_cast<float>(GetScriptNumber("musicVolume", 0.5));
  (void)volume;
  const zel::cString locale = ChooseStartLocale();
  Require(!locale.Empty(), "no start locale");
  DestroyScript();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::QuietLog();
  const auto file = static_cast<ProfileFile>(data[0] % static_cast<uint8_t>(ProfileFile::kCount));
  if (file == ProfileFile::kSettings) {
    ReadSettings(data + 1, size - 1);
  } else {
    ReadProfile(file, data + 1, size - 1);
  }
  return 0;
}
