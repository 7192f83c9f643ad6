/*
 * Gives every control its default behaviour and its link to the owning window, plus free helpers
 * for hit tests, alignment, colour packing and lookup by name. The base stores only flags and
 * text; its geometry, font and alignment setters drop their arguments and just run the virtual
 * UpdateLayout, so derived controls supply the real state. Messages go up to the window either at
 * once through SendToWindow or queued through PostToWindow.
 */
#include "gui/ctrl.h"

#include <cmath>

#include "engine/core/handles.h"
#include "engine/core/log.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "gui/window_function.h"

namespace zel {

cCtrl::cCtrl(cWindow* window, const cString& name)
    : window_(window), gui_(window ? window->GetGUI() : cGUI::Get()), name_(name) {
  // Runs while only the base part exists, so virtual calls made on the control from AddControl
  // would reach the cCtrl versions.
  if (window_) id_ = window_->AddControl(this);
  // The cast fixes the registered address to the cCtrl part; the destructor must pass the same
  // pointer to remove the entry.
  RegisterHandle(HandleKind::Control, static_cast<const cCtrl*>(this));
}

cCtrl::~cCtrl() { UnregisterHandle(HandleKind::Control, static_cast<const cCtrl*>(this)); }

int32_t cCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  (void)p1;
  (void)p2;
  switch (code) {
    case WmKeyDown:
    case WmChar:
      // Nonzero passes the key on, so a control without its own key handling does not swallow it.
      return 1;
    case WmCtrlMouseEnter:
    case WmCtrlMouseLeave:
      // The id travels as the second parameter to tell the window which control was entered or
      // left.
      SendToWindow(code, 0, id_);
      return 0;
    default:
      return 0;
  }
}

void cCtrl::Move(float dx, float dy, int32_t parts) {
  (void)dx;
  (void)dy;
  (void)parts;
  UpdateLayout();
}

void cCtrl::SetRect(float x, float y, float w, float h, int32_t parts) {
  (void)x;
  (void)y;
  (void)w;
  (void)h;
  (void)parts;
  UpdateLayout();
}

void cCtrl::SetUVRect(float u, float v, float w, float h, int32_t parts) {
  (void)u;
  (void)v;
  (void)w;
  (void)h;
  (void)parts;
}

void cCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY,
                     int32_t parts) {
  (void)x;
  (void)y;
  (void)w;
  (void)h;
  (void)borderX;
  (void)borderY;
  (void)parts;
  UpdateLayout();
}

void cCtrl::SetUVFrame(float u, float v, float w, float h, float borderU, float borderV,
                       int32_t parts) {
  (void)u;
  (void)v;
  (void)w;
  (void)h;
  (void)borderU;
  (void)borderV;
  (void)parts;
}

bool cCtrl::HitTest(float x, float y) {
  (void)x;
  (void)y;
  // Never hit by default; a control that should react to the mouse has to override this.
  return false;
}

rect cCtrl::GetRect() { return rect{}; }

void cCtrl::Show(bool on) { flags_ = on ? (flags_ | CtrlVisible) : (flags_ & ~CtrlVisible); }
// The bit is stored inverted: enabling clears CtrlDisabled, and the other flags stay untouched.
void cCtrl::Enable(bool on) { flags_ = on ? (flags_ & ~CtrlDisabled) : (flags_ | CtrlDisabled); }
void cCtrl::Ignore(bool on) { flags_ = on ? (flags_ | CtrlIgnored) : (flags_ & ~CtrlIgnored); }
void cCtrl::Select(bool on) { flags_ = on ? (flags_ | CtrlSelected) : (flags_ & ~CtrlSelected); }

void cCtrl::SetTexture(const cString& name, int32_t parts) {
  (void)name;
  (void)parts;
}

void cCtrl::SetColor(float r, float g, float b, int32_t parts) {
  (void)r;
  (void)g;
  (void)b;
  (void)parts;
}

void cCtrl::SetText(const cString& text, int32_t parts) {
  (void)parts;
  // Runs before the text is stored, so an override reading GetText here still sees the old one.
  UpdateLayout();
  // Setting "a" and then "b" leaves "a".
  if (text_.Empty()) text_ = text;
}

void cCtrl::SetFont(const cString& name, int32_t parts) {
  (void)name;
  (void)parts;
  UpdateLayout();
}

void cCtrl::SetAlign(uint32_t flags, int32_t parts) {
  (void)flags;
  (void)parts;
  UpdateLayout();
}

int32_t cCtrl::SendToWindow(int32_t code, int32_t p1, int32_t p2) {
  return window_ ? window_->SendMessage(code, p1, p2) : 0;
}

void cCtrl::PostToWindow(int32_t code, int32_t p1, int32_t p2) {
  if (window_ && gui_) gui_->PostMessage(code, window_, p1, p2);
}

bool IsStrictlyInside(const rect& r, float x, float y) {
  return x > r.x && x < r.x + r.w && y > r.y && y < r.y + r.h;
}

void AlignRect(const rect& outer, rect& inner, uint32_t flags) {
  float dx = 0.0f;
  if (flags & AlignRight) {
    dx = outer.w - inner.w;
  } else if (flags & AlignCenter) {
    dx = (outer.w - inner.w) / 2.0f;
  }
  float dy = 0.0f;
  if (flags & AlignTop) {
    // Top adds the full height difference, so y grows upward here. With outer.h 100 and inner.h 40
    // the offset is 60, or 30 for AlignMiddle.
    dy = outer.h - inner.h;
  } else if (flags & AlignMiddle) {
    dy = (outer.h - inner.h) / 2.0f;
  }
  inner.x = outer.x + dx;
  inner.y = outer.y + dy;
}

}  // namespace zel

namespace {

// The low 8 bits of c x 255 truncated toward zero, as two's complement
// would keep them, computed without converting an out-of-range float.
uint32_t ColourByte(float c) {
  const double v = std::trunc(static_cast<double>(c * 255.0f));
  // NaN and infinities become 0.
  if (!std::isfinite(v)) return 0;
  double m = std::fmod(v, 256.0);
  // fmod keeps the sign: c = -1 gives -255, which becomes 1.
  if (m < 0.0) m += 256.0;
  return static_cast<uint32_t>(m) & 0xFFu;
}

}  // namespace

uint32_t PackColour(float r, float g, float b, float a) {
  // For example, (1, 0.5, 0, 1) gives 0xFFFF7F00, as 127.5 truncates to 127.
  return ColourByte(a) << 24 | ColourByte(r) << 16 | ColourByte(g) << 8 | ColourByte(b);
}

zel::cCtrl* FindControl(const zel::cString& window, const zel::cString& control) {
  cGUI* gui = cGUI::Get();
  zel::cWindow* w = gui ? gui->GetWindow(window) : nullptr;
  if (!w) {
    zel::Log(zel::LogWarning, u"FindControl", u"window '%s' not found", window);
    return nullptr;
  }
  zel::cCtrl* c = w->FindControl(control);
  if (!c) {
    zel::Log(zel::LogWarning, u"FindControl", u"control '%s' not found in wondow '%s'", control,
             window);
  }
  return c;
}

void ClickControl(const zel::cString& window, const zel::cString& control) {
  cGUI* gui = cGUI::Get();
  zel::cWindow* w = gui ? gui->GetWindow(window) : nullptr;
  if (!w) return;
  // Unlike FindControl, a missing control is not logged and the message is still sent.
  w->SendMessage(zel::NotifyClick, 0, w->FindControlIndex(control));
}
