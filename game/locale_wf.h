// The language window's function: one button per language, named by the
// language's code, and "btBack". A language button switches the game's
// language; either way the options come back (over the pause window when
// the options were opened from there).
#pragma once

#include <cstdint>

#include "game/base_wf.h"

class cLocaleWF : public cBaseWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;
};
