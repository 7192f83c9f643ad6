/*
 * Hands the game six factory functions, a screen and a window function each for the map, the
 * achievements and the comics. The factories return base types, so the concrete classes are named
 * only here.
 */
#include "screens/screens_layer.h"

#include <memory>

#include "game/comics_screen.h"
#include "game/screen_makers.h"
#include "screens/achieve_wf.h"
#include "screens/achieve_widget.h"
#include "screens/comics_wf.h"
#include "screens/comics_widget.h"
#include "screens/map_wf.h"
#include "screens/map_widget.h"

namespace {

// The screens are returned as raw pointers from new and nothing here deletes them; the window
// functions carry their ownership in a unique_ptr.
cMapScreen* MakeMap() { return new cMapWidget(); }
cAchieveScreen* MakeAchieve() { return new cAchieveWidget(); }
std::unique_ptr<zel::cWindowFunction> MakeMapWF() { return std::make_unique<cMapWF>(); }
std::unique_ptr<zel::cWindowFunction> MakeAchieveWF() { return std::make_unique<cAchieveWF>(); }
cComicsScreen* MakeComics() { return new cComicsWidget(); }
std::unique_ptr<zel::cWindowFunction> MakeComicsWF() { return std::make_unique<cComicsWF>(); }

}  // namespace

void ConnectScreensLayer() {
  SetMapScreenMaker(&MakeMap);
  SetMapWFMaker(&MakeMapWF);
  SetAchieveScreenMaker(&MakeAchieve);
  SetAchieveWFMaker(&MakeAchieveWF);
  SetComicsScreenMaker(&MakeComics);
  SetComicsWFMaker(&MakeComicsWF);
}
