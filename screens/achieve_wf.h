// The window function of window "achieve" over the trophy board: the bank
// counter and the bar "house" with the share of trophies bought, kept up to
// date at every update, and the button "back" (also Escape: the world
// map). A key that presses a button is taken.
#pragma once

#include <cstdint>

#include "game/base_wf.h"

class cAchieveWF : public cBaseWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;

 private:
  // Kept from the window's script (null when it has none).
  zel::cCtrl* bank_ = nullptr;
  zel::cCtrl* house_ = nullptr;
};
