// The name windows of the profiles: "profile_add" makes a new named profile
// and makes it current; "profile_new" gives the unnamed profile of the
// first start its name. One class serves both (the presence of "cancel"
// tells which). A name must not be empty and no other profile may have it
// in any letter case; the characters that names never hold are refused as
// they are typed.
#pragma once

#include <cstdint>

#include "engine/math/string.h"
#include "game/base_wf.h"

namespace zel {
class cCtrl;
}

class cProfileAddWF : public cBaseWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;

  // The characters a profile name never holds.
  static bool IsRefusedCharacter(char16_t unit);
  // The name as the player typed it, white space cut at both ends; the
  // message id of what is wrong with it ("ErrorEmptyPlayerName",
  // "ErrorPlayerExist"), or empty when it can be taken.
  static zel::cString CheckName(const zel::cString& typed, zel::cString* name);

 private:
  // Back where the window was opened from.
  void Leave(zel::cWindow* window);

  zel::cCtrl* name_ = nullptr;
  zel::cCtrl* cancel_ = nullptr;
};
