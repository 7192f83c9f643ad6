// One cell of an editor's palette: a button face with the picture of the
// thing it places, its kind and its label. The palette owns its cells.
#pragma once

#include <cstdint>

#include "engine/app/texture_info.h"
#include "gui/image_ctrl.h"

class cEditorToolbarCtrl;

class cEditorToolbarItemCtrl : public zel::cImageCtrl {
 public:
  // Fetches the button face ("_button" of "editor").
  cEditorToolbarItemCtrl(cEditorToolbarCtrl* toolbar, int32_t kind, const zel::cString& label);

  // The face in white, then the picture: white, reddish when disabled,
  // bluish when selected.
  void Draw() override;
  const char16_t* GetClassName() const override { return u"cEditorToolbarItemCtrl"; }

  cEditorToolbarCtrl* GetToolbar() const { return toolbar_; }
  int32_t GetKind() const { return kind_; }
  const zel::cString& GetLabel() const { return label_; }

  static constexpr uint32_t kTintNormal = 0xFFFFFFFFu;
  static constexpr uint32_t kTintDisabled = 0xFFFFC0C0u;
  static constexpr uint32_t kTintSelected = 0xFFC0C0FFu;

 private:
  cEditorToolbarCtrl* toolbar_;
  SpriteInfo button_;
  int32_t kind_;
  zel::cString label_;
};
