// The names of the game's sound table, in id order: the samples the data
// build makes and the loading list loads (the GUI's click, typing and
// mouse_in come besides).
#pragma once

namespace testaudio {

inline constexpr const char* kGameSounds[] = {
    "worker_in",   "worker_out",  "build",        "res_income",    "bar_stone",   "bar_tree",
    "bar_road",    "take",        "respawn",      "start_game",    "heli_start",  "heli_stop",
    "ship_start",  "ship_stop",   "task_done",    "level_success", "achieve",     "counter",
    "bonus_start", "bonus_stop",  "salute00",     "salute01",      "salute02",    "good",
    "stew",        "people_joy",  "explosion00",  "explosion01",   "explosion02", "alarm",
    "lighting",    "storm",       "doctor_start", "tremble",       "meteor",      "alert"};

}  // namespace testaudio
