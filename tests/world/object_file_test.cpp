// The level and layout files and the progress files: byte-exact fixtures
// built here, read into a container and written back.
#include <gtest/gtest.h>

#include "file_bytes.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "tests/support/recording_log.h"
#include "test_objects.h"
#include "world/node.h"
#include "world/object_factory.h"
#include "world/object_records.h"

using testing_services::FakeServices;
using testing_world::FakeObjectHost;
using testing_world::FileBytes;
using testing_world::StreamBytes;
using testing_world::TestAchieve;
using testing_world::TestContainer;
using testing_world::TestPoint;

namespace {

// Pins down the binary formats of objects by feeding hand-built bytes to the loaders and comparing
// the objects, the stop reason, the warnings and the bytes written back. Level and layout files go
// either through a container, which creates live objects, or through ReadObjectFile, which fills a
// plain image and creates none. Progress files go through SaveState and LoadState, which work on
// objects already in the container. The tests share the fixture's two containers and its log, and
// an empty log is often part of the expected result.
constexpr const char16_t* kLevelSender = u"cLevel::LoadLevel";

class ObjectFileTest : public ::testing::Test {
 protected:
  // Empties both containers while the log, the host and the services still exist. The log is the
  // last member and would be destroyed first, so leaving the clearing to the containers' own
  // destructors would destroy objects after it has gone.
  ~ObjectFileTest() override {
    container.Clear();
    loaded.Clear();
  }
  // Returns the objects in the container's own order, which goes by layer and not by file
  // position. Tests that index into the list must count by layer: an object in layer 2 comes
  // before one in layer 4 even when the file holds them the other way round.
  ObjectList All(const cBaseWidget& c) {
    ObjectList list;
    c.Collect(list, kAllObjectTypes, -1);
    return list;
  }

  FakeServices services;
  FakeObjectHost host;
  TestContainer container{u"level", &host};
  TestContainer loaded{u"loaded", &host};
  testing_log::RecordingLog log;
};

// Saves six objects from one container, loads them into the other and compares them pairwise in
// container order. The set covers a negative coordinate and angle, a mirrored object, the lowest
// layer, combined flags, an empty name and a name with characters beyond ASCII.
TEST_F(ObjectFileTest, AContainerOfEveryClassRoundTripsThroughALevelFile) {
  struct Made {
    uint32_t type;
    int32_t id;
    vec2 at;
    float angle;
    uint8_t mirror;
    int32_t layer;
    const char16_t* name;
    uint32_t flags;
  } made[] = {
      {kTypeNode, 4, {10, 20}, 0, 0, 3, u"", 0},
      {kTypeDecor, 7, {512.5f, -3}, 0.25f, 1, 3, u"finish", kFlagTremble | kFlagTarget},
      {kTypeWorker, 8, {100, 700}, 0, 0, 6, u"in_base", kFlagReady},
      {kTypePoint, 9, {300, 400}, 0, 0, 5, u"point", 0},
      {kTypeAchieve, 10, {1, 2}, -1.5f, 0, 0, u"019", kFlagMeteor},
      {kTypeDecor, 11, {0, 0}, 0, 0, 3, u"\u00e9t\u00e9", 0},
  };
  for (const Made& m : made) {
    cObject* o = container.CreateObject(m.type);
    ASSERT_NE(o, nullptr);
    o->SetId(m.id);
    o->SetPosition(m.at);
    o->SetAngle(m.angle);
    o->Mirror() = m.mirror;
    o->SetLayer(m.layer);
    o->Setup(m.name);
    o->SetFlags(m.flags);
    if (m.type == kTypePoint) static_cast<TestPoint*>(o)->levelIndex = 12;
  }
  // The ids above run up to 11, so 12 is the next one to hand out. The header carries this number,
  // and the loaded container must take it over, or objects created later could repeat an id from
  // the file.
  container.SetNextId(12);
  zel::cByteStream file;
  container.SaveObjects(file, ObjectFileKind::kLevel, u"903");

  const ObjectFileHeader header = loaded.LoadObjects(file, ObjectFileKind::kLevel, kLevelSender);
  EXPECT_EQ(header.version, 2u);
  EXPECT_EQ(header.levelId, zel::cString(u"903"));
  EXPECT_EQ(loaded.GetNextId(), 12);
  EXPECT_TRUE(log.Entries().empty());
  const ObjectList before = All(container), after = All(loaded);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i]->GetType(), before[i]->GetType());
    EXPECT_EQ(after[i]->GetId(), before[i]->GetId());
    EXPECT_EQ(after[i]->GetPosition().x, before[i]->GetPosition().x);
    EXPECT_EQ(after[i]->GetPosition().y, before[i]->GetPosition().y);
    EXPECT_EQ(after[i]->GetAngle(), before[i]->GetAngle());
    EXPECT_EQ(after[i]->Mirror(), before[i]->Mirror());
    EXPECT_EQ(after[i]->GetLayer(), before[i]->GetLayer());
    EXPECT_EQ(after[i]->GetName(), before[i]->GetName());
    EXPECT_EQ(after[i]->GetFlags(), before[i]->GetFlags());
  }
  ObjectList points;
  loaded.Collect(points, kTypePoint, -1);
  // The loop above compares only what all classes share. The level index is stored after the
  // common fields of a point record alone, so it needs its own check.
  EXPECT_EQ(static_cast<TestPoint*>(points[0])->levelIndex, 12);
  zel::cByteStream again;
  loaded.SaveObjects(again, ObjectFileKind::kLevel, u"903");
  // Saving the loaded objects must give the same bytes, which also catches a field that is lost or
  // changed but not compared above, and a change in the order of the records.
  EXPECT_EQ(StreamBytes(again), StreamBytes(file));
}

// Shows that the version in the header decides whether a record ends with a flags word. Reading
// the flags from a version 1 file would swallow the next record's type word, so they are left at
// 0. Saving uses version 2 whatever was loaded, adding four zero bytes to each of the two records.
TEST_F(ObjectFileTest, AVersionOneFileHasNoFlagsWordAndIsWrittenBackAsVersionTwo) {
  FileBytes v1;
  v1.U32(1).Str(u"7").U32(5);
  v1.U32(kTypeDecor).Base(3, 1.5f, 2.5f, 0.0f, 1, 4, u"palm", false);
  v1.U32(kTypeDecor).Base(4, 8.0f, 9.0f, 0.5f, 0, 2, u"x", false);
  zel::cByteStream in = v1.Stream();
  const ObjectFileHeader header = loaded.LoadObjects(in, ObjectFileKind::kLevel, kLevelSender);
  EXPECT_EQ(header.version, 1u);
  EXPECT_EQ(header.levelId, zel::cString(u"7"));
  const ObjectList objects = All(loaded);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->GetName(), zel::cString(u"x")) << "layer 2 before layer 4";
  EXPECT_EQ(objects[1]->GetId(), 3);
  EXPECT_EQ(objects[1]->Mirror(), 1);
  EXPECT_EQ(objects[1]->GetFlags(), 0u);

  FileBytes v2;
  // The expected output has the records swapped: the file gave layer 4 first and layer 2 second,
  // and the container writes them in layer order. The next id 5 and the level id pass through
  // unchanged.
  v2.U32(2).Str(u"7").U32(5);
  v2.U32(kTypeDecor).Base(4, 8.0f, 9.0f, 0.5f, 0, 2, u"x", true, 0);
  v2.U32(kTypeDecor).Base(3, 1.5f, 2.5f, 0.0f, 1, 4, u"palm", true, 0);
  zel::cByteStream out;
  loaded.SaveObjects(out, ObjectFileKind::kLevel, header.levelId);
  EXPECT_EQ(StreamBytes(out), v2.bytes);
}

// The two kinds differ in their headers: a level has its id string between the version and the
// next id, a layout has no string. Reading one as the other would take the wrong bytes for the
// next id. The second load goes into the same container and replaces 33 with 21.
TEST_F(ObjectFileTest, AHeaderAloneGivesAnEmptyContainerWithItsNextId) {
  FileBytes level, layout;
  level.U32(2).Str(u"12").U32(33);
  layout.U32(2).U32(21);
  zel::cByteStream a = level.Stream(), b = layout.Stream();
  loaded.LoadObjects(a, ObjectFileKind::kLevel, kLevelSender);
  EXPECT_EQ(loaded.GetNextId(), 33);
  EXPECT_TRUE(All(loaded).empty());
  loaded.LoadObjects(b, ObjectFileKind::kLayout, u"cMapWidget::LoadLevel");
  EXPECT_EQ(loaded.GetNextId(), 21);
  EXPECT_TRUE(All(loaded).empty());
  EXPECT_TRUE(log.Entries().empty());
}

// An unknown type word gives no record length, so the reader can't find where the next record
// starts and has to stop. Of the four records the first two stay, and the valid one after the bad
// type is lost. The warning carries the sender passed to LoadObjects.
TEST_F(ObjectFileTest, AnInvalidTypeEndsTheReadingAndKeepsTheObjectsBeforeIt) {
  FileBytes f;
  f.U32(2).U32(3);
  f.U32(kTypeDecor).Base(1, 0, 0, 0, 0, 5, u"a", true);
  f.U32(kTypeNode).Base(2, 0, 0, 0, 0, 5, u"", true);
  f.U32(3).Base(3, 0, 0, 0, 0, 5, u"b", true);
  f.U32(kTypeDecor).Base(4, 0, 0, 0, 0, 5, u"c", true);
  zel::cByteStream in = f.Stream();
  loaded.LoadObjects(in, ObjectFileKind::kLayout, u"cMapWidget::LoadLevel");
  EXPECT_EQ(All(loaded).size(), 2u);
  auto warnings = log.WithTag(zel::LogWarning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].sender, u"cMapWidget::LoadLevel");
  EXPECT_EQ(warnings[0].text, u"Invalid object type: 3");

  // The plain reader stops at the same place, but reports it through its return value and still
  // leaves the two good records in the image.
  ObjectFileImage image;
  zel::cByteStream again = f.Stream();
  EXPECT_EQ(ReadObjectFile(again, ObjectFileKind::kLayout, &image), ObjectFileStop::kInvalidType);
  EXPECT_EQ(image.records.size(), 2u);
}

// Cuts 21 bytes: 4 of flags, 12 for the six units of the name, 2 of the name's count and 3 of the
// layer's 4. The numbers are little-endian, so the remaining byte is the low one and the layer
// still reads as 5. The count reads as 0, which gives an empty name, and the flags read as 0. A
// cut file is not reported in the log.
TEST_F(ObjectFileTest, ATruncatedFileCompletesItsLastRecordWithZeros) {
  FileBytes f;
  f.U32(2).U32(3);
  f.U32(kTypeDecor).Base(1, 10, 20, 0, 0, 5, u"first", true, kFlagMeteor);
  f.U32(kTypeDecor).Base(2, 30, 40, 0, 0, 5, u"second", true, kFlagReady);
  f.Cut(4 + 2 * 6 + 2 + 3);  // flags, the name's units and count, 3 bytes of the layer
  zel::cByteStream in = f.Stream();
  loaded.LoadObjects(in, ObjectFileKind::kLayout, u"cAchieveWidget::LoadLevel");
  const ObjectList objects = All(loaded);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->GetName(), zel::cString(u"first"));
  EXPECT_EQ(objects[1]->GetId(), 2);
  EXPECT_EQ(objects[1]->GetPosition().y, 40.0f);
  EXPECT_EQ(objects[1]->GetName(), zel::cString());
  EXPECT_EQ(objects[1]->GetFlags(), 0u);
  EXPECT_EQ(objects[1]->GetLayer(), 5) << "the one byte of the layer that is there";
  EXPECT_TRUE(log.Entries().empty());
}

// The sign matters before the clamp to 0..9: 0xFFFFFFFF is -1 and gives 0, while the same word
// taken as unsigned would give 9. 0x7FFFFFFF is positive either way and gives 9, 12 also gives 9,
// and 7 is in range and stays.
TEST_F(ObjectFileTest, ALayerWordIsReadAsASignedNumberBeforeItIsClamped) {
  struct Case {
    uint32_t word;
    int32_t layer;
  } cases[] = {{0xFFFFFFFFu, 0}, {0x80000000u, 0}, {12, 9}, {7, 7}, {0x7FFFFFFFu, 9}};
  for (const Case& c : cases) {
    FileBytes f;
    f.U32(2).U32(0).U32(kTypeDecor).Base(1, 0, 0, 0, 0, c.word, u"a", true);
    zel::cByteStream in = f.Stream();
    // Each case starts with an empty container, so that the single object counted below is the one
    // from this case.
    loaded.Clear();
    loaded.LoadObjects(in, ObjectFileKind::kLayout, u"cMapWidget::LoadLevel");
    ASSERT_EQ(All(loaded).size(), 1u);
    EXPECT_EQ(All(loaded)[0]->GetLayer(), c.layer) << c.word;
  }
}

// A road record: count, tiles and layer.
FileBytes& Road(FileBytes& f, std::initializer_list<RoadTileRecord> tiles, uint32_t layer) {
  // A road has none of the common fields, neither id nor name nor flags. After the type come the
  // count, 16 bytes for each tile and the layer, so a road of two tiles takes 4 + 4 + 32 + 4 = 44
  // bytes.
  f.U32(kTypeRoad).U32(static_cast<uint32_t>(tiles.size()));
  for (const RoadTileRecord& t : tiles) f.U32(t.kind).F32(t.centre.x).F32(t.centre.y).F32(t.angle);
  return f.U32(layer);
}

// Uses the plain reader and writer, so the check covers the record layouts without any class
// having to exist. The four records mix roads, which have their own layout, with a point that adds
// a word after the common fields and a base that adds nothing. A wrong length in one would
// misplace all that follow.
TEST_F(ObjectFileTest, EveryRecordLayoutReadsAndWritesByteForByte) {
  FileBytes f;
  f.U32(2).Str(u"903").U32(14);
  Road(f, {{0, {128, 300}, 0.0f}, {3, {192, 300}, 1.5707964f}}, 2);
  f.U32(kTypePoint).Base(5, 100, 200, 0, 0, 5, u"p", true).U32(7);
  f.U32(kTypeBase).Base(6, 120, 280, 0, 1, 5, u"base00", true, kFlagTarget);
  Road(f, {}, 1);
  zel::cByteStream in = f.Stream();
  ObjectFileImage image;
  ASSERT_EQ(ReadObjectFile(in, ObjectFileKind::kLevel, &image), ObjectFileStop::kNone);
  EXPECT_EQ(image.header.levelId, zel::cString(u"903"));
  EXPECT_EQ(image.header.nextId, 14u);
  ASSERT_EQ(image.records.size(), 4u);
  ASSERT_EQ(image.records[0].road.tiles.size(), 2u);
  EXPECT_EQ(image.records[0].road.tiles[1].kind, 3u);
  EXPECT_EQ(image.records[0].road.tiles[1].centre.x, 192.0f);
  EXPECT_EQ(image.records[0].road.layer, 2u);
  EXPECT_EQ(image.records[1].levelIndex, 7);
  EXPECT_EQ(image.records[2].base.name, zel::cString(u"base00"));
  EXPECT_EQ(image.records[2].base.flags, static_cast<uint32_t>(kFlagTarget));
  EXPECT_TRUE(image.records[3].road.tiles.empty()) << "a road without tiles still has its layer";
  EXPECT_EQ(image.records[3].road.layer, 1u);
  zel::cByteStream out;
  WriteObjectFile(out, ObjectFileKind::kLevel, image);
  EXPECT_EQ(StreamBytes(out), f.bytes);
}

// As a build without the barrier and pick-up classes reads a level: their
// records are stepped over by their layout, each with a warning.
TEST_F(ObjectFileTest, ARecordOfAClassNotInThisBuildIsSteppedOverByItsLayout) {
  // These types are valid, but the container is told not to build them. Since their layout is
  // known, the reader can still move past the whole record, and the decor and the node behind them
  // load normally. The warnings come from CreateObject and not from the loader, because only the
  // creation fails.
  const std::vector<uint32_t> unbuilt = {kTypeBarrier, kTypeItem};
  loaded.leftOut = unbuilt;
  FileBytes f;
  f.U32(2).Str(u"1").U32(9);
  f.U32(unbuilt.front()).Base(1, 0, 0, 0, 0, 5, u"first", true);
  f.U32(kTypeDecor).Base(2, 0, 0, 0, 0, 5, u"after_first", true);
  f.U32(unbuilt.back()).Base(3, 0, 0, 0, 0, 5, u"tree00", true);
  f.U32(kTypeNode).Base(4, 50, 60, 0, 0, 5, u"", true);
  zel::cByteStream in = f.Stream();
  loaded.LoadObjects(in, ObjectFileKind::kLevel, kLevelSender);
  const ObjectList objects = All(loaded);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->GetName(), zel::cString(u"after_first"));
  EXPECT_EQ(objects[1]->GetId(), 4);
  ASSERT_EQ(log.WithTag(zel::LogWarning).size(), 2u) << "one warning a record stepped over";
  for (const auto& w : log.WithTag(zel::LogWarning)) {
    EXPECT_EQ(w.sender, u"cBaseWidget::CreateObject");
  }
}

// The count claims far more tiles than the one that follows. The reader has to check it against
// the bytes left before it reserves or reads tiles, and then give up, since the true end of the
// record is unknown. The object before the road stays and the one after it is lost.
TEST_F(ObjectFileTest, ARoadTileCountBeyondTheDataEndsTheReading) {
  FileBytes f;
  f.U32(2).Str(u"1").U32(9);
  f.U32(kTypeDecor).Base(1, 0, 0, 0, 0, 5, u"before", true);
  f.U32(kTypeRoad).U32(0xFFFFFFFFu).U32(0).F32(128).F32(300).F32(0).U32(2);
  f.U32(kTypeDecor).Base(2, 0, 0, 0, 0, 5, u"after", true);
  zel::cByteStream in = f.Stream();
  loaded.LoadObjects(in, ObjectFileKind::kLevel, kLevelSender);
  ASSERT_EQ(All(loaded).size(), 1u);
  EXPECT_EQ(All(loaded)[0]->GetName(), zel::cString(u"before"));
  bool reported = false;
  // Looks for one particular warning and allows others beside it. Type 1 in the text is the road.
  for (const auto& w : log.WithTag(zel::LogWarning)) {
    reported = reported || (w.sender == kLevelSender &&
                            w.text == u"Can't load object. Object type: 1, version: 2");
  }
  EXPECT_TRUE(reported);

  ObjectFileImage image;
  zel::cByteStream again = f.Stream();
  // The road's type is valid, so the stop is a damaged record and not an invalid type. The
  // half-read road is not added to the image, which leaves one record.
  EXPECT_EQ(ReadObjectFile(again, ObjectFileKind::kLevel, &image), ObjectFileStop::kDamagedRecord);
  EXPECT_EQ(image.records.size(), 1u);
}

// --- progress files -----------------------------------------------------------------

TEST_F(ObjectFileTest, TheMapProgressOfThreePointsIsFortyThreeBytes) {
  const int32_t medals[] = {4, 1, 0};
  for (int32_t i = 0; i < 3; ++i) {
    auto* p = static_cast<TestPoint*>(container.CreateObject(kTypePoint));
    p->SetId(i + 1);
    p->medal = medals[i];
    p->current = i == 1;
  }
  container.CreateObject(kTypeAchieve)->SetId(9);  // not in the mask
  container.CreateObject(kTypeNode);
  zel::cByteStream state;
  state.WriteUInt32(0xDEADBEEF);  // emptied first
  container.SaveState(state, kTypePoint);
  FileBytes expected;
  expected.U32(1);
  expected.U32(kTypePoint).U32(1).U32(4).U8(0);
  expected.U32(kTypePoint).U32(2).U32(1).U8(1);
  expected.U32(kTypePoint).U32(3).U32(0).U8(0);
  EXPECT_EQ(state.Size(), 43u);
  EXPECT_EQ(StreamBytes(state), expected.bytes);
}

// A record is matched by type and id together, so id 2 reaches both the point and the tile without
// mixing them up. When nothing matches, the body is skipped by the length its type has: 5 bytes
// for a point, 4 for a tile, none for a node. A wrong length would turn the following records into
// nonsense.
TEST_F(ObjectFileTest, ProgressRecordsFindTheirObjectByTypeAndId) {
  auto* p1 = static_cast<TestPoint*>(container.CreateObject(kTypePoint));
  auto* p2 = static_cast<TestPoint*>(container.CreateObject(kTypePoint));
  auto* tile = static_cast<TestAchieve*>(container.CreateObject(kTypeAchieve));
  cObject* node = container.CreateObject(kTypeNode);
  p1->SetId(1);
  p2->SetId(2);
  tile->SetId(2);  // the same id as p2, another type
  node->SetId(1);
  FileBytes f;
  f.U32(1);
  f.U32(kTypePoint).U32(2).U32(3).U8(1);
  f.U32(kTypeAchieve).U32(99).U32(2);       // no such tile: 4 bytes stepped over
  f.U32(kTypePoint).U32(50).U32(4).U8(1);   // no such point: 5 bytes stepped over
  f.U32(kTypeNode).U32(77);                 // no such node: no body
  f.U32(kTypeAchieve).U32(2).U32(1);
  f.U32(kTypePoint).U32(1).U32(4).U8(0);
  f.U32(0x1234).U32(1);                     // no type bit: reading stops
  f.U32(kTypePoint).U32(1).U32(1).U8(1);
  zel::cByteStream in = f.Stream();
  in.ReadUInt32();  // LoadState rewinds
  // False doesn't mean that nothing was applied: the records before the bad type have already
  // changed their objects and are not rolled back.
  EXPECT_FALSE(container.LoadState(in)) << "a damaged record";
  EXPECT_EQ(p2->medal, 3);
  EXPECT_TRUE(p2->current);
  EXPECT_EQ(tile->mode, 1);
  EXPECT_EQ(p1->medal, 4) << "the record after the stop is not applied";
  EXPECT_FALSE(p1->current);
  // 4660 is 0x1234. It is the only warning, so records for objects that don't exist are passed
  // over silently.
  auto warnings = log.WithTag(zel::LogWarning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text, u"Invalid object type: 4660");
}

// A cut record is still applied, with its missing bytes as zeros, so the current flag goes from
// true to false and does not keep its old value. LoadState returns false for it but logs nothing.
TEST_F(ObjectFileTest, AProgressRecordCutShortLeavesTheRestAtZero) {
  auto* p = static_cast<TestPoint*>(container.CreateObject(kTypePoint));
  p->SetId(5);
  p->medal = 2;
  p->current = true;
  FileBytes f;
  f.U32(1).U32(kTypePoint).U32(5).U32(3);  // the current flag is missing
  zel::cByteStream in = f.Stream();
  EXPECT_FALSE(container.LoadState(in)) << "cut short";
  EXPECT_EQ(p->medal, 3);
  EXPECT_FALSE(p->current);
  FileBytes skipped;
  // The tile's body should be 4 bytes and only 1 is there. The cut is noticed even though no
  // object takes the record. In the complete file below the tile is unknown too, yet the result is
  // true: a missing object is no error, a short record is.
  skipped.U32(1).U32(kTypeAchieve).U32(8).U8(1);  // an unknown tile cut short
  zel::cByteStream in2 = skipped.Stream();
  EXPECT_FALSE(container.LoadState(in2)) << "cut short";
  FileBytes whole;
  whole.U32(1).U32(kTypePoint).U32(5).U32(2).U8(1).U32(kTypeAchieve).U32(8).U32(1);
  zel::cByteStream in3 = whole.Stream();
  EXPECT_TRUE(container.LoadState(in3));
  EXPECT_EQ(p->medal, 2);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
