#include "game/text_area_ctrl.h"

#include <algorithm>

#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "gui/sys_common.h"

void cTextAreaCtrl::UpdateLayout() {
  const std::shared_ptr<zel::cFont> font = GetFont();
  const zel::cString text = GetLabelText();
  const rect r = GetRect();
  lines_.clear();
  positions_.clear();
  // Nothing to show: no stale lines stay behind, and the rect keeps its size.
  if (text.Empty() || !font) {
    StoreLayout(r, rect{r.x, r.y, 0.0f, 0.0f});
    return;
  }

  const std::u16string& units = text.Text();
  size_t start = 0;
  while (start < units.size()) {
    size_t end = units.find(u'\n', start);
    if (end == std::u16string::npos) end = units.size();
    lines_.emplace_back(units.substr(start, end - start));
    start = end + 1;
  }

  std::vector<float> widths;
  widths.reserve(lines_.size());
  float widest = 0.0f;
  for (const zel::cString& line : lines_) {
    widths.push_back(zel::MeasureTextColored(line, font).width);
    widest = std::max(widest, widths.back());
  }

  const float lh = font->GetLineHeight();
  const float sp = font->GetSpacing();
  const uint32_t align = GetAlign();
  const size_t n = lines_.size();
  positions_.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const float l = widths[k] - sp;
    float dx = 0.0f;
    if (align & zel::AlignCenter) {
      dx = (widest - l) * 0.5f;
    } else if (align & zel::AlignRight) {
      dx = widest - l;
    }
    // The last line sits on the rect's y, each earlier one a line higher.
    positions_[k] = vec2{r.x + dx, r.y + static_cast<float>(n - 1 - k) * lh};
  }
  const rect block{r.x, r.y, widest, static_cast<float>(n) * lh};
  StoreLayout(block, block);
}

void cTextAreaCtrl::Move(float dx, float dy, int32_t parts) {
  // The label moves its rect and lays out again, which places every line
  // (and the text rect) at the moved rect.
  cLabelCtrl::Move(dx, dy, parts);
}

void cTextAreaCtrl::Draw() {
  zel::cBatch* batch = zel::sys::BatchOf(*this);
  if (!batch) return;
  const std::shared_ptr<zel::cFont> font = GetFont();
  // A colour run carries on from one line to the next.
  uint32_t colour = GetColor();
  for (size_t k = 0; k < lines_.size() && k < positions_.size(); ++k) {
    zel::DrawTextColored(*batch, lines_[k], positions_[k].x, positions_[k].y, font, &colour);
  }
}
