// Small helpers the skinned controls share: the batch they draw into, the
// named GUI sounds they play and the routing of their caption.
#pragma once

#include "engine/math/string.h"
#include "engine/render/batch.h"
#include "engine/sound/sound.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/label_ctrl.h"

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

// The caption routing of the button and the check box (and, for font and
// align, of the edit's text part). A text goes to the caption and to the
// control itself, which keeps its first text as the id it is relocalized by.
inline void SetCaptionText(cCtrl& control, cLabelCtrl& caption, const cString& text,
                           int32_t parts) {
  caption.SetText(text, parts);
  control.cCtrl::SetText(text, parts);
}

// A font or an align changes the caption's text rect: the control lays out
// again.
inline void SetCaptionFont(cCtrl& control, cLabelCtrl& caption, const cString& name,
                           int32_t parts) {
  caption.SetFont(name, parts);
  control.UpdateLayout();
}

inline void SetCaptionAlign(cCtrl& control, cLabelCtrl& caption, uint32_t flags,
                            int32_t parts) {
  caption.SetAlign(flags, parts);
  control.UpdateLayout();
}

}  // namespace zel::sys
