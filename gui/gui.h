// The GUI: a retained set of named windows drawn over the focused screen.
// The engine core creates one cGUI with the virtual size 1024 x 768, feeds
// it input before the focused screen, calls Update once per fixed step and
// Draw (through zel::cWidget::Draw) once per frame, and reports the client
// size on every resize.
//
// Window functions may show, hide and close windows and post messages while
// they handle a message: every walk over the shown windows goes over a
// snapshot and skips a window that is no longer shown by its turn.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/string.h"
#include "gui/window_function.h"

namespace zel {
class cBatch;
class cTexture;
class cWindow;
}  // namespace zel

class cGUI {
 public:
  struct Message {
    int32_t code = 0;
    zel::cWindow* window = nullptr;
    int32_t p1 = 0;
    int32_t p2 = 0;
  };

  // The software mouse pointer: screen pixels, y upwards from the bottom of
  // the client area; anchor: the align bits (Left 1, Center 2, Right 4,
  // Top 8, Middle 0x10, Bottom 0x20).
  struct CursorSprite {
    float x = 0.0f;
    float y = 0.0f;
    float width = 64.0f;
    float height = 64.0f;
    std::shared_ptr<zel::cTexture> texture;
    uint32_t anchor = 9;  // Left | Top
  };

  // Where the pointer is now, in client pixels (y downwards). The core
  // installs the platform's cursor query; without one the GUI answers the
  // last position given to OnMouseMove.
  using PointerSource = std::function<void(int32_t& x, int32_t& y)>;

  cGUI(float width, float height);
  ~cGUI();
  cGUI(const cGUI&) = delete;
  cGUI& operator=(const cGUI&) = delete;

  // The GUI constructed last and still alive (the core's), or null.
  // Controls created without a window take this one.
  static cGUI* Get();

  // --- windows -------------------------------------------------------
  // A new window with that window function (a default one when null),
  // stored under the name (a window already stored under it is released)
  // and sent code 8. The GUI owns the window.
  zel::cWindow* CreateWindow(const zel::cString& name,
                             std::unique_ptr<zel::cWindowFunction> function = nullptr);
  // The window stored under the name, or null; never creates one.
  zel::cWindow* GetWindow(const zel::cString& name) const;
  bool HasWindow(const zel::cString& name) const;
  bool IsWindowShown(const zel::cString& name) const;
  // Name order: the first window, and the one after a window (null when it
  // is the last or not found).
  zel::cWindow* FirstWindow() const;
  zel::cWindow* NextWindow(const zel::cWindow* window) const;

  void ShowWindow(const zel::cString& name);
  void HideWindow(const zel::cString& name);
  // Code 11 to the window; the default window function hides it.
  void CloseWindow(const zel::cString& name);
  // Hides every shown window, the top-most first.
  void HideAllWindows();

  // The shown stack, bottom first (the last entry is the top-most window).
  const std::vector<std::shared_ptr<zel::cWindow>>& GetShownWindows() const { return shown_; }
  uint32_t GetShownCount() const { return static_cast<uint32_t>(shown_.size()); }

  // --- messages ------------------------------------------------------
  // Queued for the next Update; a message for a window that has been
  // released meanwhile is dropped.
  void PostMessage(int32_t code, zel::cWindow* window, int32_t p1, int32_t p2);
  size_t GetPostedCount() const { return posted_.size(); }

  // Once per fixed step: delivers the queue (messages posted meanwhile
  // included), posts code 2 to every shown window (top-most first) and
  // blinks the caret.
  void Update(float seconds);
  // Code 1 to the shown windows from the bottom up in GUI units, then the
  // software cursor in screen pixels.
  void Draw();
  // Code 20 to every window in name order (the locale changed).
  void Relocalize();

  // --- input (client pixels, y downwards); true when a window took it --
  bool OnKeyDown(int32_t key);
  bool OnChar(char16_t unit);
  bool OnMouseMove(int32_t x, int32_t y);
  // button 0 left, 1 middle, anything else has no window code; up 0 press,
  // 1 release.
  bool OnMouseButton(int32_t button, int32_t up, int32_t x, int32_t y);

  // Client pixels to GUI units in place: (0, 0) at the bottom-left corner
  // of the centred 4:3 area. Unchanged while the screen size is 0.
  void ScreenToGui(int32_t& x, int32_t& y) const;
  // The pointer position now (PointerSource), in client pixels.
  void GetPointerPos(int32_t& x, int32_t& y) const;
  void SetPointerSource(PointerSource source) { pointer_ = std::move(source); }

  // --- screen, cursor, caret ------------------------------------------
  void SetScreenRect(int32_t x, int32_t y, int32_t width, int32_t height);
  int32_t GetScreenX() const { return screenX_; }
  int32_t GetScreenY() const { return screenY_; }
  int32_t GetScreenWidth() const { return screenW_; }
  int32_t GetScreenHeight() const { return screenH_; }
  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }

  void SetCursorDrawing(bool on) { cursorDrawing_ = on; }
  bool IsCursorDrawing() const { return cursorDrawing_; }
  // The cursor sprite (null after FreeCursor).
  CursorSprite* GetCursor() { return cursor_.get(); }
  void FreeCursor() { cursor_.reset(); }
  // Empties the batch, adds the cursor quad and flushes.
  void DrawCursor();

  bool GetCaretBlink() const { return caretBlink_; }

  // The named GUI sounds ("click", "mouse_in", "typing") play through this:
  // by default a zel::cSound of that name; tests install a recorder.
  using SoundPlayer = std::function<void(const zel::cString& name)>;
  void SetSoundPlayer(SoundPlayer player) { sound_ = std::move(player); }
  void PlaySound(const zel::cString& name);

  // The sprite batch controls draw into (the core's); null draws nothing.
  void SetBatch(zel::cBatch* batch) { batch_ = batch; }
  zel::cBatch* GetBatch() const { return batch_; }
  // Draws and empties the batch through the renderer.
  void FlushBatch();

 private:
  struct Posted {
    Message message;
    std::weak_ptr<zel::cWindow> window;
  };
  using Snapshot = std::vector<std::shared_ptr<zel::cWindow>>;

  bool Walk(int32_t code, int32_t p1, int32_t p2);
  bool IsShown(const zel::cWindow* window) const;
  std::shared_ptr<zel::cWindow> Find(const zel::cString& name) const;

  std::deque<Posted> posted_;
  std::map<zel::cString, std::shared_ptr<zel::cWindow>> windows_;
  std::vector<std::shared_ptr<zel::cWindow>> shown_;
  float width_;
  float height_;
  int32_t screenX_ = 0;
  int32_t screenY_ = 0;
  int32_t screenW_ = 0;
  int32_t screenH_ = 0;
  bool cursorDrawing_ = true;
  std::unique_ptr<CursorSprite> cursor_;
  bool caretBlink_ = false;
  float caretTime_ = 0.0f;
  zel::cBatch* batch_ = nullptr;
  PointerSource pointer_;
  SoundPlayer sound_;
  int32_t lastPointerX_ = 0;
  int32_t lastPointerY_ = 0;
};
