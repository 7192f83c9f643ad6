// The screens layer's start: connects the makers of its screens and their
// windows' functions to the game application (see game/screen_makers.h
// and game/comics_screen.h).
// Called at start by whoever builds the whole game, before the application
// is made.
#pragma once

void ConnectScreensLayer();
