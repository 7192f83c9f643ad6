// The engine core: owns the engine's services (sprite batch, GUI, log,
// script host, renderer, sound manager) and the registered screens, runs a
// frame's drawing and logic with a fixed step of 1/30 s, routes every input
// through the console, the GUI and the focused screen, and keeps the pause
// count, the console switch and the current locale.
//
// One instance, reached through cGame::Get() from its construction to its
// destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/string.h"

namespace zel {
class cBatch;
class cLog;
class cWidget;
}  // namespace zel
class cGUI;

class cGame {
 public:
  // The length of one fixed step: 1/30 s as a float.
  static constexpr float kFixedStep = 0.033333335f;
  // The virtual screen the GUI and the screens draw in.
  static constexpr float kVirtualWidth = 1024.0f;
  static constexpr float kVirtualHeight = 768.0f;

  // Builds the core in start-up order: the widget list, the batch, the GUI,
  // the log, the "System paths:" lines, the script host, the renderer, the
  // sound manager, then "{AppPath}/conf/settings.lua".
  cGame();
  // Deletes the screens, then the renderer, script host and sound manager,
  // empties the font and texture registries and the text table, frees the
  // batch, the GUI and the log.
  ~cGame();
  cGame(const cGame&) = delete;
  cGame& operator=(const cGame&) = delete;

  // The living core, or null.
  static cGame* Get();

  // Stores the flag, creates the window (full screen at the desktop size, or
  // a fitted 1024 x 768 client area) and the device, and rebuilds every
  // texture's device texture. At run time (a mode switch after
  // DestroyWindow), a mode that cannot be made brings the previous mode
  // back; when that fails as well the quit message is posted, so that the
  // game shuts down in order. False when the asked mode was not made.
  bool CreateWindow(int32_t fullScreen);
  // Copies the textures back into memory, releases the device and destroys
  // the window; drops every waiting message.
  void DestroyWindow();

  // One frame's drawing and logic (the main loop calls them).
  void Draw();
  void Update(float seconds);
  // Whether this frame would show anything new: a fixed step ran since the
  // last drawing, a message arrived (RequestDraw), the open console slides
  // or the focused screen animates every frame. An idle screen is drawn at
  // the step rate, not at the display's.
  bool NeedsDraw() const;
  void RequestDraw() { drawRequested_ = true; }

  // The window's client size changed.
  void OnResize(int32_t width, int32_t height);

  // Input; 1 when somebody took it, else 0.
  int32_t OnKeyDown(int32_t key);
  int32_t OnChar(char16_t unit);
  int32_t OnMouseDown(int32_t x, int32_t y, int32_t button);
  int32_t OnMouseUp(int32_t x, int32_t y, int32_t button);
  int32_t OnMouseMove(int32_t x, int32_t y);

  // Focuses the first registered screen of that name (none when no screen
  // has it).
  void SetFocus(const zel::cString& name);
  zel::cString GetFocusName() const;
  // Runs the locale's script (falling back to "en"), reloads the font and
  // locale textures, relocalizes the GUI and tells every screen.
  void SetLocale(const zel::cString& code);
  const zel::cString& GetLocale() const { return locale_; }

  void SetRunInBackground(bool on) { runInBackground_ = on; }
  bool IsRunInBackground() const { return runInBackground_; }
  // Switching console input off also closes an open console: nothing could
  // close it afterwards.
  void EnableConsole(bool on);
  bool IsConsoleEnabled() const { return consoleInput_; }
  // +1 or -1; never below 0.
  void AddPause(int32_t delta);
  void SetPauseCount(int32_t count) { pauseCount_ = count < 0 ? 0 : count; }
  int32_t GetPauseCount() const { return pauseCount_; }

  cGUI* GetGUI() const { return gui_.get(); }
  zel::cBatch* GetBatch() const { return batch_.get(); }
  const std::vector<zel::cWidget*>& GetWidgets() const { return widgets_; }
  zel::cWidget* GetFocused() const { return focused_; }
  int32_t GetFPS() const { return fps_; }
  int32_t GetFrameCounter() const { return frameCounter_; }
  float GetLastFrameSeconds() const { return lastFrameSeconds_; }
  int32_t GetFullScreen() const;

  // The 500 ms timer: frames per second from the frames counted since the
  // last tick.
  void OnTimer();

  // The fixed-step accumulator (tests).
  static float GetAccumulator();

 private:
  bool CreateWindowOnce(int32_t fullScreen);

  bool runInBackground_ = false;
  zel::cWidget* focused_ = nullptr;
  int32_t pauseCount_ = 0;
  std::vector<zel::cWidget*> widgets_;
  bool consoleInput_ = true;
  std::unique_ptr<zel::cBatch> batch_;
  std::unique_ptr<cGUI> gui_;
  zel::cString locale_;
  float lastFrameSeconds_ = 0.01f;
  int32_t fps_ = 0;
  int32_t frameCounter_ = 0;
  std::unique_ptr<zel::cLog> log_;
  // A mode has been made once: later creations are mode switches.
  bool started_ = false;
  // See NeedsDraw: set by a fixed step and by messages, cleared by Draw.
  bool stepped_ = false;
  bool drawRequested_ = true;
};
