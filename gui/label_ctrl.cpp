/*
 * Keeps two rects, the one given to the label and the one its text covers after measuring and
 * aligning. Changes of rect, font or alignment go through UpdateLayout, which derives the second
 * from the first; Draw only reads the result.
 */
#include "gui/label_ctrl.h"

#include <cmath>

#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "gui/gui.h"

namespace zel {

void cLabelCtrl::Draw() {
  cBatch* batch = GetGUI() ? GetGUI()->GetBatch() : nullptr;
  if (!batch) return;
  // Drawing gets the address of a copy, so a colour written through that pointer cannot alter the
  // label's own colour.
  uint32_t colour = colour_;
  DrawTextColored(*batch, text_, textRect_.x, textRect_.y, font_, &colour);
}

void cLabelCtrl::UpdateLayout() {
  const TextSize size = MeasureTextColored(text_, font_);
  textRect_.w = size.width;
  textRect_.h = size.height;
  // Needs the measured size already stored in the text rect, since centring or right alignment
  // depends on it.
  AlignRect(rect_, textRect_, align_);
  // Truncation goes towards zero: 10.7 becomes 10 and -0.5 becomes 0.
  textRect_.x = std::trunc(textRect_.x);
  textRect_.y = std::trunc(textRect_.y);
}

void cLabelCtrl::Move(float dx, float dy, int32_t parts) {
  (void)parts;
  rect_.x += dx;
  rect_.y += dy;
  UpdateLayout();
}

void cLabelCtrl::SetRect(float x, float y, float w, float h, int32_t parts) {
  (void)parts;
  rect_ = rect{x, y, w, h};
  UpdateLayout();
}

void cLabelCtrl::SetColor(float r, float g, float b, int32_t parts) {
  (void)parts;
  colour_ = PackColour(r, g, b, 1.0f);
}

void cLabelCtrl::SetText(const cString& text, int32_t parts) {
  text_ = text;
  cCtrl::SetText(text, parts);
}

void cLabelCtrl::SetFont(const cString& name, int32_t parts) {
  (void)parts;
  font_ = FindFont(name);
  UpdateLayout();
}

void cLabelCtrl::SetFontPtr(std::shared_ptr<cFont> font) {
  font_ = std::move(font);
  UpdateLayout();
}

void cLabelCtrl::SetAlign(uint32_t flags, int32_t parts) {
  (void)parts;
  align_ = flags;
  UpdateLayout();
}

}  // namespace zel
