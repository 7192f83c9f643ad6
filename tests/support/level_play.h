// Headless level play: the real game application, its screens and window
// scripts on a live engine core (no window), the generated levels of the
// data build, a fixed seed, an injected cursor and fixed steps of 1/30 s.
// A test selects a level, closes its briefing, starts it, clicks objects by
// type and name at their rectangle's centre and runs until a predicate holds
// or a step limit passes; the level's state, tasks, stock, time and the
// logs of sounds and posted events can be read at any point.
//
//   testing_play::LevelPlay play;
//   ASSERT_TRUE(play.SelectLevel(u"903"));
//   play.CloseBriefing();
//   play.Start();
//   play.Click(kTypeBarrier, u"tree00");
//   play.RunUntil([&] { return play.Level()->GetState() == kLevelComplete; }, 3000);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "game/tolvar.h"
#include "tests/support/files_temp_folder.h"

class cGame;
class cLevelWidget;
class cObject;
namespace testing_log {
class RecordingLog;
}

namespace testing_play {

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

  // The core, the application with the data build's levels and texts, one
  // profile, the end of loading run; the seed is fixed. The level layer is
  // connected first (ConnectGameLayers), as the process entry does.
  explicit LevelPlay(int32_t seed = 1);
  ~LevelPlay();
  LevelPlay(const LevelPlay&) = delete;
  LevelPlay& operator=(const LevelPlay&) = delete;

  // The record whose level id is that id becomes the level, and the level
  // screen is focused with its briefing; false when no record has the id.
  bool SelectLevel(const char16_t* id);
  // The briefing closes as its window function closes it: the press-any-key
  // text shows.
  void CloseBriefing();
  // The first key: the level is played.
  void Start();
  // Fixed steps of the main loop (1/30 s each).
  void Step(int32_t steps = 1);
  // Steps until the predicate holds (tested before every step); false when
  // the limit passed first.
  bool RunUntil(const std::function<bool()>& done, int32_t limit);
  // The first object of that type and name (layer and list order), or null.
  cObject* Find(uint32_t type, const char16_t* name) const;
  // The cursor to the object's rectangle centre and a press there; false
  // when there is no such object.
  bool Click(uint32_t type, const char16_t* name);
  void ClickAt(vec2 point);

  cGame* Game() const { return game_.get(); }
  PlayApp* App() const { return app_.get(); }
  cLevelWidget* Level() const;
  int64_t Steps() const { return steps_; }
  // The current profile's stock.
  ResourceVector Resources() const;
  // The task lines as the HUD shows them (with their status).
  std::vector<std::string> TaskTexts() const;
  const std::vector<int32_t>& Sounds() const { return app_->sounds; }
  const std::vector<int32_t>& Events() const { return app_->events; }
  testing_log::RecordingLog& Log() const { return *log_; }

 private:
  std::unique_ptr<cGame> game_;
  testfiles::TempFolder temp_;
  zel::cString savedApp_;
  zel::cString savedStatic_;
  std::unique_ptr<testing_log::RecordingLog> log_;
  std::unique_ptr<PlayApp> app_;
  int64_t steps_ = 0;
};

}  // namespace testing_play
