// Shared pieces of the GUI tests: a window function that records every
// message (and can answer input codes and run a hook), a control with a
// fixed hit rect that records its messages, and a GUI of 1024 x 768 pixels
// with a recording sound player and an injected pointer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/string.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/widget.h"
#include "gui/window.h"
#include "gui/window_function.h"

namespace guitest {

struct Msg {
  std::string window;
  int32_t code;
  int32_t p1;
  int32_t p2;
  friend bool operator==(const Msg&, const Msg&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Msg& m) {
  return os << "{" << m.window << " " << m.code << " " << m.p1 << " " << m.p2 << "}";
}

using MsgLog = std::vector<Msg>;

// Records every message into a shared log; input codes (3..7, 17, 18 and
// the code 0 of button index 2) answer `inputResult` without the default
// handling when `handleInput` is false. Everything else goes to the default
// window function after the hook ran.
class RecordingWF : public zel::cWindowFunction {
 public:
  RecordingWF(MsgLog* log, bool handleInput) : log_(log), handleInput_(handleInput) {}

  int32_t OnMessage(zel::cWindow* w, int32_t code, int32_t p1, int32_t p2) override {
    if (log_ && code != zel::WmDraw && (code != zel::WmUpdate || recordUpdate)) {
      log_->push_back(Msg{w->GetName().Utf8String(), code, p1, p2});
    }
    if (hook) {
      const int32_t r = hook(w, code, p1, p2);
      if (r >= 0) return r;
    }
    const bool input = code == 0 || (code >= 3 && code <= 7) || code == 17 || code == 18;
    if (input && !handleInput_) return inputResult;
    return cWindowFunction::OnMessage(w, code, p1, p2);
  }

  // Returns >= 0 to answer the message itself, -1 to go on.
  std::function<int32_t(zel::cWindow*, int32_t, int32_t, int32_t)> hook;
  int32_t inputResult = 0;
  bool recordUpdate = false;

 private:
  MsgLog* log_;
  bool handleInput_;
};

// A control with a fixed hit rect (strictly inside) that records what it
// receives and answers `result` (after the base handling for 32/33).
class ProbeCtrl : public zel::cCtrl {
 public:
  ProbeCtrl(zel::cWindow* w, const zel::cString& name, rect r) : cCtrl(w, name), rect_(r) {}
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override {
    got.push_back(code);
    const int32_t base = cCtrl::ProcessMessage(code, p1, p2);
    if (code == zel::WmCtrlMouseEnter || code == zel::WmCtrlMouseLeave) return base;
    return result;
  }
  bool HitTest(float x, float y) override { return zel::IsStrictlyInside(rect_, x, y); }
  rect GetRect() override { return rect_; }
  std::vector<int32_t> got;
  int32_t result = 0;

 private:
  rect rect_;
};

class GuiTest : public ::testing::Test {
 protected:
  GuiTest() : gui(1024.0f, 768.0f) {
    gui.SetScreenRect(0, 0, 1024, 768);
    gui.SetSoundPlayer([this](const zel::cString& name) { sounds.push_back(name.Utf8String()); });
    gui.SetPointerSource([this](int32_t& x, int32_t& y) {
      x = pointerX;
      y = pointerY;
    });
  }

  // A window with a recording window function (not yet shown).
  RecordingWF* Make(const char16_t* name, bool active = true, bool modal = false,
                    bool handleInput = false) {
    auto wf = std::make_unique<RecordingWF>(&log, handleInput);
    RecordingWF* raw = wf.get();
    zel::cWindow* w = gui.CreateWindow(name, std::move(wf));
    w->SetActive(active);
    w->SetModal(modal);
    return raw;
  }
  zel::cWindow* W(const char16_t* name) { return gui.GetWindow(name); }

  // Messages of one code, in order.
  MsgLog Only(int32_t code) const {
    MsgLog out;
    for (const Msg& m : log) {
      if (m.code == code) out.push_back(m);
    }
    return out;
  }

  MsgLog log;
  std::vector<std::string> sounds;
  int32_t pointerX = 0;
  int32_t pointerY = 0;
  cGUI gui;
};

// GUI units to client pixels of the 1024 x 768 test screen (y downwards).
inline int32_t PixelY(int32_t guiY) { return 768 - guiY; }

}  // namespace guitest
