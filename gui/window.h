// A GUI window: its controls (the index of a control is its id and its
// drawing order), its focused and hovered control, the hover timer and its
// window function.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/string.h"

class cGUI;

namespace zel {

class cCtrl;
class cWindowFunction;

class cWindow : public std::enable_shared_from_this<cWindow> {
 public:
  // Takes the window function; a default one when null.
  cWindow(cGUI* gui, std::unique_ptr<cWindowFunction> function);
  ~cWindow();
  cWindow(const cWindow&) = delete;
  cWindow& operator=(const cWindow&) = delete;

  cGUI* GetGUI() const { return gui_; }
  const cString& GetName() const { return name_; }
  void SetName(const cString& name) { name_ = name; }

  // The window function's result (0 when there is none).
  int32_t SendMessage(int32_t code, int32_t p1, int32_t p2);
  // 1 when the control is not Visible or is Ignored, else its
  // ProcessMessage result (0: consumed).
  int32_t SendToCtrl(cCtrl* control, int32_t code, int32_t p1, int32_t p2);

  // Controls by creation order. A control appends itself when constructed
  // and the window owns it from then on.
  int32_t AddControl(cCtrl* control);
  size_t GetControlCount() const { return controls_.size(); }
  // The control at index, or null out of range.
  cCtrl* GetControl(int32_t index) const;
  // Index of the first control of exactly that name; the control count
  // when there is none.
  int32_t FindControlIndex(const cString& name) const;
  // The control of that name, or null.
  cCtrl* FindControl(const cString& name) const;

  cCtrl* GetFocusControl() const { return focused_; }
  // 35 to the old focused control and 34 to the new one, each when it is
  // Visible and not Ignored; nothing when the control is focused already.
  void SetFocusControl(cCtrl* control);
  cCtrl* GetHoverControl() const { return hovered_; }
  void SetHoverControl(cCtrl* control) { hovered_ = control; }
  float GetHoverTimer() const { return hoverTimer_; }
  void SetHoverTimer(float seconds) { hoverTimer_ = seconds; }

  cWindowFunction* GetFunction() const { return function_.get(); }

  bool IsActive() const { return active_; }
  void SetActive(bool on) { active_ = on; }
  bool IsModal() const { return modal_; }
  void SetModal(bool on) { modal_ = on; }
  // Whether the window is on its GUI's shown stack.
  bool IsShown() const { return shown_; }

  // Every control gets Move (dx, dy, 0); then the position is stored.
  void MoveTo(float x, float y);
  float GetX() const { return x_; }
  float GetY() const { return y_; }

 private:
  friend class ::cGUI;

  cGUI* gui_;
  cString name_;
  std::vector<std::unique_ptr<cCtrl>> controls_;
  cCtrl* focused_ = nullptr;
  cCtrl* hovered_ = nullptr;
  float hoverTimer_ = -1.0f;
  std::unique_ptr<cWindowFunction> function_;
  bool active_ = false;
  bool modal_ = false;
  float x_ = 0.0f;
  float y_ = 0.0f;
  bool shown_ = false;
};

}  // namespace zel
