// The game's upper layers (the level screen, the map, achievements and
// comics screens) connected to the game application, as the process entry does at
// start; tests that build the whole game call this before making their
// cTolvar.
#pragma once

void ConnectGameLayers();
