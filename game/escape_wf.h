// The pause window's functions. cEscapeWF is the general pause window: Esc
// and the middle button resume, "btOptions" opens the options over it and
// "btExit" leaves the game. cEscapeTLWF is the game's: shown over a running
// level it holds the level (pause count 1), and resuming, restarting the
// level or ending it each let go of that hold.
#pragma once

#include <cstdint>

#include "game/base_wf.h"

class cEscapeWF : public cBaseWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;
};

class cEscapeTLWF : public cEscapeWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;
};
