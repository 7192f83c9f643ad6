// The object container: the factory over the type bits, the ten layers,
// queries by mask, deferred deletion and clearing.
#include <gtest/gtest.h>

#include <map>

#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "tests/support/recording_log.h"
#include "test_objects.h"
#include "world/node.h"
#include "world/object_factory.h"

using testing_services::FakeServices;
using testing_world::CountedObject;
using testing_world::FakeObjectHost;
using testing_world::TestContainer;
using testing_world::TestDecor;

namespace {

// Each test works on one container wired to a fake host. Objects get one-letter names, so the
// order inside a layer can be checked as a plain string such as "bca". The services are declared
// first, so they are built before the host and the container and outlive both.
class ContainerTest : public ::testing::Test {
 protected:
  // Clear runs here, while the host is still alive: a container destroyed with deleted objects
  // still parked logs a warning.
  ~ContainerTest() override { container.Clear(); }

  // Objects named "a", "b", ... put into the given layers in order.
  std::vector<cObject*> Fill(std::initializer_list<int32_t> layers) {
    std::vector<cObject*> made;
    char16_t name = u'a';
    for (int32_t layer : layers) {
      cObject* o = container.CreateObject(kTypeDecor);
      // The letter follows the argument's position, not its layer: Fill({4, 0}) puts "a" in layer
      // 4 and "b" in layer 0.
      o->Setup(std::u16string(1, name++));
      // A new object starts in layer 9, so this moves it to the end of the wanted layer; asking
      // for 9 leaves it where it is.
      o->SetLayer(layer);
      made.push_back(o);
    }
    return made;
  }
  std::u16string Names(const ObjectList& list) {
    std::u16string names;
    // An object without a name adds nothing to the string, so tests that mix in such objects check
    // the count as well.
    for (cObject* o : list) names += o->GetName().Text();
    return names;
  }
  std::u16string LayerNames(int32_t layer) { return Names(container.GetLayer(layer)); }

  FakeServices services;
  FakeObjectHost host;
  TestContainer container{u"objects", &host};
};

// The starting state of every class, by its type bit.
int32_t StartingState(uint32_t bit) {
  switch (bit) {
    case kTypeRoad: case kTypeWorker: case kTypeBase: case kTypePoint: case kTypeAchieve:
    case kTypeHelicopter: case kTypePerson: case kTypeBoat: case kTypeFinishMan:
    case kTypeMedic: case kTypeMedicItem:
      return kStateActive;
    case kTypeHelicopterItem: case kTypeBoatItem:
      return kStateWaiting;
    // A class not listed above is expected to start as new, so a class that starts otherwise needs
    // its own case.
    default:
      return kStateNew;
  }
}

TEST_F(ContainerTest, TheFactoryMakesEachLandedClassAtTheEndOfLayerNine) {
  cBaseWidget plain(u"plain", &host);
  int32_t landed = 0;
  for (int bit = 0; bit < 26; ++bit) {
    const uint32_t type = 1u << bit;
    // Type bits without a maker are skipped, so the test holds whichever classes are linked in.
    if (FindObjectMaker(type) == nullptr) continue;
    ++landed;
    cObject* o = plain.CreateObject(type);
    ASSERT_NE(o, nullptr) << type;
    EXPECT_EQ(o->GetType(), type);
    EXPECT_EQ(o->GetState(), StartingState(type)) << type;
    EXPECT_EQ(o->GetLayer(), 9);
    EXPECT_EQ(o->GetId(), 0) << "the factory gives no id";
    EXPECT_EQ(plain.GetLayer(9).back(), o);
  }
  EXPECT_GE(landed, 1) << "the work place node";
  // The sizes match only if each creation added its object to layer 9 exactly once.
  EXPECT_EQ(static_cast<int32_t>(plain.GetLayer(9).size()), landed);
  // The fixture clears only its own container; a local one has to be cleared by the test.
  plain.Clear();
}

TEST_F(ContainerTest, AValueThatIsNoLandedTypeBitCreatesNothing) {
  testing_log::RecordingLog log;
  Fill({4});
  // No bit, two bits at once, bit 26 (the first past the 26 type bits), bit 31, and every bit set.
  for (uint32_t type : {0u, 3u, 0x4000000u, 0x80000000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(container.CreateObject(type), nullptr) << type;
  }
  EXPECT_TRUE(log.WithTag(zel::LogWarning).empty()) << "no class asked for: no warning";
  cBaseWidget plain(u"plain", &host);
  size_t missing = 0;
  for (int bit = 0; bit < 26; ++bit) {
    if (FindObjectMaker(1u << bit) == nullptr) {
      ++missing;
      EXPECT_EQ(plain.CreateObject(1u << bit), nullptr);
    }
  }
  // The first loop logged nothing, so the warnings counted here come from the second loop alone,
  // one for each type bit without a maker.
  EXPECT_EQ(log.WithTag(zel::LogWarning).size(), missing) << "a class not in this build warns";
  for (int32_t layer = 0; layer < 10; ++layer) {
    // The one object from Fill is still alone in layer 4: a refused creation leaves no trace in
    // any layer.
    EXPECT_EQ(container.GetLayer(layer).size(), layer == 4 ? 1u : 0u);
    EXPECT_TRUE(plain.GetLayer(layer).empty());
  }
  plain.Clear();
}

TEST_F(ContainerTest, ALayerIsHeldWithinZeroToNine) {
  struct Case {
    int32_t asked, kept;
  } cases[] = {{12, 9}, {-3, 0}, {10, 9}, {INT32_MIN, 0}, {5, 5}};
  // SetLayer returns the layer it kept, not the one asked for. For 12 and 10 the object is already
  // in layer 9, and it is still last there because it is the newest.
  for (const Case& c : cases) {
    cObject* o = container.CreateObject(kTypeDecor);
    EXPECT_EQ(o->SetLayer(c.asked), c.kept) << c.asked;
    EXPECT_EQ(o->GetLayer(), c.kept);
    EXPECT_EQ(container.GetLayer(c.kept).back(), o);
  }
}

TEST_F(ContainerTest, SettingTheCurrentLayerKeepsTheOrder) {
  Fill({3, 3, 3});
  cObject* first = container.GetLayer(3).front();
  // Neither call may move "a": taking it out and appending it again would already give "bca".
  EXPECT_EQ(container.SetObjectLayer(first, 3), 3);
  first->SetLayer(3);
  EXPECT_EQ(LayerNames(3), u"abc");
  // Going through layer 4 is a real move each way, so "a" comes back behind "b" and "c".
  first->SetLayer(4);
  first->SetLayer(3);
  EXPECT_EQ(LayerNames(3), u"bca") << "a move appends at the end";
}

TEST_F(ContainerTest, CollectGoesFromLayerZeroUpOrTakesOneLayer) {
  // This gives b in layer 0, e in 2, a and d in 4 and c in 9. The node joins layer 4 behind d, so
  // a full walk finds b, e, a, d, node, c.
  auto made = Fill({4, 0, 9, 4, 2});
  cObject* node = container.CreateObject(kTypeNode);
  node->SetLayer(4);
  // The list starts with "a" in it to show that Collect replaces the contents: appending would
  // leave seven entries instead of six.
  ObjectList list{made[0]};
  EXPECT_EQ(container.Collect(list, kAllObjectTypes, -1), 6);
  EXPECT_EQ(Names(list), u"beadc") << "layer 0 first, each list in order (the node unnamed)";
  EXPECT_EQ(list.back(), made[2]);
  EXPECT_EQ(container.Collect(list, kAllObjectTypes, 4), 3);
  EXPECT_EQ(Names(list), u"ad");
  EXPECT_EQ(container.Collect(list, kTypeNode, -1), 1);
  EXPECT_EQ(list[0], node);
  // The mask may combine types; only e is in layer 2.
  EXPECT_EQ(container.Collect(list, kTypeDecor | kTypeNode, 2), 1);
  // A layer past 9 matches nothing, yet the list is still emptied of the earlier result.
  EXPECT_EQ(container.Collect(list, kAllObjectTypes, 10), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(container.Collect(list, 0, -1), 0);
}

TEST_F(ContainerTest, BringToFrontAndSendToBackReorderOneLayer) {
  auto made = Fill({5, 5, 5, 6});
  // The front is the end of the list: "abc" becomes "bca", and sending c to the back then gives
  // "cba".
  container.BringToFront(made[0]);
  EXPECT_EQ(LayerNames(5), u"bca");
  container.SendToBack(made[2]);
  EXPECT_EQ(LayerNames(5), u"cba");
  EXPECT_EQ(LayerNames(6), u"d");
  container.BringToFront(made[3]);
  EXPECT_EQ(LayerNames(6), u"d");
}

TEST_F(ContainerTest, ADeletedObjectLivesOnOutOfEveryLayerUntilClear) {
  // Starting at -1 tells a destructor that has not run from one that ran before any particle
  // clear.
  int32_t destroyed = 0, clearsSeen = -1;
  auto* counted = new CountedObject(&container, &destroyed, &clearsSeen, &host.particleClears);
  container.Adopt(counted);
  counted->SetState(kStateActive);
  counted->SetLayer(3);
  auto made = Fill({3, 3});

  // Deleting during a walk over a snapshot of the layer: every pointer of
  // the walk stays valid.
  ObjectList walk = container.GetLayer(3);
  // The walk visits counted, a, b. Deleting at a covers both an object already visited and one
  // still to come, and b is then updated while it is parked.
  for (cObject* o : walk) {
    if (o == made[0]) {
      container.DeleteObject(counted);
      container.DeleteObject(made[1]);
    }
    o->Update();
    o->GetRect();
  }
  EXPECT_EQ(counted->GetState(), kStateNew);
  EXPECT_EQ(LayerNames(3), u"a");
  ObjectList all;
  EXPECT_EQ(container.Collect(all, kAllObjectTypes, -1), 1);
  EXPECT_EQ(container.GetDeleted().size(), 2u);
  container.DeleteObject(counted);  // twice: parked once
  counted->SetLayer(7);             // a deleted object does not come back
  EXPECT_TRUE(container.GetLayer(7).empty());
  EXPECT_EQ(container.GetDeleted().size(), 2u);
  EXPECT_EQ(destroyed, 0);

  // A non-zero next id makes the reset by Clear visible.
  container.SetNextId(40);
  container.Clear();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(clearsSeen, 1) << "the particle pools are emptied before objects go";
  EXPECT_TRUE(container.GetDeleted().empty());
  EXPECT_EQ(container.Collect(all, kAllObjectTypes, -1), 0);
  EXPECT_EQ(container.GetNextId(), 0);
}

TEST_F(ContainerTest, AnObjectOfAnotherContainerIsNotTakenByDelete) {
  TestContainer other(u"other", &host);
  cObject* foreign = other.CreateObject(kTypeDecor);
  // The object belongs to the other container, so it is neither parked here nor taken out of its
  // own layer.
  container.DeleteObject(foreign);
  EXPECT_TRUE(container.GetDeleted().empty());
  EXPECT_EQ(other.GetLayer(9).size(), 1u);
  other.Clear();
}

TEST_F(ContainerTest, AContainerLeftWithoutClearWarnsAndFreesItsObjects) {
  testing_log::RecordingLog log;
  {
    // The counters sit outside the object because its destructor writes to them during the delete
    // below.
    int32_t destroyed = 0, clearsSeen = 0;
    auto* leaving = new TestContainer(u"leaving", &host);
    auto* o = new CountedObject(leaving, &destroyed, &clearsSeen, &host.particleClears);
    leaving->Adopt(o);
    // Parking the object without a Clear is what the expected warning reports; the container's
    // destructor still has to free it.
    leaving->DeleteObject(o);
    delete leaving;
    EXPECT_EQ(destroyed, 1);
  }
  auto warnings = log.WithTag(zel::LogWarning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text, u"List of Safe Delete Objects is not empty. Clear method not called!");
}

TEST_F(ContainerTest, TheEditorPaletteHelpersDoNothingWithoutTheEditorWindow) {
  // The sprite gives the palette something to list, so the calls do not pass merely because the
  // group is empty.
  services.AddSprite(u"decor00", u"palm00", 1, 10, 10);
  container.FillEditorList(u"decor00");
  container.ResetEditorItems(u"second");
  container.SelectEditorItem(u"second", 0, true);
  container.EnableEditorItem(u"second", 0, true);
  EXPECT_FALSE(container.IsEditor());
  EXPECT_TRUE(container.IsLayerFrozen(0));
  EXPECT_FALSE(container.IsLayerFrozen(5));
}

}  // namespace
