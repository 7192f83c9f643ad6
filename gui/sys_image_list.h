// The image grid: image items laid out in rows from the top-left corner of
// the rect, as many to a row as fit its width; and the toolbar, an image
// grid whose press on an item notifies it (code 53) without selecting it.
#pragma once

#include "gui/list_ctrl.h"

namespace zel {

class cImageListSysCtrl : public cListCtrl {
 public:
  cImageListSysCtrl(cWindow* window, const cString& name) : cListCtrl(window, name) {}

  // The grid, and the hover evaluated again at the pointer's position.
  void UpdateLayout() override;
  // Whole rows times whole columns.
  int32_t GetVisibleCount() const override;
  const char16_t* GetClassName() const override { return u"cImageListSysCtrl"; }

  // A new image item (texture by name, UV rect) before index, or appended.
  virtual void AddImageItem(int32_t index, const cString& texture, const rect& uv, int32_t data);

 private:
  bool inLayout_ = false;
};

class cToolbarSysCtrl : public cImageListSysCtrl {
 public:
  cToolbarSysCtrl(cWindow* window, const cString& name) : cImageListSysCtrl(window, name) {}

  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  const char16_t* GetClassName() const override { return u"cToolbarSysCtrl"; }
};

}  // namespace zel
