/*
 * Lays out equal-sized items in rows and keeps the hover in step with them, and adds a toolbar
 * variant that reports presses instead of selecting. The visible count limits how many items from
 * the top index on are placed. After placing them the layout feeds the list a pointer move, so a
 * flag guards against re-entry.
 */
#include "gui/sys_image_list.h"

#include <algorithm>

#include "engine/math/clamp.h"
#include "gui/gui.h"
#include "gui/image_ctrl.h"
#include "gui/widget.h"
#include "gui/window_function.h"

namespace zel {

namespace {

// a / b truncated, 0 unless both are positive and the result is finite.
int64_t WholeFits(float a, float b) {
  // Negated so that a NaN size also gives 0.
  if (!(b > 0.0f)) return 0;
  return ClampToInt<int64_t>(a / b, 0, 2147483647);
}

}  // namespace

int32_t cImageListSysCtrl::GetVisibleCount() const {
  const rect r = const_cast<cImageListSysCtrl*>(this)->GetRect();
  // A rect of 100 x 70 with items of 32 x 32 holds 2 rows of 3, so 6. The product of two capped
  // counts still fits 64 bits.
  const int64_t n = WholeFits(r.h, GetItemHeight()) * WholeFits(r.w, GetItemWidth());
  return n >= 2147483647 ? 2147483647 : static_cast<int32_t>(n);
}

void cImageListSysCtrl::UpdateLayout() {
  const rect r = GetRect();
  const float iw = GetItemWidth();
  const float ih = GetItemHeight();
  float x = r.x;
  // y grows upwards, so the first row sits one item height below the top edge.
  float y = r.y + r.h - ih;
  const int64_t end =
      std::min<int64_t>(static_cast<int64_t>(GetTopIndex()) + GetVisibleCount(), GetCount());
  for (int64_t i = GetTopIndex(); i < end; ++i) {
    GetItem(static_cast<int32_t>(i))->SetRect(x, y, iw, ih, 0);
    x += iw;
    // Wraps when the next item would pass the right edge: with width 100 and items of 32, the
    // fourth would end at 128.
    if (r.x + r.w < x + iw) {
      x = r.x;
      y -= ih;
    }
  }
  // The hover follows the items to their new places; the list's own pointer
  // tracking does exactly that for a move to the pointer's position.
  cGUI* gui = GetGUI();
  if (!gui || inLayout_) return;
  int32_t px = 0;
  int32_t py = 0;
  gui->GetPointerPos(px, py);
  gui->ScreenToGui(px, py);
  // Should the message lead back into this layout, the flag ends the inner call before it sends
  // another.
  inLayout_ = true;
  cListCtrl::ProcessMessage(WmMouseMove, 0, PackPoint(px, py));
  inLayout_ = false;
}

void cImageListSysCtrl::AddImageItem(int32_t index, const cString& texture, const rect& uv,
                                     int32_t data) {
  auto* item = new cImageCtrl(nullptr, cString());
  item->SetTexture(texture, 0);
  item->SetUVRect(uv.x, uv.y, uv.w, uv.h, 0);
  InsertItem(index, item, data);
}

int32_t cToolbarSysCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  const int32_t hovered = GetHoverIndex();
  // Goes straight to cCtrl, past the list's own press handling. A press on a disabled item takes
  // the same way but sends nothing.
  if (code == WmLButtonDown && hovered >= 0 && hovered < GetCount() && IsItemVisible(hovered)) {
    if (!IsItemDisabled(hovered)) SendToWindow(NotifyItemSelected, hovered, GetId());
    return cCtrl::ProcessMessage(code, p1, p2);
  }
  return cImageListSysCtrl::ProcessMessage(code, p1, p2);
}

}  // namespace zel
