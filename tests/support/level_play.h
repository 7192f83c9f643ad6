// Headless level play: the real game application, its screens and window
// scripts on a live engine core without a window, drawing to the recording
// device; the data build's whole loading list (textures with their atlas
// areas, sounds), its generated levels, a fixed seed, an injected cursor and
// fixed steps of 1/30 s.
// A test selects a level, closes its briefing, starts it, clicks objects by
// type and name at their rectangle's centre and runs until a predicate holds
// or a step limit passes; the level's state, tasks, stock, time and the
// logs of sounds and posted events can be read at any point.
//
//   testing_play::LevelPlay play;
//   ASSERT_TRUE(play.SelectLevel(u"903"));     // the level's briefing shows
//   play.CloseBriefing();                      // "press any key"
//   play.Start();                              // the first key: playing
//   play.Click(kTypeBarrier, u"tree00");       // a worker goes to the tree
//   play.RunUntil([&] { return play.Level()->GetState() == kLevelComplete; }, 3000);
//   play.Level()->GetLastRefusal();            // the last "PathIsBlocked" ...
//
// Events are logged as the objects post them through the application
// (cTolvar::PostEvent); the level's own hover events too. Sounds are logged
// as they are asked for, whether or not the dummy audio plays them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/window.h"
#include "engine/math/vec.h"
#include "game/tolvar.h"
#include "tests/support/files_temp_folder.h"

class cGame;
class cLevelWidget;
class cObject;
namespace testing_gfx {
class RecordingGfx;
}
namespace testing_log {
class RecordingLog;
}

namespace testing_play {

// The index of the level whose record carries that id, or -1.
int32_t FindLevelIndex(cTolvar& app, const char16_t* id);

// For tests on the real main loop (testing_shell::Harness): queues a window
// message, and a press and release of the left button at a point of the
// level (y upwards; the window's pixels run y downwards).
void PostWindowMessage(backend::MessageKind kind, int32_t a, int32_t b, int32_t c);
void PressAtLevelPoint(vec2 at);

// The application with the cursor injected and its sounds and events
// recorded on their way through.
class PlayApp : public cTolvar {
 public:
  vec2 GetMousePos() override { return cursor; }
  void PlaySound(int32_t id) override {
    sounds.push_back(id);
    cTolvar::PlaySound(id);
  }
  void PostEvent(cObject* object, int32_t event, int32_t parameter) override {
    events.push_back(event);
    cTolvar::PostEvent(object, event, parameter);
  }
  vec2 cursor{-1000.0f, -1000.0f};
  std::vector<int32_t> sounds;
  std::vector<int32_t> events;
};

class LevelPlay {
 public:
  static constexpr float kStep = 1.0f / 30.0f;

  // The core on the recording device, the application with one profile
  // ("Ann"), its loading list run to the menu; the seed is fixed. The level
  // layer is connected first (ConnectGameLayers), as the process entry does.
  explicit LevelPlay(int32_t seed = 1);
  ~LevelPlay();
  LevelPlay(const LevelPlay&) = delete;
  LevelPlay& operator=(const LevelPlay&) = delete;

  // The record whose level id is that id becomes the level, and the level
  // screen is focused with its briefing once the menu has faded out; false
  // when no record has the id.
  bool SelectLevel(const char16_t* id);
  // The briefing closes as its window function closes it: the press-any-key
  // text shows.
  void CloseBriefing();
  // The first key: the level is played.
  void Start();
  // Fixed steps of the main loop (1/30 s each).
  void Step(int32_t steps = 1);
  // One frame drawn as the main loop draws it (Begin, cGame::Draw, End and
  // the swap) through the recording device, whose calls are kept.
  void Draw();
  // Steps until the predicate holds (tested before every step); false when
  // the limit passed first.
  bool RunUntil(const std::function<bool()>& done, int32_t limit);
  // The first object of that type and name (layer and list order; any
  // name when null), or null.
  cObject* Find(uint32_t type, const char16_t* name) const;
  // Every object of that type and name.
  std::vector<cObject*> FindAll(uint32_t type, const char16_t* name) const;
  // The first object of that type and name that a press at its rectangle's
  // centre hits (a picture already taken is skipped), or null.
  cObject* FindClickable(uint32_t type, const char16_t* name) const;
  // The cursor to that object's rectangle centre and a press there, which
  // the level handles as a player's click (the first object hit from the top
  // layer down gets it); false when there is no such object.
  bool Click(uint32_t type, const char16_t* name);
  bool ClickObject(cObject* object);
  void ClickAt(vec2 point);
  // A key press as the player makes it (through the GUI to the level).
  void Key(int32_t virtualKey);
  // Whether a GUI window is shown ("start", "finish", "escape", ...).
  bool IsWindowShown(const char16_t* window) const;

  cGame* Game() const { return game_.get(); }
  PlayApp* App() const { return app_.get(); }
  cLevelWidget* Level() const;
  int64_t Steps() const { return steps_; }
  // The current profile's stock.
  ResourceVector Resources() const;
  void SetResources(const ResourceVector& stock);
  // The task lines as the HUD shows them (with their status).
  std::vector<std::string> TaskTexts() const;
  const std::vector<int32_t>& Sounds() const { return app_->sounds; }
  const std::vector<int32_t>& Events() const { return app_->events; }
  testing_log::RecordingLog& Log() const { return *log_; }
  // The recording device's interface (its device: every call recorded).
  testing_gfx::RecordingGfx* Gfx() const { return gfx_; }

 private:
  std::unique_ptr<cGame> game_;
  testfiles::TempFolder temp_;
  zel::cString savedApp_;
  zel::cString savedStatic_;
  std::unique_ptr<testing_log::RecordingLog> log_;
  std::unique_ptr<PlayApp> app_;
  testing_gfx::RecordingGfx* gfx_ = nullptr;
  int64_t steps_ = 0;
};

}  // namespace testing_play
