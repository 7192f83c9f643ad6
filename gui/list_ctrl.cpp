/*
 * Stacks owned item controls in a rect and passes layout, drawing and mouse input to the ones in
 * view, the range from the top index over GetVisibleCount items. Mouse moves set the hovered
 * index, and a later press selects that item. Selection lives in the items' own flags, not in the
 * list, so FindSelected has to search for it. Changes to the items, the rect or the top index end
 * in UpdateLayout.
 */
#include "gui/list_ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/math/clamp.h"
#include "gui/widget.h"
#include "gui/window_function.h"

namespace zel {

cListCtrl::cListCtrl(cWindow* window, const cString& name) : cCtrl(window, name) {
  items_.reserve(30);
}

cListCtrl::~cListCtrl() = default;

cCtrl* cListCtrl::GetItem(int32_t index) const {
  return InRange(index) ? items_[static_cast<size_t>(index)].control.get() : nullptr;
}

int32_t cListCtrl::GetVisibleCount() const {
  // Written as a negated comparison so that a NaN height gives 0 as well, like zero and negative
  // ones.
  if (!(itemH_ > 0.0f)) return 0;
  return ClampToInt<int32_t>(rect_.h / itemH_, 0);
}

bool cListCtrl::IsItemVisible(int32_t index) const {
  return index >= top_ && static_cast<int64_t>(index) < static_cast<int64_t>(top_) + GetVisibleCount();
}

void cListCtrl::UpdateLayout() {
  // The sum is taken in 64 bits because a large visible count added to the top index could
  // overflow 32.
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(top_) + GetVisibleCount(), GetCount());
  // Y grows upwards, so the first row sits one item height below the top edge. With rect y 100,
  // height 50 and item height 16, three rows fit, at y 134, 118 and 102. Items out of view keep
  // their old rects, which is why hit tests use the same range.
  float y = rect_.y + rect_.h - itemH_;
  for (int64_t i = top_; i < end; ++i) {
    items_[static_cast<size_t>(i)].control->SetRect(rect_.x, y, rect_.w, itemH_, 0);
    y -= itemH_;
  }
}

void cListCtrl::Draw() {
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(top_) + GetVisibleCount(), GetCount());
  for (int64_t i = top_; i < end; ++i) items_[static_cast<size_t>(i)].control->Draw();
}

void cListCtrl::Move(float dx, float dy, int32_t parts) {
  (void)parts;
  rect_.x += dx;
  rect_.y += dy;
  UpdateLayout();
}

void cListCtrl::SetRect(float x, float y, float w, float h, int32_t parts) {
  // Only w and h count here, x and y are ignored. The width is merely stored: UpdateLayout gives
  // rows the list's full width.
  if (parts & kPartItemSize) {
    itemW_ = w;
    itemH_ = h;
  } else {
    rect_ = rect{x, y, w, h};
  }
  UpdateLayout();
}

void cListCtrl::ClearHover() { hovered_ = -1; }

int32_t cListCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  switch (code) {
    case WmMouseMove: {
      const float x = static_cast<float>(PointX(p2));
      const float y = static_cast<float>(PointY(p2));
      int32_t found = -1;
      const int64_t end =
          std::min<int64_t>(static_cast<int64_t>(top_) + GetVisibleCount(), GetCount());
      for (int64_t i = top_; i < end; ++i) {
        // No break on a hit: where items overlap, the last one wins.
        if (items_[static_cast<size_t>(i)].control->HitTest(x, y)) found = static_cast<int32_t>(i);
      }
      if (found != hovered_) {
        const int32_t old = hovered_;
        // Stored before the messages go out, so an item's handler already sees the new hover
        // index. GetItem checks the range again for each message and gives null for -1.
        hovered_ = found;
        if (cCtrl* c = GetItem(old)) c->ProcessMessage(WmCtrlMouseLeave, 0, 0);
        if (cCtrl* c = GetItem(found)) c->ProcessMessage(WmCtrlMouseEnter, 0, 0);
      }
      if (cCtrl* c = GetItem(hovered_)) c->ProcessMessage(WmMouseMove, p1, p2);
      break;
    }
    case WmLButtonDown:
      // The press position is not read; the target is the item found by the last mouse move. In
      // single selection a press on the selected item changes nothing, so a click cannot clear the
      // selection.
      if (InRange(hovered_) &&
          static_cast<int64_t>(hovered_) < static_cast<int64_t>(top_) + GetVisibleCount()) {
        if (multiselect_) {
          SelectItem(hovered_, !IsSelected(hovered_), true);
        } else if (!IsSelected(hovered_)) {
          SelectItem(hovered_, true, true);
        }
      }
      break;
    case WmCtrlMouseLeave:
      if (cCtrl* c = GetItem(hovered_)) c->ProcessMessage(WmCtrlMouseLeave, 0, 0);
      ClearHover();
      break;
    default:
      break;
  }
  return cCtrl::ProcessMessage(code, p1, p2);
}

void cListCtrl::SelectItem(int32_t index, bool on, bool notify) {
  // Disabled items can be neither selected nor deselected here, not even by code.
  if (!InRange(index) || IsItemDisabled(index)) return;
  cCtrl* item = GetItem(index);
  bool changed = false;
  if (multiselect_) {
    // An unchanged state returns early, so the window gets no notification without a change.
    if (item->HasFlag(CtrlSelected) == on) return;
    item->Select(on);
    changed = true;
  } else if (on) {
    // With nothing selected this is the count, for which GetItem gives null, so the deselect step
    // is skipped. Going from item 1 to item 4 with notify on sends code 53 for 1 first, then for
    // 4.
    const int32_t first = FindSelected(0);
    if (first == index) return;
    if (cCtrl* old = GetItem(first)) {
      old->Select(false);
      if (notify) SendToWindow(NotifyItemSelected, first, GetId());
    }
    // The notification above may have changed the list: check again.
    item = GetItem(index);
    if (!item) return;
    item->Select(true);
    changed = true;
  } else {
    if (!item->HasFlag(CtrlSelected)) return;
    item->Select(false);
    changed = true;
  }
  if (changed && notify) SendToWindow(NotifyItemSelected, index, GetId());
}

void cListCtrl::InsertItem(int32_t index, cCtrl* control, int32_t data) {
  if (!control) return;
  Item item;
  item.control.reset(control);
  item.data = data;
  // A negative index appends too.
  if (index < 0 || index >= GetCount()) {
    items_.push_back(std::move(item));
  } else {
    items_.insert(items_.begin() + index, std::move(item));
  }
  UpdateLayout();
}

void cListCtrl::RemoveItem(int32_t index) {
  if (!InRange(index)) return;
  // Must precede the erase, since later items move down by one and the hovered index could name
  // another item. No leave message is sent.
  ClearHover();
  items_.erase(items_.begin() + index);
  UpdateLayout();
}

void cListCtrl::Clear() {
  ClearHover();
  items_.clear();
  UpdateLayout();
}

void cListCtrl::SetItemData(int32_t index, int32_t data) {
  if (InRange(index)) items_[static_cast<size_t>(index)].data = data;
}

int32_t cListCtrl::GetItemData(int32_t index) const {
  return InRange(index) ? items_[static_cast<size_t>(index)].data : 0;
}

int32_t cListCtrl::FindSelected(int32_t from) const {
  for (int32_t i = std::max(from, 0); i < GetCount(); ++i) {
    if (items_[static_cast<size_t>(i)].control->HasFlag(CtrlSelected)) return i;
  }
  return GetCount();
}

bool cListCtrl::IsSelected(int32_t index) const {
  return InRange(index) && items_[static_cast<size_t>(index)].control->HasFlag(CtrlSelected);
}

void cListCtrl::SetTopIndex(int32_t index) {
  if (!InRange(index)) return;
  top_ = index;
  UpdateLayout();
}

void cListCtrl::EnsureVisible(int32_t index) {
  if (!InRange(index)) return;
  if (index < top_) {
    top_ = index;
    UpdateLayout();
  }
  const int32_t visible = GetVisibleCount();
  // With no room for an item there is nothing to scroll to.
  if (visible > 0 && static_cast<int64_t>(index) >= static_cast<int64_t>(top_) + visible) {
    // Scrolls just far enough to make the item the last visible one: index 5 with 3 visible gives
    // top 3, showing 3, 4 and 5.
    top_ = index - visible + 1;
    UpdateLayout();
  }
}

bool cListCtrl::IsItemDisabled(int32_t index) const {
  // An index out of range counts as disabled, which also makes SelectItem ignore it.
  return !InRange(index) || items_[static_cast<size_t>(index)].control->HasFlag(CtrlDisabled);
}

void cListCtrl::EnableItem(int32_t index, bool on) {
  if (InRange(index)) items_[static_cast<size_t>(index)].control->Enable(on);
}

}  // namespace zel
