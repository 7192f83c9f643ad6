/*
 * Loads textures, sounds and music streams one at a time while a loading screen is shown, and
 * gives Lua scripts the functions that request them. An item enters the widget's queue through its
 * base constructor, and the widget owns it from then on. Focus shows the window and runs a loading
 * script; Update then alternates between taking an item out to show its path and running its Load,
 * and tells the application once nothing is left. Textures can also be loaded at once, past the
 * queue.
 */
#include "engine/app/loading.h"

#include <lua.hpp>

#include <cmath>

#include "engine/app/middle.h"
#include "engine/app/splash.h"
#include "engine/app/texture_info.h"
#include "engine/core/log.h"
#include "engine/math/clamp.h"
#include "engine/files/data_manager.h"
#include "engine/files/file.h"
#include "engine/files/file_system.h"
#include "engine/files/image.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/script/script_args.h"
#include "engine/sound/music.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_manager.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/gui_functions.h"
#include "gui/sys_progress.h"
#include "gui/window.h"
#include "gui/window_function.h"

// Set by the widget's constructor and cleared by its destructor; while it is null, new items
// cannot be queued.
cLoadingWidget* gLoadingWidget = nullptr;

namespace {

// A file (not a folder) at the path; members of archives are looked up
// quietly: a companion looked for and not there is no warning.
bool FileExists(const zel::cPath& path) {
  if (path.Empty()) return false;
  if (path.HasZip()) return File::HasMember(path);
  return cFileSystem::IsExist(path) && !cFileSystem::IsFolder(path);
}

// The full path without its extension (and its point).
zel::cString WithoutExtension(const zel::cPath& path) {
  const std::u16string& full = path.FullPath().Text();
  const size_t ext = path.Extension().Length();
  // The size check keeps the unsigned subtraction below from wrapping. For "tex/tree.png" the
  // extension has 3 characters of 12, so the first 12 - 3 - 1 = 8 remain: "tex/tree".
  if (ext == 0 || full.size() < ext + 1) return path.FullPath();
  return zel::cString(full.substr(0, full.size() - ext - 1));
}

zel::cPath WithExtension(const zel::cString& base, const char16_t* extension) {
  zel::cString text = base;
  text += u".";
  text += extension;
  return zel::cPath(text);
}

// The file a texture path names: as given when it has an extension, else
// the first existing of png, jpg and pvr; empty when none exists.
zel::cPath ResolveTexture(const zel::cPath& path) {
  // A path with an extension is returned without checking that the file exists, so a missing one
  // shows only in the status of the read.
  if (!path.Extension().Empty()) return path;
  for (const char16_t* ext : {u"png", u"jpg", u"pvr"}) {
    zel::cPath candidate = WithExtension(path.FullPath(), ext);
    if (FileExists(candidate)) return candidate;
  }
  return zel::cPath();
}

// Returns 0 on success, 2 when no file was found for a path without extension, else the image
// reader's status. The name decides between replacing and creating: without one, the texture is
// created under the file's own name with no lookup first.
int32_t LoadTextureFile(const zel::cPath& path, const zel::cString* name) {
  zel::cPath file = ResolveTexture(path);
  if (file.Empty()) return 2;
  zel::cImage image;
  zel::FileResult status = cDataManager::ReadImage(&image, file);
  if (status != zel::FileOk) return status;

  const zel::cString base = WithoutExtension(file);
  zel::cPath alphaPath = WithExtension(base, u"alpha");
  if (FileExists(alphaPath)) {
    zel::cImage alpha;
    // A companion that cannot be read is passed over, and the image keeps the alpha it came with.
    if (cDataManager::ReadImage(&alpha, alphaPath) == zel::FileOk) {
      zel::cImage::MergeAlpha(alpha, image);
    }
  }

  const zel::cString textureName = name ? *name : file.Name();
  std::shared_ptr<zel::cTexture> existing = name ? zel::GetTexture(textureName) : nullptr;
  if (existing) {
    // The existing object gets the new image, so those who already hold this texture see the
    // change without fetching it again.
    existing->SetImage(image);
  } else {
    zel::CreateTexture(textureName, image);
  }

  // The companion script runs last, when the texture already has its image; its outcome does not
  // change the returned status.
  zel::cPath luaPath = WithExtension(base, u"lua");
  if (FileExists(luaPath)) luafile(luaPath);
  return 0;
}

bool IsTextureExtension(const zel::cString& ext) {
  return ext == u"png" || ext == u"jpg" || ext == u"pvr";
}

// A constructed item that found no loading screen is freed at once.
template <class T>
T* Queue(T* item) {
  // The pointer returned is only borrowed from the widget: it serves to set options before Update
  // loads the item and frees it.
  if (item->IsQueued()) return item;
  delete item;
  return nullptr;
}

}  // namespace

int32_t LoadTexture(const zel::cPath& path) { return LoadTextureFile(path, nullptr); }

int32_t LoadTextureAs(const zel::cPath& path, const zel::cString& name) {
  return LoadTextureFile(path, &name);
}

// --- queued items ---------------------------------------------------------------------

cLoadData::cLoadData(const zel::cPath& path) : path_(path) {
  if (gLoadingWidget) {
    queued_ = true;
    gLoadingWidget->Enqueue(this);
  } else {
    zel::Log(zel::LogWarning, u"cLoadData", u"cLoadingWidget is unavailable. Memory leak!");
  }
}

void cLoadTexture::Load() {
  // A texture already present under this name is left alone, so queueing the same file twice loads
  // it once.
  if (zel::GetTexture(path_.Name())) return;
  LoadTexture(path_);
}

void cLoadSound::Load() {
  zel::cSoundManager* manager = zel::GetSoundManager();
  if (!manager) return;
  zel::SoundSampleRecord record;
  // The count must be in the record before the read, because the reader receives it there.
  record.maxPlaybacks = maxPlaybacks_;
  if (cDataManager::ReadSoundBuffer(&record, path_) == zel::FileOk) {
    new zel::cSoundManager::cSoundBuffer(path_.Name(), record.handle);
  }
}

void cLoadStream::Load() {
  zel::cSoundManager* manager = zel::GetSoundManager();
  if (!manager) return;
  const zel::cString& name = path_.Name();
  // An existing stream buffer is reused, but the music object is created either way.
  if (manager->FindStreamBuffer(name) == 0) {
    zel::SoundStreamRecord record;
    if (cDataManager::ReadStreamBuffer(&record, path_) != zel::FileOk) return;
    // The encoded bytes move into the buffer together with the handle, so they outlive the local
    // record.
    new zel::cSoundManager::cStreamBuffer(name, record.handle, std::move(record.bytes));
  }
  new zel::cMusic(name);
}

// --- loader bodies ---------------------------------------------------------------------

int32_t QueueTextures(const zel::cPath& folder) {
  if (!cFileSystem::IsFolder(folder)) return 1;
  cFileSystem search;
  for (zel::cPath entry = search.FindFirst(folder); !entry.Empty(); entry = search.FindNext()) {
    if (cFileSystem::IsFolder(entry) || !IsTextureExtension(entry.Extension())) continue;
    Queue(new cLoadTexture(entry));
  }
  return 0;
}

// Unlike QueueTextures, this loads during the call and replaces the images of textures that
// already exist. A file that fails does not stop the others or change the result.
int32_t ReloadTextures(const zel::cPath& folder) {
  if (!cFileSystem::IsFolder(folder)) return 1;
  cFileSystem search;
  for (zel::cPath entry = search.FindFirst(folder); !entry.Empty(); entry = search.FindNext()) {
    if (cFileSystem::IsFolder(entry) || !IsTextureExtension(entry.Extension())) continue;
    LoadTextureAs(entry, entry.Name());
  }
  return 0;
}

int32_t QueueSounds(const zel::cPath& folder) {
  if (!cFileSystem::IsFolder(folder)) return 1;
  cFileSystem search;
  for (zel::cPath entry = search.FindFirst(folder); !entry.Empty(); entry = search.FindNext()) {
    if (cFileSystem::IsFolder(entry) || entry.Extension() != u"ogg") continue;
    if (cLoadSound* item = Queue(new cLoadSound(entry))) item->SetMaxPlaybacks(1);
  }
  return 0;
}

int32_t QueueSound(const zel::cPath& file, int32_t maxPlaybacks) {
  if (cFileSystem::IsFolder(file) || file.Extension() != u"ogg") return 1;
  // Setting the limit after queueing is in time, since Load runs only from a later Update.
  if (cLoadSound* item = Queue(new cLoadSound(file))) item->SetMaxPlaybacks(maxPlaybacks);
  return 0;
}

int32_t QueueStream(const zel::cPath& file) {
  if (FileExists(file) && file.Extension() == u"ogg") Queue(new cLoadStream(file));
  return 0;
}

void ExcludeFromCompression(const zel::cString& name) {
  zel::GetTextureRegistry().Excluded().push_back(name);
}

// --- the loading screen ------------------------------------------------------------------

cLoadingWidget::cLoadingWidget(cMiddle* application)
    : zel::cWidget(u"loading"), application_(application) {
  gLoadingWidget = this;
  // The screen's own pictures are loaded directly, so they do not wait behind the queue they are
  // meant to accompany.
  LoadTexture(zel::cPath(u"{StaticPath}/texture/system/gui_loading.jpg"));
  LoadTexture(zel::cPath(u"{StaticPath}/texture/system/gui_loading_progress.jpg"));
  if (application_) {
    application_->LoadWindow(u"loading", zel::cPath(u"{StaticPath}/gui/game_loading.lua"),
                             std::make_unique<zel::cWindowFunction>());
  }
}

cLoadingWidget::~cLoadingWidget() {
  if (!queue_.empty() || inHand_) {
    zel::Log(zel::LogWarning, u"cLoadingWidget", u"~cLoadingWidget: not all data was loaded.");
  }
  queue_.clear();
  inHand_.reset();
  // Items made after this point find no loading screen instead of a freed one.
  if (gLoadingWidget == this) gLoadingWidget = nullptr;
}

bool cLoadingWidget::HasItemInHand() const { return inHand_ != nullptr; }

void cLoadingWidget::Enqueue(cLoadData* item) {
  if (!item) return;
  queue_.emplace_back(item);
  total_ = static_cast<float>(queue_.size());
}

void cLoadingWidget::OnFocus() {
  // Cleared first, so that a missing window or control leaves null rather than a pointer from an
  // earlier focus; Update checks both.
  progress_ = nullptr;
  label_ = nullptr;
  cGUI* gui = cGUI::Get();
  zel::cWindow* window = gui ? gui->GetWindow(u"loading") : nullptr;
  if (window) {
    progress_ = dynamic_cast<zel::cProgressBarSysCtrl*>(window->FindControl(u"progress"));
    if (progress_) progress_->SetProgress(0.0f);
    label_ = window->FindControl(u"label");
  }
  if (gui) gui->ShowWindow(u"loading");
  luafile(zel::cPath(u"{StaticPath}/conf/loading.lua"));
  done_ = 0.0f;
  // Set even if the script queued nothing: the next Update then reports the end at once.
  endPending_ = true;
}

void cLoadingWidget::OnUnfocus() {
  cGUI* gui = cGUI::Get();
  if (!gui) return;
  if (zel::cWindow* window = gui->GetWindow(u"loading")) {
    window->SendMessage(zel::WmCloseRequest, 0, 0);
  }
}

// Taking an item and loading it fall in separate calls, which lets its path be drawn before a slow
// load blocks. With a label, only calls that bring pacing_ to a multiple of 6 load: counting from
// 0, five return early and the sixth loads. Without a label, the next call loads.
void cLoadingWidget::Update(float seconds) {
  (void)seconds;
  if (!inHand_ && queue_.empty()) {
    if (endPending_) {
      // Cleared before the call, so that if the application gives this widget focus again from
      // there, the new flag is not lost.
      endPending_ = false;
      if (application_) application_->OnEndLoading();
    }
    return;
  }
  if (label_ && inHand_) {
    ++pacing_;
    if (pacing_ % 6 != 0) return;
  }
  if (inHand_) {
    // Moved to a local, so the hand is already empty while Load runs and the item is freed on
    // return.
    std::unique_ptr<cLoadData> item = std::move(inHand_);
    item->Load();
    return;
  }
  inHand_ = std::move(queue_.front());
  queue_.pop_front();
  if (label_) label_->SetText(inHand_->GetPath().FullPath(), 0);
  // done_ counts the items taken before this one: with 4 queued at the start, the bar shows 0,
  // 0.25, 0.5 and 0.75.
  if (progress_) progress_->SetProgress(total_ > 0.0f ? done_ / total_ : 0.0f);
  done_ += 1.0f;
}

void cLoadingWidget::Draw() {
  if (cRender* render = GetRender()) {
    const float* c = application_ ? application_->GetBackColor() : nullptr;
    // Without an application or a colour from it, the background is black.
    render->SetClearColor(c ? c[0] : 0.0f, c ? c[1] : 0.0f, c ? c[2] : 0.0f, 1.0f);
    render->Clear();
  }
  zel::cWidget::Draw();
}

// --- script functions -------------------------------------------------------------------

namespace {

using zel::ArgString;

zel::cPath ArgPath(lua_State* L, int index) { return zel::cPath(ArgString(L, index)); }

int PushStatus(lua_State* L, int32_t status) {
  lua_pushinteger(L, status);
  return 1;
}

int lua_loadTextures(lua_State* L) { return PushStatus(L, QueueTextures(ArgPath(L, 1))); }
int lua_updateTextures(lua_State* L) { return PushStatus(L, ReloadTextures(ArgPath(L, 1))); }
int lua_excludeFromCompression(lua_State* L) {
  ExcludeFromCompression(ArgString(L, 1));
  return PushStatus(L, 0);
}
int lua_loadSounds(lua_State* L) { return PushStatus(L, QueueSounds(ArgPath(L, 1))); }
int lua_loadStream(lua_State* L) {
  QueueStream(ArgPath(L, 1));
  return PushStatus(L, 0);
}
int lua_loadSound(lua_State* L) {
  // The type is tested strictly: a numeric string such as "3" is refused too, and the script then
  // gets no return value instead of a status.
  if (lua_type(L, 2) != LUA_TNUMBER) return 0;
  const double count = lua_tonumber(L, 2);
  // The reader keeps the count within 1..20; anything outside the int range
  // is clamped before the conversion.
  const int32_t maxPlaybacks = zel::ClampToInt<int32_t>(count, -1000, 1000, 1);
  return PushStatus(L, QueueSound(ArgPath(L, 1), maxPlaybacks));
}

}  // namespace

// Scripts can call these functions only after this has run, so it must come before the first focus
// of the loading widget, which runs its script.
void RegisterEngineScriptFunctions() {
  RegisterGuiFunctions();
  RegisterSplashFunctions();
  RegisterScriptFunction("loadTextures", lua_loadTextures);
  RegisterScriptFunction("updateTextures", lua_updateTextures);
  RegisterScriptFunction("excludeFromCompression", lua_excludeFromCompression);
  RegisterScriptFunction("loadSounds", lua_loadSounds);
  RegisterScriptFunction("loadStream", lua_loadStream);
  RegisterScriptFunction("loadSound", lua_loadSound);
  RegisterTextureInfoFunctions();
}
