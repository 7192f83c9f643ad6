// The screen base: splash, loading, level, world map, achievements and
// comics screens derive from zel::cWidget. A screen registers itself with
// the engine core when it is constructed; the core owns it from then on,
// draws, steps and feeds input to the focused one.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/string.h"

namespace zel {

// What the core passes to cWidget::OnInput (kind, value).
enum InputKind : int32_t {
  InputKeyDown = 1,      // value: virtual key
  InputChar = 3,         // value: UTF-16 unit
  InputButtonDown = 4,   // value: button index (0 left, 1 middle, 2 right)
  InputButtonUp = 5,     // value: button index
  InputMouseMove = 6,    // value: PackPoint (x, y) in window pixels, y downwards
  InputLocaleChanged = 8 // value: 0; sent to every registered screen
};

// A position packed into 32 bits as (y << 16) | x. Each half is a signed
// 16-bit value: a negative x (a pointer over a side bar) never reaches y.
constexpr int32_t PackPoint(int32_t x, int32_t y) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                              static_cast<uint32_t>(static_cast<uint16_t>(x)));
}
constexpr int32_t PointX(int32_t packed) {
  return static_cast<int16_t>(static_cast<uint32_t>(packed) & 0xFFFFu);
}
constexpr int32_t PointY(int32_t packed) {
  return static_cast<int16_t>((static_cast<uint32_t>(packed) >> 16) & 0xFFFFu);
}

class cWidget {
 public:
  // Called with every screen that is constructed while it is set; the
  // engine core installs one that appends the screen to its widget list
  // (and takes ownership). Without one a screen is not registered anywhere.
  using Registrar = std::function<void(cWidget*)>;
  static void SetRegistrar(Registrar registrar);

  // Stores the name and registers the screen with the core.
  explicit cWidget(const cString& name);
  virtual ~cWidget();
  cWidget(const cWidget&) = delete;
  cWidget& operator=(const cWidget&) = delete;

  // Draws the GUI (cGUI::Draw of the core's GUI): a screen draws its scene
  // and then calls this.
  virtual void Draw();
  // Once per fixed step of 1/30 s, after cGUI::Update.
  virtual void FixedUpdate() {}
  // Once per frame with the measured seconds.
  virtual void Update(float seconds) { (void)seconds; }
  // True when the screen's picture changes between fixed steps (it animates
  // in Update); otherwise a frame is drawn only after a step, an input or a
  // window message, since nothing else can change what it shows.
  virtual bool DrawsEveryFrame() const { return false; }
  virtual const cString& GetName() const { return name_; }
  virtual void OnFocus() {}
  virtual void OnUnfocus() {}
  // kind: InputKind. Non-zero when the screen took the input.
  virtual int32_t OnInput(int32_t kind, int32_t value) {
    (void)kind;
    (void)value;
    return 0;
  }

 private:
  cString name_;
};

}  // namespace zel
