// The profile list's window function: one row per profile, in the profile
// list's order (rows and profiles share their indices), the current one
// selected; choose ("btOk"), add ("btAdd") or delete ("btDelete", after a
// question) a profile. The slider beside the list scrolls it, running
// upwards while the list runs downwards. Profiles are always reached by
// their index, never by their name, which need not be unique.
#pragma once

#include <cstdint>

#include "game/base_wf.h"

namespace zel {
class cListSysCtrl;
class cSliderCtrl;
}  // namespace zel

class cProfileSelectWF : public cBaseWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;

  // The list's top index for a slider value, and back.
  static int32_t TopIndexForSlider(int32_t rows, int32_t value);
  static int32_t SliderForTopIndex(int32_t rows, int32_t top);

 private:
  // The rows again from the profile list, the current profile selected and
  // in view, the slider's range and value to match.
  void Refill();
  // The deletion of row d confirmed: the neighbour becomes current, then d
  // goes with its folder.
  void DeleteConfirmed(int32_t row);
  // The selected row, or -1.
  int32_t Selected() const;

  zel::cListSysCtrl* list_ = nullptr;
  zel::cSliderCtrl* slider_ = nullptr;
};
