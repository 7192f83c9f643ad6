// The skinned list and its rows, the image grid, the toolbar and the text
// box's word wrap.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/draw2d.h"
#include "gui/sys_image_list.h"
#include "gui/sys_list.h"
#include "gui/text_box.h"
#include "skin_fixture.h"

using guitest::Msg;
using guitest::MsgLog;
using skintest::SkinTest;

namespace {

void ExpectRect(const rect& r, float x, float y, float w, float h, const std::string& what = "") {
  EXPECT_FLOAT_EQ(r.x, x) << what;
  EXPECT_FLOAT_EQ(r.y, y) << what;
  EXPECT_FLOAT_EQ(r.w, w) << what;
  EXPECT_FLOAT_EQ(r.h, h) << what;
}

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kYellow = 0xFFFFFF00u;

uint32_t RowColour(zel::cListSysCtrl* list, int32_t index) {
  return static_cast<zel::cLabelCtrl*>(list->GetItem(index))->GetColor();
}

TEST_F(SkinTest, ListRowsStackInOrderAndTakeTheColoursByParts) {
  zel::cWindow* w = Shown(u"l");
  auto* list = new zel::cListSysCtrl(w, u"list");
  list->SetRect(0, 0, 200, 100, 0);
  list->SetFrame(0, 0, 200, 20, 2, 2, 0);  // selection frame and item size
  list->SetFont(u"skin_fixed", 0);
  list->SetColor(1, 0, 0, zel::cListSysCtrl::kPartNormalColour);  // rows red
  list->SetColor(1, 1, 0, 0);                                      // yellow under the pointer
  list->AddItem(0, u"a", 10);
  list->AddItem(7, u"b", 11);  // beyond the end: appended
  list->AddItem(2, u"c", 12);
  list->AddItem(0, u"first", 13);

  const char16_t* texts[] = {u"first", u"a", u"b", u"c"};
  const int32_t data[] = {13, 10, 11, 12};
  ASSERT_EQ(list->GetCount(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list->GetItemText(i), texts[i]);
    EXPECT_EQ(list->GetItemData(i), data[i]);
    ExpectRect(list->GetItem(i)->GetRect(), 0, 80.0f - 20.0f * i, 200, 20, "row");
    EXPECT_EQ(RowColour(list, i), kRed);
    EXPECT_EQ(std::u16string(list->GetItem(i)->GetClassName()), u"cListItemSysCtrl");
  }
  EXPECT_TRUE(list->GetItemText(4).Empty());
  list->SetItemText(9, u"none");  // out of range: ignored
  list->SetItemText(3, u"d");
  EXPECT_EQ(list->GetItemText(3), u"d");
  // Rows are left-aligned and vertically centred (the style row's align).
  ExpectRect(static_cast<zel::cLabelCtrl*>(list->GetItem(1))->GetTextRect(), 0, 60, 10, 20);

  // Under the pointer a row turns yellow, and red again when it leaves. A
  // row is a label: it is hit inside its text.
  Move(5, 70);
  EXPECT_EQ(RowColour(list, 1), kYellow);
  Move(5, 50);
  EXPECT_EQ(RowColour(list, 1), kRed);
  EXPECT_EQ(RowColour(list, 2), kYellow);
  Move(50, 50);  // in the list, beside the text
  EXPECT_EQ(RowColour(list, 2), kRed);

  // A press selects and notifies at once.
  Move(5, 70);
  Press(5, 70);
  EXPECT_EQ(Only(zel::NotifyItemSelected), (MsgLog{{"l", zel::NotifyItemSelected, 1, list->GetId()}}));
  EXPECT_TRUE(list->IsSelected(1));

  // A selected row draws the selection frame over its rect first.
  batch.Clear();
  list->Draw();
  // Four rows of text (5 + 1 + 1 + 1 glyphs) and one frame of 54 vertices.
  ASSERT_EQ(batch.GetVertexCount(), 54 + 8 * 6);
  const zel::Vertex2D* v = batch.GetVertices();
  EXPECT_FLOAT_EQ(v[5 * 6].x, 0.0f);  // the frame after the first row's text
  EXPECT_FLOAT_EQ(v[5 * 6].y, 60.0f);

  // A font set later reaches every row; the rows keep their places.
  list->SetAlign(zel::AlignRight | zel::AlignMiddle, 0);
  ExpectRect(list->GetItem(1)->GetRect(), 0, 60, 200, 20, "row after align");
  ExpectRect(static_cast<zel::cLabelCtrl*>(list->GetItem(1))->GetTextRect(), 190, 60, 10, 20);
}

TEST_F(SkinTest, ListColourSetLaterReachesOldRowsOnlyThroughTheirStyleOrHover) {
  zel::cWindow* w = Shown(u"l");
  auto* list = new zel::cListSysCtrl(w, u"list");
  list->SetRect(0, 0, 200, 100, 0);
  list->SetFrame(0, 0, 200, 20, 0, 0, 0);
  list->AddItem(0, u"old", 0);
  list->SetColor(1, 0, 0, 1);
  EXPECT_EQ(RowColour(list, 0), 0xFFFFFFFFu);
  list->AddItem(1, u"new", 0);
  EXPECT_EQ(RowColour(list, 1), kRed);
  list->ApplyItemStyle();
  EXPECT_EQ(RowColour(list, 0), kRed);
}

TEST_F(SkinTest, ImageListFillsRowsFromTheTopLeft) {
  zel::cWindow* w = Shown(u"i");
  auto* grid = new zel::cImageListSysCtrl(w, u"grid");
  grid->SetRect(0, 0, 100, 64, 0);
  grid->SetRect(0, 0, 32, 16, zel::cListCtrl::kPartItemSize);
  for (int32_t i = 0; i < 14; ++i) grid->AddImageItem(i, u"none", rect{0, 0, 0.5f, 0.5f}, i);
  EXPECT_EQ(grid->GetVisibleCount(), 12);
  for (int32_t i = 0; i < 12; ++i) {
    ExpectRect(grid->GetItem(i)->GetRect(), 32.0f * (i % 3), 48.0f - 16.0f * (i / 3), 32, 16,
               "item " + std::to_string(i));
  }
  // Items beyond the visible ones keep their last rect.
  ExpectRect(grid->GetItem(12)->GetRect(), 0, 0, 0, 0, "hidden");
  // The hover is evaluated at the pointer's position when the grid lays
  // out: the pointer over item 4 (client pixels, y downwards).
  pointerX = 40;
  pointerY = 768 - 40;
  grid->Move(0, 0, 0);
  EXPECT_EQ(grid->GetHoverIndex(), 4);
  pointerX = 900;
  grid->Move(0, 0, 0);
  EXPECT_EQ(grid->GetHoverIndex(), -1);
  EXPECT_EQ(std::u16string(grid->GetClassName()), u"cImageListSysCtrl");
}

TEST_F(SkinTest, ToolbarPressNotifiesAtOnceAndNeverSelects) {
  zel::cWindow* w = Shown(u"t");
  auto* bar = new zel::cToolbarSysCtrl(w, u"tools");
  bar->SetRect(0, 0, 100, 64, 0);
  bar->SetRect(0, 0, 32, 16, zel::cListCtrl::kPartItemSize);
  for (int32_t i = 0; i < 3; ++i) bar->AddImageItem(i, u"none", rect{0, 0, 1, 1}, 0);
  bar->EnableItem(1, false);
  const int32_t id = bar->GetId();

  Move(48, 56);  // item 1: disabled
  ASSERT_EQ(bar->GetHoverIndex(), 1);
  Press(48, 56);
  Release(48, 56);
  EXPECT_TRUE(Only(zel::NotifyItemSelected).empty());
  EXPECT_FALSE(bar->IsSelected(1));

  Move(16, 56);  // item 0
  Press(16, 56);
  EXPECT_EQ(Only(zel::NotifyItemSelected), (MsgLog{{"t", zel::NotifyItemSelected, 0, id}}));
  EXPECT_EQ(bar->FindSelected(0), bar->GetCount());
  Press(16, 56);  // again: notified again, still nothing selected
  EXPECT_EQ(Only(zel::NotifyItemSelected).size(), 2u);
  // A press with no hovered item sends nothing.
  Move(90, 10);
  EXPECT_EQ(bar->GetHoverIndex(), -1);
  Press(90, 10);
  EXPECT_EQ(Only(zel::NotifyItemSelected).size(), 2u);
}

// --- text box ----------------------------------------------------------------

struct WrapCase {
  const char* what;
  float h;
  uint32_t align;
  std::u16string text;
  std::vector<std::u16string> lines;
  // x, y, width of each line (the rect is at (10, 20), 100 wide; the line
  // height is 20).
  std::vector<rect> places;
};

TEST_F(SkinTest, TextBoxWrapTable) {
  using zel::AlignCenter;
  using zel::AlignMiddle;
  using zel::AlignRight;
  using zel::AlignTop;
  const WrapCase cases[] = {
      {"two words on one line", 100, 0, u"aaa bbb", {u"aaa bbb"}, {{10, 20, 65, 20}}},
      {"overlong word on the second line", 40, 0, u"aaaaaaaaaaaa", {u"", u"aaaaaaaaaaaa"},
       {{10, 40, 0, 20}, {10, 20, 120, 20}}},
      {"overlong word, room for one line", 20, 0, u"aaaaaaaaaaaa", {u""}, {{10, 20, 0, 20}}},
      {"line limit drops the rest", 40, 0, u"aaaa bbbb cccc dddd eeee ffff",
       {u"aaaa bbbb", u"cccc dddd"}, {{10, 40, 85, 20}, {10, 20, 85, 20}}},
      {"a word exactly the width does not fit", 100, 0, u"aaaaaaaaaa", {u"", u"aaaaaaaaaa"},
       {{10, 40, 0, 20}, {10, 20, 100, 20}}},
      {"a word that fits beside another", 100, 0, u"aaaaa bbbb", {u"aaaaa bbbb"},
       {{10, 20, 95, 20}}},
      {"colour codes take no room", 100, 0, u"a^FF0000FFbb^^c", {u"a^FF0000FFbb^^c"},
       {{10, 20, 40, 20}}},
      {"a lone caret is a character", 100, 0, u"ab^cd", {u"ab^cd"}, {{10, 20, 50, 20}}},
      {"line feeds", 100, 0, u"aa\nbb\n\ncc", {u"aa", u"bb", u"", u"cc"},
       {{10, 80, 20, 20}, {10, 60, 20, 20}, {10, 40, 0, 20}, {10, 20, 20, 20}}},
      {"a line feed at the limit stops", 40, 0, u"aa\nbb\ncc", {u"aa", u"bb"},
       {{10, 40, 20, 20}, {10, 20, 20, 20}}},
      {"center", 100, AlignCenter, u"aaa", {u"aaa"}, {{45, 20, 30, 20}}},
      {"right", 100, AlignRight, u"aaa", {u"aaa"}, {{80, 20, 30, 20}}},
      {"right wins over center", 100, AlignRight | AlignCenter, u"aaa", {u"aaa"},
       {{80, 20, 30, 20}}},
      {"middle", 100, AlignMiddle, u"aaa", {u"aaa"}, {{10, 60, 30, 20}}},
      {"top", 100, AlignTop, u"aaa", {u"aaa"}, {{10, 100, 30, 20}}},
      {"top wins over middle", 100, AlignTop | AlignMiddle, u"aaa", {u"aaa"},
       {{10, 100, 30, 20}}},
      {"center + middle, two lines", 100, AlignCenter | AlignMiddle, u"aaaaaaaa bb",
       {u"aaaaaaaa", u"bb"}, {{20, 70, 80, 20}, {50, 50, 20, 20}}},
      {"three lines at the top of five", 100, AlignTop, u"a\nb\nc", {u"a", u"b", u"c"},
       {{10, 100, 10, 20}, {10, 80, 10, 20}, {10, 60, 10, 20}}},
  };
  zel::cWindow* w = Shown(u"t");
  for (const WrapCase& c : cases) {
    auto* box = new zel::cTextBoxSysCtrl(w, u"box");
    box->SetFont(u"skin_fixed", 0);
    box->SetAlign(c.align, 0);
    box->SetRect(10, 20, 100, c.h, 0);
    box->SetText(c.text, 0);
    ASSERT_EQ(box->GetLines().size(), c.lines.size()) << c.what;
    for (size_t k = 0; k < c.lines.size(); ++k) {
      EXPECT_EQ(box->GetLines()[k].Text(), c.lines[k]) << c.what << " line " << k;
      const rect& p = c.places[k];
      ExpectRect(box->GetLineRects()[k], p.x, p.y, p.w, 20, std::string(c.what) + " line " +
                                                                  std::to_string(k));
    }
    // The text rect is the block.
    const rect block = box->GetTextRect();
    EXPECT_FLOAT_EQ(block.y, c.places.back().y) << c.what;
    EXPECT_FLOAT_EQ(block.h, 20.0f * c.lines.size()) << c.what;
    EXPECT_EQ(box->GetStrikes().size(), c.lines.size()) << c.what;
  }
}

TEST_F(SkinTest, TextBoxAppendsASpaceAndMeasuresItsLines) {
  zel::cWindow* w = Shown(u"t");
  auto* box = new zel::cTextBoxSysCtrl(w, u"box");
  // Without a font nothing happens, not even the appended space.
  box->SetText(u"abc", 0);
  EXPECT_EQ(box->GetLabelText(), u"abc");
  EXPECT_TRUE(box->GetLines().empty());
  box->SetFont(u"skin_fixed", 0);
  box->SetRect(10, 20, 100, 100, 0);
  EXPECT_EQ(box->GetLabelText(), u"abc ");
  box->SetText(u"^FF0000FFred^^ text\n", 0);
  EXPECT_EQ(box->GetLabelText(), u"^FF0000FFred^^ text\n");  // a line feed needs no space
  EXPECT_EQ(box->GetText(), u"abc");  // the first text stays the id
  ExpectRect(box->GetLineRect(0), 10, 40, 75, 20, "measured without codes");
  ExpectRect(box->GetLineRect(1), 10, 20, 0, 20, "empty line");
  ExpectRect(box->GetLineRect(2), 0, 0, 0, 0, "out of range");
  ExpectRect(box->GetLineRect(-1), 0, 0, 0, 0, "negative");
  // Strictly inside the rect, also where there is no text.
  EXPECT_TRUE(box->HitTest(100, 100));
  EXPECT_FALSE(box->HitTest(10, 50));
}

TEST_F(SkinTest, TextBoxMovesWithoutWrappingAndStrikesLines) {
  zel::cWindow* w = Shown(u"t");
  auto* box = new zel::cTextBoxSysCtrl(w, u"box");
  box->SetFont(u"skin_fixed", 0);
  box->SetRect(10, 20, 100, 100, 0);
  box->SetText(u"aaaa bbbb cccc", 0);
  ASSERT_EQ(box->GetLines().size(), 2u);
  box->Move(5, 7, 0);
  ExpectRect(box->GetRect(), 15, 27, 100, 100, "rect");
  ExpectRect(box->GetLineRects()[0], 15, 47, 85, 20, "line 0");
  ExpectRect(box->GetLineRects()[1], 15, 27, 40, 20, "line 1");
  ExpectRect(box->GetTextRect(), 15, 27, 85, 40, "block");

  box->SetColor(0, 1, 0, 0);
  box->SetLineStrike(1, 1);
  box->SetLineStrike(2, 1);  // out of range: ignored
  box->SetLineStrike(-1, 1);
  EXPECT_EQ(box->GetStrikes(), (std::vector<int32_t>{0, 1}));
  batch.Clear();
  box->Draw();
  // Nine glyphs ("aaaa bbbb" with its space, then "cccc") and one bar.
  const int32_t glyphs = 6 * 9 + 6 * 4;
  ASSERT_EQ(batch.GetVertexCount(), glyphs + 6);
  const zel::Vertex2D* bar = batch.GetVertices() + glyphs;
  EXPECT_FLOAT_EQ(bar[0].x, 15.0f);
  EXPECT_FLOAT_EQ(bar[0].y, 27.0f + 10.0f - 1.0f);
  EXPECT_FLOAT_EQ(bar[5].x, 15.0f + 40.0f);
  EXPECT_FLOAT_EQ(bar[5].y, 27.0f + 10.0f + 1.0f);
  EXPECT_EQ(bar[0].colour, 0xFF00FF00u);
  // A new wrap keeps the flags of the lines that remain.
  box->SetText(u"one", 0);
  EXPECT_EQ(box->GetStrikes(), (std::vector<int32_t>{0}));
}

}  // namespace
