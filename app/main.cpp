// Process entry of the game. The command line is not used.
#include <memory>

#include "engine/platform/shell.h"
#include "game/tolvar.h"

int main() {
  zel::ShellOptions options;
  options.makeApplication = []() -> std::unique_ptr<cMiddle> {
    return std::make_unique<cTolvar>();
  };
  return zel::WinMain(options);
}
