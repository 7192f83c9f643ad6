// The window-system stand-in over SDL2.
#include "backend/window.h"

#include <SDL.h>

#include <cstring>
#include <deque>

#include "backend/gfx_native_window.h"
#include "backend/pin_libraries.h"
#include "backend/platform.h"
#include "engine/math/utf.h"

namespace backend {

namespace {

// --- Translation of SDL events ------------------------------------------------

int32_t VirtualKeyOf(SDL_Keycode key) {
  // SDL's letter codes are lower-case ASCII, so they are shifted: SDLK_c is 2 past SDLK_a and
  // gives 65 + 2 = 67, "C".
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<int32_t>(key - SDLK_a) + 'A';
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int32_t>(key - SDLK_0) + '0';
  // F1 to F12 are consecutive in both numberings: F5 gives 112 + 4 = 116.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<int32_t>(key - SDLK_F1) + kVkF1;
  switch (key) {
    case SDLK_BACKSPACE: return kVkBack;
    case SDLK_TAB: return kVkTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kVkReturn;
    case SDLK_ESCAPE: return kVkEscape;
    case SDLK_SPACE: return kVkSpace;
    case SDLK_PAGEUP: return kVkPrior;
    case SDLK_PAGEDOWN: return kVkNext;
    case SDLK_END: return kVkEnd;
    case SDLK_HOME: return kVkHome;
    case SDLK_LEFT: return kVkLeft;
    case SDLK_UP: return kVkUp;
    case SDLK_RIGHT: return kVkRight;
    case SDLK_DOWN: return kVkDown;
    case SDLK_INSERT: return kVkInsert;
    case SDLK_DELETE: return kVkDelete;
    case SDLK_EQUALS: return kVkOemPlus;
    case SDLK_COMMA: return kVkOemComma;
    case SDLK_MINUS: return kVkOemMinus;
    case SDLK_PERIOD: return kVkOemPeriod;
    // Left and right share one code here. The left Ctrl key on its own is followed through
    // State::leftCtrl.
    case SDLK_LCTRL:
    case SDLK_RCTRL: return kVkControl;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return kVkShift;
    // 0 means "no code"; Translate sends no KeyDown for such a key.
    default: return 0;
  }
}

// Appends the UTF-16 units of UTF-8 text (a code point above U+FFFF as a
// surrogate pair; malformed bytes are skipped: no key typed them).
template <class Out>
void Utf8ToUnits(const char* text, Out out) {
  // The inner callback runs once per UTF-16 unit, so U+1F600 calls out twice, with 0xD83D and then
  // 0xDE00.
  zel::utf::ForEachUtf8(text, [&out](char32_t cp, bool valid) {
    if (valid) zel::utf::ToUtf16(cp, [&out](char16_t unit) { out(static_cast<int32_t>(unit)); });
  });
}

// Gives the button number used in mouse messages, or -1 for further buttons, which Translate
// drops.
int32_t ButtonIndexOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_MIDDLE: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    default: return -1;
  }
}

// The reverse of ButtonIndexOf for 0 to 2. Every other index counts as the right button.
uint8_t SdlButtonOf(int32_t index) {
  switch (index) {
    case 0: return SDL_BUTTON_LEFT;
    case 1: return SDL_BUTTON_MIDDLE;
    default: return SDL_BUTTON_RIGHT;
  }
}

// Keeps the low 16 bits and reads them as signed, the range that mouse messages promise: 40000
// becomes -25536, and -5 stays -5.
int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// What the free functions of this namespace share: the posted queue, the event source, the timer,
// the tracked input and the window decoration. Nothing here is locked, so the callers must stay on
// one thread.
struct State {
  std::deque<Message> posted;
  // Not owned. Null selects the SDL source.
  EventSource* source = nullptr;
  // In milliseconds; 0 means the timer is off.
  uint32_t timerPeriod = 0;
  // The QueryCounter value at the start or at the last tick, in ticks of the clock then in use.
  uint64_t timerLast = 0;
  int32_t cursorX = 0;
  int32_t cursorY = 0;
  // Set while SDL key events are translated, not in Track, because a key release gives no message.
  bool leftCtrl = false;
  int32_t failCreations = 0;
  // Becomes true once ShowWindow has measured real borders; until then metrics is not used.
  bool haveMetrics = false;
  FrameMetrics metrics;
  // The window created last, kept so that PushWindowEvent can address it. DestroyWindow clears it.
  NativeWindow* window = nullptr;
};

State& S() {
  static State state;
  return state;
}

// Every message is seen here on its way to the shell, so that the tracked
// input state follows scripted events as well as real ones.
void Track(const Message& m) {
  State& s = S();
  // Button messages carry a position as well, so a scripted click moves the cursor without a move
  // message before it.
  switch (m.kind) {
    case MessageKind::MouseMove:
    case MessageKind::MouseDown:
    case MessageKind::MouseUp:
      s.cursorX = m.a;
      s.cursorY = m.b;
      break;
    default:
      break;
  }
}

// The window system's events, translated. One event may give two messages
// (a key with its character), so they wait in a small queue.
class SdlEventSource : public EventSource {
 public:
  bool Poll(Message* message) override {
    // An event may translate to nothing (a key release, an unhandled type), so the loop goes on
    // until a message is pending or SDL has no more events.
    while (pending_.empty()) {
      SDL_Event event;
      if (!SDL_WasInit(SDL_INIT_EVENTS) || SDL_PollEvent(&event) == 0) return false;
      Translate(event);
    }
    *message = pending_.front();
    pending_.pop_front();
    return true;
  }

  void Wait(uint32_t milliseconds) override {
    // Translated messages that still wait must be handed out first. Blocking here would hold back,
    // for example, the Char that follows a KeyDown.
    if (!pending_.empty() || !SDL_WasInit(SDL_INIT_EVENTS)) return;
    // With a null event SDL only waits and leaves the event in its queue, where the next Poll
    // finds it.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
  }

  void Flush() override {
    pending_.clear();
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
      // Pumping first brings in what the system still holds, so that those events are dropped too
      // and do not turn up after the flush.
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
  }

 private:
  void Add(MessageKind kind, int32_t a = 0, int32_t b = 0, int32_t c = 0) {
    Message m;
    m.kind = kind;
    m.a = a;
    m.b = b;
    m.c = c;
    pending_.push_back(m);
  }

  // Appends the messages for one SDL event to pending_: none, one or several. Event types without
  // a case are ignored.
  void Translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        Add(MessageKind::Quit);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: Add(MessageKind::Close); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: Add(MessageKind::Activate); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: Add(MessageKind::Deactivate); break;
          // SDL sends this for size changes made by the program as well as for those from outside.
          // data1 and data2 hold the new width and height.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            Add(MessageKind::Size, e.window.data1, e.window.data2, kSizeRestored);
            break;
          case SDL_WINDOWEVENT_MINIMIZED: Add(MessageKind::Size, 0, 0, kSizeMinimized); break;
          case SDL_WINDOWEVENT_RESTORED:
          // These two events carry no size, so the window is asked for it. When the ID no longer
          // finds a window, the size is given as 0 by 0.
          case SDL_WINDOWEVENT_MAXIMIZED: {
            int w = 0, h = 0;
            if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID)) {
              SDL_GetWindowSize(window, &w, &h);
            }
            Add(MessageKind::Size, w, h,
                e.window.event == SDL_WINDOWEVENT_RESTORED ? kSizeRestored : kSizeMaximized);
            break;
          }
          default:
            break;
        }
        break;
      case SDL_DISPLAYEVENT:
        Add(MessageKind::DisplayChange);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // Must come before the exit for releases below, or the key would seem held for ever.
        if (e.key.keysym.sym == SDLK_LCTRL) S().leftCtrl = down;
        if (!down) break;
        int32_t vk = VirtualKeyOf(e.key.keysym.sym);
        if (vk == kVkF1) {
          // The About command: the game itself does not use F1.
          if (!e.key.repeat) Add(MessageKind::About);
          break;
        }
        // Only the KeyDown is lost: text typed with such a key still arrives through
        // SDL_TEXTINPUT.
        if (vk == 0) break;
        Add(MessageKind::KeyDown, vk);
        // These keys give a character of their own code after the key.
        if (vk == kVkBack || vk == kVkTab || vk == kVkReturn || vk == kVkEscape) {
          // The virtual-key codes of these four equal their ASCII control codes, so Return gives
          // KeyDown 13 and then Char 13.
          Add(MessageKind::Char, vk);
        }
        break;
      }
      case SDL_TEXTINPUT:
        Utf8ToUnits(e.text.text, [this](int32_t unit) { Add(MessageKind::Char, unit); });
        break;
      case SDL_MOUSEMOTION:
        Add(MessageKind::MouseMove, Signed16(e.motion.x), Signed16(e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int32_t button = ButtonIndexOf(e.button.button);
        if (button < 0) break;
        Add(e.type == SDL_MOUSEBUTTONDOWN ? MessageKind::MouseDown : MessageKind::MouseUp,
            Signed16(e.button.x), Signed16(e.button.y), button);
        break;
      }
      default:
        break;
    }
  }

  // Oldest message at the front. Poll empties it before it asks SDL for another event.
  std::deque<Message> pending_;
};

SdlEventSource& TheSdlSource() {
  static SdlEventSource source;
  return source;
}

// Chosen anew at each call, so a change of source takes effect at the next poll, wait or flush.
EventSource& Source() { return S().source ? *S().source : TheSdlSource(); }

// SDL copies the event into its queue, so callers may pass a local variable. With the event system
// down the event is dropped.
void Push(SDL_Event& event) {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_PushEvent(&event);
}

}  // namespace

// Messages still held by the previous source are not carried over; posted ones stay queued.
void SetEventSource(EventSource* source) { S().source = source; }

// --- Video system ------------------------------------------------------------------

bool InitVideo() {
  // SDL counts the starts of each subsystem. A repeated call must not add one, since QuitVideo
  // takes back only one.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Focus changes are handled by the shell (it minimises a full-screen
  // window itself).
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

void QuitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool IsVideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool IsOffscreenDriver() {
  // SDL returns null while no video driver is running, which counts as not offscreen.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") == 0;
}

ScreenRect DesktopBounds() {
  ScreenRect r;
  SDL_DisplayMode mode;
  // Display 0 is asked. On failure the rectangle keeps its zero size.
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    r.width = mode.w;
    r.height = mode.h;
  }
  return r;
}

ScreenRect UsableBounds() {
  ScreenRect r;
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) {
    r.x = bounds.x;
    r.y = bounds.y;
    r.width = bounds.w;
    r.height = bounds.h;
  } else {
    r = DesktopBounds();
  }
  return r;
}

FrameMetrics WindowFrameMetrics() {
  if (S().haveMetrics) return S().metrics;
  FrameMetrics m;
  // Under the offscreen driver the metrics stay zero, so a window's client area lands exactly at
  // the requested position.
  if (!IsOffscreenDriver()) {
    // The usual decoration until a shown window tells the real one.
    m.frameWidth = 1;
    m.frameHeight = 1;
    m.caption = 30;
  }
  return m;
}

// --- The main window -------------------------------------------------------------

NativeWindow* CreateWindow(const WindowParams& params) {
  State& s = S();
  // Checked before the video system, so each call uses up one forced failure even while video is
  // down.
  if (s.failCreations > 0) {
    --s.failCreations;
    return nullptr;
  }
  if (!IsVideoUp()) return nullptr;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  int x = 0, y = 0, w = params.width, h = params.height;
  if (params.fullScreen) {
    // Full screen ignores the position and size in params.
    ScreenRect desktop = DesktopBounds();
    w = desktop.width;
    h = desktop.height;
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
  } else {
    // SDL places the client area; the caller gives the outer window.
    FrameMetrics m = WindowFrameMetrics();
    x = params.x + m.frameWidth;
    // With the usual decoration (1, 1, 30) an outer position of (100, 50) puts the client area at
    // (101, 81).
    y = params.y + m.frameHeight + m.caption;
  }
  SDL_Window* sdl = SDL_CreateWindow(params.title.c_str(), x, y, w, h, flags);
  // Creating a GL window loads the GL driver; it stays loaded from then on.
  PinLoadedLibraries();
  // Tested only after the pinning, because a failed creation may have loaded the driver as well.
  if (!sdl) return nullptr;
  auto* window = new NativeWindow;
  window->sdl = sdl;
  s.window = window;
  return window;
}

void DestroyWindow(NativeWindow* window) {
  if (!window) return;
  if (window->sdl) SDL_DestroyWindow(window->sdl);
  // Keeps PushWindowEvent from using a freed window. If another window is the tracked one, it
  // stays tracked.
  if (S().window == window) S().window = nullptr;
  delete window;
}

void ShowWindow(NativeWindow* window) {
  if (!window || !window->sdl) return;
  SDL_ShowWindow(window->sdl);
  SDL_RaiseWindow(window->sdl);
  // From here SDL sends SDL_TEXTINPUT events, the source of Char messages for typed text.
  SDL_StartTextInput();
  // A full-screen window has no decoration to measure, so earlier metrics are kept.
  if (!(SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
    int top = 0, left = 0, bottom = 0, right = 0;
    // A top border of 0 means no caption was reported; the estimate then stays in use.
    if (SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right) == 0 && top > 0) {
      S().metrics.frameWidth = left;
      S().metrics.frameHeight = bottom;
      // The top border holds the caption and the upper frame, which is taken to be as thick as the
      // bottom one: top 31 and bottom 1 give a caption of 30.
      S().metrics.caption = top - bottom;
      S().haveMetrics = true;
    }
  }
}

void SetWindowTitle(NativeWindow* window, const std::string& utf8) {
  if (window && window->sdl) SDL_SetWindowTitle(window->sdl, utf8.c_str());
}

void GetClientSize(NativeWindow* window, int32_t* width, int32_t* height) {
  int w = 0, h = 0;
  // Without a window both sizes come back as 0.
  if (window && window->sdl) SDL_GetWindowSize(window->sdl, &w, &h);
  *width = w;
  *height = h;
}

void MinimizeWindow(NativeWindow* window) {
  if (window && window->sdl) SDL_MinimizeWindow(window->sdl);
}

void RestoreWindow(NativeWindow* window) {
  if (window && window->sdl) SDL_RestoreWindow(window->sdl);
}

bool IsMinimized(NativeWindow* window) {
  return window && window->sdl && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED);
}

void RaiseToTop(NativeWindow* window) {
  if (!window || !window->sdl) return;
  SDL_SetWindowPosition(window->sdl, 0, 0);
  SDL_RaiseWindow(window->sdl);
}

void SetProgramCursor(bool program) {
  // The program has no cursor image of its own: the system arrow serves in
  // both states (the GUI draws its software pointer over it once loading
  // ends).
  (void)program;
  if (IsVideoUp()) SDL_SetCursor(SDL_GetDefaultCursor());
}

// Replaces the count that is left, so 0 cancels the failures still to come.
void FailNextWindowCreations(int32_t count) { S().failCreations = count; }

// --- Messages ----------------------------------------------------------------------

void PostMessage(const Message& message) { S().posted.push_back(message); }

// Goes behind messages posted earlier but ahead of everything in the event source.
void PostQuit() {
  Message m;
  m.kind = MessageKind::Quit;
  PostMessage(m);
}

bool IsQuitRequested() {
  // Posted messages are searched first, as they can be there even when SDL's event system is down.
  for (const Message& m : S().posted) {
    if (m.kind == MessageKind::Quit || m.kind == MessageKind::Close) return true;
  }
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
  // Pumping turns a caught SIGTERM into its quit event; peeking leaves
  // every event in the queue for the loop.
  SDL_PumpEvents();
  if (SDL_HasEvent(SDL_QUIT)) return true;
  SDL_Event events[32];
  // A close has no SDL event type of its own, so the waiting window events, up to 32, are copied
  // out and their subtypes checked. If peeking fails, n is negative and the loop does not run.
  const int n = SDL_PeepEvents(events, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i) {
    if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) return true;
  }
  return false;
}

bool PeekMessage(Message* message) {
  State& s = S();
  if (!s.posted.empty()) {
    *message = s.posted.front();
    s.posted.pop_front();
    Track(*message);
    return true;
  }
  if (Source().Poll(message)) {
    Track(*message);
    return true;
  }
  // The timer is reached only when both queues are empty, so a steady flow of input delays its
  // ticks.
  if (s.timerPeriod > 0) {
    uint64_t now = QueryCounter();
    // Multiplied before dividing to keep precision: 500 ms at 1000000000 ticks a second is
    // 500000000 ticks.
    uint64_t period = QueryFrequency() * s.timerPeriod / 1000;
    if (now - s.timerLast >= period) {
      // Counted from now, not from when the tick was due, so a long stall gives one tick and not a
      // burst.
      s.timerLast = now;
      *message = Message();
      message->kind = MessageKind::Timer;
      return true;
    }
  }
  return false;
}

void WaitMessage() {
  State& s = S();
  if (!s.posted.empty()) return;
  // The longest wait in milliseconds while no timer runs; the caller gets control back after that
  // even without a message.
  uint32_t wait = 100;
  if (s.timerPeriod > 0) {
    uint64_t frequency = QueryFrequency();
    uint64_t elapsed = QueryCounter() - s.timerLast;
    uint64_t period = frequency * s.timerPeriod / 1000;
    // The values are unsigned: subtracting when the tick is overdue would wrap to a huge wait.
    uint64_t left = elapsed >= period ? 0 : period - elapsed;
    // Ticks to milliseconds: with 300000000 left at 1000000000 a second the wait is 300. A clock
    // with frequency 0 gives no wait.
    wait = static_cast<uint32_t>(frequency ? left * 1000 / frequency : 0);
    // The tick is due or less than a millisecond away, so the caller should peek again at once.
    if (wait == 0) return;
  }
  Source().Wait(wait);
}

void FlushMessages() {
  S().posted.clear();
  Source().Flush();
}

// The first tick comes one full period after this call, and calling again restarts the period. A
// period of 0 leaves the timer off.
void StartTimer(uint32_t milliseconds) {
  S().timerPeriod = milliseconds;
  S().timerLast = QueryCounter();
}

void StopTimer() { S().timerPeriod = 0; }

// SDL turns an unknown name into key code 0, which VirtualKeyOf also maps to 0.
int32_t VirtualKeyOfName(const char* keyName) { return VirtualKeyOf(SDL_GetKeyFromName(keyName)); }

// --- Tracked input state -------------------------------------------------------------

void GetCursorClientPos(int32_t* x, int32_t* y) {
  *x = S().cursorX;
  *y = S().cursorY;
}

bool IsLeftCtrlDown() { return S().leftCtrl; }

// Gives no typed text: "A" yields a KeyDown but no Char, so a test that types letters also needs
// PushTextEvent.
void PushKeyEvent(const char* keyName, bool down, bool repeat) {
  SDL_Event e;
  std::memset(&e, 0, sizeof(e));
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = SDL_GetKeyFromName(keyName);
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  Push(e);
}

void PushTextEvent(const char* utf8) {
  SDL_Event e;
  std::memset(&e, 0, sizeof(e));
  e.type = SDL_TEXTINPUT;
  // Copies one byte less than the buffer holds; the memset left the last byte zero, so longer text
  // is cut but stays terminated.
  std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  Push(e);
}

void PushMouseMotionEvent(int32_t x, int32_t y) {
  SDL_Event e;
  std::memset(&e, 0, sizeof(e));
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  Push(e);
}

void PushMouseButtonEvent(int32_t x, int32_t y, int32_t button, bool down) {
  SDL_Event e;
  std::memset(&e, 0, sizeof(e));
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  // Back to SDL's numbering, which Translate then converts again: 2 becomes SDL_BUTTON_RIGHT and
  // arrives as 2.
  e.button.button = SdlButtonOf(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  Push(e);
}

void PushWindowEvent(MessageKind kind) {
  SDL_Event e;
  std::memset(&e, 0, sizeof(e));
  e.type = SDL_WINDOWEVENT;
  switch (kind) {
    case MessageKind::Close: e.window.event = SDL_WINDOWEVENT_CLOSE; break;
    case MessageKind::Activate: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    case MessageKind::Deactivate: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
    // Other kinds have no window event here, so nothing is pushed.
    default: return;
  }
  // With no tracked window the ID stays 0 from the memset.
  if (S().window && S().window->sdl) e.window.windowID = SDL_GetWindowID(S().window->sdl);
  Push(e);
}

void PushQuitEvent() {
  SDL_Event e;
  std::memset(&e, 0, sizeof(e));
  e.type = SDL_QUIT;
  Push(e);
}

// --- About box -----------------------------------------------------------------------

std::string AboutText() {
  return "Molvane\n"
         "Version 1.0\n"
         "\n"
         "A casual real-time strategy game.\n"
         "This program comes with no warranty of any kind.\n"
         "\n"
         "Credits:\n"
         "Engine, GUI and game: the Molvane team.\n"
         "Built with SDL2, OpenGL, Lua, zlib, libpng, libjpeg-turbo, libvorbis and FreeType.";
}

bool ShowAboutBox(NativeWindow* owner) {
  if (!IsVideoUp()) return false;
  // Must outlive the call below, since data.message points into this string.
  std::string text = AboutText();
  SDL_MessageBoxButtonData button;
  std::memset(&button, 0, sizeof(button));
  // The single button answers both Return and Escape, so either key closes the box.
  button.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  button.buttonid = 1;
  button.text = "OK";
  SDL_MessageBoxData data;
  std::memset(&data, 0, sizeof(data));
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = owner ? owner->sdl : nullptr;
  data.title = "About";
  data.message = text.c_str();
  data.numbuttons = 1;
  data.buttons = &button;
  int pressed = 0;
  // Blocks until the box is closed. With one button, pressed has nothing to tell; only whether the
  // box could be shown is returned.
  return SDL_ShowMessageBox(&data, &pressed) == 0;
}

}  // namespace backend
