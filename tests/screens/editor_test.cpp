// The editors of the world map and the achievements board: switched on
// from the console's script function, their toolbars, a point moved and
// "map.lvx" saved, the level numbers kept in order when points come and
// go, and the board's palette of trophies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/app/loading.h"
#include "engine/files/data_manager.h"
#include "engine/math/byte_stream.h"
#include "engine/script/script.h"
#include "game/editor_item_list.h"
#include "gui/ctrl.h"
#include "gui/widget.h"
#include "gui/window.h"
#include "tests/screens/screens_fixture.h"
#include "world/object_editor.h"
#include "world/object_records.h"

namespace screenstest {
namespace {

bool gCtrl = false;
bool CtrlHeld() { return gCtrl; }

class EditorTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    gCtrl = false;
    SetEditorCtrlQuery(&CtrlHeld);
  }
  // The windows' scripts, so that window "editor" has its toolbars, and the
  // pictures of the palettes' entries.
  void BeforeLoadingEnds() override {
    std::filesystem::create_directories(Static("gui"));
    std::filesystem::copy(std::string(MOLVANE_BUILD_DIR) + "/data/gui", Static("gui"),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    for (const char* folder : {"game", "vehicles"}) {
      std::filesystem::create_directories(Static(std::string("texture/") + folder));
      std::filesystem::copy(std::string(MOLVANE_BUILD_DIR) + "/data/texture/" + folder,
                            Static(std::string("texture/") + folder),
                            std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    }
    for (const char16_t* texture : {u"game/editor", u"game/decor00", u"vehicles/fish00",
                                     u"screens/map00_t", u"screens/achieve020",
                                     u"screens/achieve021"}) {
      LoadTexture(zel::cPath(zel::cString(u"{StaticPath}/texture/") + texture + u".png"));
    }
  }
  void TearDown() override {
    SetEditorCtrlQuery(nullptr);
    ScreensTest::TearDown();
  }

  // The focused screen into editor mode as the console does it.
  void EnterEditor(const char16_t* screen) {
    game_->SetFocus(screen);
    ASSERT_EQ(cScript::RunBuffer(zel::cString(u"assert(setEditorMode())")), 0);
    // One step: in the editor every point shows its picture.
    app_->GetFocusedBaseWidget()->FixedUpdate();
  }
  cEditorItemList* List(const char16_t* name) {
    zel::cWindow* window = Gui()->GetWindow(u"editor");
    return window ? dynamic_cast<cEditorItemList*>(window->FindControl(name)) : nullptr;
  }
  void Key(cScreenEditor& editor, int32_t key, bool ctrl = false) {
    gCtrl = ctrl;
    editor.Input(zel::InputKeyDown, key, ctrl, {});
    gCtrl = false;
  }
  void Drag(cScreenEditor& editor, vec2 from, vec2 to) {
    editor.Input(zel::InputButtonDown, 0, false, from);
    editor.Input(zel::InputMouseMove, 0, false, to);
    editor.Input(zel::InputButtonUp, 0, false, to);
  }
  std::vector<int32_t> Numbers() {
    std::vector<int32_t> out;
    for (cObject* o : Map().Points()) out.push_back(static_cast<cPoint*>(o)->levelIndex);
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(EditorTest, TheConsoleFunctionPutsTheFocusedScreenIntoEditorModeWithItsToolbars) {
  EnterEditor(u"map");
  EXPECT_TRUE(Map().IsEditorMode());
  EXPECT_FALSE(Board().IsEditorMode());
  EXPECT_TRUE(Gui()->IsWindowShown(u"editor"));
  ASSERT_NE(List(u"first"), nullptr);
  EXPECT_EQ(List(u"first")->GetItemCount(), 3) << "_info, _freeze, _save";
  // The group list: the level point and three groups.
  EXPECT_EQ(List(u"second")->GetItemCount(), 4);
  Map().OnToolbar(0, u"water", 3);
  EXPECT_EQ(List(u"second")->GetItemCount(), 2) << "back and the fish";
  // Off again: the windows close and the game draws and steps again.
  ASSERT_EQ(cScript::RunBuffer(zel::cString(u"setEditorMode(false)")), 0);
  EXPECT_FALSE(Map().IsEditorMode());
  const std::vector<std::string> shown = Shown();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "editor"), 0);
  // A screen without an editor refuses with a warning.
  game_->SetFocus(u"comics");
  ASSERT_EQ(cScript::RunBuffer(zel::cString(u"assert(not setEditorMode())")), 0);
  EXPECT_EQ(CountWarnings("The focused screen has no editor"), 1);
}

TEST_F(EditorTest, AToolbarPressReachesTheFocusedScreenOnlyInEditorMode) {
  game_->SetFocus(u"map");
  app_->OnToolbar(0, u"_info", 0);
  EXPECT_FALSE(Map().Editor().Objects().IsInfoShown());
  EnterEditor(u"map");
  app_->OnToolbar(0, u"_info", 0);
  EXPECT_TRUE(Map().Editor().Objects().IsInfoShown());
}

TEST_F(EditorTest, APointDraggedAndSavedIsWhereTheMapFileKeepsIt) {
  EnterEditor(u"map");
  cPoint* point = PointOf(3);
  ASSERT_NE(point, nullptr);
  const vec2 at = point->GetPosition();
  const int32_t nextId = Map().GetNextId();
  Drag(Map().Editor(), at, at + vec2(30, 20));
  EXPECT_EQ(point->GetPosition(), at + vec2(30, 20));
  Key(Map().Editor(), kEditorKeyS, true);
  // The file read back: version 2, the same next id, the point moved.
  zel::cByteStream file;
  ASSERT_EQ(cDataManager::ReadBinary(zel::cPath(cMapWidget::kLayoutFile), &file), zel::FileOk);
  ObjectFileHeader header;
  ReadObjectFileHeader(file, ObjectFileKind::kLayout, &header);
  EXPECT_EQ(header.version, 2u);
  EXPECT_EQ(header.nextId, static_cast<uint32_t>(nextId));
  ASSERT_TRUE(Map().LoadLevel());
  ASSERT_NE(PointOf(3), nullptr);
  EXPECT_EQ(PointOf(3)->GetPosition(), at + vec2(30, 20));
  EXPECT_EQ(Map().Points().size(), 50u);
}

TEST_F(EditorTest, DeletingAPointRenumbersTheOnesAboveAndANewPointTakesTheNextNumber) {
  EnterEditor(u"map");
  Map().Editor().Objects().Selection() = {PointOf(2)};
  Key(Map().Editor(), kEditorKeyDelete);
  std::vector<int32_t> expected(49);
  for (int32_t i = 0; i < 49; ++i) expected[static_cast<size_t>(i)] = i;
  EXPECT_EQ(Numbers(), expected);
  // "def" from the palette, placed on an empty spot.
  Map().OnToolbar(kTypePoint, u"def", 0);
  Map().Editor().Input(zel::InputButtonDown, 0, false, {60, 700});
  Map().Editor().Input(zel::InputButtonUp, 0, false, {60, 700});
  expected.push_back(49);
  EXPECT_EQ(Numbers(), expected);
  EXPECT_EQ(PointOf(49)->GetPosition(), vec2(60, 700));
}

TEST_F(EditorTest, TheBoardsEditorPlacesTrophiesFromItsPaletteAndPastesCopies) {
  EnterEditor(u"achieve");
  Board().OnToolbar(0, u"achieve00", 1);
  EXPECT_EQ(List(u"second")->GetItemCount(), 22) << "back and the 21 trophies";
  Board().OnToolbar(kTypeAchieve, u"007", 8);
  const size_t before = Board().Trophies().size();
  Board().Editor().Input(zel::InputButtonDown, 0, false, {80, 740});
  Board().Editor().Input(zel::InputButtonUp, 0, false, {80, 740});
  ASSERT_EQ(Board().Trophies().size(), before + 1);
  ASSERT_EQ(Board().Editor().Objects().Selection().size(), 1u);
  EXPECT_EQ(Board().Editor().Objects().Selection()[0]->GetName(), zel::cString(u"007"));
  Key(Board().Editor(), kEditorKeyC, true);
  Key(Board().Editor(), kEditorKeyV, true);
  EXPECT_EQ(Board().Trophies().size(), before + 2);
  EXPECT_EQ(Board().Editor().Objects().Selection()[0]->GetPosition(), vec2(90, 750));
}

}  // namespace
}  // namespace screenstest
