// What the application asks of the comics screen: the seam between the
// application (below) and the screens layer that plays the comics (above
// it). The screens layer makes the one comics screen and the window
// function of its window "comics" through the makers it connects at start;
// the application loads the intro and the finale into it when loading ends,
// and the comics' scripts add their timed texts through "addSlideText":
//
//   comics->LoadComic(u"intro0", u"{StaticPath}/comics/intro0.CMX");
//   -- intro0.lua, run by LoadComic:
//   function SetSlideText(slide)
//     addSlideText(slide, "ComicIntro1", 24, 236, {x = -1, y = -1})
//   end
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/string.h"

namespace zel {
class cWidget;
class cWindowFunction;
}  // namespace zel

class cComicsScreen {
 public:
  virtual ~cComicsScreen() = default;

  // The screen itself ("comics"; registered with the core, which owns it).
  virtual zel::cWidget* AsWidget() = 0;
  // Reads the comic file into a slide of that name and runs the script of
  // the same path with the extension "lua" (its SetSlideText adds the
  // texts). False when the file is missing or refused (a refused one is
  // logged with its path and what was wrong).
  virtual bool LoadComic(const zel::cString& name, const zel::cString& path) = 0;
  // A text of the slide whose handle a comic's script was given: shown while
  // startFrame < frame < endFrame, at (x, y) (a negative x centres it, a
  // negative y stands it at 30). False, adding nothing, for any handle that
  // is not a slide of this screen.
  virtual bool AddSlideText(const void* slide, const zel::cString& textKey, int32_t startFrame,
                            int32_t endFrame, float x, float y) = 0;
};

// What "addSlideText" answers: 0 when the text was added; 1 when there is no
// application, no comics screen, or the handle is no loaded slide.
int32_t AddComicsSlideText(const void* slide, const zel::cString& textKey, int32_t startFrame,
                           int32_t endFrame, float x, float y);

// The level whose first win the finale follows: the 50th.
inline constexpr int32_t kFinaleLevel = 49;
// What the result window asks once a level is won: the first win of the
// 50th level changes to the comics screen, which plays the finale (the
// player has seen the intro by then) and then opens the map. True when the
// finale started; otherwise nothing changes.
bool PlayFinaleAfterWin(int32_t levelIndex, bool firstWin);

// The screens layer sits above the application, so the application cannot
// name its classes: whoever builds the whole game connects the makers at
// start (ConnectScreensLayer).
using ComicsScreenMaker = cComicsScreen* (*)();
using ComicsWFMaker = std::unique_ptr<zel::cWindowFunction> (*)();
void SetComicsScreenMaker(ComicsScreenMaker maker);
void SetComicsWFMaker(ComicsWFMaker maker);
// The screen from the connected maker, once, when loading ends; null (with
// an error in the log) while no maker is connected.
cComicsScreen* CreateComicsScreen();
// The window function of window "comics"; the default game window function
// (with an error in the log) while no maker is connected.
std::unique_ptr<zel::cWindowFunction> CreateComicsWF();
