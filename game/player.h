// One player's game: the name, the banked score, the totals that earn the
// achievements, the achievement flags, the intro and hint switches, and the
// progress through the world map and the trophy room.
//
// A profile lives in its own folder "{AppPath}/profile/<folder>/" with
// "player.dat" (this object's record, written whole at exit), "map.dat" and
// "achieve.dat" (the progress records of the map and achievements screens,
// reached through cProgressHost). The application layer keeps the list of
// profiles; the application makes them (cTolvar::CreatePlayer).
//
// Nothing the player owns is lost to a file the game could not read: such a
// file is kept as found, and written again only once what it would hold
// differs from the defaults the profile started with.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/app/middle.h"
#include "engine/files/path.h"
#include "engine/math/string.h"
#include "game/resources.h"

namespace zel {
class cByteStream;
}
class cProgressHost;
class cProgressScreen;

// The number of achievement flags a profile keeps.
inline constexpr int32_t kAchievementFlagCount = 30;

class cPlayer : public cPlayerBase {
 public:
  // folderName: the profile's folder under "{AppPath}/profile/", fixed for
  // its life. host: where its progress screens are (may be null).
  cPlayer(const zel::cString& folderName, cProgressHost* host);

  // Reads "player.dat"; false when it cannot be read or is damaged (the
  // profile then keeps its starting values, and the file is kept).
  bool Load() override;
  // Writes "player.dat" through the atomic writer; true (a failed write is
  // logged and keeps the old file).
  bool Save() override;
  // The map and achievements screens restore their state from "map.dat" and
  // "achieve.dat", or start a new game without them. True.
  bool LoadProgress() override;
  // Writes both progress files; false, with nothing written, once progress
  // is frozen.
  bool SaveProgress() override;
  // Removes the profile's folder with everything in it (links inside are
  // removed, never followed).
  void Delete() override;
  const zel::cString& GetName() const override { return name_; }
  zel::cString GetNameCopy() const override { return name_; }
  void SetName(const zel::cString& name) { name_ = name; }

  // Zeroes the counters of the running level.
  void ResetLevelStats();

  // "{AppPath}/profile/<folder>/", created with its missing parents when it
  // does not exist; the empty path for an empty folder name.
  zel::cPath GetFolder() const;
  const zel::cString& GetFolderName() const { return folder_; }
  // Null: the profile no longer reaches any screen (the application's end).
  void SetProgressHost(cProgressHost* host) { host_ = host; }

  // Set at the application's end: every later save of progress is refused.
  void FreezeProgress() { progressFrozen_ = true; }
  bool IsProgressFrozen() const { return progressFrozen_; }

  // "player.dat" as it is written: 156 + 2n bytes for a name of n units.
  void WriteRecord(zel::cByteStream& stream) const;
  // Reads a record; false (nothing changed) when the name's count runs past
  // the end of the record. Fields past the end read as 0.
  bool ReadRecord(zel::cByteStream& stream);

  // --- what the game reads and writes directly ---------------------------------
  int32_t version = 1;  // read back from the file; nothing compares it
  ResourceVector resources{};  // the running level's stock; not saved
  bool introPending = true;  // the intro comic has not been seen
  bool showHints = true;     // training hints on
  int32_t bank = 0;          // banked score, spent on trophies
  int32_t goldTotal = 0;
  int32_t fires = 0;
  int32_t pictures = 0;
  int32_t buildings = 0;
  int32_t people = 0;
  std::array<int32_t, kAchievementFlagCount> achievements{};  // non-zero: awarded
  int32_t bankTotal = 0;
  // The running level's counters; not saved.
  float levelTime = 0.0f;
  ResourceVector levelEarned{};
  int32_t levelBuildings = 0;
  int32_t levelPeople = 0;
  int32_t levelFires = 0;

 private:
  // A file that was there but could not be read, and the record that would
  // replace it while nothing has changed since.
  struct KeptFile {
    bool kept = false;
    std::vector<uint8_t> untouched;
  };

  zel::cPath FilePath(const char16_t* file) const;
  // Reads one progress file into its screen (a new game without it).
  void LoadProgressFile(cProgressScreen* screen, const char16_t* file, KeptFile& kept);
  // Writes one progress file, unless it is a kept file nothing has changed.
  void SaveProgressFile(cProgressScreen* screen, const char16_t* file, KeptFile& kept);
  // Writes the stream, unless it is still the untouched record of a kept
  // file; a written file is no longer kept.
  void WriteUnlessKept(const zel::cByteStream& stream, const char16_t* file, KeptFile& kept);

  zel::cString folder_;
  zel::cString name_;
  cProgressHost* host_;
  bool progressFrozen_ = false;
  KeptFile keptPlayer_;
  KeptFile keptMap_;
  KeptFile keptAchieve_;
};
