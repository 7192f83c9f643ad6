/*
 * Wraps a text into lines, places them in the rect and draws them. UpdateLayout does the work in
 * two passes: it first gathers words into lines with a running width, then turns the widths into
 * line rects. Draw and the queries read those results, so they show the state of the last layout.
 * Lines, line rects and strike flags are matched by index.
 */
#include "gui/text_box.h"

#include <algorithm>
#include <cmath>

#include "engine/math/clamp.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "gui/sys_common.h"

namespace zel {

namespace {

// The number of whole lines of height lh in h: 0 for no room or NaN, the
// largest count for a line height of 0.
size_t LineLimit(float h, float lh) {
  // A height of 50 with lines of 16 gives 3.125, so 3 lines.
  return ClampToInt<size_t>(static_cast<double>(h) / static_cast<double>(lh), 0, 2147483647u);
}

}  // namespace

void cTextBoxSysCtrl::SetText(const cString& text, int32_t parts) {
  // Stored before the base call, so that a layout started from there already wraps the new text.
  display_ = text;
  cLabelCtrl::SetText(text, parts);
}

void cTextBoxSysCtrl::UpdateLayout() {
  // Move shifts the finished lines itself.
  if (moving_) return;
  const std::shared_ptr<cFont> font = GetFont();
  if (!font) return;
  std::u16string& text = display_.Text();
  // A word reaches a line only when a space or a line feed ends it; without one the last word
  // would be lost.
  if (!text.empty() && text.back() != u' ' && text.back() != u'\n') text += u' ';

  const rect r = GetRect();
  const float lh = font->GetLineHeight();
  const float sp = font->GetSpacing();
  const float sw = font->GetGlyph(u' ').advance + sp;
  const size_t limit = LineLimit(r.h, lh);

  // There is one line from the start, even when the limit is 0.
  lines_.assign(1, cString());
  std::vector<float> widths(1, 0.0f);
  std::u16string word;
  float wordWidth = 0.0f;

  // Puts the word on the current line or a new one; false when it needs a
  // new line and the limit is reached (the wrap stops).
  auto endWord = [&]() {
    cString& line = lines_.back();
    const float separator = line.Empty() ? 0.0f : sw;
    // The comparison is strict: a word that would fill the width exactly goes to a new line.
    if (widths.back() + wordWidth + separator < r.w) {
      if (!line.Empty()) {
        line += u' ';
        widths.back() += sw;
      }
      line += cString(word);
      widths.back() += wordWidth - sp;
    } else {
      // The words from here on are dropped, not squeezed in.
      if (lines_.size() >= limit) return false;
      lines_.push_back(cString(word));
      widths.push_back(wordWidth);
    }
    word.clear();
    wordWidth = 0.0f;
    return true;
  };

  for (size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    // Must be tested before the colour code, or "^^" with seven more characters behind it would be
    // taken for one. Both forms stay in the word for drawing but add nothing to its width.
    if (c == u'^' && i + 1 < text.size() && text[i + 1] == u'^') {
      word += u"^^";
      // The bound ensures that all nine characters exist; a "^" nearer the end is measured as an
      // ordinary character.
      i += 2;
    } else if (c == u'^' && i + 8 < text.size()) {
      word.append(text, i, 9);
      i += 9;
    } else if (c == u' ' || c == u'\n') {
      if (!endWord()) break;
      if (c == u'\n') {
        if (lines_.size() >= limit) break;
        lines_.emplace_back();
        widths.push_back(0.0f);
      }
      ++i;
    } else {
      word += c;
      wordWidth += font->GetGlyph(c).advance + sp;
      ++i;
    }
  }

  // Placement: the block of n lines aligned vertically, each line on its own.
  const uint32_t align = GetAlign();
  const size_t n = lines_.size();
  const float blockH = static_cast<float>(n) * lh;
  float dy = 0.0f;
  if (align & AlignTop) {
    // y grows upwards, so dy is the gap under the block. With neither flag it stays 0 and the
    // block rests on the bottom edge.
    dy = r.h - blockH;
  } else if (align & AlignMiddle) {
    dy = (r.h - blockH) / 2.0f;
  }
  lineRects_.resize(n);
  float left = 0.0f;
  float right = 0.0f;
  for (size_t k = 0; k < n; ++k) {
    const float w = widths[k] - sp;
    float dx = 0.0f;
    if (align & AlignRight) {
      dx = r.w - w;
    } else if (align & AlignCenter) {
      dx = (r.w - w) / 2.0f;
    }
    lineRects_[k] = rect{r.x + dx, r.y + dy + static_cast<float>(n - 1 - k) * lh, w, lh};
    left = k == 0 ? lineRects_[k].x : std::min(left, lineRects_[k].x);
    right = k == 0 ? lineRects_[k].x + w : std::max(right, lineRects_[k].x + w);
  }
  textRect_ = rect{left, r.y + dy, right - left, blockH};
  // Flags survive a new wrap by line number, not by text; added lines start unstruck and those of
  // removed lines are lost.
  strikes_.resize(n, 0);
}

void cTextBoxSysCtrl::Move(float dx, float dy, int32_t parts) {
  // Keeps a layout started by the base Move from wrapping again, after which the shifts below
  // would count twice.
  moving_ = true;
  cLabelCtrl::Move(dx, dy, parts);
  moving_ = false;
  textRect_.x += dx;
  textRect_.y += dy;
  for (rect& lr : lineRects_) {
    lr.x += dx;
    lr.y += dy;
  }
}

void cTextBoxSysCtrl::Draw() {
  cBatch* batch = sys::BatchOf(*this);
  const std::shared_ptr<cFont> font = GetFont();
  if (!batch) return;
  const float lh = font ? font->GetLineHeight() : 0.0f;
  for (size_t k = 0; k < lines_.size() && k < lineRects_.size(); ++k) {
    const rect& lr = lineRects_[k];
    uint32_t colour = GetColor();
    DrawTextColored(*batch, lines_[k], lr.x, lr.y, font, &colour);
    if (k < strikes_.size() && strikes_[k] == 1) {
      // The bar is 2 high and centred: in a line of 16 it covers 7 to 9 above the line's y.
      DrawSprite(*batch, nullptr, rect{lr.x, lr.y + lh / 2.0f - 1.0f, lr.w, 2.0f},
                 rect{0.0f, 0.0f, 1.0f, 1.0f}, GetColor());
    }
  }
}

rect cTextBoxSysCtrl::GetLineRect(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= lines_.size() ||
      static_cast<size_t>(index) >= lineRects_.size()) {
    return rect{0.0f, 0.0f, 0.0f, 0.0f};
  }
  const TextSize size = MeasureTextColored(lines_[static_cast<size_t>(index)], GetFont());
  const rect& lr = lineRects_[static_cast<size_t>(index)];
  return rect{lr.x, lr.y, size.width, size.height};
}

void cTextBoxSysCtrl::SetLineStrike(int32_t index, int32_t flag) {
  // The flags get their size from the layout, so before the first wrap every index is out of
  // range.
  if (index < 0 || static_cast<size_t>(index) >= strikes_.size()) return;
  strikes_[static_cast<size_t>(index)] = flag;
}

}  // namespace zel
