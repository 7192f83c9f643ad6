// What the container's editor helpers need of a palette list in window
// "editor": the editor toolbar control implements it. A window or control
// that does not offer it makes the helpers do nothing.
#pragma once

#include <cstdint>

#include "engine/math/string.h"

class cEditorItemList {
 public:
  virtual ~cEditorItemList() = default;
  virtual void ClearItems() = 0;
  // Pressing the item hands kind and label back to the screen's OnToolbar.
  virtual void AddItem(const zel::cString& texture, const zel::cString& sprite, int32_t kind,
                       const zel::cString& label) = 0;
  virtual int32_t GetItemCount() const = 0;
  // Neither notifies the window.
  virtual void SelectItem(int32_t item, bool on) = 0;
  virtual void EnableItem(int32_t item, bool enabled) = 0;
};
