// The level layer's window functions made for the application
// (game/level_windows.h), and the level's way to its HUD and hint bubble.
#pragma once

class cHintTLWF;
class cLevelWF;
class cLevelWidget;

// Connects the maker of the level's window functions; part of
// ConnectLevelLayer.
void ConnectLevelWindows();

// The HUD and the hint bubble the application handed to the level; null
// while it has none (or a window function of another kind).
cLevelWF* GetHud(const cLevelWidget& level);
cHintTLWF* GetHint(const cLevelWidget& level);
