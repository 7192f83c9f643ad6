#include "tests/support/game_layers.h"

#include "level/level_widget.h"

void ConnectGameLayers() { ConnectLevelLayer(); }
