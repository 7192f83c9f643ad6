// A label: one line of text (colour codes honoured) aligned in its rect.
#pragma once

#include <memory>

#include "gui/ctrl.h"

namespace zel {

class cFont;

class cLabelCtrl : public cCtrl {
 public:
  cLabelCtrl(cWindow* window, const cString& name) : cCtrl(window, name) {}

  void Draw() override;
  // The text rect: the measured text aligned in the rect, its corner
  // truncated to whole units.
  void UpdateLayout() override;
  void Move(float dx, float dy, int32_t parts) override;
  void SetRect(float x, float y, float w, float h, int32_t parts) override;
  bool HitTest(float x, float y) override { return IsStrictlyInside(textRect_, x, y); }
  rect GetRect() override { return rect_; }
  void SetColor(float r, float g, float b, int32_t parts) override;
  // The display text; the first non-empty one is also stored as the id.
  void SetText(const cString& text, int32_t parts) override;
  // The registered font of that name, or none (the text measures 0 x 0).
  void SetFont(const cString& name, int32_t parts) override;
  void SetAlign(uint32_t flags, int32_t parts) override;
  const char16_t* GetClassName() const override { return u"cLabelCtrl"; }

  virtual cString GetLabelText() const { return text_; }
  virtual rect GetTextRect() const { return textRect_; }
  virtual std::shared_ptr<cFont> GetFont() const { return font_; }
  virtual uint32_t GetColor() const { return colour_; }
  // The text's colour as an ARGB word, its alpha kept (SetColor makes it
  // opaque): for texts that fade in and out.
  void SetColour(uint32_t argb) { colour_ = argb; }

  void SetFontPtr(std::shared_ptr<cFont> font);
  uint32_t GetAlign() const { return align_; }

 protected:
  // For labels that lay out their text themselves: stores the rect and the
  // text rect as laid out, without a new layout.
  void StoreLayout(const rect& r, const rect& textRect) {
    rect_ = r;
    textRect_ = textRect;
  }

 private:
  rect rect_;
  cString text_;
  std::shared_ptr<cFont> font_;
  uint32_t colour_ = 0xFFFFFFFFu;
  uint32_t align_ = AlignLeft | AlignBottom;
  rect textRect_;
};

}  // namespace zel
