/*
 * Runs the game's life from start to end: the constructor installs the object as the current
 * services, Init shows the splash, OnEndLoading builds the screens, windows and level list, and
 * the destructor saves and takes them down. In between it switches screens and windows, and
 * changes the current player's stock and bank. Levels are kept in memory as byte records with one
 * current index, and edits stay there until SaveLevels writes them out. The screens are plain
 * pointers that may be null, so calls on them are guarded.
 */
#include "game/tolvar.h"

#include <lua.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "backend/window.h"
#include "engine/app/loading.h"
#include "engine/app/splash.h"
#include "engine/core/game.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/files/data_manager.h"
#include "engine/files/file_system.h"
#include "engine/math/format.h"
#include "engine/platform/shell.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/sound/sound_manager.h"
#include "game/achieve_screen.h"
#include "game/comics_screen.h"
#include "game/editor_wf.h"
#include "game/escape_wf.h"
#include "game/flying_sprites.h"
#include "game/game_controls.h"
#include "game/level_screen.h"
#include "game/level_windows.h"
#include "game/locale_wf.h"
#include "game/main_wf.h"
#include "game/map_screen.h"
#include "game/message_box_wf.h"
#include "game/options_wf.h"
#include "game/particles.h"
#include "game/screen_makers.h"
#include "game/player.h"
#include "game/profile_add_wf.h"
#include "game/profile_select_wf.h"
#include "game/settings.h"
#include "game/level_windows.h"
#include "game/stand_ins.h"
#include "gui/gui.h"
#include "gui/window.h"

namespace {

constexpr const char16_t* kLevelFolder = u"{StaticPath}/level";

// a + b kept within 32 bits: counts of wood or gold never wrap.
int32_t AddClamped(int32_t a, int64_t b) {
  // b is 64 bits wide, so a is widened before the addition and the sum can pass the 32-bit range
  // before it is cut: 2147483647 + 1 gives 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

// What a level listing entry is: skipped (a folder), read (a file, or a link
// to one) or kept as an empty record without being opened (anything else, so
// that a pipe or a device named like a level never blocks the start).
enum class LevelEntry { kSkip, kRead, kEmpty };

LevelEntry ClassifyLevelEntry(const zel::cPath& entry) {
  std::error_code ec;
  const std::filesystem::path os = zel::ToOsPath(entry.FullPath());
  // status() follows links, so a link to a folder is skipped and a link to a file is read. A
  // dangling link matches neither test and ends as kEmpty.
  const std::filesystem::file_status target = std::filesystem::status(os, ec);
  if (!ec && std::filesystem::is_directory(target)) return LevelEntry::kSkip;
  if (!ec && std::filesystem::is_regular_file(target)) return LevelEntry::kRead;
  return LevelEntry::kEmpty;
}

// The path of the n-th level file.
zel::cPath LevelFilePath(size_t index) {
  zel::cString path;
  // The index is padded to three digits: 7 gives level007.lvl.
  zel::Format(path, u"%s/level%03i.lvl", kLevelFolder, static_cast<int32_t>(index));
  return zel::cPath(path);
}

void Focus(const zel::cString& name) {
  if (cGame* game = cGame::Get()) game->SetFocus(name);
}

}  // namespace

// Null when no middle object is installed or when it is of another class.
cTolvar* GetTolvar() { return dynamic_cast<cTolvar*>(gMiddle); }

// Tries the script's currentLocale first, then the system language cut at its hyphen and to two
// letters, and "en" when the system names none. For example, "pt-BR" becomes "pt".
zel::cString ChooseStartLocale() {
  zel::cString code;
  if (lua_State* L = GetScriptState()) {
    lua_getglobal(L, "currentLocale");
    // Only a real string counts: a number or a table is no locale.
    if (lua_type(L, -1) == LUA_TSTRING) {
      size_t length = 0;
      // Lua guarantees this pointer only while the value is on the stack, so the text is converted
      // before the pop.
      const char* text = lua_tolstring(L, -1, &length);
      code = zel::cString::Utf8(std::string_view(text, length));
    }
    lua_pop(L, 1);
  }
  if (!code.Empty()) return code;
  std::string language = zel::GetSystemLanguage();
  language = language.substr(0, language.find('-'));
  if (language.empty()) language = "en";
  return zel::cString::Utf8(language.substr(0, 2));
}

// --- life ------------------------------------------------------------------------------

cTolvar::cTolvar() {
  // Made first, because the flying sprites are handed this pointer and OnEndLoading uses it
  // without a null check.
  particles_ = new cParticleSystem();
  // The application's flying sprites (resources flying to the panel) leave a
  // trail and burst where they arrive; they draw into the engine core's batch.
  if (zel::cBatch* batch = GetRender()) flyingSprites_ = new cFlyingSprites(*batch, particles_, true);
  // Both channels start at half volume until Init applies the script's values.
  if (zel::cSoundManager* sound = zel::GetSoundManager()) {
    sound->SetVolume(1, 0.5f);
    sound->SetVolume(2, 0.5f);
  }
  // From here GetServices() returns this object, with the members above already set.
  SetServices(this);
}

cTolvar::~cTolvar() {
  if (cPlayer* player = GetPlayer()) {
    // Progress is saved while the screens still hold their content, since they are cleared further
    // down.
    player->SaveProgress();
    player->FreezeProgress();
  }
  // The screens go before the profiles: no profile reaches them any more.
  for (int32_t i = 0; i < GetPlayerCount(); ++i) {
    // The cast gives null for a player of another class, which is then passed over.
    if (auto* player = dynamic_cast<cPlayer*>(GetPlayerAt(i))) player->SetProgressHost(nullptr);
  }
  if (level_) level_->Clear();
  if (map_) map_->Clear();
  if (achieve_) achieve_->Clear();
  levels_.clear();
  // The values are read from the running game, so the game and the sound manager must still exist
  // at this point, or defaults would be written over the player's choices.
  WriteSettings(CurrentSettings());
  // The flying sprites hold a pointer to the particle system, so they go before it.
  delete flyingSprites_;
  flyingSprites_ = nullptr;
  delete particles_;
  particles_ = nullptr;
  shadow_ = SpriteInfo();
  progressBar_ = SpriteInfo();
  sideBars_.reset();
  // Services that someone else has installed in the meantime stay in place.
  if (GetServices() == this) SetServices(nullptr);
}

int32_t cTolvar::Init() {
  const int32_t status = cMiddle::Init();
  // A failed base start goes back to the caller unchanged, and no splash is made.
  if (status != 0) return status;
  zel::Log(zel::LogInfo, u"cTolvar", u"Start game initialization...");
  cGame* game = cGame::Get();
  // Splash and loading go on while the window is inactive.
  if (game) game->SetRunInBackground(true);
  // The engine's script functions, then the game's own.
  RegisterGameControls();
  if (zel::cSoundManager* sound = zel::GetSoundManager()) {
    sound->SetVolume(1, static_cast<float>(GetScriptNumber("soundVolume", 0.5)));
    sound->SetVolume(2, static_cast<float>(GetScriptNumber("musicVolume", 0.5)));
  }
  auto* splash = new cSplashWidget(this);
  if (game) game->SetFocus(splash->GetName());
  zel::Log(zel::LogInfo, u"cTolvar", u"Show splash screen...");
  return 0;
}

void cTolvar::LoadSharedSprites() {
  progressBar_ = GetSpriteInfo(u"icon00", u"progress");
  shadow_ = GetSpriteInfo(u"build00", u"shadow");
}

// The order of the steps matters. The screens must exist before LoadWindows, which hands them
// their window functions, and before AddLevel, which starts a new level on the level screen. The
// sprites and particle textures are loaded ahead of both.
void cTolvar::OnEndLoading() {
  static constexpr const char16_t* kSender = u"cTolvar::OnEndLoading";
  cGame* game = cGame::Get();
  if (game) game->SetLocale(ChooseStartLocale());

  particles_->LoadTextures();
  LoadSharedSprites();

  level_ = CreateLevelScreen();
  map_ = CreateMapScreen();
  achieve_ = CreateAchieveScreen();
  comics_ = CreateComicsScreen();
  if (comics_) {
    comics_->LoadComic(u"intro0", u"{StaticPath}/comics/intro0.CMX");
    comics_->LoadComic(u"finish0", u"{StaticPath}/comics/finish0.CMX");
  }

  ParseSounds();

  if (map_ && !map_->LoadLevel()) {
    zel::Log(zel::LogWarning, kSender, u"Map not found. New widget created.");
    map_->NewLevel();
  }
  if (achieve_ && !achieve_->LoadLevel()) {
    zel::Log(zel::LogWarning, kSender, u"Achieve not found. New widget created.");
    achieve_->NewLevel();
  }

  // The profiles and the windows come before the level list: the default
  // level made without level files is set up against the current player and
  // the level's HUD window function.
  cMiddle::OnEndLoading();
  LoadWindows();

  const int32_t count = LoadLevels();
  if (count > 0) {
    zel::Log(zel::LogInfo, kSender, u"%i levels loaded", count);
  } else {
    zel::Log(zel::LogWarning, kSender, u"Levels not found, add default level");
    // Leaves one empty record at index 0, so that the current index points at a real entry.
    AddLevel();
  }

  if (game) game->SetRunInBackground(false);
  sideBars_ = zel::GetTexture(u"widescreen");
  // This script runs before the console flag is read below, so a value it sets counts as well.
  luafile(zel::cPath(u"{StaticPath}/conf/autoexec.lua"));
  if (game) {
    // The console stops taking input now, unless the settings script set
    // developerConsole = true (the way to the editors, see setEditorMode).
    bool console = false;
    GetScriptFlag("developerConsole", &console);
    game->EnableConsole(console);
    if (cGUI* gui = game->GetGUI()) gui->SetCursorDrawing(true);
  }
  SetCursor(u"pointer");
  // The old name "loading" has no branch of its own in ChangeWidget. It has to differ from "menu",
  // or the call would return at once.
  ChangeWidget(u"menu", u"loading");
  zel::UpdateWindowTitle();
}

// Each window gets a script and a function, and ownership of the function moves into LoadWindow.
// Where a screen or this object also needs the function, its raw pointer is taken before the move,
// because the unique_ptr is empty afterwards. Those pointers are good only as long as the window
// function lives.
void cTolvar::LoadWindows() {
  // The look the menu windows share, used by every window script below.
  if (luafile(zel::cPath(u"{StaticPath}/gui/menu_style.lua")) != 0) {
    zel::Log(zel::LogWarning, u"cTolvar::LoadWindows",
             u"The menu style script could not be run: the windows miss their controls");
  }
  auto load = [this](const char16_t* name, const char16_t* script,
                     std::unique_ptr<zel::cWindowFunction> function) {
    LoadWindow(name, zel::cPath(script), std::move(function));
  };
  load(u"escape", u"{StaticPath}/gui/escape.lua", std::make_unique<cEscapeTLWF>());
  {
    auto box = std::make_unique<cMessageBoxWF>();
    messageBoxWF_ = box.get();
    SetMessageBox(box.get());
    load(u"messagebox", u"{StaticPath}/gui/messagebox.lua", std::move(box));
  }
  load(u"main", u"{StaticPath}/gui/main.lua", std::make_unique<cMainTLWF>());
  load(u"map", u"{StaticPath}/gui/map.lua", CreateMapWF());
  {
    std::unique_ptr<zel::cWindowFunction> hud = CreateLevelWindowFunction(LevelWindow::kHud);
    if (level_) level_->SetHudFunction(hud.get());
    // The level's HUD announces the achievements the screen awards.
    if (achieve_) achieve_->SetAchievementPopup(dynamic_cast<cAchievementPopup*>(level_));
    load(u"level", u"{StaticPath}/gui/level.lua", std::move(hud));
  }
  load(u"options", u"{StaticPath}/gui/options_win.lua", std::make_unique<cOptionsTLWF>());
  {
    std::unique_ptr<zel::cWindowFunction> hint = CreateLevelWindowFunction(LevelWindow::kHint);
    // The map, the level and the achievements screen share this one hint function.
    if (map_) map_->SetHintFunction(hint.get());
    if (level_) level_->SetHintFunction(hint.get());
    if (achieve_) achieve_->SetHintFunction(hint.get());
    load(u"hint", u"{StaticPath}/gui/hint.lua", std::move(hint));
  }
  load(u"start", u"{StaticPath}/gui/start.lua", CreateLevelWindowFunction(LevelWindow::kStart));
  load(u"finish", u"{StaticPath}/gui/finish.lua", CreateLevelWindowFunction(LevelWindow::kFinish));
  load(u"achieve", u"{StaticPath}/gui/achieve.lua", CreateAchieveWF());
  // The editor's windows, shown only in editor mode (see setEditorMode).
  load(u"editor", u"{StaticPath}/gui/editor.lua", std::make_unique<cEditorWF>());
  load(u"freeze", u"{StaticPath}/gui/freeze.lua", std::make_unique<cFreezeWF>());
  load(u"level_name", u"{StaticPath}/gui/level_name.lua", std::make_unique<cLevelNameWF>());
  {
    std::unique_ptr<zel::cWindowFunction> train = CreateLevelWindowFunction(LevelWindow::kTrain);
    if (level_) level_->SetTrainFunction(train.get());
    load(u"train", u"{StaticPath}/gui/train.lua", std::move(train));
  }
  load(u"locale", u"{StaticPath}/gui/locale.lua", std::make_unique<cLocaleWF>());
  load(u"comics", u"{StaticPath}/gui/comics.lua", CreateComicsWF());
  load(u"profile_add", u"{StaticPath}/gui/profile_add.lua", std::make_unique<cProfileAddWF>());
  // The same class as for "profile_add", but a separate object with its own script.
  load(u"profile_new", u"{StaticPath}/gui/profile_new.lua", std::make_unique<cProfileAddWF>());
  load(u"profile_select", u"{StaticPath}/gui/profile_select.lua",
       std::make_unique<cProfileSelectWF>());
}

// A given folder name is used as it is. An empty one stands for a new player, whose folder is
// named from the player counter: 3 gives plr003. The caller receives a newly allocated object.
cPlayerBase* cTolvar::CreatePlayer(const zel::cString& folderName) {
  if (!folderName.Empty()) return new cPlayer(folderName, this);
  zel::cString folder;
  zel::Format(folder, u"plr%03i", GetPlayerCounter());
  return new cPlayer(folder, this);
}

cProgressScreen* cTolvar::GetMapProgress() { return map_; }

cProgressScreen* cTolvar::GetAchieveProgress() { return achieve_; }

cLevelWidget* cTolvar::GetLevelWidget() const {
  return level_ ? level_->AsLevelWidget() : nullptr;
}

// Null without a current player and also when that player is not a cPlayer, so the resource and
// bank methods below test the result before using it.
cPlayer* cTolvar::GetPlayer() const { return dynamic_cast<cPlayer*>(GetCurrentPlayer()); }

// --- screens and windows -----------------------------------------------------------------

void cTolvar::ChangeWidget(const zel::cString& newName, const zel::cString& oldName) {
  // A change to the same name does nothing at all: focus and windows stay as they are.
  if (newName == oldName) return;
  cGUI* gui = cGUI::Get();
  // On leaving the comics, their window is sent its close request before the next screen takes the
  // focus.
  if (oldName == u"comics" && gui) {
    if (zel::cWindow* window = gui->GetWindow(u"comics")) {
      window->SendMessage(zel::WmCloseRequest, 0, 0);
    }
  }
  if (newName == u"level") {
    // The level chosen on the map is loaded before its screen takes the focus. An index outside
    // the list loads nothing, and the screen keeps its present content.
    if (map_) SelectLevel(map_->GetSelectedLevel());
    Focus(u"level");
    ShowWindow(u"start", kShowFromMenu);
  } else if (newName == u"menu") {
    // The menu has no screen of its own: it is the achievements screen in menu mode, with the
    // window "main" shown.
    if (achieve_) achieve_->SetMenuMode(true);
    Focus(u"achieve");
    ShowWindow(u"main", kShowFromEscape);
  } else if (newName == u"achieve") {
    if (achieve_) achieve_->SetMenuMode(false);
    Focus(u"achieve");
    ShowWindow(u"achieve", kShowFromMenu);
  } else if (newName == u"map") {
    Focus(u"map");
    ShowWindow(u"map", kShowFromMenu);
  } else if (newName == u"comics") {
    Focus(u"comics");
    CloseAllWindows();
    ShowWindow(u"comics", kShowFromEscape);
  }
}

// Closes what the new window replaces, stores the mode and then shows the window. "escape" closes
// only the options, "profile_select" only an open "profile_add", and other windows that do not lie
// over the rest close everything. So "options" with kShowFromEscape leaves the windows below it
// open, while with kShowFromMenu it closes them.
bool cTolvar::ShowWindow(const zel::cString& name, int32_t mode) {
  cGUI* gui = cGUI::Get();
  // Windows shown over the others close nothing. "locale" from the escape
  // window (mode 2) is one of them, so that a resumed level keeps its HUD.
  const bool over = name == u"messagebox" || name == u"hint" || name == u"train" ||
                    (mode == kShowFromEscape && (name == u"options" || name == u"locale"));
  if (!over) {
    if (name == u"escape") {
      if (gui) gui->CloseWindow(u"options");
    } else if (name == u"profile_select") {
      if (gui && gui->IsWindowShown(u"profile_add")) gui->CloseWindow(u"profile_add");
    } else {
      CloseAllWindows();
    }
  }
  // The mode is stored first, so it already holds when the window is shown.
  SetShowMode(mode);
  if (gui) gui->ShowWindow(name);
  return true;
}

void cTolvar::OnWindowClosed(const zel::cString& name) {
  cMessageBoxState* box = GetMessageBox();
  // The game quits only when three things agree: the closed window is the message box, its result
  // is 0 and its id is "exit_game". The base class is told of the closing either way.
  if (name == u"messagebox" && box && box->GetMessageBoxResult() == 0 &&
      box->GetMessageBoxId() == u"exit_game") {
    backend::PostQuit();
  }
  cMiddle::OnWindowClosed(name);
}

// The same arrow is set whatever the name. Without a GUI or a cursor sprite nothing changes.
void cTolvar::SetCursor(const zel::cString& name) {
  (void)name;
  cGUI* gui = cGUI::Get();
  cGUI::CursorSprite* cursor = gui ? gui->GetCursor() : nullptr;
  if (!cursor) return;
  cursor->texture = zel::GetTexture(u"cursor_pointer");
  cursor->width = 32.0f;
  cursor->height = 32.0f;
  cursor->anchor = 9;  // Left | Top: the tip of the arrow is the hot spot
}

zel::cString cTolvar::IconTexture(int32_t icon) {
  switch (icon) {
    case kIconError: return u"icon_error";
    case kIconInfo: return u"icon_info";
    case kIconWarning: return u"icon_warning";
    case kIconQuestion: return u"icon_question";
    default: return zel::cString();
  }
}

// Fills in the box completely before showing it, and does nothing until LoadWindows has made its
// function. The id is what lets OnWindowClosed tell which question was answered.
void cTolvar::ShowMessageBox(int32_t icon, int32_t buttons, const zel::cString& text,
                             const zel::cString& id) {
  if (!messageBoxWF_) return;
  const zel::cString texture = IconTexture(icon);
  messageBoxWF_->SetText(text, zel::cString());
  messageBoxWF_->SetImages(texture, texture);
  switch (buttons) {
    case kButtonsOk: messageBoxWF_->SetButtons(zel::GetText(u"Ok"), zel::cString()); break;
    case kButtonsOkCancel:
      messageBoxWF_->SetButtons(zel::GetText(u"Ok"), zel::GetText(u"Cancel"));
      break;
    case kButtonsYesNo: messageBoxWF_->SetButtons(zel::GetText(u"Yes"), zel::GetText(u"No")); break;
    default: break;  // the captions stay as they were
  }
  messageBoxWF_->SetId(id);
  ShowWindow(u"messagebox", kShowFromMenu);
}

// Finds the screen by the name that has the focus. Null means that something else has it, such as
// the splash or the comics, or that the screen was not made.
zel::cWidget* cTolvar::GetFocusedBaseWidget() const {
  cGame* game = cGame::Get();
  if (!game) return nullptr;
  const zel::cString name = game->GetFocusName();
  if (name == u"level") return level_ ? level_->AsWidget() : nullptr;
  if (name == u"map") return map_ ? map_->AsWidget() : nullptr;
  if (name == u"achieve") return achieve_ ? achieve_->AsWidget() : nullptr;
  return nullptr;
}

zel::cBatch* cTolvar::GetRender() {
  cGame* game = cGame::Get();
  return game ? game->GetBatch() : nullptr;
}

void cTolvar::PostEvent(cObject* object, int32_t event, int32_t parameter) {
  // Without a level screen the event is dropped.
  if (level_) level_->PostEvent(object, event, parameter);
}

// --- level list ------------------------------------------------------------------------

int32_t cTolvar::LoadLevels() {
  // A record's position in this list is its level index, and it follows the order in which the
  // folder search returns the files. The current index is not touched here.
  levels_.clear();
  cFileSystem search;
  for (zel::cPath entry = search.FindFirst(zel::cPath(kLevelFolder)); !entry.Empty();
       entry = search.FindNext()) {
    // Exactly "lvl": "x.LVL" is no level file.
    if (entry.Extension() != u"lvl") continue;
    const LevelEntry kind = ClassifyLevelEntry(entry);
    if (kind == LevelEntry::kSkip) continue;
    auto record = std::make_unique<zel::cByteStream>();
    if (kind != LevelEntry::kRead ||
        cDataManager::ReadBinary(entry, record.get()) != zel::FileOk) {
      zel::Log(zel::LogWarning, u"cTolvar::LoadLevels",
               u"Level file %s could not be read: kept as an empty level", entry.FullPath());
      // A fresh stream makes sure that nothing of a failed read remains. The record is still
      // added, so the levels after it keep their positions.
      record = std::make_unique<zel::cByteStream>();
    }
    levels_.push_back(std::move(record));
  }
  return static_cast<int32_t>(levels_.size());
}

// Writes the records in list order as level000.lvl, level001.lvl and so on, then removes the level
// files that were not among them. With three records, an old level003.lvl is removed. After any
// failed write nothing is removed and the result is false.
bool cTolvar::SaveLevels() {
  // Every record is written (atomically) before an old file goes, so that a
  // failed write never loses a level.
  std::vector<zel::cString> written;
  bool ok = true;
  for (size_t i = 0; i < levels_.size(); ++i) {
    const zel::cPath path = LevelFilePath(i);
    if (cDataManager::WriteBinary(levels_[i].get(), path) != zel::FileOk) {
      zel::Log(zel::LogWarning, u"cTolvar::SaveLevels", u"Level file %s could not be written",
               path.FullPath());
      // The loop goes on, so that the remaining levels still reach the disk.
      ok = false;
    }
    written.push_back(path.FullPath());
  }
  if (!ok) return false;
  cFileSystem search;
  std::vector<zel::cPath> stale;
  for (zel::cPath entry = search.FindFirst(zel::cPath(kLevelFolder)); !entry.Empty();
       entry = search.FindNext()) {
    if (entry.Extension() != u"lvl" || ClassifyLevelEntry(entry) == LevelEntry::kSkip) continue;
    // The paths are compared as whole strings, so both sides have to come from FullPath().
    if (std::find(written.begin(), written.end(), entry.FullPath()) != written.end()) continue;
    // Files are gathered here and removed after the search, so the folder does not change while it
    // is being walked.
    stale.push_back(entry);
  }
  for (const zel::cPath& entry : stale) {
    std::error_code ec;
    // remove() takes a link itself, never what it points to.
    std::filesystem::remove(zel::ToOsPath(entry.FullPath()), ec);
  }
  return true;
}

void cTolvar::SelectLevel(int32_t index) {
  // The cast turns a negative index into a very large one, -1 into 4294967295, so one comparison
  // covers both ends. A bad index leaves the current level and the screen as they were.
  if (static_cast<uint32_t>(index) >= levels_.size()) return;
  currentLevel_ = index;
  // The screen is lent a pointer to the record, and the list stays its owner.
  if (level_) level_->LoadLevel(levels_[static_cast<size_t>(index)].get());
}

void cTolvar::PrevLevel() {
  if (currentLevel_ > 0) SelectLevel(currentLevel_ - 1);
}

// The list holds pointers, so the returned stream stays where it is when levels are added or
// swapped. It ends when its level is deleted or the list is loaded again.
const zel::cByteStream* cTolvar::GetLevelRecord(int32_t index) const {
  if (static_cast<uint32_t>(index) >= levels_.size()) return nullptr;
  return levels_[static_cast<size_t>(index)].get();
}

// False for an empty list even though the index is 0. StoreLevel, the two move methods and
// DeleteLevel test this before they index.
bool cTolvar::HasCurrentRecord() const {
  return static_cast<uint32_t>(currentLevel_) < levels_.size();
}

int32_t cTolvar::AddLevel() {
  // The new level goes right behind the current one, at most at the end of the list. With five
  // levels and index 2 current, it becomes 3 and the old 3 becomes 4.
  const size_t at = levels_.empty() ? 0 : std::min(static_cast<size_t>(currentLevel_) + 1,
                                                   levels_.size());
  levels_.insert(levels_.begin() + static_cast<std::ptrdiff_t>(at),
                 std::make_unique<zel::cByteStream>());
  currentLevel_ = static_cast<int32_t>(at);
  // The new record stays empty until StoreLevel puts the screen's content into it.
  if (level_) level_->NewLevel();
  return currentLevel_;
}

void cTolvar::StoreLevel() {
  if (!HasCurrentRecord()) return;
  zel::cByteStream* record = levels_[static_cast<size_t>(currentLevel_)].get();
  // Cleared first, so that no bytes of the previous version remain. This changes the record in
  // memory, not the file.
  record->Clear();
  if (level_) level_->SaveLevel(record);
}

void cTolvar::MoveLevelUp() {
  if (!HasCurrentRecord() || currentLevel_ == 0) return;
  const size_t i = static_cast<size_t>(currentLevel_);
  // Only the pointers trade places and the index moves with them, so the same level stays current
  // and the screen needs no reload.
  std::swap(levels_[i], levels_[i - 1]);
  --currentLevel_;
}

void cTolvar::MoveLevelDown() {
  if (!HasCurrentRecord() || static_cast<size_t>(currentLevel_) + 1 >= levels_.size()) return;
  const size_t i = static_cast<size_t>(currentLevel_);
  std::swap(levels_[i], levels_[i + 1]);
  ++currentLevel_;
}

void cTolvar::DeleteLevel() {
  if (!HasCurrentRecord()) return;
  levels_.erase(levels_.begin() + currentLevel_);
  // The level before the deleted one becomes current, or the new first one when the first was
  // deleted: deleting index 2 selects 1. After the last record is gone, SelectLevel finds nothing
  // and the screen is left alone.
  if (currentLevel_ > 0) --currentLevel_;
  SelectLevel(currentLevel_);
}

// --- resources and bank ---------------------------------------------------------------------

bool cTolvar::CanAfford(const ResourceVector& price) {
  cPlayer* player = GetPlayer();
  if (!player) return false;
  for (int32_t i = 0; i < kResourceCount; ++i) {
    // A stock equal to the price is enough, and one short entry refuses the whole price.
    if (player->resources[i] < price[i]) return false;
  }
  return true;
}

bool cTolvar::Spend(const ResourceVector& price) {
  if (!CanAfford(price)) return false;
  // No null check is needed, because CanAfford has just returned true and does so only with a
  // player. It has also tested all four entries, so a payment is never made in part.
  cPlayer* player = GetPlayer();
  for (int32_t i = 0; i < kResourceCount; ++i) {
    // The price is widened before the minus sign, since negating the lowest 32-bit value would
    // overflow.
    player->resources[i] = AddClamped(player->resources[i], -static_cast<int64_t>(price[i]));
  }
  if (level_) level_->UpdateVehicleOffers();
  return true;
}

void cTolvar::Earn(const ResourceVector& amount) {
  cPlayer* player = GetPlayer();
  if (!player) return;
  for (int32_t i = 0; i < kResourceCount; ++i) {
    // There is no lower limit at 0 here: a negative amount lowers the stock.
    player->resources[i] = AddClamped(player->resources[i], amount[i]);
  }
  if (level_) level_->AddEarned(amount);
  if (amount[kResourceGold] > 0) {
    // Only gains are added, and Spend leaves this total alone, so it shows the gold earned and not
    // the gold held.
    player->goldTotal = AddClamped(player->goldTotal, amount[kResourceGold]);
    if (level_) level_->UpdateVehicleOffers();
  }
}

// Both counters rise together here, but TakeBank lowers only the bank, so the total keeps what was
// ever added.
void cTolvar::AddBank(int32_t n) {
  cPlayer* player = GetPlayer();
  if (!player) return;
  player->bankTotal = AddClamped(player->bankTotal, n);
  player->bank = AddClamped(player->bank, n);
}

void cTolvar::TakeBank(int32_t n) {
  cPlayer* player = GetPlayer();
  if (!player) return;
  // From a bank of 30, taking 50 leaves 0 and taking 10 leaves 20.
  player->bank = player->bank < n ? 0 : AddClamped(player->bank, -static_cast<int64_t>(n));
}

int32_t cTolvar::GetBank() {
  cPlayer* player = GetPlayer();
  return player ? player->bank : 0;
}

// Points into the player object, so writing through it skips the clamping and the update of the
// vehicle offers. The pointer must not be kept beyond the life of that player.
ResourceVector* cTolvar::GetResources() {
  cPlayer* player = GetPlayer();
  return player ? &player->resources : nullptr;
}

// Reads as 0 without a current player, as GetFood, GetGold and GetBank do, so a caller cannot tell
// that case from an empty stock.
int32_t cTolvar::GetWood() {
  cPlayer* player = GetPlayer();
  return player ? player->resources[kResourceWood] : 0;
}

int32_t cTolvar::GetFood() {
  cPlayer* player = GetPlayer();
  return player ? player->resources[kResourceFood] : 0;
}

int32_t cTolvar::GetGold() {
  cPlayer* player = GetPlayer();
  return player ? player->resources[kResourceGold] : 0;
}
