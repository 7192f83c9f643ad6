/*
 * Prepares a harness for a run of the whole game: the application factory and the splash keys are
 * set at once, while the new player is saved by the start hook, inside the run.
 */
#include "tests/support/game_start.h"

#include <filesystem>
#include <memory>

#include "engine/core/game.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "tests/support/game_layers.h"
#include "tests/support/harness.h"

namespace testing_play {

namespace {

// The frames at whose start a key skips each splash page.
constexpr int64_t kSplashKeys[] = {20, 40};

void StartApplication(testing_shell::Harness& h) {
  ConnectGameLayers();
  h.SetApplication([] { return std::unique_ptr<cMiddle>(new cTolvar()); });
  for (int64_t frame : kSplashKeys) h.Key(frame, 0x20);
}

}  // namespace

void StartTheGame(testing_shell::Harness& h, std::function<void(cPlayer&)> edit) {
  std::filesystem::remove_all(h.AppFolder() + "/profile");
  StartApplication(h);
  h.SetStart([edit = std::move(edit)](cGame&) {
    cPlayer player(u"plr000", nullptr);
    player.SetName(u"Ann");
    if (edit) edit(player);
    player.Save();
  });
}

void StartTheGameAgain(testing_shell::Harness& h) {
  StartApplication(h);
  // A hook left from StartTheGame would save a fresh player again.
  h.SetStart(nullptr);
}

}  // namespace testing_play
