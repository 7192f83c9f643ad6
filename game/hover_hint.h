// The hover bubble over a world object (window "hint"), as the map and the
// achievements screens show it: the level's hint window function
// implements it; the screens reach it through the window function the
// application hands them, and do nothing when it is not one.
#pragma once

#include "engine/math/string.h"

class cObject;

class cHoverHint {
 public:
  virtual ~cHoverHint() = default;
  // The bubble with the text beside the object; pinned keeps it up until
  // hidden.
  virtual void Show(const zel::cString& text, cObject* object, bool pinned) = 0;
  virtual void Hide() = 0;
};
