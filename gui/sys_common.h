// Small helpers the skinned controls share: the batch they draw into and
// the named GUI sounds they play.
#pragma once

#include "engine/math/string.h"
#include "engine/render/batch.h"
#include "engine/sound/sound.h"
#include "gui/ctrl.h"
#include "gui/gui.h"

namespace zel::sys {

// The batch of the control's GUI, or null (nothing is drawn).
inline cBatch* BatchOf(const cCtrl& control) {
  return control.GetGUI() ? control.GetGUI()->GetBatch() : nullptr;
}

// "click", "mouse_in", "typing": through the GUI's sound player, or a
// sound of that name when the control has no GUI.
inline void PlayCtrlSound(const cCtrl& control, const char16_t* name) {
  if (cGUI* gui = control.GetGUI()) {
    gui->PlaySound(cString(name));
  } else {
    cSound(cString(name)).Play();
  }
}

}  // namespace zel::sys
