// The level editor on the game application: an edit script saved into the
// level files and read back, edits kept through Prev, Next and a new level,
// and the editor's keys and road mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/files/data_manager.h"
#include "engine/math/byte_stream.h"
#include "gui/widget.h"
#include "level/level_widget.h"
#include "tests/game/tolvar_fixture.h"
#include "world/object.h"
#include "world/object_editor.h"
#include "world/road.h"

namespace leveltest {
namespace {

// Fixture for the editor tests: the application is past loading, the level screen has the focus
// and editor mode is on before a test body runs. The helpers feed the editor straight through
// Input() and OnToolbar(), so the level's own OnInput() is bypassed; only the last test goes
// through it.
class LevelEditorTest : public gametest::TolvarTest {
 protected:
  void SetUp() override {
    gametest::TolvarTest::SetUp();
    app_->OnEndLoading();
    game_->SetFocus(u"level");
    level_ = app_->GetLevelWidget();
    // A fatal failure in SetUp() keeps the test body from running, so the tests use level_ without
    // checking it again.
    ASSERT_NE(level_, nullptr);
    level_->SetEditorMode(true);
  }

  cLevelEditor& Editor() { return level_->Editor(); }
  void Key(int32_t key, bool ctrl = false) { Editor().Input(zel::InputKeyDown, key, ctrl, {}); }
  // Press and release at the same point, so the editor sees no drag in between.
  void Click(vec2 at) {
    Editor().Input(zel::InputButtonDown, 0, false, at);
    Editor().Input(zel::InputButtonUp, 0, false, at);
  }
  // A palette entry placed at the point; the new object.
  cObject* Place(uint32_t kind, const char16_t* name, vec2 at) {
    Editor().OnToolbar(static_cast<int32_t>(kind), name, 1);
    Click(at);
    // Relies on the click leaving the new object selected. An empty selection gives null, so
    // callers that use the object check it first.
    return Editor().Objects().Selection().empty() ? nullptr : Editor().Objects().Selection()[0];
  }
  ObjectList Of(uint32_t mask) { return level_->CollectAll(mask); }
  // The level file as the application reads it, into the level screen.
  void ReloadFile(const char* file) {
    zel::cByteStream record;
    // A fatal assertion here leaves only this helper; the calling test goes on and fails on its
    // own counts.
    ASSERT_EQ(cDataManager::ReadBinary(zel::cPath(zel::cString(u"{StaticPath}/level/") +
                                                  zel::cString::Utf8(file)),
                                       &record),
              zel::FileOk);
    // Loading replaces the level's objects, so pointers taken before a reload must not be used
    // after it; the tests collect the objects anew.
    ASSERT_TRUE(level_->LoadLevel(&record));
  }

  cLevelWidget* level_ = nullptr;
};

TEST_F(LevelEditorTest, AnEditScriptSavedReadsBackWithExactlyThoseObjects) {
  // Counts objects of every type before the edits, so that the reload can be held to exactly two
  // more.
  const size_t fixed = Of(0xFFFFFFFFu).size();
  cObject* tree = Place(kTypeBarrier, u"tree00", {300, 200});
  ASSERT_NE(tree, nullptr);
  // Three plain steps of 1 take x from 300 to 303; the single Ctrl step is 10 and takes y from 200
  // to 210.
  Key(kEditorKeyRight);
  Key(kEditorKeyRight);
  Key(kEditorKeyRight);
  Key(kEditorKeyUp, true);
  Key(kEditorKeyComma);
  Key(kEditorKeyM);
  Key(kEditorKey0 + 7);
  // A copy pasted and deleted again; a second tree kept.
  Key(kEditorKeyC, true);
  // The delete must hit the pasted copy alone, so the paste has to move the selection to it. The
  // barriers go 1, 2, 1, and the stone makes them 2 again.
  Key(kEditorKeyV, true);
  ASSERT_EQ(Of(kTypeBarrier).size(), 2u);
  Key(kEditorKeyDelete);
  cObject* stone = Place(kTypeBarrier, u"stone00", {600, 500});
  ASSERT_NE(stone, nullptr);
  Key(kEditorKeyS, true);

  ReloadFile("level000.lvl");
  const ObjectList barriers = Of(kTypeBarrier);
  ASSERT_EQ(barriers.size(), 2u);
  EXPECT_EQ(Of(0xFFFFFFFFu).size(), fixed + 2);
  // The tree was moved to layer 7, so the collecting order is not relied on and the tree is found
  // by name. If neither were a tree, the name check below would fail.
  const cObject* read = barriers[0]->GetName() == zel::cString(u"tree00") ? barriers[0] : barriers[1];
  const cObject* other = read == barriers[0] ? barriers[1] : barriers[0];
  EXPECT_EQ(read->GetName(), zel::cString(u"tree00"));
  EXPECT_EQ(read->GetPosition(), vec2(303, 210));
  EXPECT_FLOAT_EQ(read->GetAngle(), cObjectEditor::kTurnStep);
  EXPECT_EQ(const_cast<cObject*>(read)->Mirror(), 1);
  EXPECT_EQ(read->GetLayer(), 7);
  EXPECT_EQ(other->GetName(), zel::cString(u"stone00"));
  EXPECT_EQ(other->GetPosition(), vec2(600, 500));
}

TEST_F(LevelEditorTest, EditsSurvivePrevNextAndANewLevel) {
  Place(kTypeBarrier, u"tree00", {100, 100});
  Editor().OnToolbar(0, u"level_add", 0);
  ASSERT_EQ(app_->GetLevelIndex(), 1);
  EXPECT_TRUE(Of(kTypeBarrier).empty()) << "the new level is empty";
  // Two stones here against one tree in the first level, so the count alone tells which level is
  // shown.
  Place(kTypeBarrier, u"stone00", {200, 200});
  Place(kTypeBarrier, u"stone00", {250, 200});
  Editor().OnToolbar(0, u"_prev", 0);
  ASSERT_EQ(app_->GetLevelIndex(), 0);
  // No save has been asked for yet, so the tree is here only if the switch itself kept the edits.
  ASSERT_EQ(Of(kTypeBarrier).size(), 1u);
  EXPECT_EQ(Of(kTypeBarrier)[0]->GetName(), zel::cString(u"tree00"));
  Editor().OnToolbar(0, u"_next", 0);
  EXPECT_EQ(Of(kTypeBarrier).size(), 2u);
  // Saving writes both levels.
  Editor().OnToolbar(0, u"_save", 0);
  ReloadFile("level001.lvl");
  EXPECT_EQ(Of(kTypeBarrier).size(), 2u);
  ReloadFile("level000.lvl");
  EXPECT_EQ(Of(kTypeBarrier).size(), 1u);
}

TEST_F(LevelEditorTest, TheKeysLayerFlagSelectAndDelete) {
  cObject* tree = Place(kTypeBarrier, u"tree00", {300, 300});
  cObject* worker = nullptr;
  for (cObject* o : Of(kTypeWorker)) worker = o;
  ASSERT_NE(worker, nullptr);
  const int32_t workerLayer = worker->GetLayer();
  // Selection() gives the list itself, so a test can set the selection without clicking.
  Editor().Objects().Selection() = {tree, worker};
  Key(kEditorKey0 + 4);
  EXPECT_EQ(tree->GetLayer(), 4);
  EXPECT_EQ(worker->GetLayer(), workerLayer) << "a worker keeps its layer";
  // Ctrl with a digit flags instead.
  Key(kEditorKey0 + 1, true);
  Key(kEditorKey0 + 4, true);
  // The two flag keys add up instead of replacing each other, and the layer stays 4 because a
  // digit with Ctrl does not also move the object.
  EXPECT_EQ(tree->GetFlags(), kFlagTremble | kFlagTarget);
  EXPECT_EQ(tree->GetLayer(), 4);
  Key(kEditorKey0, true);
  EXPECT_EQ(tree->GetFlags(), 0u);
  // Ctrl+A takes every object of the unfrozen layers but the road.
  Key(kEditorKeyA, true);
  // Built from layer 0 upwards in list order, since the comparison below covers the order as well
  // as the members.
  ObjectList expected;
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    if (level_->IsLayerFrozen(layer)) continue;
    for (cObject* o : level_->GetLayer(layer)) {
      if (o != level_->GetRoad()) expected.push_back(o);
    }
  }
  // Without this, two empty lists would match and prove nothing.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(Editor().Objects().Selection(), expected);
  // Delete refuses the finish: the tree goes, the finish stays.
  cObject* finish = level_->GetFinish();
  ASSERT_NE(finish, nullptr);
  // The finish comes first, so refusing it must not stop the delete from reaching the tree behind
  // it. The selection ends empty although the finish stays.
  Editor().Objects().Selection() = {finish, tree};
  Key(kEditorKeyDelete);
  EXPECT_TRUE(Of(kTypeBarrier).empty());
  const ObjectList decor = Of(kTypeDecor);
  EXPECT_NE(std::find(decor.begin(), decor.end(), finish), decor.end()) << "the finish stays";
  EXPECT_TRUE(Editor().Objects().Selection().empty());
  // "D" and "R" switch the overlay and road mode.
  Key(kEditorKeyD);
  EXPECT_TRUE(Editor().Objects().IsInfoShown());
  Key(kEditorKeyR);
  EXPECT_TRUE(Editor().IsRoadMode());
  Key(kEditorKeyR);
  EXPECT_FALSE(Editor().IsRoadMode());
}

TEST_F(LevelEditorTest, RoadModePlacesDragsAndDeletesTiles) {
  auto* road = dynamic_cast<cRoad*>(level_->GetRoad());
  ASSERT_NE(road, nullptr);
  // A new tile goes to the end of the road, so the old count is its index.
  const int32_t tiles = road->GetTileCount();
  // The third road entry of the palette (after "back") is tile kind 2.
  Editor().OnToolbar(kTypeRoad, u"2", 3);
  EXPECT_TRUE(Editor().IsRoadMode());
  // The press places the tile and the move drags it along; the release must not add a second one.
  // The centre ends exactly where the pointer does, at (120, 90).
  Editor().Input(zel::InputButtonDown, 0, false, {100, 100});
  Editor().Input(zel::InputMouseMove, 0, false, {120, 90});
  Editor().Input(zel::InputButtonUp, 0, false, {120, 90});
  ASSERT_EQ(road->GetTileCount(), tiles + 1);
  EXPECT_EQ(road->GetTile(tiles).kind, 2);
  EXPECT_EQ(road->GetTileCentre(tiles), vec2(120, 90));
  // With Ctrl the comma key turns by a quarter, where the plain key turns by one small step.
  Key(kEditorKeyComma, true);
  EXPECT_FLOAT_EQ(road->GetTileAngle(tiles), cObjectEditor::kTurnQuarter);
  Key(kEditorKeyDelete);
  EXPECT_EQ(road->GetTileCount(), tiles);
  EXPECT_TRUE(Editor().SelectedTiles().empty());
}

TEST_F(LevelEditorTest, InEditorModeTheInputReachesTheEditorAndNotThePlay) {
  ASSERT_EQ(level_->GetState(), kLevelWaiting);
  // Sent through the level's own input entry, which has to choose between the editor and the play.
  level_->OnInput(zel::InputButtonDown, 0);
  level_->OnInput(zel::InputButtonUp, 0);
  EXPECT_EQ(level_->GetState(), kLevelWaiting) << "a press does not start the level";
  // The counter-check: the same press with editor mode off does start the level, so the state
  // above stayed waiting because of the mode.
  level_->SetEditorMode(false);
  level_->OnInput(zel::InputButtonDown, 0);
  EXPECT_EQ(level_->GetState(), kLevelPlaying);
}

}  // namespace
}  // namespace leveltest
