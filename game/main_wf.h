// The main menu's window functions. cMainWF is the general main menu: Esc
// presses "btExit", the profile label shows the current profile's name,
// and the profile, options and help buttons open their windows; a profile
// without a name is asked for one ("profile_new") when the menu comes up.
// cMainTLWF is the game's menu on top of it: Enter and Space start the
// game (the intro comic first while it is pending, else the world map),
// and "btExit" asks whether to leave instead of leaving at once.
#pragma once

#include <cstdint>

#include "game/base_wf.h"

namespace zel {
class cCtrl;
}

class cMainWF : public cBaseWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;

 protected:
  // "lbProfile" shows its localised text as a format with the name in it.
  void ShowProfileName();

  zel::cCtrl* profileLabel_ = nullptr;
};

class cMainTLWF : public cMainWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;
};
