/*
 * Joins the window, device, GUI, log, scripts and screens into one running game. Update adds a
 * frame's time and runs at most one fixed step; Draw shows the result and clears the flags that
 * NeedsDraw reads. Keys and characters go to the console, the GUI and the focused screen in that
 * order until one takes them; mouse input skips the console. A pause withholds input and updates
 * from the screen but not from the GUI. The window and device can be destroyed and made again
 * while the object and its services live on.
 */
#include "engine/core/game.h"

#include <cmath>

#include "backend/window.h"
#include "engine/core/console.h"
#include "engine/core/log.h"
#include "engine/core/log_system.h"
#include "engine/core/text.h"
#include "engine/files/file_system.h"
#include "engine/files/path.h"
#include "engine/math/format.h"
#include "engine/platform/shell.h"
#include "engine/render/batch.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/sound/sound_manager.h"
#include "gui/gui.h"
#include "gui/gui_functions.h"
#include "gui/widget.h"

namespace {

// Set early in the constructor and cleared near the end of the destructor, so scripts and screens
// that run during either can reach the core through Get.
cGame* g_game = nullptr;

// The fixed-step accumulator: seconds not yet stepped.
float g_accumulator = 0.0f;

// A locale code is a short name of letters, digits, "_" and "-": it becomes
// part of a file path and of a script line, so nothing else may pass.
bool IsPlainLocaleCode(const zel::cString& code) {
  // "pt-BR" passes, while "../en" fails at its first dot; a quote fails too, so the code cannot
  // end the quoted path in SetLocale's script lines.
  if (code.Empty() || code.Length() > 16) return false;
  for (size_t i = 0; i < code.Length(); ++i) {
    char16_t c = code[i];
    bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
              c == u'_' || c == u'-';
    if (!ok) return false;
  }
  return true;
}

// Releases what a failed creation left behind: the device, if it was made,
// and the window.
void ReleasePartialWindow() {
  DX8ReleaseDevice();
  if (backend::NativeWindow* window = zel::GetMainWindow()) {
    backend::DestroyWindow(window);
    zel::SetMainWindow(nullptr);
  }
}

// What the GUI's script functions reach above the GUI: the window title and
// the locale switch, both through the living core.
class cCoreGuiScriptHost : public cGuiScriptHost {
 public:
  // The zel:: prefix matters: without it the call would find this method and recurse without end.
  void SetWindowTitle(const zel::cString& text) override { zel::SetWindowTitle(text); }
  void ChangeLocale(const zel::cString& code) override {
    if (cGame* game = cGame::Get()) game->SetLocale(code);
  }
};

cCoreGuiScriptHost g_guiScriptHost;

}  // namespace

cGame* cGame::Get() { return g_game; }

float cGame::GetAccumulator() { return g_accumulator; }

cGame::cGame() {
  g_accumulator = 0.0f;
  batch_ = std::make_unique<zel::cBatch>();
  gui_ = std::make_unique<cGUI>(kVirtualWidth, kVirtualHeight);
  gui_->SetBatch(batch_.get());
  gui_->SetPointerSource([](int32_t& x, int32_t& y) { zel::GetCursorClientPos(x, y); });
  g_game = this;
  SetGuiScriptHost(&g_guiScriptHost);
  // Each screen reported here is owned by cGame from then on and deleted in its destructor. The
  // lambda holds this, so it must not outlive the object.
  zel::cWidget::SetRegistrar([this](zel::cWidget* widget) { widgets_.push_back(widget); });

  log_ = std::make_unique<zel::cLog>(kVirtualWidth, kVirtualHeight);
  zel::cConsole* console = log_->GetConsole();
  if (console) console->SetCtrlQuery([] { return zel::IsLeftCtrlDown(); });
  zel::Log(zel::LogInfo, u"cGame", u"System paths:");
  static const struct {
    zel::PathMacro macro;
    const char16_t* line;
  } kMacros[] = {
      {zel::PathMacro::ExePath, u"  {ExePath} = %s\n"},
      {zel::PathMacro::StaticPath, u"  {StaticPath} = %s\n"},
      {zel::PathMacro::AppPath, u"  {AppPath} = %s\n"},
      {zel::PathMacro::UserPath, u"  {UserPath} = %s\n"},
  };
  for (const auto& m : kMacros) {
    const zel::cString& value = zel::GetPathMacro(m.macro);
    if (console) console->Print(m.line, value);
    log_->GetHtmlLog()->WriteText(m.line, value);
  }

  CreateScript();
  CreateRender();
  CreateSoundManager();
  luafile(zel::cPath(u"{AppPath}/conf/settings.lua"));
}

cGame::~cGame() {
  // Removed first, because a screen registered during the deletion would grow widgets_ while the
  // loop walks it.
  zel::cWidget::SetRegistrar(nullptr);
  focused_ = nullptr;
  for (zel::cWidget* widget : widgets_) delete widget;
  widgets_.clear();
  DestroyRender();
  DestroyScript();
  DestroySoundManager();
  zel::ClearFonts();
  zel::GetTextureRegistry().Clear();
  zel::ClearTexts();
  if (batch_) batch_->Clear();
  batch_.reset();
  gui_.reset();
  log_.reset();
  if (GetGuiScriptHost() == &g_guiScriptHost) SetGuiScriptHost(nullptr);
  g_game = nullptr;
  locale_ = zel::cString();
}

int32_t cGame::GetFullScreen() const { return zel::GetFullScreenFlag(); }

// --- Window and device ------------------------------------------------------------

bool cGame::CreateWindowOnce(int32_t fullScreen) {
  zel::SetFullScreenFlag(fullScreen);
  zel::Log(zel::LogInfo, u"cGame", u"CreateWindow Started...");
  backend::WindowParams params;
  params.title = zel::GetTitle().Utf8String();
  params.fullScreen = fullScreen != 0;
  if (!params.fullScreen) {
    backend::ScreenRect usable = backend::UsableBounds();
    backend::FrameMetrics frame = backend::WindowFrameMetrics();
    zel::WindowLayout layout =
        zel::FitWindowed(usable.x + usable.width, usable.y + usable.height, frame.frameWidth,
                         frame.frameHeight, frame.caption);
    params.x = layout.x;
    params.y = layout.y;
    params.width = layout.clientWidth;
    params.height = layout.clientHeight;
  }
  backend::NativeWindow* window = backend::CreateWindow(params);
  if (!window) {
    zel::Log(zel::LogError, u"cGame", u"CreateWindowEx failed!");
    return false;
  }
  zel::SetMainWindow(window);
  zel::Log(zel::LogInfo, u"cGame", u"CreateWindowEx... Ok");
  backend::ShowWindow(window);
  zel::SetInactive(false);
  zel::Log(zel::LogInfo, u"cGame", u"Resizing and Updating Window... Ok");
  // The window system reports no size for a window it has just made.
  int32_t width = 0, height = 0;
  backend::GetClientSize(window, &width, &height);
  if (width > 0 && height > 0) OnResize(width, height);

  if (!DX8CreateDevice(window, fullScreen != 0)) {
    ReleasePartialWindow();
    return false;
  }
  zel::Log(zel::LogInfo, u"  cRender", u"Change viewport. Ok");
  if (cRender* render = GetRender()) render->SetHardwareDefaults();
  zel::CreateAllContexts();
  return true;
}

bool cGame::CreateWindow(int32_t fullScreen) {
  // Read first, because CreateWindowOnce overwrites the flag even when it fails.
  const int32_t previous = zel::GetFullScreenFlag();
  const bool switching = started_;
  if (CreateWindowOnce(fullScreen)) {
    started_ = true;
    return true;
  }
  if (!switching) return false;
  // A mode switch that failed: the game must not go on without a window or
  // device nobody can reach. Bring the previous mode back, else end in order.
  zel::Log(zel::LogWarning, u"cGame", u"Mode switch failed, restoring the previous mode");
  // False even when the restore works, because the asked mode was not made: a failed switch from 0
  // to 1 leaves a window and the flag back at 0.
  if (CreateWindowOnce(previous)) return false;
  zel::Log(zel::LogError, u"cGame", u"No window can be created, shutting down");
  backend::PostQuit();
  return false;
}

void cGame::DestroyWindow() {
  // Has to run while the device still exists, and the device in turn goes before its window.
  zel::DeleteAllContexts();
  if (cRender* render = GetRender()) render->SetBaseViewport(0, 0, 0, 0);
  zel::Log(zel::LogInfo, u"cRender", u"Render is Free");
  DX8ReleaseDevice();
  if (backend::NativeWindow* window = zel::GetMainWindow()) {
    backend::DestroyWindow(window);
    zel::SetMainWindow(nullptr);
    zel::Log(zel::LogInfo, u"cGame", u"DestroyWindow... Ok");
  }
  backend::FlushMessages();
  zel::Log(zel::LogInfo, u"cGame", u"Clear message's queue... Ok");
}

void cGame::OnResize(int32_t width, int32_t height) {
  // A height of 0 reaches the viewport as 1, while the GUI is told the true size: 800 x 0 gives a
  // viewport of 800 x 1.
  if (cRender* render = GetRender()) render->SetBaseViewport(0, 0, width, height == 0 ? 1 : height);
  gui_->SetScreenRect(0, 0, width, height);
}

// --- Frame -----------------------------------------------------------------------------

void cGame::Draw() {
  cRender* render = GetRender();
  if (render) render->ResetFrameStats();
  if (focused_) {
    focused_->Draw();
  } else if (render) {
    render->SetClearColor(0.0f, 0.25f, 0.25f, 1.0f);
    render->Clear();
  }
  // Drawn last to lie over the screen. This call also moves the slide, so the panel advances only
  // on drawn frames, each by the latest Update's seconds.
  if (log_ && log_->GetConsole()) log_->GetConsole()->Draw(lastFrameSeconds_);
  if (render) render->EndFrameStats();
  ++frameCounter_;
  stepped_ = false;
  drawRequested_ = false;
}

bool cGame::NeedsDraw() const {
  if (stepped_ || drawRequested_) return true;
  if (focused_ && focused_->DrawsEveryFrame()) return true;
  // IsOpen turns true only once the panel has moved, so a step or a request has to bring the first
  // drawing of an opening console; from then on each frame is drawn.
  return log_ && log_->GetConsole() && log_->GetConsole()->IsOpen();
}

void cGame::Update(float seconds) {
  lastFrameSeconds_ = seconds;
  // Decided now: a pause raised while the GUI delivers its messages takes
  // effect from the next frame.
  const bool screenRuns = focused_ != nullptr && pauseCount_ == 0;
  g_accumulator += seconds;
  // A NaN would otherwise stay in the sum and fail each later comparison, so no step would ever
  // run again.
  if (!std::isfinite(g_accumulator) || g_accumulator < 0.0f) g_accumulator = 0.0f;
  // Two frames of 0.02 s give no step and then one, leaving about 0.0067. A stall of 0.25 s from 0
  // gives one step too and leaves about 0.0167.
  if (g_accumulator >= kFixedStep) {
    gui_->Update(kFixedStep);
    // The GUI may have changed or dropped the focus just now, hence the second test of focused_.
    if (screenRuns && focused_) focused_->FixedUpdate();
    stepped_ = true;
    // At most one step per frame: the surplus is dropped, in one operation
    // however long the stall was.
    g_accumulator = std::fmod(g_accumulator, kFixedStep);
  }
  if (screenRuns && focused_) focused_->Update(seconds);
}

void cGame::OnTimer() {
  // Ticks come twice a second, so 30 drawings since the last one mean 60 per second.
  fps_ = frameCounter_ * 2;
  frameCounter_ = 0;
}

// --- Input -------------------------------------------------------------------------------

int32_t cGame::OnKeyDown(int32_t key) {
  if (consoleInput_ && log_ && log_->GetConsole() && log_->GetConsole()->OnKey(key)) return 1;
  if (gui_->OnKeyDown(key)) return 1;
  if (focused_ && pauseCount_ == 0 && focused_->OnInput(zel::InputKeyDown, key) != 0) return 1;
  return 0;
}

int32_t cGame::OnChar(char16_t unit) {
  if (consoleInput_ && log_ && log_->GetConsole() && log_->GetConsole()->OnChar(unit)) return 1;
  if (gui_->OnChar(unit)) return 1;
  if (focused_ && pauseCount_ == 0 && focused_->OnInput(zel::InputChar, unit) != 0) return 1;
  return 0;
}

int32_t cGame::OnMouseMove(int32_t x, int32_t y) {
  if (gui_->OnMouseMove(x, y)) return 1;
  if (focused_ && pauseCount_ == 0 &&
      focused_->OnInput(zel::InputMouseMove, zel::PackPoint(x, y)) != 0) {
    return 1;
  }
  return 0;
}

int32_t cGame::OnMouseDown(int32_t x, int32_t y, int32_t button) {
  // The second argument is 0 for a press and 1 for a release. The screen below is told only the
  // button, not the place.
  if (gui_->OnMouseButton(button, 0, x, y)) return 1;
  if (focused_ && pauseCount_ == 0 && focused_->OnInput(zel::InputButtonDown, button) != 0) {
    return 1;
  }
  return 0;
}

int32_t cGame::OnMouseUp(int32_t x, int32_t y, int32_t button) {
  if (gui_->OnMouseButton(button, 1, x, y)) return 1;
  if (focused_ && pauseCount_ == 0 && focused_->OnInput(zel::InputButtonUp, button) != 0) {
    return 1;
  }
  return 0;
}

// --- Focus, pause, locale ------------------------------------------------------------------

void cGame::SetFocus(const zel::cString& name) {
  if (focused_ && focused_->GetName() == name) {
    zel::Log(zel::LogWarning, u"cGame", u"Widget with name '%s' is focused already.", name);
    return;
  }
  if (focused_) {
    zel::cWidget* old = focused_;
    // Cleared before the callback, so code run by OnUnfocus finds no focused screen; an unknown
    // new name leaves it cleared.
    focused_ = nullptr;
    old->OnUnfocus();
  }
  for (zel::cWidget* widget : widgets_) {
    if (widget->GetName() == name) {
      focused_ = widget;
      // Reset before OnFocus, so a pause that the new screen raises there is kept.
      pauseCount_ = 0;
      widget->OnFocus();
      zel::Log(zel::LogInfo, u"cGame", u"Set focus to widget with name '%s'.", name);
      // Leaving at once also matters because OnFocus may have registered a screen, which could
      // invalidate the loop's iterator.
      return;
    }
  }
  zel::Log(zel::LogWarning, u"cGame", u"Widget with name '%s' not found.", name);
}

zel::cString cGame::GetFocusName() const {
  return focused_ ? focused_->GetName() : zel::cString();
}

void cGame::EnableConsole(bool on) {
  consoleInput_ = on;
  if (!on && log_ && log_->GetConsole()) log_->GetConsole()->Close();
}

void cGame::AddPause(int32_t delta) {
  pauseCount_ += delta;
  // A surplus -1 is not saved up: after it, one +1 still pauses.
  if (pauseCount_ < 0) pauseCount_ = 0;
}

void cGame::SetLocale(const zel::cString& code) {
  // Stored before the script runs, so GetLocale already gives the new code there.
  locale_ = code;
  bool found = false;
  if (IsPlainLocaleCode(code)) {
    zel::cString script;
    zel::Format(script, u"{StaticPath}/conf/locale_%s.lua", code);
    // luafile returns 0 for success, so a missing or failing script leads to the fallback just as
    // a malformed code does.
    found = luafile(zel::cPath(script)) == 0;
  }
  if (!found) {
    zel::Log(zel::LogWarning, u"cGame", u"Locale with name %s not found, change to en", code);
    locale_ = u"en";
    luafile(zel::cPath(u"{StaticPath}/conf/locale_en.lua"));
  }

  static const struct {
    const char16_t* folder;
    const char16_t* line;
    const char16_t* fallback;
  } kFolders[] = {
      {u"{StaticPath}/font/%s", u"updateTextures('{StaticPath}/font/%s')",
       u"updateTextures('{StaticPath}/font/en')"},
      {u"{StaticPath}/texture/locale/%s", u"updateTextures('{StaticPath}/texture/locale/%s')",
       u"updateTextures('{StaticPath}/texture/locale/en')"},
  };
  for (const auto& f : kFolders) {
    zel::cString folder;
    zel::Format(folder, f.folder, locale_);
    // The two folders are judged separately: a locale with fonts but no textures of its own gets
    // its fonts and the "en" textures.
    if (cFileSystem::IsExist(zel::cPath(folder))) {
      zel::cString line;
      zel::Format(line, f.line, locale_);
      cScript::RunBuffer(line);
    } else {
      cScript::RunBuffer(zel::cString(f.fallback));
    }
  }

  gui_->Relocalize();
  // Sent to every screen, focused or not and even during a pause, after the textures and the GUI
  // have changed.
  for (zel::cWidget* widget : widgets_) widget->OnInput(zel::InputLocaleChanged, 0);
}
