/*
 * Draws a palette cell as a button face under a picture whose tint tells its state, and carries
 * the kind and label that the toolbar reads when the cell is pressed.
 */
#include "game/editor_toolbar_item_ctrl.h"

#include "engine/render/draw2d.h"
#include "game/popup_ctrl.h"
#include "gui/sys_common.h"

cEditorToolbarItemCtrl::cEditorToolbarItemCtrl(cEditorToolbarCtrl* toolbar, int32_t kind,
                                               const zel::cString& label)
    : cImageCtrl(nullptr, label), toolbar_(toolbar), kind_(kind), label_(label) {
  button_ = FindSprite(u"editor", u"_button");
}

void cEditorToolbarItemCtrl::Draw() {
  zel::cBatch* batch = zel::sys::BatchOf(*this);
  if (!batch) return;
  const rect r = GetRect();
  // Without the face sprite the picture is still drawn.
  if (button_.texture && button_.count > 0 && button_.frames) {
    zel::DrawQuad(*batch, button_.texture, r, button_.frames[0], kTintNormal);
  }
  uint32_t tint = kTintNormal;
  // Disabled is tested first and so hides the selected tint.
  if (HasFlag(zel::CtrlDisabled)) {
    tint = kTintDisabled;
  } else if (HasFlag(zel::CtrlSelected)) {
    tint = kTintSelected;
  }
  zel::DrawQuad(*batch, GetTexturePtr(), r, GetUVRect(), tint);
}
