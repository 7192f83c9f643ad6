// The briefing (window "start"), shown when a level is entered: the level's
// tasks ("goals"), its hint ("hint") and the times that win gold ("gold":
// two thirds of the limit) and silver ("silver": the limit). Enter, Escape
// or Space press "close" as a click does; closing it shows the HUD and the
// "press any key" text, and the level waits for its first key or click.
#pragma once

#include <cstdint>

#include "engine/math/string.h"
#include "game/base_wf.h"

class cStartWF : public cBaseWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;

  // "mm:ss" of a time in seconds, the seconds rounded down to a multiple of
  // 5 (a time that is no number or below 0 shows 00:00).
  static zel::cString FormatMedalTime(float seconds);

 private:
  void Fill();

  zel::cCtrl* goals_ = nullptr;
  zel::cCtrl* hint_ = nullptr;
  zel::cCtrl* gold_ = nullptr;
  zel::cCtrl* silver_ = nullptr;
};
