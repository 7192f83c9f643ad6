// A probe of the build graph: code that calls into the game layer. Built as
// a library of an engine area it must fail to link (the engine never calls
// the game); built as a library above the game it links.
#include "game/services.h"

cGameServices* ProbeCallIntoTheGame() { return GetServices(); }
