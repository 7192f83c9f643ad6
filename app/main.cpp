// Process entry of the game. The command line is not used.
#include <memory>

#include "engine/app/startup_app.h"
#include "engine/platform/shell.h"

int main() {
  zel::ShellOptions options;
  // The start-up's stand-in application until the game's own arrives.
  options.makeApplication = []() -> std::unique_ptr<cMiddle> {
    return std::make_unique<cStartupApp>();
  };
  return zel::WinMain(options);
}
