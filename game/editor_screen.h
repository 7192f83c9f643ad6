// What the application and the editor windows ask of a screen that has an
// editor (the level, the world map, the achievements board): the seam
// between the application below and the object screens above it. The
// console's script function "setEditorMode" switches the focused screen in
// and out of editor mode; the toolbars of window "editor" hand their
// presses to it; window "freeze" sets which layers cannot be picked and
// window "level_name" renames the level.
#pragma once

#include <cstdint>

#include "engine/math/string.h"

class cEditorScreen {
 public:
  virtual ~cEditorScreen() = default;

  // On: the editor flag set, the toolbars filled and window "editor"
  // shown; off: the editor's windows closed and the flag cleared.
  virtual void SetEditorMode(bool on) = 0;
  virtual bool IsEditorMode() const = 0;
  // A press on an entry of the toolbars (kind, label, index in its list).
  virtual void OnToolbar(int32_t kind, const zel::cString& name, int32_t index) = 0;
  // A frozen layer's objects are never picked (layers 0 to 9).
  virtual bool IsLayerFrozen(int32_t layer) const = 0;
  virtual void SetLayerFrozen(int32_t layer, bool frozen) = 0;
  // The name of the level being edited; screens without one keep none.
  virtual zel::cString GetEditedName() const { return zel::cString(); }
  virtual void SetEditedName(const zel::cString& name) { (void)name; }
};
