/*
 * Turns keys, characters and printed text into the state the drawing reads: output lines with a
 * scroll position, an input line with a cursor, a history and a slide position. OnChar and Close
 * only set the slide speed; the panel moves when Prepare passes the elapsed seconds to Slide.
 * Until the slide position is above 0, OnKey refuses keys and OnChar takes nothing but the
 * backquote, while Print collects lines whether the panel is open or not. scroll_ counts the
 * output lines up to the bottom visible one, so it equals outputCount_ when the newest line shows.
 */
#include "engine/core/console.h"

#include <algorithm>

#include "engine/files/data_manager.h"
#include "engine/files/path.h"
#include "engine/math/string_util.h"
#include "engine/render/font.h"
#include "engine/script/script.h"

namespace zel {

cConsole::cConsole(float width, float height, float consoleHeight)
    : screenWidth_(width), screenHeight_(height), consoleHeight_(consoleHeight) {
  executor_ = [](const cString& text) { return cScript::RunBuffer(text) == 0; };
  cString text;
  if (cDataManager::ReadText(cPath(u"{StaticPath}/conf/concom.txt"), &text) == FileOk) {
    LoadHistory(text);
  }
}

cConsole::~cConsole() = default;

void cConsole::LoadHistory(const cString& text) {
  history_ = Split(text, cString(u"\n"));
  // One past the newest entry means nothing is recalled yet, so the first KeyUp lands on the
  // newest line.
  historyIndex_ = static_cast<int32_t>(history_.size());
}

void cConsole::SetFont(std::shared_ptr<cFont> font) { font_ = std::move(font); }

void cConsole::Print(const char16_t* format, const FormatArg& a1, const FormatArg& a2) {
  cString text;
  FormatArgs(text, format, a1, a2);

  // The pending line shown so far is replaced by its continuation.
  if (!output_.empty() && !pending_.Empty()) output_.pop_back();
  for (char16_t unit : text.Text()) {
    if (unit == u'\r' || unit == u'\n') {
      output_.push_back(pending_);
      pending_ = cString();
    } else {
      pending_ += unit;
    }
  }
  // The unfinished tail is shown at once yet kept in pending_, so the next Print can take it back:
  // "ab" followed by "c\nd" leaves the lines "abc" and "d".
  if (!pending_.Empty()) output_.push_back(pending_);

  outputCount_ = static_cast<int32_t>(output_.size());
  scroll_ = outputCount_;
}

bool cConsole::Execute(const cString& text) { return executor_ ? executor_(text) : false; }

bool cConsole::OnKey(int32_t key) {
  if (slidePosition_ <= 0.0f) return false;
  const int32_t length = static_cast<int32_t>(input_.Length());
  const int32_t historySize = static_cast<int32_t>(history_.size());
  std::u16string& input = input_.Text();

  switch (key) {
    case KeyBackspace:
      // At the start of the line the key is not taken, so cGame passes it on to the GUI.
      if (cursor_ <= 0) return false;
      input.erase(static_cast<size_t>(cursor_ - 1), 1);
      --cursor_;
      return true;

    case KeyTab:
      // Newest first; an empty input is a prefix of everything and so recalls the newest line.
      for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if (it->Text().starts_with(input)) {
          input_ = *it;
          cursor_ = static_cast<int32_t>(input_.Length());
          break;
        }
      }
      return true;

    case KeyEnter: {
      const cString line = input_;
      Execute(line);
      if (!line.Empty() && (history_.empty() || !(history_.back() == line))) {
        history_.push_back(line);
      }
      // Read afresh, because historySize was taken before the push.
      historyIndex_ = static_cast<int32_t>(history_.size());
      input_ = cString();
      cursor_ = 0;
      return true;
    }

    case KeyPageUp:
      if (ctrl_ && ctrl_()) {
        scroll_ = std::min(pageLines_ - 1, outputCount_);
      } else {
        // The lower limit leaves a row for the prompt: with 10 page lines and 50 output lines,
        // scrolling up stops at 9. With only 5 output lines the next line brings it down to 5.
        scroll_ = std::max(scroll_ - 1, pageLines_ - 1);
        scroll_ = std::min(scroll_, outputCount_);
      }
      // A console with no page lines yet must not scroll to -1.
      scroll_ = std::max(scroll_, 0);
      return true;

    case KeyPageDown:
      if (ctrl_ && ctrl_()) {
        scroll_ = outputCount_;
      } else {
        scroll_ = std::min(scroll_ + 1, outputCount_);
      }
      return true;

    case KeyEnd:
      cursor_ = length;
      return true;

    case KeyHome:
      cursor_ = 0;
      return true;

    case KeyLeft:
      cursor_ = std::max(cursor_ - 1, 0);
      return true;

    case KeyRight:
      cursor_ = std::min(cursor_ + 1, length);
      return true;

    case KeyUp:
      if (historyIndex_ > 0) --historyIndex_;
      if (historyIndex_ < historySize) input_ = history_[static_cast<size_t>(historyIndex_)];
      cursor_ = static_cast<int32_t>(input_.Length());
      return true;

    case KeyDown:
      if (historyIndex_ < historySize) ++historyIndex_;
      if (historyIndex_ < historySize) {
        input_ = history_[static_cast<size_t>(historyIndex_)];
      } else {
        input_ = cString();
      }
      cursor_ = static_cast<int32_t>(input_.Length());
      return true;

    case KeyDelete:
      if (cursor_ < length) input.erase(static_cast<size_t>(cursor_), 1);
      return true;

    default:
      return false;
  }
}

bool cConsole::OnChar(char16_t unit) {
  if (unit == u'`') {
    if (slidePosition_ <= 0.0f) {
      // Twice the height per second opens the panel fully in half a second.
      slideSpeed_ = 2.0f * consoleHeight_;
    } else if (slidePosition_ >= consoleHeight_) {
      slideSpeed_ = -2.0f * consoleHeight_;
    } else if (slideSpeed_ != 0.0f) {
      slideSpeed_ = -slideSpeed_;
    } else {
      // Held part-way open at rest: open it.
      slideSpeed_ = 2.0f * consoleHeight_;
    }
    return true;
  }
  if (slidePosition_ <= 0.0f || !font_ || !font_->HasGlyph(unit)) return false;
  input_.Text().insert(static_cast<size_t>(cursor_), 1, unit);
  ++cursor_;
  return true;
}

void cConsole::Close() {
  if (slidePosition_ > 0.0f) slideSpeed_ = -2.0f * consoleHeight_;
}

void cConsole::Slide(float seconds, float lineHeight) {
  if (lineHeight == 0.0f) lineHeight = 1.0f;
  // At rest the page lines are left as they are, so a value from SetPageLines survives.
  if (slideSpeed_ == 0.0f) return;
  slidePosition_ += slideSpeed_ * seconds;
  if (slidePosition_ <= 0.0f) {
    slidePosition_ = 0.0f;
    slideSpeed_ = 0.0f;
  } else if (slidePosition_ >= consoleHeight_) {
    slidePosition_ = consoleHeight_;
    slideSpeed_ = 0.0f;
  }
  pageLines_ = static_cast<int32_t>(slidePosition_ / lineHeight);
}

bool cConsole::Prepare(float seconds) {
  if (!font_) {
    font_ = FindFont(cString(kFontName));
    if (!font_) return false;
  }
  Slide(seconds, font_->GetLineHeight());
  return true;
}

}  // namespace zel
