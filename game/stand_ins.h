// STAND-INS for the screens and window functions that later layers bring:
// each class carries the name the game application uses and the few
// operations it calls, and does the least that keeps the start-up honest.
// Each is replaced (not kept) by the class named in its comment; the
// application object creates them in its fixed end-of-loading sequence.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/middle.h"
#include "engine/math/string.h"
#include "game/resources.h"
#include "gui/widget.h"
#include "gui/window_function.h"

namespace zel {
class cByteStream;
}
class cObject;

// --- window functions -----------------------------------------------------------------

// The default window function, which also tells the application when its
// window has finished hiding, as every game window function does.
class cStandInWF : public zel::cWindowFunction {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;
};

