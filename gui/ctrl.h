// The control base: every element of a window derives from zel::cCtrl. A
// control has a name, flags, an id (its index in its window) and one message
// handler, ProcessMessage, which the default window function calls.
#pragma once

#include <cstdint>

#include "engine/math/rect.h"
#include "engine/math/string.h"

class cGUI;

namespace zel {

class cWindow;

enum CtrlFlag : uint32_t {
  CtrlVisible = 1,
  CtrlDisabled = 2,  // drawn and hovered, but a press is not delivered
  CtrlIgnored = 4,   // drawn, never hovered, focused or updated
  CtrlSelected = 8,  // list items
};

// Align bits of texts, rects and the cursor anchor.
enum AlignFlag : uint32_t {
  AlignLeft = 1,
  AlignCenter = 2,
  AlignRight = 4,
  AlignTop = 8,
  AlignMiddle = 0x10,
  AlignBottom = 0x20,
};

class cCtrl {
 public:
  // With a window: takes its GUI, appends itself to its controls (the
  // window owns it) and takes the index as id. Without one (parts of
  // composite controls, list items): the core's GUI and id -1.
  cCtrl(cWindow* window, const cString& name);
  virtual ~cCtrl();
  cCtrl(const cCtrl&) = delete;
  cCtrl& operator=(const cCtrl&) = delete;

  virtual void Draw() {}
  // 0: consumed; anything else: passed on.
  virtual int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2);
  // Recomputes derived geometry; called after every change.
  virtual void UpdateLayout() {}
  virtual const cString& GetName() const { return name_; }
  virtual int32_t GetId() const { return id_; }
  virtual void Move(float dx, float dy, int32_t parts);
  virtual void SetRect(float x, float y, float w, float h, int32_t parts);
  virtual void SetUVRect(float u, float v, float w, float h, int32_t parts);
  virtual void SetFrame(float x, float y, float w, float h, float borderX, float borderY,
                        int32_t parts);
  virtual void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV,
                          int32_t parts);
  virtual bool HitTest(float x, float y);
  virtual rect GetRect();
  virtual void Show(bool on);
  virtual void Enable(bool on);
  virtual void Ignore(bool on);
  virtual void Select(bool on);
  // True when any bit of the mask is set.
  virtual bool HasFlag(uint32_t mask) const { return (flags_ & mask) != 0; }
  virtual void SetTexture(const cString& name, int32_t parts);
  virtual void SetColor(float r, float g, float b, int32_t parts);
  // UpdateLayout, then the text is stored when the stored text is empty:
  // the first non-empty text is the id used to relocalize.
  virtual void SetText(const cString& text, int32_t parts);
  virtual void SetFont(const cString& name, int32_t parts);
  virtual void SetAlign(uint32_t flags, int32_t parts);
  virtual const cString& GetText() const { return text_; }
  virtual const char16_t* GetClassName() const { return u"cCtrl"; }

  cWindow* GetWindow() const { return window_; }
  cGUI* GetGUI() const { return gui_; }
  uint32_t GetFlags() const { return flags_; }

 protected:
  // Window function of the owning window, called at once (0 without one).
  int32_t SendToWindow(int32_t code, int32_t p1, int32_t p2);
  // Queued for the next fixed step (nothing without a window or GUI).
  void PostToWindow(int32_t code, int32_t p1, int32_t p2);

 private:
  cWindow* window_;
  cGUI* gui_;
  cString name_;
  uint32_t flags_ = CtrlVisible;
  int32_t id_ = -1;
  cString text_;
};

// Strictly inside: x > r.x, x < r.x + r.w, y > r.y, y < r.y + r.h.
bool IsStrictlyInside(const rect& r, float x, float y);

// Moves inner inside outer by the align bits, keeping its size. Right wins
// over Center, Top over Middle; Left and Bottom are what remains.
void AlignRect(const rect& outer, rect& inner, uint32_t flags);

}  // namespace zel

// ARGB word from float components 0..1: each times 255, truncated, low 8
// bits kept. Values far outside the range (and NaN) never go through an
// undefined float-to-integer conversion.
uint32_t PackColour(float r, float g, float b, float a);

// The control of that name in the window of that name, or null (with a
// warning for either missing name).
zel::cCtrl* FindControl(const zel::cString& window, const zel::cString& control);
// Code 48 (0, the control's index, or the control count when the window
// has no such control) to the window's function at once. Nothing for a
// window that does not exist.
void ClickControl(const zel::cString& window, const zel::cString& control);
