// The developer console: a panel that slides down from the top of the screen,
// shows the log output and runs Lua command lines typed into it.
//
// The logic (output lines, the pending line of Print, history, keys,
// characters, the slide) lives in console.cpp; the drawing in
// console_draw.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/format.h"
#include "engine/math/string.h"

namespace zel {

class cFont;

class cConsole {
 public:
  // Runs a command line; true when it ran without error.
  using Executor = std::function<bool(const cString& text)>;
  // Whether the left Ctrl key is down at this moment.
  using CtrlQuery = std::function<bool()>;

  // Virtual keys the console uses.
  enum Key : int32_t {
    KeyBackspace = 8,
    KeyTab = 9,
    KeyEnter = 13,
    KeyPageUp = 33,
    KeyPageDown = 34,
    KeyEnd = 35,
    KeyHome = 36,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeyDelete = 46,
  };

  // The name of the console's font in the font registry.
  static constexpr const char16_t* kFontName = u"a_fontsystem14";

  // All counts and positions 0, no font. The history is read from
  // "{StaticPath}/conf/concom.txt" when that file reads as a text file.
  // Command lines run through the Lua host (cScript::RunBuffer) until
  // SetExecutor replaces it; the left Ctrl key reads as up until
  // SetCtrlQuery gives a query.
  cConsole(float width, float height, float consoleHeight);
  ~cConsole();
  cConsole(const cConsole&) = delete;
  cConsole& operator=(const cConsole&) = delete;

  // The history becomes the text split at line feeds, oldest first (empty
  // lines dropped, carriage returns kept); the history index its size.
  void LoadHistory(const cString& text);

  // Adds the formatted text to the output. A text without a final line break
  // stays pending and is continued by the next print.
  void Print(const char16_t* format, const FormatArg& a1 = NoArg, const FormatArg& a2 = NoArg);

  // Input while console input is enabled; true when the console takes it.
  bool OnKey(int32_t key);
  bool OnChar(char16_t unit);

  // Runs the text as a command line; true when it ran without error.
  bool Execute(const cString& text);

  // Moves the slide by speed * seconds (clamped to 0 and the console
  // height, stopping there) and recomputes the page lines from the line
  // height (1 when 0).
  void Slide(float seconds, float lineHeight);

  // The first step of a frame's drawing: finds the font "a_fontsystem14"
  // in the font registry when the console has none yet and slides by the
  // seconds. False while there is no font (then nothing slides or draws).
  bool Prepare(float seconds);
  // Prepare, then draws the panel when it is at least partly open.
  void Draw(float seconds);

  void SetExecutor(Executor executor) { executor_ = std::move(executor); }
  void SetCtrlQuery(CtrlQuery query) { ctrl_ = std::move(query); }
  void SetFont(std::shared_ptr<cFont> font);
  const std::shared_ptr<cFont>& GetFont() const { return font_; }

  const std::vector<cString>& GetOutput() const { return output_; }
  int32_t GetOutputCount() const { return outputCount_; }
  int32_t GetPageLines() const { return pageLines_; }
  void SetPageLines(int32_t lines) { pageLines_ = lines; }
  int32_t GetScroll() const { return scroll_; }
  const std::vector<cString>& GetHistory() const { return history_; }
  int32_t GetHistoryIndex() const { return historyIndex_; }
  const cString& GetInput() const { return input_; }
  int32_t GetCursor() const { return cursor_; }
  const cString& GetPending() const { return pending_; }

  float GetSlidePosition() const { return slidePosition_; }
  float GetSlideSpeed() const { return slideSpeed_; }
  // Sets the slide directly (tests, and a console shown open at once).
  void SetSlide(float position, float speed) {
    slidePosition_ = position;
    slideSpeed_ = speed;
  }
  bool IsOpen() const { return slidePosition_ > 0.0f; }
  // Slides an open or opening console shut (a closed one stays closed).
  void Close();

  float GetScreenWidth() const { return screenWidth_; }
  float GetScreenHeight() const { return screenHeight_; }
  float GetConsoleHeight() const { return consoleHeight_; }

 private:
  std::vector<cString> output_;
  int32_t outputCount_ = 0;
  int32_t pageLines_ = 0;
  int32_t scroll_ = 0;
  std::vector<cString> history_;
  int32_t historyIndex_ = 0;
  cString input_;
  int32_t cursor_ = 0;
  float slidePosition_ = 0.0f;
  float slideSpeed_ = 0.0f;
  float screenWidth_ = 0.0f;
  float screenHeight_ = 0.0f;
  float consoleHeight_ = 0.0f;
  std::shared_ptr<cFont> font_;
  cString pending_;
  Executor executor_;
  CtrlQuery ctrl_;
};

}  // namespace zel
