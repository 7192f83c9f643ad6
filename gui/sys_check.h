// The skinned check box: a square image box at the left of its rect and a
// caption beside it. The box texture is a 2 x 2 grid: unchecked and checked
// in the rows, normal and hovered in the columns.
#pragma once

#include "gui/ctrl.h"
#include "gui/image_ctrl.h"
#include "gui/label_ctrl.h"

namespace zel {

class cCheckBoxSysCtrl : public cCtrl {
 public:
  cCheckBoxSysCtrl(cWindow* window, const cString& name);

  void Draw() override;
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  // From the whole rect: the box is the square (x, y, h, h), the caption
  // the rest (x + h, y, w - h, h).
  void UpdateLayout() override;
  void Move(float dx, float dy, int32_t parts) override;
  void SetRect(float x, float y, float w, float h, int32_t parts) override;
  void SetUVRect(float u, float v, float w, float h, int32_t parts) override;
  bool HitTest(float x, float y) override;
  rect GetRect() override { return box_.GetRect(); }
  void SetTexture(const cString& name, int32_t parts) override;
  void SetColor(float r, float g, float b, int32_t parts) override;
  void SetText(const cString& text, int32_t parts) override;
  void SetFont(const cString& name, int32_t parts) override;
  void SetAlign(uint32_t flags, int32_t parts) override;
  const char16_t* GetClassName() const override { return u"cCheckBoxSysCtrl"; }

  // Stores 0 or 1; no notification.
  virtual void SetChecked(bool on) { checked_ = on ? 1 : 0; }
  virtual bool IsChecked() const { return checked_ != 0; }

  bool IsHovered() const { return hovered_; }
  // The rect as last set and moved.
  const rect& GetWholeRect() const { return whole_; }
  cLabelCtrl& GetCaption() { return caption_; }
  rect GetBoxRect() { return box_.GetRect(); }

 private:
  cLabelCtrl caption_;
  cImageCtrl box_;
  int32_t checked_ = 0;
  bool hovered_ = false;
  rect whole_{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace zel
