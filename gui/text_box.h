// The text box: a label whose text is word-wrapped into lines that fit its
// rect's width, as many as its height holds, aligned as a block. Colour
// codes ("^" and eight digits, "^^") take no room; a line feed starts a new
// line. Lines can be struck through.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/label_ctrl.h"

namespace zel {

class cTextBoxSysCtrl : public cLabelCtrl {
 public:
  cTextBoxSysCtrl(cWindow* window, const cString& name) : cLabelCtrl(window, name) {}

  void Draw() override;
  // The wrap; nothing happens while there is no font. A text that does not
  // end in a space or a line feed gets a space appended.
  void UpdateLayout() override;
  // Moves the rect, the text rect and every line; no new wrap.
  void Move(float dx, float dy, int32_t parts) override;
  bool HitTest(float x, float y) override { return IsStrictlyInside(GetRect(), x, y); }
  void SetText(const cString& text, int32_t parts) override;
  const char16_t* GetClassName() const override { return u"cTextBoxSysCtrl"; }

  cString GetLabelText() const override { return display_; }
  rect GetTextRect() const override { return textRect_; }

  // The line's place and its text's measured size; (0, 0, 0, 0) out of
  // range.
  virtual rect GetLineRect(int32_t index) const;
  // 1 draws a bar through the line; ignored out of range.
  virtual void SetLineStrike(int32_t index, int32_t flag);

  const std::vector<cString>& GetLines() const { return lines_; }
  // The placed line rects (x, y, accumulated width, line height).
  const std::vector<rect>& GetLineRects() const { return lineRects_; }
  const std::vector<int32_t>& GetStrikes() const { return strikes_; }

 private:
  std::vector<cString> lines_;
  std::vector<rect> lineRects_;
  std::vector<int32_t> strikes_;
  cString display_;
  rect textRect_{0.0f, 0.0f, 0.0f, 0.0f};
  bool moving_ = false;
};

}  // namespace zel
