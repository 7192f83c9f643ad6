// The game's application object: the one application the program runs. It
// is the hub every game part reaches: it owns the four game screens (level,
// world map, achievements, comics), the level records (one per ".lvl" file of
// "{StaticPath}/level", the index being the position in the sorted listing),
// the particle system and the application's flying sprites, the sound table,
// the menu music and the shared sprites. It changes screens by name, opens
// windows and message boxes, keeps the current player's resources and bank,
// and offers the game's services (game/services.h) to everything that draws
// or sounds.
//
// The process entry makes it after the engine core, calls Init (splash
// screen), the loading screen calls OnEndLoading once (screens, sounds,
// levels, profiles, windows, then the main menu), and it is deleted after the
// main loop.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/middle.h"
#include "engine/app/texture_info.h"
#include "engine/math/byte_stream.h"
#include "game/progress_screen.h"
#include "game/resources.h"
#include "game/services.h"

namespace zel {
class cBatch;
class cMusic;
class cTexture;
class cWidget;
}  // namespace zel
class cLevelWidget;
class cLevelScreen;
class cMapScreen;
class cAchieveScreen;
class cComicsScreen;
class cEditorScreen;
class cMessageBoxWF;
class cPlayer;
class cParticleSystem;
class cFlyingSprites;

// What ShowMessageBox shows as its icon.
enum MessageBoxIcon : int32_t {
  kIconError = 0,
  kIconInfo = 1,
  kIconWarning = 2,
  kIconQuestion = 3,
};

// The buttons of a message box; its result is 0 for the first, 1 for the
// second.
enum MessageBoxButtons : int32_t {
  kButtonsOk = 0,
  kButtonsOkCancel = 1,
  kButtonsYesNo = 2,
};

// The show modes of ShowWindow: where the options and locale windows return.
enum ShowMode : int32_t {
  kShowFromMenu = 1,    // back to "main"
  kShowFromEscape = 2,  // back to "escape"; "options" opens over it
};

class cTolvar : public cMiddle, public cGameServices, public cProgressHost {
 public:
  // Volumes 0.5 for sounds and music; installs itself as the game services.
  cTolvar();
  // Saves and freezes the current player's progress, clears the screens,
  // frees the level records, writes "{AppPath}/conf/settings.lua", frees
  // the particles and the shared sprites.
  ~cTolvar() override;

  // --- start-up -------------------------------------------------------------------------
  // The application layer's start, the script functions, the volumes from
  // the settings, and the splash screen focused. 0: go on.
  int32_t Init() override;
  // The fixed end-of-loading sequence, ending on the main menu.
  void OnEndLoading() override;
  // A profile of that folder, or of the next "plr%03i" folder for an empty
  // name; its display name comes from its file (none for a new one).
  cPlayerBase* CreatePlayer(const zel::cString& folderName) override;
  // The profiles' progress screens: the world map and the achievements.
  cProgressScreen* GetMapProgress() override;
  cProgressScreen* GetAchieveProgress() override;

  // --- screens and windows -------------------------------------------------------------
  // Switches to the screen "menu", "achieve", "map", "level" or "comics" and
  // shows its window; leaving "comics" sends that window its close request.
  // Equal names do nothing.
  virtual void ChangeWidget(const zel::cString& newName, const zel::cString& oldName);
  // Closes what the window replaces, stores the mode, shows the window.
  bool ShowWindow(const zel::cString& name, int32_t mode) override;
  // The exit question answered with its first button ends the game.
  void OnWindowClosed(const zel::cString& name) override;
  // The GUI's cursor becomes the pointer texture, whatever the name.
  void SetCursor(const zel::cString& name) override;
  // The localised text with an icon, buttons and an identifier that travels
  // to OnWindowClosed.
  virtual void ShowMessageBox(int32_t icon, int32_t buttons, const zel::cString& text,
                              const zel::cString& id);
  // The level, map or achievements screen when it is focused, else null.
  zel::cWidget* GetFocusedBaseWidget() const;
  // The focused level, map or achievements screen as an editor, or null.
  cEditorScreen* GetFocusedEditor() const;
  cPlayer* GetPlayer() const;

  cLevelWidget* GetLevelWidget() const;
  cLevelScreen* GetLevelScreen() const { return level_; }
  // The world map and the achievements screen (made by the screens layer).
  cMapScreen* GetMapWidget() const { return map_; }
  cAchieveScreen* GetAchieveWidget() const { return achieve_; }
  cComicsScreen* GetComicsScreen() const { return comics_; }
  cMessageBoxWF* GetMessageBoxWF() const { return messageBoxWF_; }
  cParticleSystem* GetParticleSystem() const override { return particles_; }
  cFlyingSprites* GetFlyingSprites() const { return flyingSprites_; }
  const std::vector<int32_t>& GetSoundTable() const { return sounds_; }

  // --- level list ----------------------------------------------------------------------
  // Reads every file of "{StaticPath}/level" whose extension is exactly
  // "lvl" into a record, in name order (an unreadable one as an empty
  // record). The number of records.
  int32_t LoadLevels();
  // Rewrites the level folder: the old ".lvl" files go, record i becomes
  // "level%03i.lvl". False when a file could not be written.
  bool SaveLevels();
  // An index outside the records is ignored; otherwise the level screen
  // reads that record.
  void SelectLevel(int32_t index);
  void ReloadLevel() { SelectLevel(currentLevel_); }
  void NextLevel() { SelectLevel(currentLevel_ + 1); }
  void PrevLevel();
  int32_t GetLevelIndex() override { return currentLevel_; }
  int32_t GetLevelCount() const { return static_cast<int32_t>(levels_.size()); }
  const zel::cByteStream* GetLevelRecord(int32_t index) const;
  // Editor: an empty record after the current one becomes current; the new
  // index.
  int32_t AddLevel();
  void StoreLevel();
  void MoveLevelUp();
  void MoveLevelDown();
  void DeleteLevel();

  // --- resources and bank (the current player's) ---------------------------------------
  bool CanAfford(const ResourceVector& price) override;
  bool Spend(const ResourceVector& price) override;
  void Earn(const ResourceVector& amount) override;
  void AddBank(int32_t n) override;
  void TakeBank(int32_t n) override;
  int32_t GetBank() override;
  ResourceVector* GetResources() override;
  int32_t GetWood();
  int32_t GetFood();
  int32_t GetGold();

  // --- game services -------------------------------------------------------------------
  SpriteInfo GetSpriteInfo(const zel::cString& texture, const zel::cString& area) override;
  SpriteInfo GetSpriteInfoEx(const zel::cString& name) override;
  int32_t GetNodeCount(const zel::cString& texture) override;
  zel::cString GetNodeName(const zel::cString& texture, int32_t index) override;
  void DrawSideBars(zel::cBatch& batch) override;
  void DrawProgressBar(vec2 centre, float fraction) override;
  void DrawShadow(vec2 centre, uint32_t argb) override;
  vec2 GetMousePos() override;
  int32_t GetDirectionIndex(vec2 direction, int32_t count) override;
  void PlaySound(int32_t id) override;
  int32_t& RandomSeed() override { return randomSeed; }
  zel::cBatch* GetRender() override;
  void PostEvent(cObject* object, int32_t event, int32_t parameter) override;
  zel::cMusic* GetMenuMusic() override { return menuMusic_; }
  void OnToolbar(int32_t kind, const zel::cString& label, int32_t index) override;

  // Builds the sound table from the loaded samples (warning for unknown and
  // missing ones) and starts the menu music with its fade-in.
  void ParseSounds();

  // The progress-bar sprite ("icon00", "progress": frame 0 the bar, frame 1
  // its background) and the shadow sprite ("build00", "shadow").
  void LoadSharedSprites();
  const SpriteInfo& GetProgressBarSprite() const { return progressBar_; }
  const SpriteInfo& GetShadowSprite() const { return shadow_; }

  // The texture names the message box shows for an icon ("" for others).
  static zel::cString IconTexture(int32_t icon);
  // The width of each side bar beside the 4:3 picture of a client area (0 or
  // less when the area is not wider than 4:3).
  static float SideBarWidth(int32_t clientWidth, int32_t clientHeight);
  // The two side bars of a client area in pixels as quads of the texture:
  // the left one as it is, the right one mirrored.
  static void AddSideBarQuads(zel::cBatch& batch, const std::shared_ptr<zel::cTexture>& texture,
                              int32_t clientWidth, int32_t clientHeight);

 private:
  // The sixteen windows with their functions, handing the HUD, hint and
  // training functions to their screens first.
  void LoadWindows();
  bool HasCurrentRecord() const;

  std::vector<int32_t> sounds_;
  zel::cMusic* menuMusic_ = nullptr;
  cLevelScreen* level_ = nullptr;
  cMapScreen* map_ = nullptr;
  cAchieveScreen* achieve_ = nullptr;
  cComicsScreen* comics_ = nullptr;
  std::vector<std::unique_ptr<zel::cByteStream>> levels_;
  int32_t currentLevel_ = 0;
  // Owned; made by the constructor once the particle system exists.
  cParticleSystem* particles_ = nullptr;
  cFlyingSprites* flyingSprites_ = nullptr;
  cMessageBoxWF* messageBoxWF_ = nullptr;
  std::shared_ptr<zel::cTexture> sideBars_;
  SpriteInfo progressBar_;
  SpriteInfo shadow_;
};

// The running game application (null before it is made and after it is
// gone).
cTolvar* GetTolvar();

// The locale the game starts in: the script's currentLocale when it is a
// non-empty string, else the system language cut to its first two letters
// ("en" when there is none).
zel::cString ChooseStartLocale();
