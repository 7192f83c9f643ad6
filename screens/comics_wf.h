// The window function of the comics window "comics": its button "next"
// advances the comic (the first press completes the picture, the second
// leaves), "skip" and Escape leave for the map at once. The window takes
// the Escape it acts on, so the comics screen never hears it as well.
#pragma once

#include <cstdint>

#include "game/base_wf.h"

class cComicsWidget;

class cComicsWF : public cBaseWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;
};
