// STAND-INS for the screens and window functions that later layers bring:
// each class carries the name the game application uses and the few
// operations it calls, and does the least that keeps the start-up honest.
// Each is replaced (not kept) by the class named in its comment; the
// application object creates them in its fixed end-of-loading sequence.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/middle.h"
#include "engine/math/string.h"
#include "game/progress_screen.h"
#include "game/resources.h"
#include "gui/widget.h"
#include "gui/window_function.h"

namespace zel {
class cByteStream;
}
class cObject;

// --- screens ----------------------------------------------------------------------

// A screen that clears to the menu's dark colour and draws the GUI.
class cStandInScreen : public zel::cWidget {
 public:
  explicit cStandInScreen(const zel::cString& name) : zel::cWidget(name) {}
  void Draw() override;
};

// STAND-IN: replaced by the world map screen (cMapWidget of the screens
// layer).
class cMapWidget : public cStandInScreen, public cProgressScreen {
 public:
  cMapWidget() : cStandInScreen(u"map") {}
  // The stand-in's progress record is empty; the real screen writes its
  // map points.
  void LoadProgressState(zel::cByteStream& stream) override;
  void SaveProgressState(zel::cByteStream& stream) override;
  void ResetProgress() override { ++progressResets; }
  int32_t progressLoads = 0;
  int32_t progressResets = 0;
  // The level chosen on the map.
  int32_t GetSelectedLevel() const { return selectedLevel; }
  // The stand-in has no map file to read.
  bool LoadLevel() { return false; }
  void NewLevel() {}
  void Clear() {}
  void SetHintFunction(zel::cWindowFunction* function) { hint = function; }

  int32_t selectedLevel = 0;
  zel::cWindowFunction* hint = nullptr;
};

// STAND-IN: replaced by the achievements screen (cAchieveWidget of the
// screens layer), which also stands behind the main menu in menu mode.
class cAchieveWidget : public cStandInScreen, public cProgressScreen {
 public:
  cAchieveWidget() : cStandInScreen(u"achieve") {}
  // The title picture of the loading screen behind the menu, then the GUI.
  void Draw() override;
  // The stand-in's progress record is empty; the real screen writes its
  // tiles.
  void LoadProgressState(zel::cByteStream& stream) override;
  void SaveProgressState(zel::cByteStream& stream) override;
  void ResetProgress() override { ++progressResets; }
  int32_t progressLoads = 0;
  int32_t progressResets = 0;
  void SetMenuMode(bool on) { menuMode = on; }
  bool IsMenuMode() const { return menuMode; }
  // The stand-in has no achievements file to read.
  bool LoadLevel() { return false; }
  void NewLevel() {}
  void Clear() {}
  void SetHintFunction(zel::cWindowFunction* function) { hint = function; }

  bool menuMode = false;
  zel::cWindowFunction* hint = nullptr;
};

// STAND-IN: replaced by the comics screen (cComicsWidget of the screens
// layer).
class cComicsWidget : public cStandInScreen {
 public:
  cComicsWidget() : cStandInScreen(u"comics") {}
  // The stand-in reads no comic; it keeps the names asked for.
  bool LoadComic(const zel::cString& name, const zel::cString& path);

  std::vector<zel::cString> comics;
};

// --- window functions -----------------------------------------------------------------

// The default window function, which also tells the application when its
// window has finished hiding, as every game window function does.
class cStandInWF : public zel::cWindowFunction {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;
};

// STAND-INS replaced by the level's windows (HUD, briefing, result, hint,
// training).
class cLevelWF : public cStandInWF {};
class cStartWF : public cStandInWF {};
class cFinishWF : public cStandInWF {};
class cHintTLWF : public cStandInWF {};
class cTrainWF : public cStandInWF {};
// STAND-INS replaced by the world map's, achievements' and comics' windows.
class cMapWF : public cStandInWF {};
class cAchieveWF : public cStandInWF {};
class cComicsWF : public cStandInWF {};
