// The skinned edit: the edit logic over a nine-slice box and a label part
// that holds the typed text, with a blinking "_" caret while focused.
#pragma once

#include "gui/edit_ctrl.h"
#include "gui/framed_ctrl.h"
#include "gui/label_ctrl.h"

namespace zel {

class cEditSysCtrl : public cFrameRectCtrl<cEditCtrl> {
 public:
  cEditSysCtrl(cWindow* window, const cString& name);

  void Draw() override;
  // A character the text's font cannot draw is refused (passed on, silent);
  // everything else is the edit logic.
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  // The text part fills the box inside its border.
  void UpdateLayout() override;
  void Move(float dx, float dy, int32_t parts) override;
  void SetColor(float r, float g, float b, int32_t parts) override;
  // The text part only: typed text is never the control's relocalized id.
  void SetText(const cString& text, int32_t parts) override;
  void SetFont(const cString& name, int32_t parts) override;
  void SetAlign(uint32_t flags, int32_t parts) override;
  const char16_t* GetClassName() const override { return u"cEditSysCtrl"; }

  cString GetEditText() const override { return text_.GetLabelText(); }

  const cLabelCtrl& GetTextPart() const { return text_; }
  cLabelCtrl& GetTextPart() { return text_; }

 private:
  cLabelCtrl text_;
};

}  // namespace zel
