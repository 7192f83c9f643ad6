// The loading screen and its queue: "{StaticPath}/conf/loading.lua" queues
// every texture, sound and music stream as a loadable item, and the screen
// loads them one at a time on the main thread while a progress bar and a
// label show how far it is; then it hands over to the application's end of
// loading. Also the loading of one texture file with its companions, the
// loader and splash script functions, and the registration of the engine's
// script functions.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/files/path.h"
#include "engine/math/string.h"
#include "gui/widget.h"

class cMiddle;
namespace zel {
class cCtrl;
class cProgressBarSysCtrl;
}  // namespace zel

// --- texture files -----------------------------------------------------------------
// A path with an extension is used as it is; without one the first of
// ".png", ".jpg", ".pvr" that exists. An "alpha" companion of the same folder
// and name gives the alpha channel; a "lua" companion runs after the texture
// is registered. 0 success, 2 no file, else the image reader's status.
int32_t LoadTexture(const zel::cPath& path);
// The same under the given name; a texture registered under it already gets
// the new image in place, so that its holders see it.
int32_t LoadTextureAs(const zel::cPath& path, const zel::cString& name);

// --- queued items -----------------------------------------------------------------
// A loadable item: its constructor queues it in the loading screen, which owns
// it from then on. Without a loading screen it is never loaded.
class cLoadData {
 public:
  explicit cLoadData(const zel::cPath& path);
  virtual ~cLoadData() = default;
  cLoadData(const cLoadData&) = delete;
  cLoadData& operator=(const cLoadData&) = delete;

  virtual void Load() {}
  const zel::cPath& GetPath() const { return path_; }
  // Whether the constructor found a loading screen to queue in.
  bool IsQueued() const { return queued_; }

 protected:
  zel::cPath path_;
  bool queued_ = false;
};

class cLoadTexture : public cLoadData {
 public:
  using cLoadData::cLoadData;
  void Load() override;
  virtual void SetParam(int32_t value) { param_ = value; }

 private:
  int32_t param_ = 0;
};

class cLoadSound : public cLoadData {
 public:
  using cLoadData::cLoadData;
  void Load() override;
  virtual void SetMaxPlaybacks(int32_t count) { maxPlaybacks_ = count; }
  int32_t GetMaxPlaybacks() const { return maxPlaybacks_; }

 private:
  int32_t maxPlaybacks_ = 1;
};

class cLoadStream : public cLoadData {
 public:
  using cLoadData::cLoadData;
  void Load() override;
};

// Loader bodies; 0 done, 1 not a folder (or, for a single file, a folder or
// a wrong extension).
int32_t QueueTextures(const zel::cPath& folder);
int32_t ReloadTextures(const zel::cPath& folder);
int32_t QueueSounds(const zel::cPath& folder);
int32_t QueueSound(const zel::cPath& file, int32_t maxPlaybacks);
int32_t QueueStream(const zel::cPath& file);
void ExcludeFromCompression(const zel::cString& name);

// --- the loading screen ---------------------------------------------------------------
class cLoadingWidget : public zel::cWidget {
 public:
  // Loads the two loading textures, builds the window "loading" from
  // "{StaticPath}/gui/game_loading.lua"; becomes gLoadingWidget.
  explicit cLoadingWidget(cMiddle* application);
  ~cLoadingWidget() override;

  void Draw() override;
  void Update(float seconds) override;
  void OnFocus() override;
  void OnUnfocus() override;
  virtual void Enqueue(cLoadData* item);

  size_t GetQueueLength() const { return queue_.size(); }
  // The items waiting, first to be loaded first.
  const std::deque<std::unique_ptr<cLoadData>>& GetQueue() const { return queue_; }
  float GetDone() const { return done_; }
  float GetTotal() const { return total_; }
  bool IsEndPending() const { return endPending_; }
  bool HasItemInHand() const;

 private:
  cMiddle* application_;
  std::deque<std::unique_ptr<cLoadData>> queue_;
  zel::cProgressBarSysCtrl* progress_ = nullptr;
  zel::cCtrl* label_ = nullptr;
  float done_ = 0.0f;
  float total_ = 0.0f;
  bool endPending_ = true;
  std::unique_ptr<cLoadData> inHand_;
  // Frames counted while an item waits with a label shown; never reset.
  uint32_t pacing_ = 0;
};

// The loading screen, from its construction on (never cleared while it
// lives).
extern cLoadingWidget* gLoadingWidget;

// The GUI and font functions first, then the 9 loader and splash functions
// and the 12 atlas functions.
void RegisterEngineScriptFunctions();
