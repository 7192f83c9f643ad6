// The palette of the level, map and achievements editors: a grid of square
// cells, each the picture of a thing the editor can place. A press on a cell
// hands its kind, label and index to the focused screen (through the game's
// services).
//
//   auto* bar = new cEditorToolbarCtrl(window, u"palette");
//   bar->SetRect(8, 8, 256, 128, 64);            // 4 x 2 cells of 64
//   bar->AddItem(u"build00", u"house", 12, u"House");
#pragma once

#include <cstdint>

#include "game/editor_item_list.h"
#include "gui/list_ctrl.h"

class cEditorToolbarCtrl : public zel::cListCtrl, public cEditorItemList {
 public:
  cEditorToolbarCtrl(zel::cWindow* window, const zel::cString& name) : cListCtrl(window, name) {}

  // A cell with the sprite of that area of the texture (with an empty
  // texture name: the extended sprite of that name); nothing is added when
  // the sprite has no texture.
  void AddItem(const zel::cString& texture, const zel::cString& sprite, int32_t kind,
               const zel::cString& label) override;
  // The palette list seen by the screens' editors.
  void ClearItems() override { Clear(); }
  int32_t GetItemCount() const override { return GetCount(); }
  using zel::cListCtrl::SelectItem;
  void SelectItem(int32_t item, bool on) override { zel::cListCtrl::SelectItem(item, on, false); }
  void EnableItem(int32_t item, bool enabled) override { zel::cListCtrl::EnableItem(item, enabled); }

  // The rect, and cells of size x size (the last argument).
  void SetRect(float x, float y, float w, float h, int32_t size) override;
  // Whole cells across times whole cells down (0 for cells of no size).
  int32_t GetVisibleCount() const override;
  // The visible cells in rows from the top-left corner; the cell under the
  // pointer becomes the hovered one.
  void UpdateLayout() override;
  // A left press on a hovered visible cell goes to the focused screen;
  // everything else as the list.
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  const char16_t* GetClassName() const override { return u"cEditorToolbarCtrl"; }
};
