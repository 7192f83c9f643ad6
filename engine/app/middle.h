// The application layer: the base of the game's application object, of which
// the process has one. It carries the start-up stages (Init, the end of the
// splash, the end of loading), owns the player profiles behind cPlayerBase,
// keeps the player counter in "{AppPath}/profile/counter.dat", and offers the
// window operations through which the game registers, shows and closes its
// GUI windows.
//
// The process entry constructs it after the window exists, calls Init, and
// deletes it first at shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/files/path.h"
#include "engine/math/string.h"
#include "engine/platform/shell_application.h"

namespace zel {
class cWindow;
class cWindowFunction;
}  // namespace zel

// One player profile; the game implements it.
class cPlayerBase {
 public:
  cPlayerBase() = default;
  virtual ~cPlayerBase() = default;
  cPlayerBase(const cPlayerBase&) = delete;
  cPlayerBase& operator=(const cPlayerBase&) = delete;

  virtual bool Load() = 0;
  virtual bool Save() = 0;
  // The progress of the world map and the achievements (false: not loaded).
  virtual bool LoadProgress() = 0;
  // False when nothing was saved.
  virtual bool SaveProgress() = 0;
  // Removes the profile's folder.
  virtual void Delete() = 0;
  // The display name.
  virtual const zel::cString& GetName() const = 0;
  virtual zel::cString GetNameCopy() const = 0;
};

// What the application needs of the message box when it closes: the
// identifier that travelled with it ("delete=%i", "exit_game") and the button
// it was closed with (0 the first, 1 the second).
class cMessageBoxState {
 public:
  virtual ~cMessageBoxState() = default;
  virtual zel::cString GetMessageBoxId() const = 0;
  virtual int32_t GetMessageBoxResult() const = 0;
};

// The window code the profile window receives when the player confirmed the
// deletion of a profile (p1: the profile's index).
inline constexpr int32_t kWmDeleteProfileConfirmed = 0x9001;

class cMiddle;
// The one application object, from its construction to its destruction.
extern cMiddle* gMiddle;

class cMiddle : public zel::cShellApplication {
 public:
  cMiddle();
  // Writes "counter.dat" (when a player is current) and saves that player's
  // progress, saves and frees every player, empties the atlas maps.
  virtual ~cMiddle();
  cMiddle(const cMiddle&) = delete;
  cMiddle& operator=(const cMiddle&) = delete;

  // "Start game initialization...", the random seed from the time of day,
  // the folders "{AppPath}/conf/" and "{AppPath}/profile/". 0: go on.
  int32_t Init() override;
  // Creates and focuses the loading screen.
  virtual void OnSplashEnd();
  // Reads "counter.dat", finds the profiles and makes one current.
  virtual void OnEndLoading();
  // A new profile object for that folder name, not yet in the list; an empty
  // name asks for a new folder named from GetPlayerCounter.
  virtual cPlayerBase* CreatePlayer(const zel::cString& folderName) = 0;
  virtual int32_t ChangePlayer(const zel::cString& name);
  virtual int32_t DeletePlayer(const zel::cString& name);
  // The same by object, for callers that know the profile itself: display
  // names need not be unique (two unreadable profiles both have none). A
  // player not in the list changes nothing; the current one is never
  // deleted.
  int32_t ChangePlayer(cPlayerBase* player);
  int32_t DeletePlayer(cPlayerBase* player);
  // The list takes the player; isNew advances the counter.
  virtual int32_t AddPlayer(cPlayerBase* player, bool isNew);
  // Case-insensitive.
  virtual cPlayerBase* FindPlayer(const zel::cString& name);
  virtual cPlayerBase* GetFirstPlayer();
  virtual cPlayerBase* GetNextPlayer();
  virtual int32_t GetPlayerCount() const;
  virtual cPlayerBase* GetPlayerAt(int32_t index) const;
  // The list position of the player, or -1.
  int32_t IndexOf(const cPlayerBase* player) const;
  // The current player's name (empty while none is current).
  virtual zel::cString GetPlayerName() const;
  virtual int32_t GetShowMode() const { return showMode_; }
  // Closes other windows by their rules, stores the mode, shows the window.
  virtual bool ShowWindow(const zel::cString& name, int32_t mode);
  // A window finished hiding; only "messagebox" is handled.
  virtual void OnWindowClosed(const zel::cString& name);
  // Code 11 to every shown window but "dump", in name order.
  virtual void CloseAllWindows();
  virtual void SetCursor(const zel::cString& textureName) { (void)textureName; }
  // Creates the window, runs its script and "FillWindow", then codes 20 and
  // 12 to its window function.
  virtual zel::cWindow* LoadWindow(const zel::cString& name, const zel::cPath& script,
                                   std::unique_ptr<zel::cWindowFunction> function);

  // The number that names the next new profile folder ("plr%03i"). Values
  // whose folder exists already in "{AppPath}/profile/" are skipped, so a new
  // profile never takes a folder another profile uses.
  uint32_t GetPlayerCounter();
  uint32_t GetStoredPlayerCounter() const { return counter_; }
  cPlayerBase* GetCurrentPlayer() const { return current_; }

  void SetBackColor(float r, float g, float b, float a);
  const float* GetBackColor() const { return backColor_; }
  void SetMessageBox(cMessageBoxState* box) { messageBox_ = box; }
  cMessageBoxState* GetMessageBox() const { return messageBox_; }

  int32_t randomSeed = 0;

  // "{AppPath}\profile\counter.dat".
  static zel::cPath CounterPath();

 protected:
  // For an application's own ShowWindow with its own closing rules.
  void SetShowMode(int32_t mode) { showMode_ = mode; }

 private:
  // The old player's progress saved, the new one's loaded.
  void SwitchTo(cPlayerBase* player);

  float backColor_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  cMessageBoxState* messageBox_ = nullptr;
  cPlayerBase* current_ = nullptr;
  std::vector<std::unique_ptr<cPlayerBase>> players_;
  size_t cursor_ = 0;
  uint32_t counter_ = 0;
  int32_t showMode_ = 0;
  // "counter.dat" could not be read: it is written at exit only when the
  // counter or the current profile changed since loading, so a damaged file
  // is never replaced by a guess that loses the remembered profile.
  bool counterUnreadable_ = false;
  uint32_t loadedCounter_ = 0;
  zel::cString loadedName_;
};
