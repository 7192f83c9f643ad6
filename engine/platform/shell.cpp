/*
 * Runs the process from the single-instance lock to shutdown and keeps the window's state in one
 * static ShellState shared by the functions here. WinMain resets that state, then brings up paths,
 * video, the graphics interface, the engine core and the application, in that order. Each pass of
 * its loop hands waiting messages to WindowProc, measures the time, draws if needed, updates the
 * game, presents and paces. WindowProc leaves the device alone: it sets flags that a later Begin
 * acts on. While the shell is inactive, the loop waits for messages instead of running frames,
 * unless the game runs in the background.
 */
#include "engine/platform/shell.h"

#include <cstdio>
#include <cstring>

#include "backend/platform.h"
#include "backend/window.h"
#include "engine/core/game.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/files/path.h"
#include "engine/platform/frame_pacer.h"
#include "engine/render/render.h"
#include "engine/script/script.h"
#include "engine/sound/sound_manager.h"
#include "gui/gui.h"

namespace zel {

namespace {

constexpr size_t kTitleUnits = 254;

struct ShellState {
  backend::NativeWindow* window = nullptr;
  cString title = u"Molvane";
  int32_t fullScreen = 1;
  bool inactive = false;
  uint64_t frequency = 1;
  uint64_t timeBase = 0;
  // Borrowed from WinMain's caller and set only while WinMain runs; each return after it is set
  // clears it first.
  const ShellOptions* options = nullptr;
};

// A function-local static is built at the first call, so no start-up order between source files
// matters. WinMain assigns a fresh state, so values set before it runs are lost.
ShellState& Shell() {
  static ShellState state;
  return state;
}

}  // namespace

// --- State -----------------------------------------------------------------------------

backend::NativeWindow* GetMainWindow() { return Shell().window; }
void SetMainWindow(backend::NativeWindow* window) { Shell().window = window; }
int32_t GetFullScreenFlag() { return Shell().fullScreen; }
void SetFullScreenFlag(int32_t flag) { Shell().fullScreen = flag; }
bool IsInactive() { return Shell().inactive; }
void SetInactive(bool inactive) { Shell().inactive = inactive; }
const cString& GetTitle() { return Shell().title; }

void RestartTimeBase() { Shell().timeBase = backend::QueryCounter(); }

// Each call moves the base, so a second call in the same pass would take time away from the next
// step. The division is done in double and narrowed last: 16,667 ticks at 1,000,000 per second
// give about 0.016667.
float MeasureFrameSeconds() {
  ShellState& s = Shell();
  uint64_t now = backend::QueryCounter();
  uint64_t frequency = s.frequency ? s.frequency : 1;
  float seconds = static_cast<float>(static_cast<double>(now - s.timeBase) /
                                     static_cast<double>(frequency));
  s.timeBase = now;
  return seconds;
}

// --- Paths ------------------------------------------------------------------------------

void InitSystemPaths() {
  std::string exe = backend::ModuleFileName();
  size_t slash = exe.rfind('/');
  std::string exeFolder = slash == std::string::npos ? std::string() : exe.substr(0, slash);
  SetPathMacro(PathMacro::ExePath, cString::Utf8(exeFolder));
  SetPathMacro(PathMacro::StaticPath, cString(u"data"));
  std::string data = backend::DataFolder();
  // Without a data folder the state goes under the working folder: never to
  // a folder at the root of the file system.
  SetPathMacro(PathMacro::AppPath,
               cString::Utf8(data.empty() ? std::string("brannock/Molvane")
                                          : data + "/brannock/Molvane"));
  SetPathMacro(PathMacro::UserPath, cString::Utf8(backend::UserFolder()));
}

// --- Window-shell functions ---------------------------------------------------------------

const char* GetSystemLanguage() {
  // Each call overwrites this one buffer, so a caller that keeps an earlier result must copy it.
  // The cut below leaves room for the terminator, which the size + 1 in the copy brings along.
  static char buffer[85];
  std::string language = backend::UserLanguage();
  if (language.empty()) language = "en";
  if (language.size() > sizeof(buffer) - 1) language.resize(sizeof(buffer) - 1);
  std::memcpy(buffer, language.c_str(), language.size() + 1);
  return buffer;
}

void UpdateWindowTitle() {
  if (!cGame::Get()) return;
  ShellState& s = Shell();
  // Stored before it goes to the window, so GetTitle and the caption come from the same cut text.
  s.title = cString::Left(GetText(cString(u"GameTitle")), kTitleUnits);
  backend::SetWindowTitle(s.window, s.title.Utf8String());
}

void SetWindowTitle(const cString& text) {
  if (!cGame::Get()) return;
  ShellState& s = Shell();
  s.title = cString::Left(text, kTitleUnits);
  backend::SetWindowTitle(s.window, s.title.Utf8String());
}

void GetCursorClientPos(int32_t& x, int32_t& y) { backend::GetCursorClientPos(&x, &y); }

bool IsLeftCtrlDown() { return backend::IsLeftCtrlDown(); }

void TimerProc() {
  if (cGame* game = cGame::Get()) game->OnTimer();
}

// The full size is tried first and shrunk only when a side overflows. With 1280 x 720 available,
// frames of 4 and a caption of 20, the window would be 1032 x 796. The height overflows by 76 and
// the width by -248, so the height decides: client 922 x 692, window 930 x 720, placed at (175,
// 0).
WindowLayout FitWindowed(int32_t availableWidth, int32_t availableHeight, int32_t frameWidth,
                         int32_t frameHeight, int32_t caption) {
  WindowLayout l;
  l.clientWidth = 1024;
  l.clientHeight = 768;
  // Must run after each change of the client size, since the outer size is derived from it. The
  // clamp to 1 keeps a tiny available area from giving a zero or negative client.
  auto adjust = [&] {
    if (l.clientWidth < 1) l.clientWidth = 1;
    if (l.clientHeight < 1) l.clientHeight = 1;
    l.windowWidth = l.clientWidth + 2 * frameWidth;
    l.windowHeight = l.clientHeight + 2 * frameHeight + caption;
  };
  auto fromWidth = [&] {
    l.clientWidth = availableWidth - 2 * frameHeight;
    l.clientHeight = static_cast<int32_t>(static_cast<float>(l.clientWidth) / 1.3333334f);
    adjust();
  };
  auto fromHeight = [&] {
    l.clientHeight = availableHeight - 2 * frameHeight - caption;
    l.clientWidth = static_cast<int32_t>(static_cast<float>(l.clientHeight) * 1.3333334f);
    adjust();
  };
  adjust();
  if (l.windowHeight > availableHeight || l.windowWidth > availableWidth) {
    int32_t overWidth = l.windowWidth - availableWidth;
    int32_t overHeight = l.windowHeight - availableHeight;
    // The side that overflows more decides; when the other side, with the
    // decoration, still does not fit (an 800 x 600 screen), it decides instead.
    if (overWidth > overHeight) {
      fromWidth();
      if (l.windowHeight > availableHeight) fromHeight();
    } else {
      fromHeight();
      if (l.windowWidth > availableWidth) fromWidth();
    }
  }
  l.x = (availableWidth - l.windowWidth) / 2;
  l.y = (availableHeight - l.windowHeight) / 2;
  return l;
}

// --- Window procedure --------------------------------------------------------------------

void WindowProc(const backend::Message& m) {
  ShellState& s = Shell();
  cGame* game = cGame::Get();
  // Whatever the window system says may change the picture; the half-second
  // timer does not.
  if (game && m.kind != backend::MessageKind::Timer) game->RequestDraw();
  switch (m.kind) {
    case backend::MessageKind::Close:
      backend::PostQuit();
      break;
    case backend::MessageKind::Size:
      if (m.c == backend::kSizeRestored || m.c == backend::kSizeMaximized) {
        if ((m.a != 0 || m.b != 0) && game) game->OnResize(m.a, m.b);
        // Set even when the size was 0 x 0 and OnResize was skipped. The forced flag makes Begin
        // reset a device that reports no problem.
        SetDeviceCheckRequested(true);
        SetResetForced(true);
      }
      break;
    case backend::MessageKind::DisplayChange:
      // Asks for the check without forcing: Begin then resets only if the device itself reports
      // that it needs it.
      SetDeviceCheckRequested(true);
      SetResetForced(false);
      break;
    case backend::MessageKind::Deactivate:
      s.inactive = true;
      if (cSoundManager* sound = GetSoundManager()) sound->PauseOutput();
      // The window system gives the desktop its own mode back once the
      // full-screen window is minimised.
      if (s.fullScreen) backend::MinimizeWindow(s.window);
      backend::SetProgramCursor(false);
      break;
    case backend::MessageKind::Activate:
      if (s.fullScreen) {
        if (backend::IsMinimized(s.window)) backend::RestoreWindow(s.window);
        backend::RaiseToTop(s.window);
      }
      backend::SetProgramCursor(true);
      if (cSoundManager* sound = GetSoundManager()) sound->ResumeOutput();
      // Without this the next frame would measure the whole time spent inactive as one step.
      RestartTimeBase();
      s.inactive = false;
      break;
    case backend::MessageKind::KeyDown:
      if (game) game->OnKeyDown(m.a);
      break;
    case backend::MessageKind::Char:
      if (game) game->OnChar(static_cast<char16_t>(m.a));
      break;
    case backend::MessageKind::MouseMove:
      if (game) game->OnMouseMove(m.a, m.b);
      break;
    case backend::MessageKind::MouseDown:
      if (game) game->OnMouseDown(m.a, m.b, m.c);
      break;
    case backend::MessageKind::MouseUp:
      if (game) game->OnMouseUp(m.a, m.b, m.c);
      break;
    case backend::MessageKind::Timer:
      TimerProc();
      break;
    case backend::MessageKind::About:
      // Modal: no frames run while it is open.
      if (s.options && s.options->aboutBox) {
        s.options->aboutBox();
      } else {
        backend::ShowAboutBox(s.window);
      }
      break;
    default:
      break;
  }
}

// --- Process entry ---------------------------------------------------------------------------

int32_t WinMain(const ShellOptions& options) {
  // Taken before any other set-up, so a second copy leaves without touching paths, video or the
  // device.
  backend::InstanceLock lock;
  switch (lock.Acquire(options.lockName)) {
    case backend::InstanceLock::Result::Acquired:
      break;
    case backend::InstanceLock::Result::AlreadyHeld:
      // Another copy runs: this one ends at once, quietly.
      return ExitOk;
    case backend::InstanceLock::Result::Failed:
      // No log exists yet: the player learns why nothing starts here.
      std::fprintf(stderr, "Molvane: cannot create the single-instance lock \"%s\": %s\n",
                   backend::InstanceLock::LockPath(options.lockName).c_str(),
                   std::strerror(lock.LastError()));
      return ExitNoLock;
  }

  ShellState& s = Shell();
  // Drops what an earlier run in the same process left behind; the options and the frequency must
  // be set after it.
  s = ShellState();
  s.options = &options;
  s.frequency = backend::QueryFrequency();

  InitSystemPaths();

  if (!backend::InitVideo()) {
    s.options = nullptr;
    return ExitNoWindowClass;
  }
  // From here a quit request (SIGTERM, the window's close) stops a script
  // that runs too long, the settings script's included.
  SetScriptQuitCheck(backend::IsQuitRequested);
  // The destructor removes the check on every return below, the early ones included. On the paths
  // that call shutDown it runs after that has finished.
  struct QuitCheckScope {
    ~QuitCheckScope() { SetScriptQuitCheck(nullptr); }
  } quitCheckScope;
  // Once up, the video system stays up for the rest of the process, as the
  // graphics driver loaded into it does: taking it down would unload that
  // driver.
  if (!DX8Create()) {
    s.options = nullptr;
    return ExitNoDeviceLibrary;
  }

  auto* game = new cGame();

  int32_t fullScreen = 1;
  bool windowed = false;
  if (GetRunWindowed(&windowed) && windowed) fullScreen = 0;
  if (!game->CreateWindow(fullScreen)) {
    // From here on the core is deleted either in this branch or in shutDown, never both.
    delete game;
    DX8Destroy();
    s.options = nullptr;
    return ExitNoWindow;
  }
  game->GetGUI()->SetCursorDrawing(false);

  // A missing factory and a factory that returns null end the same way: no Init, and the loop runs
  // the engine core alone.
  std::unique_ptr<cShellApplication> application =
      options.makeApplication ? options.makeApplication() : nullptr;
  // Shutdown in order: the application first, then the window, the engine
  // core and the device.
  auto shutDown = [&] {
    application.reset();
    backend::StopTimer();
    game->DestroyWindow();
    delete game;
    DX8Destroy();
    s.options = nullptr;
    // Released last, so a second copy cannot start while this one still takes down its window and
    // device.
    lock.Release();
  };
  if (application) {
    const int32_t status = application->Init();
    if (status != 0) {
      Log(LogError, u"WinMain", u"The application did not start (status %i): the game ends", status);
      shutDown();
      return status;
    }
  }

  backend::StartTimer(500);
  // Started after the application's Init, so loading time does not enter the first frame.
  RestartTimeBase();
  // A refresh rate of 0, when the display mode cannot be read, becomes 60 Hz in the pacer. At
  // 1,000,000 ticks per second that is a period of 16,666 ticks.
  cFramePacer pacer(DX8GetRefreshRate(), s.frequency);

  for (int64_t frame = 0;; ++frame) {
    // A limit of 3 runs passes 0, 1 and 2, then leaves the loop directly. Inactive passes count
    // too, because continue still advances frame.
    if (options.maxFrames >= 0 && frame >= options.maxFrames) break;
    if (options.beforeFrame) options.beforeFrame(frame);
    bool quit = false;
    backend::Message message;
    while (backend::PeekMessage(&message)) {
      if (message.kind == backend::MessageKind::Quit) {
        // The break leaves only the message loop, so the flag carries the quit to the frame loop.
        // Messages behind the quit are not handled.
        quit = true;
        break;
      }
      WindowProc(message);
    }
    if (quit) break;

    float seconds = MeasureFrameSeconds();
    if (!cGame::Get()) continue;
    if (s.inactive && !game->IsRunInBackground()) {
      backend::WaitMessage();
      // Both clocks start again, so the wait counts neither as game time nor as missed ticks.
      RestartTimeBase();
      pacer.Restart();
      continue;
    }
    const bool draw = options.drawEveryFrame || game->NeedsDraw();
    // Begin is not called when nothing needs drawing, so a pending device check waits for a pass
    // that draws. WindowProc requests a draw for the messages that ask for such a check.
    bool began = draw && Begin();
    if (began) {
      game->Draw();
      End();
    }
    // Runs whether or not a frame was drawn, so a lost device does not stop the game. The picture
    // presented below shows the state before this step.
    game->Update(seconds);
    if (began) {
      if (options.beforeSwap) options.beforeSwap(frame);
      SwapBuffers();
    }
    // Never spin: without a display that paces the swap, sleep to the
    // refresh rate's next tick.
    if (uint64_t ticks = pacer.FrameDone(backend::QueryCounter(), began && DX8IsPresentPaced())) {
      // Multiplying first keeps the fraction of a second: 166,666 ticks at 10,000,000 per second
      // give 16,666 microseconds, where dividing first would give 0. A pass that drew nothing had
      // no swap to wait for, so it comes here as well.
      const uint64_t microseconds = ticks * 1000000ull / (s.frequency ? s.frequency : 1);
      if (options.paceSleep) {
        options.paceSleep(microseconds);
      } else {
        backend::SleepMicroseconds(microseconds);
      }
    }
  }

  shutDown();
  return ExitOk;
}

}  // namespace zel
