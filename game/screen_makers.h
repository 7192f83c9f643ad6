// The makers of the screens layer: the world map, the achievements screen
// and their windows' functions. The screens layer sits above the
// application, so the application cannot name its classes: whoever builds
// the whole game (the process entry, the tests' game set-up) connects the
// makers at start (ConnectScreensLayer of the screens layer), as the level
// layer connects its screen.
#pragma once

#include <memory>

namespace zel {
class cWindowFunction;
}  // namespace zel
class cMapScreen;
class cAchieveScreen;

using MapScreenMaker = cMapScreen* (*)();
using AchieveScreenMaker = cAchieveScreen* (*)();
using WindowFunctionMaker = std::unique_ptr<zel::cWindowFunction> (*)();

void SetMapScreenMaker(MapScreenMaker maker);
void SetMapWFMaker(WindowFunctionMaker maker);
void SetAchieveScreenMaker(AchieveScreenMaker maker);
void SetAchieveWFMaker(WindowFunctionMaker maker);

// The screen from the connected maker, once, when loading ends; null (with
// an error in the log) while no maker is connected.
cMapScreen* CreateMapScreen();
cAchieveScreen* CreateAchieveScreen();
// The window function of window "map" / "achieve"; the default game window
// function (with an error in the log) while no maker is connected.
std::unique_ptr<zel::cWindowFunction> CreateMapWF();
std::unique_ptr<zel::cWindowFunction> CreateAchieveWF();
