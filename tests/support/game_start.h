// The whole game on the end-to-end harness as a player starts it: the
// upper layers connected, the game application made by the start-up, the
// two splash pages skipped by a key each, and a profile folder holding one
// player, "Ann" (plr000), so that no welcome window opens over the menu.
//
//   testing_shell::Harness h("my_test");
//   testing_play::StartTheGame(h, [](cPlayer& ann) { ann.introPending = false; });
//   h.SetEveryFrame(...);                   // the menu comes once the focus is "achieve"
//   h.RunUntil(...);
//   testing_play::StartTheGameAgain(h);     // the next run on the profiles the last one saved
#pragma once

#include <functional>

class cPlayer;
namespace testing_shell {
class Harness;
}

namespace testing_play {

// The profiles of an earlier run are removed; edit changes the new player
// before it is saved.
void StartTheGame(testing_shell::Harness& h, std::function<void(cPlayer&)> edit = {});
// The same with the profiles left as the last run saved them.
void StartTheGameAgain(testing_shell::Harness& h);

}  // namespace testing_play
