// The process entry and the window shell: the single-instance lock, the path
// macros, the main window's state, the window procedure that turns messages
// into calls on the engine core, and the main loop with its frame timing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/native_window.h"
#include "engine/math/string.h"
#include "engine/platform/shell_application.h"

namespace backend {
struct Message;
}

namespace zel {

// Exit codes of the process.
enum ExitCode : int32_t {
  ExitOk = 0,           // normal end, or another instance runs
  ExitNoWindowClass = 1,  // the video system cannot start
  ExitNoDeviceLibrary = 2,  // the graphics library cannot be loaded
  ExitNoWindow = 3,     // window or device not created at start
  ExitNoLock = 4,       // the single-instance lock cannot be made (said on stderr)
};

// What a caller of the process entry may change (the game passes nothing;
// the end-to-end harness uses the hooks).
struct ShellOptions {
  // The application object (the game's); none when not given.
  std::function<std::unique_ptr<cShellApplication>()> makeApplication;
  // Called at the start of every frame pass (frame index from 0), before the
  // pass reads the time and before waiting messages are taken.
  std::function<void(int64_t frame)> beforeFrame;
  // Called after a frame was drawn and before it is presented, while the
  // back buffer can be read.
  std::function<void(int64_t frame)> beforeSwap;
  // After this many frame passes the quit message is posted (< 0: never).
  int64_t maxFrames = -1;
  // The About box (default: the window system's modal box).
  std::function<void()> aboutBox;
  // The pacing sleep at the end of a frame pass, in microseconds (default:
  // the thread sleeps).
  std::function<void(uint64_t microseconds)> paceSleep;
  // The lock's name.
  std::string lockName = "MolvaneMutex";
  // Draws and presents every frame pass, also when nothing changed (tests
  // that read the back buffer of given passes).
  bool drawEveryFrame = false;
};

// The process entry: start-up, main loop, shutdown. The exit code.
int32_t WinMain(const ShellOptions& options = ShellOptions());

// Fixes {ExePath}, {StaticPath}, {AppPath} and {UserPath}.
void InitSystemPaths();

// The window procedure: one message's handling.
void WindowProc(const backend::Message& message);

// --- Window shell state -----------------------------------------------------------

backend::NativeWindow* GetMainWindow();
void SetMainWindow(backend::NativeWindow* window);
// 1 full screen, 0 windowed.
int32_t GetFullScreenFlag();
void SetFullScreenFlag(int32_t flag);
bool IsInactive();
void SetInactive(bool inactive);
// The window title (at most 254 units), initially "Molvane".
const cString& GetTitle();
// Restarts the time base from the counter: the next frame measures from now.
void RestartTimeBase();
// Seconds since the time base, which moves to now.
float MeasureFrameSeconds();

// --- Window-shell functions -------------------------------------------------------

// The user's language ("en" when none can be had), at most 84 bytes.
const char* GetSystemLanguage();
// The title becomes the text "GameTitle" (cut to 254 units).
void UpdateWindowTitle();
// The title becomes the text (cut to 254 units) and the main window's
// caption; nothing before the engine core exists.
void SetWindowTitle(const cString& text);
// The pointer in client pixels.
void GetCursorClientPos(int32_t& x, int32_t& y);
bool IsLeftCtrlDown();
// The 500 ms timer's tick.
void TimerProc();

// The windowed layout: the outer window and its client area.
struct WindowLayout {
  int32_t x = 0;
  int32_t y = 0;
  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
};
// Fits a 1024 x 768 client area (kept at 4:3 when it must shrink) into the
// available width and height (the usable area's right and bottom edges),
// with the frame on each side and the caption above; the window is centred.
WindowLayout FitWindowed(int32_t availableWidth, int32_t availableHeight, int32_t frameWidth,
                         int32_t frameHeight, int32_t caption);

}  // namespace zel
