// The edit's logic: typing, Backspace and Enter on the text answered by
// GetEditText and stored through SetText. The plain edit keeps no text (it
// answers an empty one and ignores SetText); the skinned edit keeps it in
// its label.
#pragma once

#include "gui/ctrl.h"

namespace zel {

class cEditCtrl : public cCtrl {
 public:
  cEditCtrl(cWindow* window, const cString& name) : cCtrl(window, name) {}

  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  void SetText(const cString& text, int32_t parts) override {
    (void)text;
    (void)parts;
  }
  const char16_t* GetClassName() const override { return u"cEditCtrl"; }

  virtual cString GetEditText() const { return cString(); }
  virtual void SetMaxLength(int32_t length) { maxLength_ = length; }
  virtual int32_t GetMaxLength() const { return maxLength_; }

  // Whether typing the unit may add it to the text: never the four accent
  // characters (U+0060, U+007E, U+00A8, U+00B8) nor a control character.
  static bool IsAccepted(char16_t unit);

 private:
  int32_t maxLength_ = 256;
};

}  // namespace zel
