// The link: a label that clicks and shows a hover colour under the pointer.
#pragma once

#include "gui/label_ctrl.h"

namespace zel {

class cLinkSysCtrl : public cLabelCtrl {
 public:
  cLinkSysCtrl(cWindow* window, const cString& name) : cLabelCtrl(window, name) {}

  // A release posts 48 when the press before it was on the link; the
  // release itself may happen anywhere in the window (the link keeps the
  // focus), but a later release without a new press on the link is not a
  // click.
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  // parts 0: the normal colour, applied at once; any other parts: the hover
  // colour, applied at the next hover.
  void SetColor(float r, float g, float b, int32_t parts) override;
  const char16_t* GetClassName() const override { return u"cLinkSysCtrl"; }

 private:
  struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
  };
  void Apply(const Colour& c) { cLabelCtrl::SetColor(c.r, c.g, c.b, 0); }

  Colour normal_;
  Colour hover_;
  bool pressed_ = false;
};

}  // namespace zel
