/*
 * Carries the application from start-up to shutdown and looks after the player profiles. Init
 * prepares the folders, OnSplashEnd opens the loading screen, and OnEndLoading turns each folder
 * under "{AppPath}/profile/" into a player and picks the current one with the name stored in
 * "counter.dat". players_ owns the profiles while current_ only points into it, so whatever
 * removes a player must leave current_ valid. The destructor writes the counter and the current
 * name back for the next start. The window functions at the end pass requests to the GUI as
 * messages and do nothing harmful when there is no GUI.
 */
#include "engine/app/middle.h"

#include <lua.hpp>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/app/loading.h"
#include "engine/app/texture_info.h"
#include "engine/core/game.h"
#include "engine/core/log.h"
#include "engine/files/data_manager.h"
#include "engine/files/file_system.h"
#include "engine/math/byte_stream.h"
#include "engine/math/format.h"
#include "engine/math/string_util.h"
#include "engine/script/script.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "gui/window_function.h"

cMiddle* gMiddle = nullptr;

namespace {

// An entry that is a symbolic link (or cannot be examined) is never taken as
// a profile folder.
bool IsRealFolder(const zel::cPath& path) {
  // symlink_status describes the link itself, where status would follow it and report the folder
  // it points to.
  std::error_code ec;
  std::filesystem::file_status st = std::filesystem::symlink_status(zel::ToOsPath(path.FullPath()), ec);
  return !ec && st.type() == std::filesystem::file_type::directory;
}

// Counts whatever bears the name: a plain file, a folder, or even a link whose target is gone,
// because the link is not followed.
bool EntryExists(const zel::cPath& path) {
  std::error_code ec;
  std::filesystem::file_status st = std::filesystem::symlink_status(zel::ToOsPath(path.FullPath()), ec);
  return !ec && st.type() != std::filesystem::file_type::not_found;
}

// A whole decimal integer (optional sign); false for anything else.
bool ParseDecimal(const zel::cString& text, int32_t* value) {
  const std::u16string& s = text.Text();
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  if (i >= s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') return false;
    // The range check runs after every digit, so v stays far from overflowing 64 bits however long
    // the text is. The limit is one above the largest int32 to let "-2147483648" through;
    // "2147483648" passes here too and is refused after the loop.
    v = v * 10 + (s[i] - u'0');
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

// Tells LoadWindow whether the script it just ran defined the function; a script without one is
// not an error. The pop leaves the Lua stack as it was.
bool HasFillWindow() {
  lua_State* L = GetScriptState();
  if (!L) return false;
  lua_getglobal(L, "FillWindow");
  const bool function = lua_isfunction(L, -1);
  lua_pop(L, 1);
  return function;
}

// What "counter.dat" holds: the number of the next profile folder and the
// name of the profile played last.
enum class CounterFile { Missing, Read, Damaged };

// Reads "counter.dat". Short data, a name running past the end, bytes after
// it or a file that cannot be read make it damaged (logged, nothing taken
// from it); a counter beyond 2^31 - 1 counts as 0 (logged).
CounterFile ReadCounterFile(const zel::cPath& path, uint32_t* counter, zel::cString* name) {
  // A missing file is the normal first start: not worth a log line.
  if (!cFileSystem::IsExist(path)) return CounterFile::Missing;
  zel::cByteStream stream;
  // Six bytes are the least a whole file can have: four for the counter and two for the length of
  // the name.
  bool whole = cDataManager::ReadBinary(path, &stream) == zel::FileOk && stream.Remaining() >= 6;
  uint32_t value = 0;
  zel::cString text;
  if (whole) {
    value = stream.ReadUInt32();
    // Peeks at the length, low byte first, without moving the read position, so that the size is
    // proved before ReadString relies on it. For the name "Bob" the file has 12 bytes: after the
    // counter 8 remain, which equals 2 + 2 * 3.
    const size_t units = stream.Remaining() >= 2 ? (stream.Data()[4] | (stream.Data()[5] << 8)) : 0;
    whole = units <= zel::cByteStream::kMaxStringUnits && stream.Remaining() == 2 + 2 * units;
    if (whole) text = stream.ReadString();
  }
  if (!whole) {
    zel::Log(zel::LogWarning, u"cMiddle",
             u"Damaged file %s: the profile played last is not known", path.FullPath());
    return CounterFile::Damaged;
  }
  // Only the counter is replaced in this case; the name is still used and the file counts as read.
  if (value > 0x7FFFFFFFu) {
    zel::Log(zel::LogWarning, u"cMiddle", u"File %s: the profile counter is out of range, 0 is used",
             path.FullPath());
    value = 0;
  }
  *counter = value;
  *name = text;
  return CounterFile::Read;
}

}  // namespace

cMiddle::cMiddle() { gMiddle = this; }

cMiddle::~cMiddle() {
  // Compares with the values noted at the end of OnEndLoading. If loading never got that far,
  // current_ is null and nothing is written.
  const bool unchanged = counter_ == loadedCounter_ && current_ &&
                         current_->GetName() == loadedName_;
  if (current_ && !(counterUnreadable_ && unchanged)) {
    zel::cByteStream stream;
    stream.WriteUInt32(counter_);
    stream.WriteString(current_->GetName());
    cDataManager::WriteBinary(&stream, CounterPath());
    current_->SaveProgress();
  }
  // Comes after the last use of current_, which points to one of the objects freed here.
  for (auto& player : players_) {
    player->Save();
    player.reset();
  }
  players_.clear();
  current_ = nullptr;
  ClearTextureInfos();
  if (gMiddle == this) gMiddle = nullptr;
}

zel::cPath cMiddle::CounterPath() { return zel::cPath(u"{AppPath}/profile/counter.dat"); }

int32_t cMiddle::Init() {
  zel::Log(zel::LogInfo, u"cMiddle", u"Start game initialization...");
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const float seconds = static_cast<float>(local.tm_hour) * 3600.0f +
                        static_cast<float>(local.tm_min) * 60.0f +
                        static_cast<float>(local.tm_sec);
  // Milliseconds since local midnight in steps of a whole second: 01:02:03 gives 3723000. The
  // largest value, 86399000, fits int32_t. Two starts within the same second get the same seed.
  randomSeed = static_cast<int32_t>(seconds * 1000.0f);
  for (const char16_t* folder : {u"{AppPath}/conf/", u"{AppPath}/profile/"}) {
    if (!cFileSystem::IsFolder(zel::cPath(folder))) cFileSystem::CreateFolder(folder);
  }
  return 0;
}

void cMiddle::OnSplashEnd() {
  zel::Log(zel::LogInfo, u"cMiddle", u"End splash screen");
  auto* loading = new cLoadingWidget(this);
  if (cGame* game = cGame::Get()) game->SetFocus(loading->GetName());
  zel::Log(zel::LogInfo, u"cMiddle", u"Start loading...");
}

void cMiddle::OnEndLoading() {
  zel::Log(zel::LogInfo, u"cMiddle", u"Loading complete. Finish game initialization...");
  zel::cString remembered;
  // With a missing file counter_ keeps its value and the remembered name stays empty, but the file
  // does not count as unreadable, so it will be written at exit.
  counterUnreadable_ =
      ReadCounterFile(CounterPath(), &counter_, &remembered) == CounterFile::Damaged;

  cFileSystem search;
  zel::cPath folder(u"{AppPath}/profile/");
  for (zel::cPath entry = search.FindFirst(folder); !entry.Empty(); entry = search.FindNext()) {
    // Also passes over plain files, among them "counter.dat", which lies in the same folder.
    if (!IsRealFolder(entry)) continue;
    zel::cString name = entry.Name();
    // The path splits a folder name at its dot, so "plr001.old" arrives as "plr001" and "old" and
    // must be joined again to name the real folder.
    if (!entry.Extension().Empty()) {
      name += u".";
      name += entry.Extension();
    }
    cPlayerBase* player = CreatePlayer(name);
    if (!player) continue;
    // The result is not looked at: a profile that fails to load is still listed, and its folder
    // does not advance the counter.
    player->Load();
    AddPlayer(player, false);
  }
  zel::Log(zel::LogInfo, u"cMiddle", u"Found %i Player profiles", GetPlayerCount());

  if (!players_.empty()) {
    // A remembered name that matches no profile, for instance because its folder was removed,
    // falls back to the first one found.
    current_ = FindPlayer(remembered);
    if (!current_) current_ = players_.front().get();
    current_->LoadProgress();
  } else {
    // The first start: a profile is made in a new folder, and AddPlayer advances the counter
    // because it is new.
    cPlayerBase* player = CreatePlayer(zel::cString());
    if (player) {
      AddPlayer(player, true);
      current_ = player;
    }
  }
  // Taken after a first profile may have advanced the counter, so that this step does not count as
  // a change when the destructor compares.
  loadedCounter_ = counter_;
  loadedName_ = current_ ? current_->GetName() : zel::cString();
}

// Moves the stored counter as well as returning it. With counter_ at 3 and "plr003" and "plr004"
// taken, it returns 5 and leaves counter_ at 5; AddPlayer with isNew then makes it 6.
uint32_t cMiddle::GetPlayerCounter() {
  // A bounded walk: past a thousand taken folders the counter is used as it
  // stands.
  for (int32_t tries = 0; tries < 1000; ++tries) {
    zel::cString path;
    zel::Format(path, u"{AppPath}/profile/plr%03i", counter_);
    if (!EntryExists(zel::cPath(path))) break;
    ++counter_;
  }
  return counter_;
}

// The first comparison is exact while FindPlayer ignores case. "ANNA" with "Anna" current
// therefore gets as far as SwitchTo, which returns without saving or loading.
int32_t cMiddle::ChangePlayer(const zel::cString& name) {
  const zel::cString currentName = GetPlayerName();
  if (current_ && name == currentName) return 0;
  zel::Log(zel::LogInfo, u"cMiddle", u"Change player '%s' to '%s'", currentName, name);
  cPlayerBase* found = FindPlayer(name);
  if (!found) {
    zel::Log(zel::LogWarning, u"cMiddle", u"Can't find payer '%s', leave old player.", name);
    return 0;
  }
  SwitchTo(found);
  return 0;
}

int32_t cMiddle::ChangePlayer(cPlayerBase* player) {
  // IndexOf compares addresses only, so a pointer to a player already freed is turned away before
  // GetName would be called on it.
  if (!player || player == current_ || IndexOf(player) < 0) return 0;
  zel::Log(zel::LogInfo, u"cMiddle", u"Change player '%s' to '%s'", GetPlayerName(),
           player->GetName());
  SwitchTo(player);
  return 0;
}

void cMiddle::SwitchTo(cPlayerBase* player) {
  if (player == current_) return;
  // The old progress is saved before the new one loads, so whatever loading replaces has been
  // written by then.
  if (current_) current_->SaveProgress();
  current_ = player;
  current_->LoadProgress();
}

int32_t cMiddle::DeletePlayer(const zel::cString& name) {
  if (current_ && name == current_->GetName()) return 0;
  cPlayerBase* found = FindPlayer(name);
  // Needed besides the exact comparison above, since FindPlayer may reach the current player
  // through a different case. The result is 0 on every path, so it does not tell whether a profile
  // was deleted.
  if (found && found == current_) return 0;
  zel::Log(zel::LogInfo, u"cMiddle", u"Delete player '%s'", name);
  if (!found) {
    zel::Log(zel::LogWarning, u"cMiddle", u"Can't find payer '%s'.", name);
    return 0;
  }
  return DeletePlayer(found);
}

int32_t cMiddle::DeletePlayer(cPlayerBase* player) {
  const int32_t index = IndexOf(player);
  if (index < 0 || player == current_) return 0;
  // Moved out first because erase would destroy the object, which is still needed for Delete.
  std::unique_ptr<cPlayerBase> gone = std::move(players_[static_cast<size_t>(index)]);
  // Later players move down one place: with cursor_ at 3 and slot 1 erased, the player from slot 3
  // is now in slot 2 and cursor_ becomes 2.
  players_.erase(players_.begin() + index);
  // The iteration cursor keeps pointing at the player it was on.
  if (cursor_ > static_cast<size_t>(index)) --cursor_;
  // Runs when the player has already left the list. The object is freed on return, so the caller's
  // pointer must not be used afterwards.
  gone->Delete();
  return 0;
}

int32_t cMiddle::IndexOf(const cPlayerBase* player) const {
  for (size_t i = 0; i < players_.size(); ++i) {
    if (players_[i].get() == player) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t cMiddle::AddPlayer(cPlayerBase* player, bool isNew) {
  if (!player) return 0;
  players_.emplace_back(player);
  if (isNew) ++counter_;
  return 0;
}

cPlayerBase* cMiddle::FindPlayer(const zel::cString& name) {
  for (auto& player : players_) {
    // Where several names match, the earliest in the list wins; the overloads that take an object
    // avoid this ambiguity.
    if (zel::EqualsNoCase(player->GetName(), name)) return player.get();
  }
  return nullptr;
}

// Starts a walk that GetNextPlayer continues. Both share cursor_, so only one walk can be under
// way at a time.
cPlayerBase* cMiddle::GetFirstPlayer() {
  cursor_ = 0;
  return players_.empty() ? nullptr : players_.front().get();
}

cPlayerBase* cMiddle::GetNextPlayer() {
  if (cursor_ < players_.size()) ++cursor_;
  return cursor_ < players_.size() ? players_[cursor_].get() : nullptr;
}

int32_t cMiddle::GetPlayerCount() const { return static_cast<int32_t>(players_.size()); }

cPlayerBase* cMiddle::GetPlayerAt(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= players_.size()) return nullptr;
  return players_[static_cast<size_t>(index)].get();
}

zel::cString cMiddle::GetPlayerName() const {
  return current_ ? current_->GetNameCopy() : zel::cString();
}

void cMiddle::SetBackColor(float r, float g, float b, float a) {
  backColor_[0] = r;
  backColor_[1] = g;
  backColor_[2] = b;
  backColor_[3] = a;
}

bool cMiddle::ShowWindow(const zel::cString& name, int32_t mode) {
  cGUI* gui = cGUI::Get();
  // These windows replace whatever is shown. "profile_select" closes only "profile_add", and any
  // other name opens without closing anything.
  if (name == u"main" || name == u"options" || name == u"highscores" || name == u"help" ||
      name == u"escape") {
    CloseAllWindows();
  } else if (name == u"profile_select") {
    if (gui && gui->IsWindowShown(u"profile_add")) {
      if (zel::cWindow* add = gui->GetWindow(u"profile_add")) {
        add->SendMessage(zel::WmCloseRequest, 0, 0);
      }
    }
  }
  // Stored before the window is shown, so that code running while it opens already reads the new
  // mode.
  showMode_ = mode;
  if (gui) gui->ShowWindow(name);
  return true;
}

// Turns a confirmed question into a message: the identifier "delete=4" closed with button 0 sends
// index 4 to "profile_select". An identifier without "=", such as "exit_game", ends here.
void cMiddle::OnWindowClosed(const zel::cString& name) {
  if (name != u"messagebox" || !messageBox_) return;
  const zel::cString id = messageBox_->GetMessageBoxId();
  const size_t eq = id.Text().find(u'=');
  if (eq == std::u16string::npos) return;
  const zel::cString key(id.Text().substr(0, eq));
  const zel::cString value(id.Text().substr(eq + 1));
  if (key != u"delete" || messageBox_->GetMessageBoxResult() != 0) return;
  // Only a whole number names a profile: anything else deletes nothing.
  int32_t index = 0;
  if (!ParseDecimal(value, &index)) return;
  cGUI* gui = cGUI::Get();
  zel::cWindow* window = gui ? gui->GetWindow(u"profile_select") : nullptr;
  if (window) window->SendMessage(kWmDeleteProfileConfirmed, index, 0);
}

void cMiddle::CloseAllWindows() {
  cGUI* gui = cGUI::Get();
  if (!gui) return;
  // NextWindow needs w after the message was sent, so handling the close request must not destroy
  // the window.
  for (zel::cWindow* w = gui->FirstWindow(); w; w = gui->NextWindow(w)) {
    if (w->GetName() == u"dump" || !w->IsShown()) continue;
    w->SendMessage(zel::WmCloseRequest, 0, 0);
  }
}

// Returns null only when there is no GUI or the window cannot be created. A failing script or
// FillWindow is logged, and the caller still gets the window, perhaps partly filled.
zel::cWindow* cMiddle::LoadWindow(const zel::cString& name, const zel::cPath& script,
                                  std::unique_ptr<zel::cWindowFunction> function) {
  cGUI* gui = cGUI::Get();
  if (!gui) return nullptr;
  zel::cWindow* window = gui->CreateWindow(name, std::move(function));
  if (!window) return nullptr;
  // A script that defines no "FillWindow" must not fill this window with the
  // previous window's function.
  if (lua_State* L = GetScriptState()) {
    lua_pushnil(L);
    lua_setglobal(L, "FillWindow");
  }
  const int status = luafile(script);
  if (status != 0) {
    zel::Log(zel::LogError, u"cMiddle::LoadWindow", u"Window '%s': script %s failed", name,
             script.FullPath());
  } else if (HasFillWindow()) {
    const int fill = cScript::CallFunction("FillWindow", {static_cast<const void*>(window)});
    if (fill != 0) {
      zel::Log(zel::LogError, u"cMiddle::LoadWindow", u"Window '%s': FillWindow of %s failed",
               name, script.FullPath());
    }
  }
  // Sent after a failed script too, and in this order: texts are localized before the window
  // function learns that filling is over.
  window->SendMessage(zel::WmRelocalize, 0, 0);
  window->SendMessage(zel::WmFilled, 0, 0);
  return window;
}
