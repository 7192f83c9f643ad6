// The window functions of the editor's three windows: "editor" (the
// toolbars; their presses go to the focused screen through the game's
// services), "freeze" (which layers the editor cannot pick: a check box per
// layer, read from and written to the focused screen) and "level_name"
// (the edited level's name). Escape closes "freeze" and "level_name".
#pragma once

#include <cstdint>

#include "game/base_wf.h"

class cEditorWF : public cBaseWF {};

class cFreezeWF : public cBaseWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;
};

class cLevelNameWF : public cBaseWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;
};
