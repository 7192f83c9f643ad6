/*
 * Owns the named windows and keeps the shown ones in a stack whose last entry is on top. Input
 * travels down that stack through Walk until a window takes it or a modal window stops it, while
 * drawing goes up from the bottom. Posted messages wait in a queue that Update drains before it
 * queues the step's own update messages. Handlers may change the stack at any time, so walks over
 * it that send messages use a copy and check again that a window is shown before its turn.
 */
#include "gui/gui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/math/clamp.h"
#include "engine/sound/sound.h"
#include "gui/ctrl.h"
#include "gui/gui_render.h"
#include "gui/widget.h"
#include "gui/window.h"
#include "gui/window_function.h"

using zel::cString;
using zel::cWindow;

namespace {
// Every live GUI in construction order; the last one is the current.
std::vector<cGUI*>& LiveGuis() {
  // A function-local static is built on first use, so a GUI constructed during static
  // initialisation finds the list ready.
  static std::vector<cGUI*> guis;
  return guis;
}
}  // namespace

cGUI::cGUI(float width, float height)
    : width_(width), height_(height), cursor_(std::make_unique<CursorSprite>()) {
  LiveGuis().push_back(this);
}

cGUI::~cGUI() {
  FreeCursor();
  for (auto& window : shown_) window->shown_ = false;
  shown_.clear();
  posted_.clear();
  // Over a copy: a window function may create or replace windows meanwhile.
  std::vector<std::shared_ptr<cWindow>> all;
  all.reserve(windows_.size());
  for (auto& [name, window] : windows_) all.push_back(window);
  for (auto& window : all) window->SendMessage(zel::WmDestroyed, 0, 0);
  // Repeated because a WmDestroyed handler may have shown windows or posted messages again.
  for (auto& window : shown_) window->shown_ = false;
  shown_.clear();
  posted_.clear();
  windows_.clear();
  all.clear();
  // The GUI leaves the list only now, so the handlers called above could still reach it through
  // Get. Removal is by value, since GUIs need not die in reverse order of construction.
  auto& guis = LiveGuis();
  guis.erase(std::remove(guis.begin(), guis.end(), this), guis.end());
}

cGUI* cGUI::Get() { return LiveGuis().empty() ? nullptr : LiveGuis().back(); }

// --- windows ---------------------------------------------------------------

cWindow* cGUI::CreateWindow(const cString& name,
                            std::unique_ptr<zel::cWindowFunction> function) {
  auto window = std::make_shared<cWindow>(this, std::move(function));
  window->SetName(name);
  // Stored before WmCreated is sent, so the handler can already find the window by name.
  windows_[name] = window;
  window->SendMessage(zel::WmCreated, 0, 0);
  return window.get();
}

std::shared_ptr<cWindow> cGUI::Find(const cString& name) const {
  auto it = windows_.find(name);
  return it == windows_.end() ? nullptr : it->second;
}

cWindow* cGUI::GetWindow(const cString& name) const { return Find(name).get(); }

bool cGUI::HasWindow(const cString& name) const { return windows_.count(name) != 0; }

bool cGUI::IsShown(const cWindow* window) const { return window && window->shown_; }

bool cGUI::IsWindowShown(const cString& name) const { return IsShown(Find(name).get()); }

cWindow* cGUI::FirstWindow() const {
  return windows_.empty() ? nullptr : windows_.begin()->second.get();
}

cWindow* cGUI::NextWindow(const cWindow* window) const {
  // The map is keyed by name but the caller has only a pointer, so this is a linear search by
  // address.
  for (auto it = windows_.begin(); it != windows_.end(); ++it) {
    if (it->second.get() != window) continue;
    ++it;
    return it == windows_.end() ? nullptr : it->second.get();
  }
  return nullptr;
}

void cGUI::ShowWindow(const cString& name) {
  std::shared_ptr<cWindow> window = Find(name);
  if (!window) {
    zel::Log(zel::LogWarning, u"cGUI", u"Window with name '%s' not found!", name);
    return;
  }
  if (window->IsModal()) {
    // Deactivate the windows it covers, down to the first modal one; before
    // the window goes on the stack, so a modal window shown again hears it.
    const Snapshot snapshot = shown_;
    // With A, modal B and C shown from the bottom up, showing modal D deactivates C, then B, and
    // stops; A is left alone because B already covers it.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
      if (!IsShown(it->get())) continue;
      (*it)->SendMessage(zel::WmDeactivated, 0, 0);
      if ((*it)->IsModal()) break;
    }
  }
  // A window already on the stack keeps its place and only gets the two messages again.
  if (!window->shown_) {
    window->shown_ = true;
    shown_.push_back(window);
  }
  window->SendMessage(zel::WmShown, 0, 0);
  window->SendMessage(zel::WmActivated, 0, 0);
}

void cGUI::HideWindow(const cString& name) {
  std::shared_ptr<cWindow> window = Find(name);
  if (!IsShown(window.get())) return;
  window->SendMessage(zel::WmDeactivated, 0, 0);
  // A window function may have hidden the window itself meanwhile; that
  // nested hide did the whole work.
  if (!IsShown(window.get())) return;
  if (window->IsModal()) {
    Snapshot below;
    // Collects what lies under the closing modal window. The walk below goes backwards, so the
    // nearest window is activated first, and it ends at the first modal one, mirroring ShowWindow.
    for (auto& w : shown_) {
      if (w == window) break;
      below.push_back(w);
    }
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
      if (!IsShown(it->get())) continue;
      (*it)->SendMessage(zel::WmActivated, 0, 0);
      if ((*it)->IsModal()) break;
    }
    // A handler of a window just activated may have hidden this one.
    if (!IsShown(window.get())) return;
  }
  window->SendMessage(zel::WmHidden, 0, 0);
  if (!IsShown(window.get())) return;
  window->shown_ = false;
  // The shown_ flag and the place on the stack change together, so after the check above the
  // search cannot miss.
  shown_.erase(std::find(shown_.begin(), shown_.end(), window));
}

void cGUI::CloseWindow(const cString& name) {
  std::shared_ptr<cWindow> window = Find(name);
  if (window) window->SendMessage(zel::WmCloseRequest, 0, 0);
}

void cGUI::HideAllWindows() {
  const Snapshot snapshot = shown_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (IsShown(it->get())) HideWindow((*it)->GetName());
  }
}

// --- messages --------------------------------------------------------------

void cGUI::PostMessage(int32_t code, cWindow* window, int32_t p1, int32_t p2) {
  Posted posted;
  posted.message = Message{code, window, p1, p2};
  // The weak pointer decides delivery, so a queued message does not keep its window alive. With a
  // null window it stays empty and Update drops the message.
  if (window) posted.window = window->weak_from_this();
  posted_.push_back(std::move(posted));
}

void cGUI::Update(float seconds) {
  // Runs until the queue is empty, messages posted by handlers included. A handler that answers
  // each posted message by posting another would keep this loop from ending.
  while (!posted_.empty()) {
    Posted posted = std::move(posted_.front());
    posted_.pop_front();
    std::shared_ptr<cWindow> window = posted.window.lock();
    if (!window) continue;
    window->SendMessage(posted.message.code, posted.message.p1, posted.message.p2);
  }
  // Milliseconds truncated; a step outside the 32-bit range (or NaN) is
  // never converted as it is.
  const double msReal = static_cast<double>(seconds * 1000.0f);
  // A step of 1/60 s, about 16.67 ms, becomes 16.
  const int32_t ms = zel::ClampToInt<int32_t>(msReal);
  // Posting does not change shown_, so no copy is needed. These messages enter the queue after it
  // was drained and are delivered by the next Update.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    PostMessage(zel::WmUpdate, it->get(), ms, 0);
  }
  caretTime_ += seconds;
  // The remainder is dropped at each flip: with steps of 0.2 s the caret changes on every third
  // step, at about 0.6 s.
  if (caretTime_ > 0.5f) {
    caretTime_ = 0.0f;
    caretBlink_ = !caretBlink_;
  }
}

void cGUI::Relocalize() {
  // Name order over a copy: a window function may create windows meanwhile.
  std::vector<std::shared_ptr<cWindow>> all;
  all.reserve(windows_.size());
  for (auto& [name, window] : windows_) all.push_back(window);
  for (auto& window : all) window->SendMessage(zel::WmRelocalize, 0, 0);
}

// --- input -----------------------------------------------------------------

bool cGUI::Walk(int32_t code, int32_t p1, int32_t p2) {
  // The result is true when an active window answers 1, and also when the walk reaches a modal
  // window that did not take the message, since nothing beneath it may see input. Inactive windows
  // are not sent the message, but an inactive modal one still blocks.
  const Snapshot snapshot = shown_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    cWindow* window = it->get();
    if (!IsShown(window)) continue;
    if (window->IsActive() && window->SendMessage(code, p1, p2) == 1) return true;
    if (window->IsModal()) return true;
  }
  return false;
}

bool cGUI::OnKeyDown(int32_t key) { return Walk(zel::WmKeyDown, key, 0); }

bool cGUI::OnChar(char16_t unit) { return Walk(zel::WmChar, unit, 0); }

bool cGUI::OnMouseMove(int32_t x, int32_t y) {
  // Kept in client pixels, so this must come before ScreenToGui rewrites x and y in place.
  lastPointerX_ = x;
  lastPointerY_ = y;
  if (cursorDrawing_ && cursor_) {
    cursor_->x = static_cast<float>(x);
    // The sprite's y runs upwards: with a client height of 600, a pointer at y 100 is stored as
    // 500.
    cursor_->y = static_cast<float>(screenH_ - y);
  }
  ScreenToGui(x, y);
  return Walk(zel::WmMouseMove, 0, zel::PackPoint(x, y));
}

bool cGUI::OnMouseButton(int32_t button, int32_t up, int32_t x, int32_t y) {
  // A pair matched by none of the tests is still walked as WmNone, so a modal window makes the
  // result true for it too.
  int32_t code = zel::WmNone;
  if (button == 0 && up == 0) code = zel::WmLButtonDown;
  if (button == 0 && up == 1) code = zel::WmLButtonUp;
  if (button == 1 && up == 0) code = zel::WmMButtonDown;
  if (button == 1 && up == 1) code = zel::WmMButtonUp;
  ScreenToGui(x, y);
  return Walk(code, 0, zel::PackPoint(x, y));
}

void cGUI::ScreenToGui(int32_t& x, int32_t& y) const {
  if (screenW_ == 0 || screenH_ == 0) return;
  // 64-bit intermediates: the same truncating integer arithmetic without
  // overflow for any client size.
  const int64_t w = screenW_;
  const int64_t h = screenH_;
  // The width of a 4:3 area as high as the screen. At 1920 x 1080 it is 1440, leaving a 240 pixel
  // bar on each side. The point (960, 540) becomes x 720, then 384, then 512, and y 768 - 384 =
  // 384, the centre of 1024 x 768. Points in the bars fall outside 0 to 1024: x 0 gives -170. On a
  // screen no wider than 4:3, x is scaled over the full width.
  const int64_t w43 = h * 4 / 3;
  int64_t gx = x;
  int64_t gy = y;
  const bool wide = w43 < w;
  if (wide) gx -= (w - w43) / 2;
  gx = gx * 1024 / w;
  gy = 768 - gy * 768 / h;
  if (wide && w43 != 0) gx = gx * w / w43;
  x = static_cast<int32_t>(std::clamp<int64_t>(gx, INT32_MIN, INT32_MAX));
  y = static_cast<int32_t>(std::clamp<int64_t>(gy, INT32_MIN, INT32_MAX));
}

void cGUI::GetPointerPos(int32_t& x, int32_t& y) const {
  if (pointer_) {
    pointer_(x, y);
    return;
  }
  x = lastPointerX_;
  y = lastPointerY_;
}

void cGUI::SetScreenRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  screenX_ = x;
  screenY_ = y;
  screenW_ = width;
  screenH_ = height;
}

// --- drawing ---------------------------------------------------------------

void cGUI::Draw() {
  zel::gui_render::BeginPass(width_, height_, true);
  const Snapshot snapshot = shown_;
  for (auto& window : snapshot) {
    if (IsShown(window.get())) window->SendMessage(zel::WmDraw, 0, 0);
  }
  zel::gui_render::EndPass();
  // The cursor gets its own pass because its position is in screen pixels rather than GUI units,
  // and it comes last so that it lies over the windows.
  zel::gui_render::BeginPass(static_cast<float>(screenW_), static_cast<float>(screenH_), false);
  if (cursorDrawing_) DrawCursor();
  zel::gui_render::EndPass();
}

void cGUI::DrawCursor() {
  if (!cursor_ || !batch_) return;
  const CursorSprite& c = *cursor_;
  float x = c.x;
  float y = c.y;
  // Turns the anchor point into the quad's lower-left corner; Left and Bottom need no shift. As y
  // runs upwards, Top subtracts the height: a 64 x 64 sprite with the default anchor at (100, 500)
  // is drawn from (100, 436). Right wins over Center, and Top over Middle, when both bits are set.
  if (c.anchor & zel::AlignRight) {
    x -= c.width;
  } else if (c.anchor & zel::AlignCenter) {
    x -= c.width / 2.0f;
  }
  if (c.anchor & zel::AlignTop) {
    y -= c.height;
  } else if (c.anchor & zel::AlignMiddle) {
    y -= c.height / 2.0f;
  }
  // Quads left in the batch by controls would otherwise be flushed in the cursor's pixel pass.
  zel::gui_render::ClearBatch(*batch_);
  zel::gui_render::Quad(*batch_, c.texture, rect{x, y, c.width, c.height},
                        rect{0.0f, 0.0f, 1.0f, 1.0f}, 0xFFFFFFFFu);
  FlushBatch();
}

void cGUI::FlushBatch() {
  if (batch_) zel::gui_render::Flush(*batch_);
}

void cGUI::PlaySound(const cString& name) {
  if (sound_) {
    sound_(name);
    return;
  }
  zel::cSound(name).Play();
}
