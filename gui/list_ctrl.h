// The list's logic: item controls (owned, without window) stacked downwards
// from the top of the rect, one item height each, from the top index on;
// single or multiple selection, notified to the window function at once
// (code 53). The plain list draws only its visible items.
#pragma once

#include <memory>
#include <vector>

#include "gui/ctrl.h"

namespace zel {

class cListCtrl : public cCtrl {
 public:
  cListCtrl(cWindow* window, const cString& name);
  ~cListCtrl() override;

  void Draw() override;
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  void UpdateLayout() override;
  void Move(float dx, float dy, int32_t parts) override;
  // parts bit 8: the item size becomes (w, h); otherwise the rect.
  void SetRect(float x, float y, float w, float h, int32_t parts) override;
  bool HitTest(float x, float y) override { return IsStrictlyInside(rect_, x, y); }
  rect GetRect() override { return rect_; }
  const char16_t* GetClassName() const override { return u"cListCtrl"; }

  static constexpr int32_t kPartItemSize = 8;

  // Takes ownership; before index, or appended when index is not below the
  // count. A null control is not inserted.
  virtual void InsertItem(int32_t index, cCtrl* control, int32_t data);
  virtual void RemoveItem(int32_t index);
  virtual void Clear();
  virtual int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
  virtual void SetItemData(int32_t index, int32_t data);
  virtual int32_t GetItemData(int32_t index) const;
  // The first selected index not below from, or the count.
  virtual int32_t FindSelected(int32_t from) const;
  virtual bool IsSelected(int32_t index) const;
  virtual void SelectItem(int32_t index, bool on, bool notify);
  virtual void SetMultiselect(bool on) { multiselect_ = on; }
  virtual bool IsMultiselect() const { return multiselect_; }
  // Whole items that fit the rect's height; 0 while the item height is 0.
  virtual int32_t GetVisibleCount() const;
  virtual void SetTopIndex(int32_t index);
  virtual int32_t GetTopIndex() const { return top_; }
  virtual void EnsureVisible(int32_t index);
  virtual bool IsItemVisible(int32_t index) const;
  virtual bool IsItemEnabled(int32_t index) const { return !IsItemDisabled(index); }
  virtual bool IsItemDisabled(int32_t index) const;
  virtual void EnableItem(int32_t index, bool on);

  cCtrl* GetItem(int32_t index) const;
  int32_t GetHoverIndex() const { return hovered_; }
  float GetItemWidth() const { return itemW_; }
  float GetItemHeight() const { return itemH_; }
  const rect& GetListRect() const { return rect_; }

 private:
  struct Item {
    std::unique_ptr<cCtrl> control;
    int32_t data = 0;
  };

  bool InRange(int32_t index) const { return index >= 0 && index < GetCount(); }
  void ClearHover();

  rect rect_;
  float itemW_ = 16.0f;
  float itemH_ = 16.0f;
  std::vector<Item> items_;
  int32_t hovered_ = -1;
  bool multiselect_ = false;
  int32_t top_ = 0;
};

}  // namespace zel
