// A text area: a label whose text may hold several lines, one per line
// feed, used by the briefing and result windows for their longer texts. The
// lines are stacked from the last one upwards (the last at the rect's y) and
// aligned against the widest line: the rect shrinks to the text's block.
#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "gui/label_ctrl.h"

class cTextAreaCtrl : public zel::cLabelCtrl {
 public:
  cTextAreaCtrl(zel::cWindow* window, const zel::cString& name) : cLabelCtrl(window, name) {}

  void Draw() override;
  // Cuts the text into lines (a missing last line feed counts as there)
  // and places them; the rect becomes the widest line's width by the lines'
  // height. An empty text (or no font) shows no lines.
  void UpdateLayout() override;
  // The rect, the text rect and every line move along.
  void Move(float dx, float dy, int32_t parts) override;
  const char16_t* GetClassName() const override { return u"cTextAreaCtrl"; }

  const std::vector<zel::cString>& GetLines() const { return lines_; }
  const std::vector<vec2>& GetLinePositions() const { return positions_; }

 private:
  std::vector<zel::cString> lines_;
  std::vector<vec2> positions_;
};
