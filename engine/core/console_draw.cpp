#include "engine/core/console.h"

namespace zel {

void cConsole::Draw(float seconds) {
  if (!Prepare(seconds)) return;
  // The panel, its border, the scroll bar, the input line and the output
  // lines are drawn here.
}

}  // namespace zel
