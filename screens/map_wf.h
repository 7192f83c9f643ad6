// The window function of window "map" over the world map: the bank counter,
// refreshed whenever the window is shown, and the buttons "play" (also
// Enter and Space: the chosen level starts), "back" (also Escape: the main
// menu) and "achieve" (the trophy board). A key that presses a button is
// taken, so Escape never also reaches the screen shown next.
#pragma once

#include <cstdint>

#include "game/base_wf.h"

class cMapWF : public cBaseWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;

 private:
  // Kept from the window's script (null when it has none). One window
  // "map" exists, so a member serves as well as a shared pointer and never
  // outlives its window function.
  zel::cCtrl* bank_ = nullptr;
};
