// Process entry of the game. The command line is not used.
#include <memory>

#include "engine/platform/shell.h"
#include "game/tolvar.h"
#include "level/level_widget.h"
#include "screens/screens_layer.h"

int main() {
  ConnectLevelLayer();
  ConnectScreensLayer();
  zel::ShellOptions options;
  options.makeApplication = []() -> std::unique_ptr<cMiddle> {
    return std::make_unique<cTolvar>();
  };
  return zel::WinMain(options);
}
