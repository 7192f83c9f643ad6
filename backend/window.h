// The window-system stand-in: the video system, the one main window, the
// message queue the window shell pumps, and the small window services the
// shell needs (display bounds, cursor position, left Ctrl, minimise and
// restore, the About box).
//
// Messages come from two places: messages posted by the program (the quit
// message, test scripts) and the event source, by default the window
// system's own events translated into the messages below. A test may replace
// the event source. Input state (cursor position, left Ctrl) is tracked from
// the events the shell receives, never read back from the window system, so
// that scripted events behave exactly like real ones.
//
// Plain C++: no window-system header is included here.
#pragma once

#include <cstdint>
#include <string>

#include "backend/native_window.h"

namespace backend {

enum class MessageKind : int32_t {
  None = 0,
  Quit,           // ends the message loop
  Close,          // the close box, or the session ends
  Activate,       // the window got the input focus
  Deactivate,     // the window lost it
  Size,           // a = client width, b = client height, c = SizeKind
  DisplayChange,  // the display configuration changed
  KeyDown,        // a = virtual key (repeats included)
  Char,           // a = UTF-16 code unit
  MouseMove,      // a = x, b = y (client pixels, each a signed 16-bit value)
  MouseDown,      // a = x, b = y, c = button (0 left, 1 middle, 2 right)
  MouseUp,        // a = x, b = y, c = the released button
  Timer,          // the 500 ms timer
  About,          // the About command (F1)
};

enum SizeKind : int32_t { kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2 };

struct Message {
  MessageKind kind = MessageKind::None;
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
};

// Virtual-key codes as the engine expects them. Letters and digits are their
// upper-case ASCII codes.
enum VirtualKey : int32_t {
  kVkBack = 8,
  kVkTab = 9,
  kVkReturn = 13,
  kVkShift = 16,
  kVkControl = 17,
  kVkEscape = 27,
  kVkSpace = 32,
  kVkPrior = 33,
  kVkNext = 34,
  kVkEnd = 35,
  kVkHome = 36,
  kVkLeft = 37,
  kVkUp = 38,
  kVkRight = 39,
  kVkDown = 40,
  kVkInsert = 45,
  kVkDelete = 46,
  kVkF1 = 112,  // F2..F12 follow
  kVkOemPlus = 187,
  kVkOemComma = 188,
  kVkOemMinus = 189,
  kVkOemPeriod = 190,
};

// Where messages come from besides those posted by the program.
class EventSource {
 public:
  virtual ~EventSource() = default;
  // The next message, false when none waits.
  virtual bool Poll(Message* message) = 0;
  // Blocks until a message may be waiting, at most the given time.
  virtual void Wait(uint32_t milliseconds) = 0;
  // Drops every waiting message.
  virtual void Flush() = 0;
};

// Installs an event source (null restores the window system's events). The
// caller keeps it alive while it is installed.
void SetEventSource(EventSource* source);

// --- Video system --------------------------------------------------------------

// Brings the video system up (the window class of the program); false when
// it cannot start. The process entry leaves it up once started: taking it
// down unloads the graphics driver loaded into it.
bool InitVideo();
void QuitVideo();
bool IsVideoUp();
// The offscreen driver draws nowhere (tests).
bool IsOffscreenDriver();

struct ScreenRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The primary display's desktop size.
ScreenRect DesktopBounds();
// The primary display's usable area (without panels and docks).
ScreenRect UsableBounds();

// The decoration of a captioned window: the frame on each side and the
// caption above the client area.
struct FrameMetrics {
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  int32_t caption = 0;
};
// The decoration of the last captioned window that was shown, else the
// usual one of the desktop (none under the offscreen driver).
FrameMetrics WindowFrameMetrics();

// --- The main window ---------------------------------------------------------------

struct WindowParams {
  std::string title;  // UTF-8
  bool fullScreen = false;
  // Windowed: the client area's size and the outer window's position.
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 1024;
  int32_t height = 768;
};

// A window on which an OpenGL context can be made: full screen at the
// desktop size, or windowed, not resizable by the user. Hidden until
// ShowWindow. Null on failure.
NativeWindow* CreateWindow(const WindowParams& params);
void DestroyWindow(NativeWindow* window);
// Shows, raises and focuses the window; starts text input.
void ShowWindow(NativeWindow* window);
void SetWindowTitle(NativeWindow* window, const std::string& utf8);
void GetClientSize(NativeWindow* window, int32_t* width, int32_t* height);
void MinimizeWindow(NativeWindow* window);
void RestoreWindow(NativeWindow* window);
bool IsMinimized(NativeWindow* window);
// Makes the window top-most at (0, 0), its size unchanged.
void RaiseToTop(NativeWindow* window);
// The system cursor (inactive window) or the program's cursor (active).
void SetProgramCursor(bool program);

// Tests: the next count window creations fail.
void FailNextWindowCreations(int32_t count);

// --- Messages ------------------------------------------------------------------

// Queues a message for the loop (posted messages come first).
void PostMessage(const Message& message);
void PostQuit();
// The next message: posted ones, then the event source's, then the timer
// when it is due. False when none waits.
bool PeekMessage(Message* message);
// A quit or a window close waits (posted, or in the window system's queue,
// where a caught SIGTERM lands): nothing is taken from the queues.
bool IsQuitRequested();
// Waits for the next message (or the next timer tick).
void WaitMessage();
// Drops every waiting message, the posted ones included.
void FlushMessages();

// The 500 ms timer, measured on the counter of backend/platform.h and
// delivered as a Timer message through PeekMessage.
void StartTimer(uint32_t milliseconds);
void StopTimer();

// The virtual key of a window-system key name ("A", "Return"; 0 for a key
// the engine has no code for).
int32_t VirtualKeyOfName(const char* keyName);

// --- Tracked input state -------------------------------------------------------------

// The last pointer position seen, in client pixels.
void GetCursorClientPos(int32_t* x, int32_t* y);
// The left Ctrl key is down now.
bool IsLeftCtrlDown();

// Tests: push window-system events through the real translation (key names
// as the window system spells them: "A", "Return", "F1", "Left Ctrl"; text
// as UTF-8). They do not change the window system's own input state.
void PushKeyEvent(const char* keyName, bool down, bool repeat = false);
void PushTextEvent(const char* utf8);
void PushMouseMotionEvent(int32_t x, int32_t y);
void PushMouseButtonEvent(int32_t x, int32_t y, int32_t button, bool down);
void PushWindowEvent(MessageKind kind);  // Close, Activate, Deactivate
void PushQuitEvent();

// --- About box -----------------------------------------------------------------------

// The modal About box over the window: "Molvane", "Version 1.0", the notice
// lines and the credits. False when the window system cannot show it.
bool ShowAboutBox(NativeWindow* owner);
// The text the box shows.
std::string AboutText();

}  // namespace backend
