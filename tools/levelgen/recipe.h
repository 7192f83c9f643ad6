// A level-file recipe: a UTF-8 text that says, one object a line, what a
// ".lvl" or ".lvx" file holds.
//
//   # a comment, to the end of the line
//   file level001.lvl          the file written into the level folder
//   level 903                  a level file with that level id, or:
//   layout                     a world-map or achievements layout
//   next_id 9                  the id the editors would give next
//   road layer=3               a road (records follow as tiles)
//   tile kind=0 x=128 y=300 angle=0
//   cBase id=1 x=128 y=372 layer=5 name=base00 flags=ready,target
//   cPoint id=1 x=200 y=300 name=point00 level=0
//
//   path 128,300 640,300 640,500   tiles every 64 units along level and
//                                  upright stretches (see road_path.h);
//                                  a tile already laid is not laid again
//
// An object line starts with the class name and takes id, x, y, angle
// (radians), mirror (0 or 1), layer, name, flags (tremble, meteor, ready,
// target, joined by commas) and, for cPoint, level. Without an id the
// object takes the next after the highest so far; without next_id the file
// says the next after the highest id; without a layer the class's usual one
// (background 0, dressing 4, the finish flag 5, walkers 6, the helicopter
// 8, everything else 5). reach=R gives a building's work-place reach for the
// generator's checks (default 60 for sites, else half the diagonal of a
// 64 x 64 sprite); it is not written.
#pragma once

#include <string>
#include <vector>

#include "world/object_records.h"

struct Recipe {
  std::string file;
  ObjectFileKind kind = ObjectFileKind::kLevel;
  ObjectFileImage image;
  std::vector<float> reach;  // one per record
};

// False with a message naming the recipe and the line when it is wrong.
bool ParseRecipe(const std::string& path, Recipe* recipe, std::string* error);

// The type bit of a class name ("cBase"), 0 when there is none.
uint32_t TypeOfClassName(const std::string& name);
