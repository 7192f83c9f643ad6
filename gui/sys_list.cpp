/*
 * Keeps a list of text rows in one common style. The list holds a style row that is never inserted
 * as an item; new rows copy it, and a font or alignment change goes to it first and is then copied
 * to the existing rows. Each row points back to its list for the hover and normal colours and for
 * the selection frame, which all rows share.
 */
#include "gui/sys_list.h"

#include "gui/window_function.h"

namespace zel {

namespace {

// A component byte as the float PackColour gives the same byte back for.
float ComponentOf(uint32_t argb, int shift) {
  // The half step keeps rounding from tipping a truncating conversion to the byte below: 128
  // becomes 128.5 / 255, which scales back to 128.5 and truncates to 128.
  return (static_cast<float>((argb >> shift) & 0xFFu) + 0.5f) / 255.0f;
}

}  // namespace

cListItemSysCtrl::cListItemSysCtrl() : cLabelCtrl(nullptr, cString()) {
  SetAlign(AlignLeft | AlignMiddle, 0);
  UpdateLayout();
}

void cListItemSysCtrl::SetColourWord(uint32_t argb) {
  cLabelCtrl::SetColor(ComponentOf(argb, 16), ComponentOf(argb, 8), ComponentOf(argb, 0), 0);
}

void cListItemSysCtrl::Draw() {
  if (owner_ && HasFlag(CtrlSelected)) {
    const rect r = GetRect();
    // The one frame is moved to each selected row just before that row draws, so its rect is only
    // that of the last selected row drawn. It must draw before the label to lie behind the text.
    cFrameCtrl& frame = owner_->GetSelectionFrame();
    frame.SetRect(r.x, r.y, r.w, r.h, 0);
    frame.Draw();
  }
  cLabelCtrl::Draw();
}

int32_t cListItemSysCtrl::ProcessMessage(int32_t code, int32_t p1, int32_t p2) {
  if (owner_) {
    if (code == WmCtrlMouseEnter) {
      SetColourWord(owner_->GetHoverColour());
    } else if (code == WmCtrlMouseLeave) {
      SetColourWord(owner_->GetNormalColour());
    }
  }
  return cLabelCtrl::ProcessMessage(code, p1, p2);
}

void cListItemSysCtrl::CopyStyle(const cLabelCtrl& label) {
  // GetRect is not const; the label is only read.
  const rect from = const_cast<cLabelCtrl&>(label).GetRect();
  const rect own = GetRect();
  // Only the size is taken over; the row keeps its place.
  SetRect(own.x, own.y, from.w, from.h, 0);
  SetFontPtr(label.GetFont());
  SetColourWord(label.GetColor());
  SetAlign(label.GetAlign(), 0);
  UpdateLayout();
}

void cListItemSysCtrl::SetOwnerList(cListSysCtrl* list) {
  if (!list) return;
  owner_ = list;
  SetColourWord(list->GetNormalColour());
}

cListSysCtrl::cListSysCtrl(cWindow* window, const cString& name)
    : cFramedCtrl(window, name) {
  // Must wait for the constructor body: SetOwnerList reads normal_, which is declared after style_
  // and so has no value yet while style_ is constructed.
  style_.SetOwnerList(this);
}

void cListSysCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY,
                            int32_t parts) {
  FramePart().SetFrame(x, y, w, h, borderX, borderY, parts);
  // Lays the list out with the new item size.
  cListCtrl::SetRect(x, y, w, h, kPartItemSize);
}

void cListSysCtrl::SetColor(float r, float g, float b, int32_t parts) {
  // Tests one bit, so 3 sets the normal colour as well as 1 does. Rows already in the list are not
  // recoloured here; they take the new colour from ApplyItemStyle or when the pointer next leaves
  // them.
  if (parts & kPartNormalColour) {
    normal_ = PackColour(r, g, b, 1.0f);
    style_.SetColourWord(normal_);
  } else {
    hover_ = PackColour(r, g, b, 1.0f);
  }
}

void cListSysCtrl::SetFont(const cString& name, int32_t parts) {
  (void)parts;
  style_.SetFont(name, 0);
  ApplyItemStyle();
}

void cListSysCtrl::SetAlign(uint32_t flags, int32_t parts) {
  (void)parts;
  style_.SetAlign(flags, 0);
  ApplyItemStyle();
}

void cListSysCtrl::ApplyItemStyle() {
  for (int32_t i = 0; i < GetCount(); ++i) {
    // Items of another type are passed over.
    if (auto* row = dynamic_cast<cListItemSysCtrl*>(GetItem(i))) row->CopyStyle(style_);
  }
  // Copying the style row's size leaves the rows without their place.
  UpdateLayout();
}

void cListSysCtrl::AddItem(int32_t index, const cString& text, int32_t data) {
  auto* row = new cListItemSysCtrl();
  row->SetOwnerList(this);
  row->CopyStyle(style_);
  row->SetText(text, 0);
  InsertItem(index, row, data);
}

void cListSysCtrl::SetItemText(int32_t index, const cString& text) {
  if (cCtrl* row = GetItem(index)) row->SetText(text, 0);
}

cString cListSysCtrl::GetItemText(int32_t index) const {
  // The cast gives null both for a missing item and for one that is not a label, so either yields
  // the empty string.
  if (auto* row = dynamic_cast<const cLabelCtrl*>(GetItem(index))) return row->GetLabelText();
  return cString();
}

}  // namespace zel
