// The editors' palette: cells in rows from the top-left corner, how many fit,
// the cell under the pointer, a press handed to the focused screen, and how
// a cell is tinted.
#include <string>
#include <vector>

#include "game/editor_toolbar_ctrl.h"
#include "game/editor_toolbar_item_ctrl.h"
#include "gui/widget.h"
#include "tests/controls/controls_fixture.h"

namespace controlstest {
namespace {

class ToolbarTest : public ControlsTest {
 protected:
  // The sprites must be known before a palette is filled, because AddItem makes no cell for a
  // sprite it cannot find.
  ToolbarTest() {
    services.AddSprite(u"build00", u"house", 1, 96, 96);
    services.AddSpriteEx(u"tree_ex", 4, 64, 64);
  }
  // A palette of count cells "item0".. of kind 100 + i.
  cEditorToolbarCtrl& Palette(int count, rect r, int32_t size) {
    cEditorToolbarCtrl& bar = Make<cEditorToolbarCtrl>(u"palette");
    // The fifth argument is the side of a square cell, not a part of the rectangle.
    bar.SetRect(r.x, r.y, r.w, r.h, size);
    for (int i = 0; i < count; ++i) {
      bar.AddItem(u"build00", u"house", 100 + i, zel::cString::Utf8("item" + std::to_string(i)));
    }
    return bar;
  }
  // Takes the index of the item, not its place on the screen, so the result for one index changes
  // when the palette is scrolled.
  static rect Cell(const cEditorToolbarCtrl& bar, int32_t index) { return bar.GetItem(index)->GetRect(); }
};

TEST_F(ToolbarTest, APaletteHoldsWholeCellsAcrossTimesWholeCellsDown) {
  struct Case {
    rect r;
    int32_t size;
    int32_t visible;
  };
  // 130 / 32 gives 4 whole cells across and 70 / 32 gives 2 down, so 8. A width of 31 holds no
  // column, which makes the total 0 however many rows would fit. A size of 0 or less gives 0
  // instead of a division, and a product too large for int32_t stops at its maximum.
  const Case cases[] = {
      {{0, 0, 130, 70, }, 32, 8}, {{0, 0, 128, 64}, 32, 8}, {{0, 0, 31, 200}, 32, 0},
      {{0, 0, 100, 100}, 0, 0},   {{0, 0, 100, 100}, -10, 0}, {{0, 0, 1e9f, 1e9f}, 1, 2147483647},
  };
  for (const Case& c : cases) {
    cEditorToolbarCtrl& bar = Make<cEditorToolbarCtrl>(u"palette");
    bar.SetRect(c.r.x, c.r.y, c.r.w, c.r.h, c.size);
    EXPECT_EQ(bar.GetVisibleCount(), c.visible) << c.r.w << " x " << c.r.h << " / " << c.size;
  }
}

TEST_F(ToolbarTest, CellsGoInRowsFromTheTopLeftCornerAndOnlyTheVisibleAreDrawn) {
  cEditorToolbarCtrl& bar = Palette(10, rect{10, 20, 130, 70}, 32);
  ASSERT_EQ(bar.GetCount(), 10);
  struct Case {
    int32_t index;
    rect cell;
  };
  // The y axis points up, so rows are measured down from the top edge at 20 + 70 = 90: the first
  // row lies at 90 - 32 = 58 and the second at 26. Cell 3 starts at 10 + 3 * 32 = 106, and cell 4
  // wraps to the second row.
  const Case cases[] = {{0, {10, 58, 32, 32}}, {3, {106, 58, 32, 32}}, {4, {10, 26, 32, 32}},
                        {7, {106, 26, 32, 32}}};
  for (const Case& c : cases) {
    const rect got = Cell(bar, c.index);
    EXPECT_EQ((std::vector<float>{got.x, got.y, got.w, got.h}),
              (std::vector<float>{c.cell.x, c.cell.y, c.cell.w, c.cell.h}))
        << "cell " << c.index;
  }
  // Eight cells of two quads each (face and picture).
  std::vector<Drawn> drawn = Draw(bar);
  size_t quads = 0;
  // A quad is six vertices, two triangles. Quads are summed over the batches, so the count does
  // not depend on how the drawing is split up.
  for (const Drawn& d : drawn) quads += d.vertices.size() / 6;
  EXPECT_EQ(quads, 16u);
  // Scrolled by one row, cell 4 is the first.
  bar.SetTopIndex(4);
  EXPECT_EQ(Cell(bar, 4).y, 58.0f);
  // With 4 as the top index, cell 9 is in place 5, which is row 1 and column 1: x = 10 + 32 and y
  // = 58 - 32.
  EXPECT_EQ(Cell(bar, 9).x, 42.0f);
  EXPECT_EQ(Cell(bar, 9).y, 26.0f);
}

TEST_F(ToolbarTest, ACellTakesItsSpriteByTextureAreaOrByExtendedNameAndNothingWithoutOne) {
  cEditorToolbarCtrl& bar = Make<cEditorToolbarCtrl>(u"palette");
  bar.SetRect(0, 0, 256, 64, 64);
  bar.AddItem(u"build00", u"house", 1, u"House");
  bar.AddItem(u"", u"tree_ex", 2, u"Tree");
  bar.AddItem(u"build00", u"nothing", 3, u"Missing");
  bar.AddItem(u"", u"", 4, u"Empty");
  // The two items without a sprite take no index, so later items would close up behind the tree.
  ASSERT_EQ(bar.GetCount(), 2);
  auto* house = dynamic_cast<cEditorToolbarItemCtrl*>(bar.GetItem(0));
  auto* tree = dynamic_cast<cEditorToolbarItemCtrl*>(bar.GetItem(1));
  ASSERT_TRUE(house && tree);
  EXPECT_EQ(house->GetKind(), 1);
  EXPECT_EQ(house->GetLabel().Utf8String(), "House");
  EXPECT_EQ(house->GetToolbar(), &bar);
  EXPECT_EQ(house->GetTexturePtr(), services.GetSpriteInfo(u"build00", u"house").texture);
  EXPECT_EQ(tree->GetTexturePtr(), services.GetSpriteInfoEx(u"tree_ex").texture);
  // Frame 0's UV rect.
  EXPECT_EQ(house->GetUVRect().w, services.GetSpriteInfo(u"build00", u"house").frames[0].w);
  EXPECT_EQ(std::u16string(bar.GetClassName()), u"cEditorToolbarCtrl");
  EXPECT_EQ(std::u16string(house->GetClassName()), u"cEditorToolbarItemCtrl");
}

TEST_F(ToolbarTest, APressOnTheCellUnderThePointerGoesToTheFocusedScreen) {
  // Set before the palette is made, so the hover is found from the pointer's position without any
  // move message. Cell 1 covers x 42 to 74 and y 58 to 90.
  services.mouse = vec2{50, 70};  // over cell 1 once laid out
  cEditorToolbarCtrl& bar = Palette(6, rect{10, 20, 130, 70}, 32);
  EXPECT_EQ(bar.GetHoverIndex(), 1);
  // The message carries the point 0, 0, which lies outside the palette. The press goes to the cell
  // under the last known pointer position instead.
  bar.ProcessMessage(zel::WmLButtonDown, 0, 0);
  ASSERT_EQ(services.toolbarPresses.size(), 1u);
  EXPECT_EQ(services.toolbarPresses[0].kind, 101);
  EXPECT_EQ(services.toolbarPresses[0].label.Utf8String(), "item1");
  EXPECT_EQ(services.toolbarPresses[0].index, 1);
  // The press selects nothing: the screen decides what the cell does.
  EXPECT_FALSE(bar.IsSelected(1));

  // The pointer moves on (as the window reports it): cell 4 in the lower row.
  bar.ProcessMessage(zel::WmMouseMove, 0, zel::PackPoint(20, 40));
  EXPECT_EQ(bar.GetHoverIndex(), 4);
  bar.ProcessMessage(zel::WmLButtonDown, 0, 0);
  EXPECT_EQ(services.toolbarPresses.back().index, 4);

  // Off the cells: no press.
  bar.ProcessMessage(zel::WmMouseMove, 0, zel::PackPoint(500, 500));
  EXPECT_EQ(bar.GetHoverIndex(), -1);
  bar.ProcessMessage(zel::WmLButtonDown, 0, 0);
  EXPECT_EQ(services.toolbarPresses.size(), 2u);
}

TEST_F(ToolbarTest, ACellShowsItsFaceThenItsPictureTintedByItsState) {
  cEditorToolbarCtrl& bar = Palette(1, rect{0, 0, 64, 64}, 64);
  zel::cCtrl* cell = bar.GetItem(0);
  struct Case {
    bool disabled, selected;
    uint32_t tint;
  };
  // Disabled wins over selected when both are set, as the last row shows.
  const Case cases[] = {{false, false, cEditorToolbarItemCtrl::kTintNormal},
                        {true, false, cEditorToolbarItemCtrl::kTintDisabled},
                        {false, true, cEditorToolbarItemCtrl::kTintSelected},
                        {true, true, cEditorToolbarItemCtrl::kTintDisabled}};
  for (const Case& c : cases) {
    // One cell serves all the cases, so both states are set in each round and nothing carries over
    // from the round before.
    cell->Enable(!c.disabled);
    cell->Select(c.selected);
    const std::vector<Drawn> drawn = Draw(*cell);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].texture, Texture(u"editor", u"_button"));
    // The state tints only the picture. The face keeps full white in every case, and it comes
    // first so that the picture lies on top.
    EXPECT_EQ(drawn[0].vertices[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(drawn[1].texture, Texture(u"build00", u"house"));
    EXPECT_EQ(drawn[1].vertices[0].colour, c.tint);
    const rect b = drawn[1].Bounds();
    EXPECT_EQ((std::vector<float>{b.x, b.y, b.w, b.h}), (std::vector<float>{0, 0, 64, 64}));
  }
}

}  // namespace
}  // namespace controlstest
