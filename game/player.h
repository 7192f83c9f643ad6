// STAND-IN, replaced by the game's player profile (cPlayer with its
// "player.dat" records, progress files and settings): the smallest profile
// that lets the profile list work. Its folder lives under
// "{AppPath}/profile/", its "player.dat" holds only the display name (a
// byte-stream string), and an unreadable file leaves the folder name as the
// display name. The resources and the bank live here, in memory only.
#pragma once

#include <cstdint>

#include "engine/app/middle.h"
#include "engine/files/path.h"
#include "game/resources.h"

class cPlayer : public cPlayerBase {
 public:
  cPlayer(const zel::cString& folderName, const zel::cString& displayName);

  bool Load() override;
  bool Save() override;
  void LoadProgress() override {}
  // Nothing is written once progress is frozen (the application's end).
  void SaveProgress() override {}
  void Delete() override;
  const zel::cString& GetName() const override { return name_; }
  zel::cString GetNameCopy() const override { return name_; }

  const zel::cString& GetFolderName() const { return folder_; }
  zel::cPath FilePath() const;

  // Set at the application's end: every later save of progress is refused.
  void FreezeProgress() { progressFrozen_ = true; }
  bool IsProgressFrozen() const { return progressFrozen_; }

  // The stock, the bank and the totals the application reads and writes.
  ResourceVector resources{};
  int32_t bank = 0;
  int32_t bankTotal = 0;
  int32_t goldTotal = 0;

 private:
  zel::cString folder_;
  zel::cString name_;
  bool progressFrozen_ = false;
};
