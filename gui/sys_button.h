// The skinned button: a nine-slice frame whose texture holds three images
// one above the other (normal, pressed, hovered) and a centred caption. A
// click is a press and a release without the pointer leaving in between.
#pragma once

#include "gui/ctrl.h"
#include "gui/framed_ctrl.h"
#include "gui/label_ctrl.h"

namespace zel {

class cButtonSysCtrl : public cFrameRectCtrl<cCtrl> {
 public:
  enum State : int32_t { StateNormal = 0, StatePressed = 1, StateHovered = 2 };

  cButtonSysCtrl(cWindow* window, const cString& name);

  void Draw() override;
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  // The caption covers the frame.
  void UpdateLayout() override;
  void Move(float dx, float dy, int32_t parts) override;
  void SetColor(float r, float g, float b, int32_t parts) override;
  void SetText(const cString& text, int32_t parts) override;
  void SetFont(const cString& name, int32_t parts) override;
  void SetAlign(uint32_t flags, int32_t parts) override;
  const char16_t* GetClassName() const override { return u"cButtonSysCtrl"; }

  // Every state draws the texture's first image.
  virtual void SetSingleFrame(bool on) { singleFrame_ = on; }

  int32_t GetState() const { return state_; }
  bool IsSingleFrame() const { return singleFrame_; }
  cLabelCtrl& GetCaption() { return caption_; }

 private:
  cLabelCtrl caption_;
  int32_t state_ = StateNormal;
  bool singleFrame_ = false;
};

}  // namespace zel
