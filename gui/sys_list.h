// The skinned text list: rows are labels that take the list's normal colour,
// turn to its hover colour under the pointer and draw the list's selection
// frame behind them while selected. A style row holds the font, colour and
// alignment new rows copy.
#pragma once

#include <cstdint>

#include "gui/framed_ctrl.h"
#include "gui/label_ctrl.h"
#include "gui/list_ctrl.h"

namespace zel {

class cListSysCtrl;

class cListItemSysCtrl : public cLabelCtrl {
 public:
  // No window, no name, no owner; aligned Left + Middle.
  cListItemSysCtrl();

  void Draw() override;
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  const char16_t* GetClassName() const override { return u"cListItemSysCtrl"; }

  // The label's rect size, font, colour and align flags, then a layout.
  virtual void CopyStyle(const cLabelCtrl& label);
  // A list (not null) becomes the owner; the row takes its normal colour.
  virtual void SetOwnerList(cListSysCtrl* list);

  cListSysCtrl* GetOwnerList() const { return owner_; }

  // An ARGB word as the label's colour (alpha opaque).
  void SetColourWord(uint32_t argb);

 private:
  cListSysCtrl* owner_ = nullptr;
};

class cListSysCtrl : public cFramedCtrl<cListCtrl> {
 public:
  // Colour parts: 1 the normal colour, anything without it the hover colour.
  static constexpr int32_t kPartNormalColour = 1;

  cListSysCtrl(cWindow* window, const cString& name);

  // The selection frame's geometry, and the item size becomes (w, h).
  void SetFrame(float x, float y, float w, float h, float borderX, float borderY,
                int32_t parts) override;
  void SetColor(float r, float g, float b, int32_t parts) override;
  void SetFont(const cString& name, int32_t parts) override;
  void SetAlign(uint32_t flags, int32_t parts) override;
  const char16_t* GetClassName() const override { return u"cListSysCtrl"; }

  // Every row copies the style row (then the rows are laid out again).
  virtual void ApplyItemStyle();
  // A new row before index (appended when index >= count).
  virtual void AddItem(int32_t index, const cString& text, int32_t data);
  // Ignored out of range.
  virtual void SetItemText(int32_t index, const cString& text);
  // Empty out of range.
  virtual cString GetItemText(int32_t index) const;

  uint32_t GetNormalColour() const { return normal_; }
  uint32_t GetHoverColour() const { return hover_; }
  cFrameCtrl& GetSelectionFrame() { return FramePart(); }
  const cListItemSysCtrl& GetStyleRow() const { return style_; }

 private:
  cListItemSysCtrl style_;
  uint32_t normal_ = 0xFFFFFFFFu;
  uint32_t hover_ = 0xFFFFFFFFu;
};

}  // namespace zel
