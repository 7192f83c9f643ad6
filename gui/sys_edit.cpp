/*
 * Builds an edit field from a frame and a label placed inside it. A typed character first passes a
 * glyph check here and then goes to the edit logic of cEditCtrl; the text itself is kept in the
 * label. The label's rect is always derived from the frame's rect and border, so font and
 * alignment changes end in a new layout.
 */
#include "gui/sys_edit.h"

#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "gui/sys_common.h"
#include "gui/window.h"
#include "gui/window_function.h"

namespace zel {

cEditSysCtrl::cEditSysCtrl(cWindow* window, const cString& name)
    : cFrameRectCtrl(window, name), text_(nullptr, cString()) {
  text_.SetAlign(AlignLeft | AlignMiddle, 0);
  UpdateLayout();
}

void cEditSysCtrl::Draw() {
  FramePart().Draw();
  text_.Draw();
  cGUI* gui = GetGUI();
  cBatch* batch = sys::BatchOf(*this);
  if (!gui || !batch || !gui->GetCaretBlink()) return;
  if (!GetWindow() || GetWindow()->GetFocusControl() != this) return;
  const rect r = text_.GetTextRect();
  // The caret starts where the text rect ends on the right, so it follows the text under any
  // alignment.
  DrawGlyph(*batch, u'_', r.x + r.w, r.y, text_.GetFont(), text_.GetColor());
}

int32_t cEditSysCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  if (code == WmChar) {
    // Without a font nothing can be judged: the edit logic decides alone.
    const std::shared_ptr<cFont> font = text_.GetFont();
    // Returning here keeps the character from cEditCtrl, which never sees it.
    if (font && !font->HasGlyph(static_cast<char16_t>(p1))) return 1;
  }
  return cEditCtrl::ProcessMessage(code, p1, p2);
}

void cEditSysCtrl::UpdateLayout() {
  const rect b = FramePart().GetRect();
  const float bx = FramePart().GetBorderX();
  const float by = FramePart().GetBorderY();
  // The border comes off both sides: a box 100 wide with a border of 4 leaves a label 92 wide,
  // starting 4 in.
  text_.SetRect(b.x + bx, b.y + by, b.w - 2.0f * bx, b.h - 2.0f * by, 0);
}

void cEditSysCtrl::Move(float dx, float dy, int32_t parts) {
  text_.Move(dx, dy, parts);
  cFrameRectCtrl::Move(dx, dy, parts);
}

void cEditSysCtrl::SetColor(float r, float g, float b, int32_t parts) {
  text_.SetColor(r, g, b, parts);
}

void cEditSysCtrl::SetText(const cString& text, int32_t parts) { text_.SetText(text, parts); }

void cEditSysCtrl::SetFont(const cString& name, int32_t parts) {
  sys::SetCaptionFont(*this, text_, name, parts);
}

void cEditSysCtrl::SetAlign(uint32_t flags, int32_t parts) {
  sys::SetCaptionAlign(*this, text_, flags, parts);
}

}  // namespace zel
