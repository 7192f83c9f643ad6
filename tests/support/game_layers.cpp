/*
 * Connects the level layer first, then the screens layer.
 */
#include "tests/support/game_layers.h"

#include "level/level_widget.h"
#include "screens/screens_layer.h"

void ConnectGameLayers() {
  ConnectLevelLayer();
  ConnectScreensLayer();
}
