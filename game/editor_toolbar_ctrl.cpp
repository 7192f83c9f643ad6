/*
 * Lays palette cells out as a grid on top of a plain list and sends presses on them to the game's
 * services. AddItem builds the cells, SetRect gives the area and the cell size, and
 * GetVisibleCount and UpdateLayout derive the grid from these two. The hover index kept by the
 * list decides which cell a press belongs to.
 */
#include "game/editor_toolbar_ctrl.h"

#include <algorithm>
#include <limits>

#include "engine/math/clamp.h"
#include "game/editor_toolbar_item_ctrl.h"
#include "game/services.h"
#include "gui/widget.h"
#include "gui/window_function.h"

void cEditorToolbarCtrl::AddItem(const zel::cString& texture, const zel::cString& sprite,
                                 int32_t kind, const zel::cString& label) {
  cGameServices* services = GetServices();
  if (!services) return;
  const SpriteInfo info =
      texture.Empty() ? services->GetSpriteInfoEx(sprite) : services->GetSpriteInfo(texture, sprite);
  // Checked before the cell is created, since frames[0] is read below and a refused sprite must
  // leave no cell behind.
  if (!info.texture || info.count < 1 || !info.frames) return;
  auto* item = new cEditorToolbarItemCtrl(this, kind, label);
  item->SetTexturePtr(info.texture);
  const rect& uv = info.frames[0];
  item->SetUVRect(uv.x, uv.y, uv.w, uv.h, 0);
  InsertItem(GetCount(), item, 0);
}

void cEditorToolbarCtrl::SetRect(float x, float y, float w, float h, int32_t size) {
  // The base call is made twice: part 0 takes the list's own rect, kPartItemSize the cell size.
  cListCtrl::SetRect(x, y, w, h, 0);
  const float s = static_cast<float>(size);
  cListCtrl::SetRect(0.0f, 0.0f, s, s, kPartItemSize);
}

int32_t cEditorToolbarCtrl::GetVisibleCount() const {
  const float size = GetItemWidth();
  // Written as a negation so that a size that is no number is refused along with 0 and negative
  // ones.
  if (!(size > 0.0f)) return 0;
  const rect& r = GetListRect();
  const int64_t across = zel::ClampToInt<int32_t>(r.w / size, 0);
  const int64_t down = zel::ClampToInt<int32_t>(r.h / size, 0);
  // The product is formed in 64 bits and capped, so a tiny cell size cannot overflow the count.
  return static_cast<int32_t>(std::min<int64_t>(across * down, std::numeric_limits<int32_t>::max()));
}

void cEditorToolbarCtrl::UpdateLayout() {
  const rect& r = GetListRect();
  const float size = GetItemWidth();
  const int64_t end =
      std::min<int64_t>(static_cast<int64_t>(GetTopIndex()) + GetVisibleCount(), GetCount());
  float x = r.x;
  // Y grows upwards, so the first row hangs from the top edge and later rows subtract. With rect
  // 8, 8, 256, 128 and size 64, the rows stand at y 72 and 8, and a fifth cell at x 264 would pass
  // the right edge and wraps.
  float y = r.y + r.h - size;
  for (int64_t i = GetTopIndex(); i < end; ++i) {
    if (x + size > r.x + r.w) {
      x = r.x;
      y -= size;
    }
    GetItem(static_cast<int32_t>(i))->SetRect(x, y, size, size, 0);
    x += size;
  }
  // The cell under the pointer now: the list's own hover walk tells the old
  // cell it was left (33) and the new one it was entered (32).
  if (cGameServices* services = GetServices()) {
    const vec2 pointer = services->GetMousePos();
    // The pointer is clamped to the signed 16-bit range before the two coordinates are packed into
    // one parameter.
    cListCtrl::ProcessMessage(zel::WmMouseMove, 0,
                              zel::PackPoint(zel::ClampToInt<int32_t>(pointer.x, -32768, 32767),
                                             zel::ClampToInt<int32_t>(pointer.y, -32768, 32767)));
  }
}

int32_t cEditorToolbarCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  if (code == zel::WmLButtonDown) {
    const int32_t index = GetHoverIndex();
    auto* item = dynamic_cast<cEditorToolbarItemCtrl*>(GetItem(index));
    if (item && IsItemVisible(index)) {
      if (cGameServices* services = GetServices()) {
        services->OnToolbar(item->GetKind(), item->GetLabel(), index);
      }
    }
    // Goes to cCtrl directly, so the list's own handling of a left press is skipped.
    return cCtrl::ProcessMessage(code, p1, p2);
  }
  return cListCtrl::ProcessMessage(code, p1, p2);
}
