// The level object files the build generates from content/level: each one
// read back record by record as its recipe says, loaded into a container as
// far as the classes of this build go, and the generator's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "level/level_setup.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "tests/support/files_temp_folder.h"
#include "tests/support/recording_log.h"
#include "world/base_widget.h"
#include "world/object_factory.h"
#include "world/object_records.h"

namespace {

// Parses a built file without making any objects. A failed check here does not stop the caller,
// which still gets the image, so callers assert the sizes before they index into it.
ObjectFileImage ReadDataFile(const std::string& name, ObjectFileKind kind) {
  const std::vector<uint8_t> bytes =
      testfiles::ReadOsFile(std::string(MOLVANE_BUILD_DIR) + "/data/level/" + name);
  EXPECT_FALSE(bytes.empty()) << name;
  zel::cByteStream in;
  in.Assign(bytes.data(), bytes.size());
  ObjectFileImage image;
  // kNone means that the reader went through the file without stopping early at a bad record.
  EXPECT_EQ(ReadObjectFile(in, kind, &image), ObjectFileStop::kNone) << name;
  EXPECT_EQ(image.header.version, 2u);
  return image;
}

// Compares squared distances, which order the same way as distances and need no root. On a tie the
// earlier tile wins, and a road without tiles gives 0, so the tile count must be checked first.
size_t Nearest(const RoadRecord& road, vec2 at) {
  size_t best = 0;
  for (size_t i = 1; i < road.tiles.size(); ++i) {
    if (LengthSquared(road.tiles[i].centre - at) < LengthSquared(road.tiles[best].centre - at)) best = i;
  }
  return best;
}

// Loads the file into a container and checks that every record of a class
// this build has became an object, with no warning but the missing classes'.
void LoadsAsFarAsTheClassesGo(const std::string& name, ObjectFileKind kind,
                              const ObjectFileImage& image) {
  testing_services::FakeServices services;
  testing_world::FakeObjectHost host;
  cBaseWidget container(u"load", &host);
  // Stands before the load so that the warnings given while loading are caught.
  testing_log::RecordingLog log;
  const std::vector<uint8_t> bytes =
      testfiles::ReadOsFile(std::string(MOLVANE_BUILD_DIR) + "/data/level/" + name);
  zel::cByteStream in;
  in.Assign(bytes.data(), bytes.size());
  container.LoadObjects(in, kind, u"cLevel::LoadLevel");
  size_t landed = 0;
  // The comparison adds 1 for each record whose class has a maker and 0 for the others, which
  // gives the number of objects that should appear.
  for (const FileRecord& r : image.records) landed += FindObjectMaker(r.type) != nullptr;
  ObjectList all;
  EXPECT_EQ(static_cast<size_t>(container.Collect(all, kAllObjectTypes, -1)), landed) << name;
  // The container must take over the next id from the header, or objects made later could repeat
  // ids from the file.
  EXPECT_EQ(container.GetNextId(), static_cast<int32_t>(image.header.nextId));
  for (const auto& w : log.WithTag(zel::LogWarning)) {
    // Without a device no texture is made: the background's pictures warn.
    if (w.sender == u"cTexture" || w.sender == u"cBack::Setup") continue;
    // A record whose class has no maker warns under this sender. A warning from anywhere else is a
    // real failure and is printed with its text.
    EXPECT_EQ(w.sender, u"cBaseWidget::CreateObject") << zel::cString(w.text.c_str()).Utf8String();
  }
  // Destroys the objects while the host and the services are still there.
  container.Clear();
}

// Level 903 is the second point of the map.
TEST(LevelData, Level903IsARoadOfThirteenTilesWithATreeInTheMiddle) {
  const ObjectFileImage image = ReadDataFile("level001.lvl", ObjectFileKind::kLevel);
  EXPECT_EQ(image.header.levelId, zel::cString(u"903"));
  EXPECT_EQ(image.header.nextId, 24u);
  // Asserted, because the lines below use fixed indices up to 23.
  ASSERT_EQ(image.records.size(), 24u);

  const FileRecord& road = image.records[0];
  ASSERT_EQ(road.type, static_cast<uint32_t>(kTypeRoad));
  ASSERT_EQ(road.road.tiles.size(), 13u);
  for (size_t k = 0; k < 13; ++k) {
    // The centres run from 128 to 128 + 64 * 12 = 896. These whole numbers are exact in a float,
    // so plain equality will do.
    EXPECT_EQ(road.road.tiles[k].centre.x, 128.0f + 64.0f * k);
    EXPECT_EQ(road.road.tiles[k].centre.y, 300.0f);
    EXPECT_EQ(road.road.tiles[k].angle, 0.0f);
  }
  // Covers records 1 to 13 in file order. The road at index 0 was checked above, hence the i + 1
  // below.
  struct Expected {
    uint32_t type;
    uint32_t id;
    const char16_t* name;
  } expected[] = {
      {kTypeBase, 1, u"base00"},    {kTypeWorker, 2, u"in_base"}, {kTypeWorker, 3, u"in_base"},
      {kTypeDecor, 4, u"finish"},   {kTypeItem, 5, u"picture"},   {kTypeItem, 6, u"picture"},
      {kTypeItem, 7, u"picture"},   {kTypeBarrier, 8, u"tree00"},  {kTypeBack, 9, u"back903"},
      {kTypeBuild, 10, u"house00"}, {kTypeNode, 11, u""},          {kTypeBuild, 12, u"burger00"},
      {kTypeNode, 13, u""},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const FileRecord& r = image.records[i + 1];
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(r.type, expected[i].type);
    EXPECT_EQ(r.base.id, expected[i].id);
    EXPECT_EQ(r.base.name, zel::cString(expected[i].name));
  }
  EXPECT_EQ(Nearest(road.road, image.records[1].base.position), 0u) << "the base by tile 0";
  EXPECT_EQ(Nearest(road.road, image.records[4].base.position), 12u) << "the finish by the last";
  const FileRecord& tree = image.records[8];
  const size_t treeTile = Nearest(road.road, tree.base.position);
  // Tile 6 is the middle of 0 to 12, with its centre at x 128 + 64 * 6 = 512.
  EXPECT_EQ(treeTile, 6u);
  EXPECT_EQ(tree.base.position.x, road.road.tiles[treeTile].centre.x) << "on the tile";
  int beyond = 0;
  // Counts the pictures nearest to a tile after the tree's, 7 to 12. The third picture can be
  // reached before the tree is cut.
  for (size_t i = 5; i <= 7; ++i) beyond += Nearest(road.road, image.records[i].base.position) > treeTile;
  EXPECT_EQ(beyond, 2) << "two pictures wait for the tree";
  EXPECT_EQ(image.records[9].base.layer, 0u) << "the background under everything";
  // Without kFlagReady a building still has to be built. The burger stand below carries the flag
  // from the start.
  EXPECT_EQ(image.records[10].base.flags, 0u) << "the house is a site";
  EXPECT_EQ(image.records[12].base.flags, static_cast<uint32_t>(kFlagReady)) << "the stand stands";
  // Eight decorations follow, records 14 to 21. Their names hold the sheet between semicolons, so
  // only the beginning is compared.
  for (size_t i = 14; i < 22; ++i) {
    EXPECT_EQ(image.records[i].type, static_cast<uint32_t>(kTypeDecor)) << i;
    EXPECT_TRUE(image.records[i].base.name.Text().starts_with(u";decor00;")) << i;
  }
  EXPECT_EQ(image.records[22].base.name, zel::cString(u"wood")) << "wood for the house";
  EXPECT_EQ(image.records[23].base.name, zel::cString(u"wood"));
  LoadsAsFarAsTheClassesGo("level001.lvl", ObjectFileKind::kLevel, image);
}

// The records of one class of an image, in file order.
std::vector<FileRecord> RecordsOf(const ObjectFileImage& image, uint32_t type) {
  // Gives copies in the order of the file. The callers rely on that order when they match the
  // index in the list with a level or trophy number.
  std::vector<FileRecord> out;
  for (const FileRecord& r : image.records) {
    if (r.type == type) out.push_back(r);
  }
  return out;
}

// Every object of the layout inside the screen and apart from the others
// by at least `apart`; each id given once.
void ExpectApartOnScreen(const std::vector<FileRecord>& records, float apart, float lowest) {
  for (size_t i = 0; i < records.size(); ++i) {
    const vec2 at = records[i].base.position;
    SCOPED_TRACE(records[i].base.name.Utf8String());
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, 1024.0f);
    // World y grows upwards, so the lower limit keeps objects off the strip at the bottom of the
    // screen.
    EXPECT_GT(at.y, lowest) << "clear of the window's bar";
    EXPECT_LT(at.y, 768.0f);
    // Looks only at earlier records, so each pair is compared once: 50 points make 1225 pairs. The
    // distance is taken from centre to centre.
    for (size_t j = 0; j < i; ++j) {
      EXPECT_GE(Distance(records[j].base.position, at), apart) << records[j].base.name.Utf8String();
      EXPECT_NE(records[j].base.id, records[i].base.id);
    }
  }
}

TEST(LevelData, TheMapHoldsOnePointForEachOfTheFiftyLevelsInOrder) {
  const ObjectFileImage image = ReadDataFile("map.lvx", ObjectFileKind::kLayout);
  const std::vector<FileRecord> points = RecordsOf(image, kTypePoint);
  ASSERT_EQ(points.size(), 50u);
  // A point's place in the file must equal its level index, so reordering the points in the recipe
  // breaks this.
  for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i].levelIndex, static_cast<int32_t>(i));
  ExpectApartOnScreen(points, 48.0f, 110.0f);
  // The rest is the picture: the two halves of the map under everything.
  const std::vector<FileRecord> decor = RecordsOf(image, kTypeDecor);
  // The two classes together must account for the whole file, which shows that no record of a
  // third class is in it.
  EXPECT_EQ(decor.size() + points.size(), image.records.size());
  ASSERT_EQ(decor.size(), 2u);
  EXPECT_EQ(decor[0].base.name, zel::cString(u";map00_t;map00_t"));
  EXPECT_EQ(decor[1].base.name, zel::cString(u";map00_b;map00_b"));
  for (const FileRecord& d : decor) EXPECT_EQ(d.base.layer, 0u);
  uint32_t highest = 0;
  for (const FileRecord& r : image.records) highest = std::max(highest, r.base.id);
  // The next id must lie just above the highest one in use; a lower value would hand out an id
  // twice.
  EXPECT_EQ(image.header.nextId, highest + 1);
  LoadsAsFarAsTheClassesGo("map.lvx", ObjectFileKind::kLayout, image);
}

TEST(LevelData, TheAchievementsBoardHoldsTheTwentyOneTrophies) {
  const ObjectFileImage image = ReadDataFile("achieve.lvx", ObjectFileKind::kLayout);
  const std::vector<FileRecord> trophies = RecordsOf(image, kTypeAchieve);
  ASSERT_EQ(trophies.size(), 21u);
  for (uint32_t i = 0; i < 21; ++i) {
    // Room for three digits and the closing zero: the names run from 000 to 020.
    char name[4];
    std::snprintf(name, sizeof name, "%03u", i);
    EXPECT_EQ(trophies[i].base.name, zel::cString::Utf8(name));
  }
  // A trophy is 96 x 112: its neighbours never overlap it.
  ExpectApartOnScreen(trophies, 112.0f, 200.0f);
  // Besides the trophies only decoration: the board, trees and clouds.
  const std::vector<FileRecord> decor = RecordsOf(image, kTypeDecor);
  // As on the map, the sum rules out records of another class.
  EXPECT_EQ(decor.size() + trophies.size(), image.records.size());
  EXPECT_EQ(decor[0].base.name, zel::cString(u";achieve000;achieve000"));
  EXPECT_EQ(decor[1].base.name, zel::cString(u";achieve001;achieve001"));
  uint32_t highest = 0;
  for (const FileRecord& r : image.records) highest = std::max(highest, r.base.id);
  EXPECT_EQ(image.header.nextId, highest + 1);
  LoadsAsFarAsTheClassesGo("achieve.lvx", ObjectFileKind::kLayout, image);
}

// Runs the generator on one recipe; its exit status.
int Generate(const testfiles::TempFolder& folder, const std::string& recipe) {
  // Each call overwrites the same recipe file, so the cases run one after another in one folder.
  testfiles::WriteOsFile(folder.Os("bad.recipe"), recipe);
  // Four road frames allow the tile kinds 0 to 3, which is why kind=3 passes below and kind=4 is
  // refused. The error text is thrown away because only success or refusal counts here.
  const std::string command = std::string(MOLVANE_BUILD_DIR) +
                              "/tools/levelgen/molvane_levelgen --road-frames 4 " + folder.Os() +
                              " " + folder.Os("bad.recipe") + " 2>/dev/null";
  // std::system gives a status whose form depends on the platform, so callers only compare it with
  // zero.
  return std::system(command.c_str());
}

TEST(LevelData, TheGeneratorRefusesARecipeThatFailsItsChecks) {
  testfiles::TempFolder folder;
  // The file line inside the recipe names the output, so a sound recipe writes out.lvl into the
  // folder.
  const std::string head = "file out.lvl\nlevel 1\n";
  const std::string ends =
      "cBase id=1 x=100 y=360 name=base00\ncDecor id=2 x=228 y=360 name=finish\n";
  // The rows lie close to the limits. Tiles 64 apart pass, while 64.5 counts as a gap. The node at
  // x 540 is 40 from both buildings, within the reach of 50 of each, so its owner is unclear. A
  // background is accepted on a level but not in a layout.
  struct Case {
    const char* what;
    std::string recipe;
    bool ok;
  } cases[] = {
      {"a sound level", head + "road\ntile kind=3 x=100 y=300\ntile x=164 y=300\ntile x=228 y=300\n" + ends, true},
      {"a tile kind beyond the sprite", head + "road\ntile kind=4 x=100 y=300\n" + ends, false},
      {"a gap in the road", head + "road\ntile x=100 y=300\ntile x=164.5 y=300\ntile x=228 y=300\n" + ends, false},
      {"a work place of two buildings",
       head + "road\ntile x=100 y=300\n" + ends +
           "cBuild id=3 x=500 y=500 reach=50\ncBuild id=4 x=580 y=500 reach=50\ncNode id=5 x=540 y=500\n",
       false},
      {"an unknown class", head + "cCastle id=1\n", false},
      {"a background on a level", head + "cBack id=1 x=512 y=384 name=back903\n", true},
      {"a background on the map", "file out.lvl\nlayout\ncBack id=1 x=512 y=384 name=back903\n", false},
      {"no file line", "level 1\n", false},
  };
  for (const Case& c : cases) {
    // A file left by an earlier sound case would look as if this recipe had been accepted.
    std::remove(folder.Os("out.lvl").c_str());
    EXPECT_EQ(Generate(folder, c.recipe) == 0, c.ok) << c.what;
    // A refusal must also leave no output: a non-zero status with a level file written would still
    // let a broken level into the build.
    EXPECT_EQ(!testfiles::ReadOsFile(folder.Os("out.lvl")).empty(), c.ok) << c.what;
  }
}

// One recipe for the generator's checks, and the words its refusal must
// hold (nullptr: the level is sound).
struct CheckCase {
  const char* what;
  std::string recipe;
  const char* message;
};

// Runs the generator on each level recipe, which writes the named file: a
// sound level is written, a broken one refused with its message and not
// written.
void ExpectChecks(const char* file, const std::vector<CheckCase>& cases) {
  testfiles::TempFolder folder;
  for (const CheckCase& c : cases) {
    // Both names are removed because one recipe names out.lvl instead of the expected file.
    std::remove(folder.Os(file).c_str());
    std::remove(folder.Os("out.lvl").c_str());
    testfiles::WriteOsFile(folder.Os("level.recipe"), c.recipe);
    // The error stream goes to a file, so the wording of a refusal can be compared and not just
    // its status.
    const std::string command = std::string(MOLVANE_BUILD_DIR) + "/tools/levelgen/molvane_levelgen --road-frames 8 " +
                                folder.Os() + " " + folder.Os("level.recipe") + " 2>" + folder.Os("said.txt");
    const int status = std::system(command.c_str());
    const std::vector<uint8_t> bytes = testfiles::ReadOsFile(folder.Os("said.txt"));
    const std::string said(bytes.begin(), bytes.end());
    if (c.message == nullptr) {
      // If a sound level is refused, the generator's own words are shown with the failure.
      EXPECT_EQ(status, 0) << c.what << ": " << said;
    } else {
      EXPECT_NE(status, 0) << c.what;
      // The expected words may stand anywhere in the output, so a case quotes just the part that
      // matters.
      EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << said;
    }
    // An absent file and an empty one both read as no bytes. The named file must hold data exactly
    // when no message is expected.
    EXPECT_EQ(testfiles::ReadOsFile(folder.Os(file)).empty(), c.message != nullptr) << c.what;
  }
}

// The checks against the setup row, on a small level 903 (three pictures to
// carry home; 0 wood, 100 food, 120 gold): each broken variant is refused
// with a message that names what is wrong.
TEST(LevelData, TheGeneratorRefusesALevelItsPlayerCannotWin) {
  // A sound level apart from its pictures. The road runs from x 128 to 640 with the tree at 384,
  // halfway along, the base at one end and the finish at the other.
  const std::string head =
      "file level007.lvl\nlevel 903\nroad\npath 128,300 640,300\n"
      "cBase x=128 y=372 name=base00\ncWorker x=128 y=372 name=in_base\n"
      "cDecor x=640 y=360 name=finish\ncBarrier x=384 y=300 name=tree00\n";
  // One picture before the tree and two beyond it, each 56 below the line of the road, make the
  // three that the setup row asks for.
  const std::string pictures =
      "cItem x=256 y=244 name=picture\ncItem x=448 y=244 name=picture\ncItem x=576 y=244 name=picture\n";
  // Each broken row changes the sound level in one respect, so its message can be traced to that
  // change. The row with another file name cuts the first line off head with substr and puts its
  // own in front. The picture off every road lies at (900, 700), 260 past the end of the road and
  // 400 above it.
  ExpectChecks("level007.lvl", {
      {"a sound level", head + pictures, nullptr},
      {"a picture short", head + "cItem x=256 y=244 name=picture\ncItem x=448 y=244 name=picture\n",
       "the tasks count 3 picture, the level holds 2"},
      {"a level file named otherwise", "file out.lvl\n" + head.substr(head.find('\n') + 1) + pictures,
       "levelNNN.lvl"},
      {"a barrier nobody can clear", head + pictures + "cBarrier x=512 y=300 name=castle00\n",
       "blocks the road and cannot be cleared"},
      {"a picture off every road", head + "cItem x=256 y=244 name=picture\ncItem x=448 y=244 name=picture\n"
                                          "cItem x=900 y=700 name=picture\n",
       "too far from the road"},
      {"a trapped worker in the open", head + pictures + "cWorker x=192 y=300 name=in_barrier\n",
       "must stand behind a barrier"},
      {"a site without a work place", head + pictures + "cBuild x=192 y=188 name=sawmill00\n",
       "has no work place"},
      {"a picture the house would hide",
       head + pictures + "cItem x=192 y=244 name=wood\ncItem x=256 y=356 name=wood\ncItem x=320 y=356 name=wood\n"
                         "cBuild x=448 y=412 name=house00\ncNode x=448 y=352\n",
       "would hide it"},
      {"more stone than food and gold", head + pictures + "cBarrier x=512 y=300 name=stone_big00\n"
                                                          "cBarrier x=576 y=300 name=stone_big00\n",
       "the level asks 210 food, it starts with 100"},
      {"an avalanche without dynamite", head + pictures + "cBarrierDyn x=512 y=300 name=avalanche00\n",
       "1 avalanche(s) but 0 dynamite"},
  });
}

// Patients are healed only by the medics of a built hospital: on a small
// level 010 (two people and two workers to heal; 20 wood, 30 food, 30 gold),
// a hospital cut off by the patients, or a hospital and first treatment
// that only what lies behind them could pay for, is refused.
TEST(LevelData, TheGeneratorRefusesAHospitalThatThePatientsCutOff) {
  // The patients stand on the road at x 576 to 768, between the base at 128 and the finish at 896.
  // What lies before 576 can be reached from the base at once, and what lies after it only when
  // they are healed.
  const std::string head =
      "file level011.lvl\nlevel 010\nroad\npath 128,300 896,300\n"
      "cBase x=128 y=372 name=base00\ncWorker x=128 y=372 name=in_base\ncDecor x=896 y=360 name=finish\n"
      "cBuild x=192 y=188 name=sawmill00\ncNode x=192 y=248\n"
      "cMedicItem x=576 y=300 name=person\ncMedicItem x=640 y=300 name=person\n"
      "cMedicItem x=704 y=300 name=worker\ncMedicItem x=768 y=300 name=worker\n";
  // Here the hospital's work place is at x 256, before the first patient, so it can be built at
  // the start.
  const std::string hospital = "cHospital x=256 y=412 name=hospital00\ncNode x=256 y=352\n"
                               "cMedic x=256 y=412 name=in_base\n";
  // The houses at x 384 and 448 are also on the near side, so what they earn can pay for the
  // hospital and the first treatment.
  const std::string houses = "cBuild x=384 y=412 name=house00\ncNode x=384 y=352\n"
                             "cBuild x=448 y=188 name=house00\ncNode x=448 y=248\n";
  // The same buildings appear in all three rows, and only their side of the patients changes. At x
  // 832 the hospital cannot be reached. With the houses at 832 and 896 it can be reached but not
  // paid for: 150 gold is needed and only the 30 of the start is at hand.
  ExpectChecks("level011.lvl", {
      {"a hospital and its houses by the base", head + hospital + houses, nullptr},
      {"a hospital past the patients",
       head + houses + "cHospital x=832 y=412 name=hospital00\ncNode x=832 y=352\ncMedic x=832 y=412 name=in_base\n",
       "hospital00 at 832,412) stands behind a patient"},
      {"the houses past the patients",
       head + hospital + "cBuild x=832 y=412 name=house00\ncNode x=832 y=352\n"
                         "cBuild x=896 y=188 name=house00\ncNode x=896 y=248\n",
       "the hospital and the first treatment ask 150 gold, and before the first patient the level gives at most 30"},
  });
}

// The data build holds one level file a setup row, the finale last.
TEST(LevelData, EveryLevelOfTheSetupTableHasItsFileAndTheFinaleIsLast) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(MOLVANE_BUILD_DIR) + "/data/level")) {
    // The folder also holds the .lvx layouts, such as the map, which have no row in the setup
    // table.
    if (entry.path().extension() == ".lvl") files.push_back(entry.path().filename().string());
  }
  // A directory is read in no particular order. The numbers in the names are padded with zeros, so
  // sorting by name also sorts by level number.
  std::sort(files.begin(), files.end());
  // The equal counts, together with an id that is found in the table and not repeated for each
  // file, pair the files with the rows one to one.
  ASSERT_EQ(files.size(), GetLevelSetupTable().size());
  std::set<std::u16string> ids;
  for (const std::string& file : files) {
    const ObjectFileImage image = ReadDataFile(file.c_str(), ObjectFileKind::kLevel);
    EXPECT_NE(FindLevelSetup(image.header.levelId.c_str()), nullptr) << file;
    // insert reports false in second when the id is already in the set, so two files for the same
    // level are caught.
    EXPECT_TRUE(ids.insert(image.header.levelId.Text()).second) << file;
  }
  // The place in the sorted list decides, not the file's number, so the finale must stay last when
  // levels are added.
  EXPECT_EQ(ReadDataFile(files.back().c_str(), ObjectFileKind::kLevel).header.levelId, zel::cString(u"043"));
  EXPECT_EQ(ReadDataFile(files.front().c_str(), ObjectFileKind::kLevel).header.levelId, zel::cString(u"000"));
}

}  // namespace
