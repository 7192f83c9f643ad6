// The level-file generator's checks of a level against its setup row: what
// a player needs to win it must be in the file, on a road the player can
// clear, and within what the level lets the player pay.
//
// - a level whose id has a setup row is a file "levelNNN.lvl" (a level
//   outside the table has nothing more to check);
// - every task is countable: exactly as many objects of the task's class
//   and name as the task needs (trapped workers, sites, pictures, fires,
//   patients, tunnels; for the people a port brings home, the job items of
//   its vehicle), with the port, the vehicle, the hospital and a medic, the
//   boat's dock node and the one person a port walks home, where a task
//   needs them;
// - an avalanche comes with exactly one stick of dynamite;
// - the road joins the base to every task object, work place and the
//   finish once the barriers, avalanches and patients on it are cleared,
//   and only objects that can be cleared block it; a trapped worker stands
//   behind something that must be cleared first (a pick-up may wait on the
//   tile of what blocks it: it is fetched once that is cleared);
// - every site has a work place within its reach, and pick-ups and work
//   places lie by the road;
// - a hospital stands before every patient on the road (only its medics
//   heal them), and the hospital and the first treatment can be paid from
//   the starting stock and what the road before the patients earns;
// - the disasters the row's trigger arms have something to act on;
// - what must be paid (barriers, sites, ports, vehicle jobs, treatments,
//   the tunnel) fits, resource by resource, in the starting stock plus what
//   the level can earn (trees, pick-ups, boat cargo, and the production of
//   its buildings over the level's time). This is a bound, not a plan: the
//   bot of the tests plays every level for real.
#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/recipe.h"

// Empty when the level passes, else the first problem found.
std::string CheckLevelTasks(const Recipe& recipe);

// The level files of the whole set: no level id or file twice, and, once
// every row of the setup table has its file, the last file by name (the
// last point of the map) is the finale, level 043.
std::string CheckLevelSet(const std::vector<Recipe>& recipes);
