// The object editing the three editors share: picking, the rectangle, the
// drag, placing from the palette, the keys' moves, turns and layers, copy
// and paste, deleting and mirroring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_objects.h"
#include "tests/support/fake_object_host.h"
#include "world/object.h"
#include "world/object_editor.h"

using testing_world::FakeObjectHost;
using testing_world::TestContainer;

namespace {

// A 20 x 20 square around its position whatever its sprite.
class Box : public testing_world::TestDecor {
 public:
  using TestDecor::TestDecor;
  rect GetRect() override { return {GetPosition().x - 10.0f, GetPosition().y - 10.0f, 20.0f, 20.0f}; }
};

// Decor comes out as Box, so the objects these tests pick and drag have known edges; other kinds,
// such as the worker, fall through to TestContainer.
class BoxContainer : public TestContainer {
 public:
  using TestContainer::TestContainer;
  cObject* CreateObject(uint32_t type) override {
    if (type != kTypeDecor) return TestContainer::CreateObject(type);
    cObject* object = new Box(this);
    Adopt(object);
    return object;
  }
  // The base of a level: never deleted.
  void DeleteObject(cObject* object) override {
    // The refusal is silent: the method returns nothing, so a caller can only tell from the layer
    // that the base is still there.
    if (object->GetName() != zel::cString(u"base")) TestContainer::DeleteObject(object);
  }
};

class ObjectEditorTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so the objects go while the host and both
  // editors still exist.
  ~ObjectEditorTest() override { screen.Clear(); }

  // A box named name at (x, y) on the layer, with the next id.
  cObject* Box(const char16_t* name, float x, float y, int32_t layer = 6) {
    cObject* o = screen.CreateObject(kTypeDecor);
    o->Setup(name);
    o->SetPosition({x, y});
    o->SetLayer(layer);
    // The id is taken from the screen's counter, which is then advanced by hand. Tests that save
    // GetNextId() rely on this to predict the ids of placed and pasted objects.
    o->SetId(screen.GetNextId());
    screen.SetNextId(screen.GetNextId() + 1);
    return o;
  }
  // Joins the names in list order, so one comparison checks both which objects are there and how
  // they are ordered.
  static std::u16string Names(const ObjectList& list) {
    std::u16string names;
    for (cObject* o : list) names += o->GetName().Text();
    return names;
  }

  // The order of declaration matters: the screen is given the host's address and the editors are
  // given the screen, so each must be built after what it uses.
  FakeObjectHost host;
  BoxContainer screen{u"screen", &host};
  // The two editors work on the same screen but keep separate selections. They differ in where a
  // found object enters the list, and in how they take an empty rectangle.
  cObjectEditor front{screen, cObjectEditor::PickOrder::kFront};
  cObjectEditor append{screen, cObjectEditor::PickOrder::kAppend};
};

TEST_F(ObjectEditorTest, PickingPutsTheTopmostFirstAndSkipsFrozenLayersMaskedKindsAndTheExcluded) {
  Box(u"a", 100, 100, 5);
  Box(u"b", 105, 100, 6);
  cObject* c = Box(u"c", 95, 100, 6);
  Box(u"d", 100, 100, 2);  // a frozen layer
  cObject* worker = screen.CreateObject(kTypeWorker);
  worker->SetPosition({100, 100});
  worker->SetLayer(7);
  // The worker lies under the pointer on layer 7, above the rest, so without the mask it would
  // head the list.
  screen.SetEditorMask(kTypeWorker);
  ObjectList list;
  EXPECT_EQ(front.PickAt(list, {100, 100}), 3);
  // Layers are walked upwards and each hit goes to the front: a from layer 5, then b and c from
  // layer 6, gives c, b, a.
  EXPECT_EQ(Names(list), u"cba");
  front.SetExcluded(c);
  front.PickAt(list, {100, 100});
  // The list still held three names, so PickAt empties it before filling it. The exclusion stays
  // in force for the later picks too.
  EXPECT_EQ(Names(list), u"ba");
  // Unfrozen, layer 2 is picked; an edge is outside.
  screen.SetLayerFrozen(2, false);
  front.PickAt(list, {100, 100});
  EXPECT_EQ(Names(list), u"bad");
  // The boxes of a and d end at exactly 110 and miss; b spans 95 to 115 and is hit.
  EXPECT_EQ(front.PickAt(list, {110, 100}), 1) << "only b reaches past x = 110";
}

TEST_F(ObjectEditorTest, ADragUpAndLeftOverThreeObjectsSelectsThoseThree) {
  Box(u"a", 100, 100);
  Box(u"b", 140, 120);
  Box(u"c", 180, 90);
  Box(u"far", 400, 400);
  append.Press({200, 150});
  EXPECT_TRUE(append.IsSelecting()) << "an empty spot starts a rectangle";
  append.MoveTo({150, 120});
  append.MoveTo({80, 60});
  // The size is measured from the press, not from the last move, and keeps its sign: 80 - 200 =
  // -120. A drag up and left must therefore still pick from a rectangle with negative sides.
  EXPECT_EQ(append.GetSelectRect().w, -120.0f);
  append.Release();
  EXPECT_EQ(Names(append.Selection()), u"abc");
  EXPECT_FALSE(append.IsSelecting());
  EXPECT_EQ(append.GetSelectRect().w, 0.0f);
  // The board's order puts each at the front.
  front.Press({200, 150});
  front.MoveTo({80, 60});
  front.Release();
  EXPECT_EQ(Names(front.Selection()), u"cba");
}

TEST_F(ObjectEditorTest, TheLevelsEmptyRectangleTakesEverythingTheBoardsNothing) {
  Box(u"a", 100, 100);
  Box(u"b", 300, 300);
  ObjectList list;
  // A rectangle of no size means no limit to the appending editor, while the other one finds
  // nothing in it.
  EXPECT_EQ(append.PickInRect(list, rect{}), 2);
  EXPECT_EQ(front.PickInRect(list, rect{}), 0);
}

TEST_F(ObjectEditorTest, APressDragsTheSelectionOrTheTopmostObjectOrPlacesThePaletteEntry) {
  cObject* a = Box(u"a", 100, 100);
  cObject* b = Box(u"b", 300, 300);
  // The topmost under the pointer becomes the selection and follows it.
  front.Press({102, 100});
  ASSERT_EQ(front.Selection(), ObjectList{a});
  EXPECT_TRUE(front.IsDragging());
  front.MoveTo({112, 95});
  // The object moves by the pointer's travel, (10, -5), and does not jump to centre on it: the
  // grab offset of 2 remains.
  EXPECT_EQ(a->GetPosition(), vec2(110, 95));
  front.Release();
  // A press on the selection drags all of it.
  front.Selection() = {a, b};
  front.Press({301, 301});
  front.MoveTo({306, 301});
  // The press hits only b, yet a moves by the same (5, 0) because it is selected as well.
  EXPECT_EQ(a->GetPosition(), vec2(115, 95));
  EXPECT_EQ(b->GetPosition(), vec2(305, 300));
  front.Release();
  // With a palette entry the press places a new one, the only selected.
  const int32_t next = screen.GetNextId();
  front.SetPalette(kTypeDecor, u"fresh");
  cObject* placed = front.Press({500, 200});
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetName(), zel::cString(u"fresh"));
  EXPECT_EQ(placed->GetId(), next);
  EXPECT_EQ(screen.GetNextId(), next + 1);
  EXPECT_EQ(placed->GetPosition(), vec2(500, 200));
  EXPECT_EQ(front.Selection(), ObjectList{placed});
  // The right button forgets the palette entry and the selection.
  front.PressRight({0, 0});
  EXPECT_EQ(front.GetPaletteKind(), 0u);
  EXPECT_TRUE(front.Selection().empty());
}

TEST(EditorKeyTest, ArrowsMoveCommaAndPeriodTurnDigitsLayerWithCtrlTenfoldOrAQuarter) {
  struct Case {
    int32_t key;
    bool ctrl;
    vec2 move;
    float rotation;
    // -1 means the key leaves the layer alone, as 0 is a real layer.
    int32_t layer;
  };
  // Up adds to y. Ctrl enlarges moves and turns but makes no difference to a digit.
  const Case cases[] = {
      {kEditorKeyLeft, false, {-1, 0}, 0, -1},
      {kEditorKeyRight, true, {10, 0}, 0, -1},
      {kEditorKeyUp, false, {0, 1}, 0, -1},
      {kEditorKeyDown, true, {0, -10}, 0, -1},
      {kEditorKeyComma, false, {0, 0}, cObjectEditor::kTurnStep, -1},
      {kEditorKeyPeriod, true, {0, 0}, -cObjectEditor::kTurnQuarter, -1},
      {kEditorKey0, false, {0, 0}, 0, 0},
      {kEditorKey9, true, {0, 0}, 0, 9},
  };
  for (const Case& c : cases) {
    EditorKeyEffect e;
    ASSERT_TRUE(EditorKeyEffectOf(c.key, c.ctrl, &e)) << c.key;
    EXPECT_EQ(e.move, c.move) << c.key;
    EXPECT_FLOAT_EQ(e.rotation, c.rotation) << c.key;
    EXPECT_EQ(e.layer, c.layer) << c.key;
  }
  EditorKeyEffect e;
  for (int32_t other : {int32_t{kEditorKeyA}, int32_t{kEditorKeyDelete}, int32_t{kEditorKeyM}, 47, 58}) {
    EXPECT_FALSE(EditorKeyEffectOf(other, false, &e)) << other;
  }
}

TEST_F(ObjectEditorTest, AKeyEffectMovesTurnsAndLayersTheSelectionExceptWhatKeepsItsLayer) {
  cObject* a = Box(u"a", 100, 100);
  cObject* worker = screen.CreateObject(kTypeWorker);
  worker->SetLayer(6);
  append.Selection() = {a, worker};
  // The predicate shields an object from the layer change only. The move and the turn are added to
  // what the object has, while the layer is set outright.
  append.Apply(EditorKeyEffect{{3, -2}, 0.5f, 4}, [](cObject* o) { return o->IsType(kTypeWorker); });
  EXPECT_EQ(a->GetPosition(), vec2(103, 98));
  EXPECT_FLOAT_EQ(a->GetAngle(), 0.5f);
  EXPECT_EQ(a->GetLayer(), 4);
  EXPECT_EQ(worker->GetLayer(), 6) << "a worker stays on its layer";
  EXPECT_FLOAT_EQ(worker->GetAngle(), 0.5f);
}

TEST_F(ObjectEditorTest, CopyThenPasteTwiceMakesCopiesTenAndTwentyOnWithNewIds) {
  cObject* a = Box(u"a", 100, 100);
  cObject* b = Box(u"b", 200, 150);
  a->SetAngle(0.25f);
  append.Paste();
  EXPECT_TRUE(append.Selection().empty()) << "an empty buffer makes nothing";
  EXPECT_EQ(screen.GetLayer(6).size(), 2u);
  append.Selection() = {a, b};
  append.Copy();
  EXPECT_EQ(append.GetPasteOffset(), vec2(10, 10));
  const int32_t next = screen.GetNextId();
  append.Paste();
  ASSERT_EQ(append.Selection().size(), 2u);
  cObject* a1 = append.Selection()[0];
  EXPECT_EQ(a1->GetName(), zel::cString(u"a"));
  EXPECT_EQ(a1->GetPosition(), vec2(110, 110));
  EXPECT_FLOAT_EQ(a1->GetAngle(), 0.25f);
  EXPECT_EQ(a1->GetLayer(), 6);
  EXPECT_EQ(a1->GetId(), next);
  EXPECT_EQ(append.Selection()[1]->GetId(), next + 1);
  // The offset grows with each paste and applies to the copied positions: b goes from (200, 150)
  // to (220, 170).
  append.Paste();
  EXPECT_EQ(append.Selection()[0]->GetPosition(), vec2(120, 120));
  EXPECT_EQ(append.Selection()[1]->GetPosition(), vec2(220, 170));
  // The first paste used next and next + 1, so the second uses next + 2 and next + 3.
  EXPECT_EQ(append.Selection()[1]->GetId(), next + 3);
  EXPECT_EQ(screen.GetLayer(6).size(), 6u);
}

TEST_F(ObjectEditorTest, DeletingGoesThroughTheScreenWhichKeepsWhatItRefuses) {
  cObject* base = Box(u"base", 100, 100);
  cObject* tree = Box(u"tree", 200, 100);
  append.Selection() = {base, tree};
  append.DeleteSelection();
  // The selection is emptied even though the base was refused and lives on.
  EXPECT_TRUE(append.Selection().empty());
  EXPECT_EQ(screen.GetLayer(6), ObjectList{base});
  EXPECT_EQ(tree->GetState(), 0);
}

TEST_F(ObjectEditorTest, MirrorFlipsAndTheLayerOrderFollowsFrontAndBack) {
  cObject* a = Box(u"a", 0, 0);
  cObject* b = Box(u"b", 0, 0);
  cObject* c = Box(u"c", 0, 0);
  append.Selection() = {a, b};
  append.MirrorSelection();
  EXPECT_EQ(a->Mirror(), 1);
  append.MirrorSelection();
  EXPECT_EQ(a->Mirror(), 0);
  append.SelectionToFront();
  // The front is the end of the layer's list. From a, b, c, moving b there gives a, c, b, and then
  // a gives c, b, a.
  EXPECT_EQ(Names(screen.GetLayer(6)), u"cba") << "from the last selected";
  append.Selection() = {b, c};
  append.SelectionToBack();
  // This too starts from the last selected: c is at the start already, then b goes before it, so b
  // and c keep their selected order.
  EXPECT_EQ(Names(screen.GetLayer(6)), u"bca");
}

}  // namespace
