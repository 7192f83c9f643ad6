// STAND-IN, to be replaced by the game's application object: the smallest
// application that runs the real start-up (splash, loading, end of loading
// with the profiles) so that the executable starts for real before the game
// layer exists. When the game's application arrives, the process entry
// constructs that one instead and these files go.
#pragma once

#include "engine/app/middle.h"
#include "gui/widget.h"

class cStartupApp;

// A minimal profile: its folder under "{AppPath}/profile/" and a "player.dat"
// that holds the display name (a byte-stream string). An unreadable file
// leaves the folder name as the display name.
class cStartupPlayer : public cPlayerBase {
 public:
  cStartupPlayer(const zel::cString& folderName, const zel::cString& displayName);

  bool Load() override;
  bool Save() override;
  void LoadProgress() override {}
  void SaveProgress() override {}
  void Delete() override;
  const zel::cString& GetName() const override { return name_; }
  zel::cString GetNameCopy() const override { return name_; }

  const zel::cString& GetFolderName() const { return folder_; }
  zel::cPath FilePath() const;

 private:
  zel::cString folder_;
  zel::cString name_;
};

// The screen shown once loading has ended, in place of the game's menu: the
// title card with the game's title and the current profile below it.
// Escape ends the game, as the window's close box does.
class cStartupScreen : public zel::cWidget {
 public:
  explicit cStartupScreen(cMiddle* application);
  void Draw() override;
  int32_t OnInput(int32_t kind, int32_t value) override;

 private:
  cMiddle* application_;
};

class cStartupApp : public cMiddle {
 public:
  cStartupApp() = default;
  ~cStartupApp() override;

  // The application layer's start, the script functions, the volumes, and
  // the splash screen focused.
  int32_t Init() override;
  // The locale, the profiles, "{StaticPath}/conf/autoexec.lua", the console
  // switched off, the cursor on, the title; then the stand-in screen.
  void OnEndLoading() override;
  cPlayerBase* CreatePlayer(const zel::cString& folderName) override;
};
