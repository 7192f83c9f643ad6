/*
 * Reads a recipe text line by line and turns it into records in the order the lines stand, with a
 * reach value beside each record. A line is cut into a keyword, key=value pairs and plain words,
 * and one chain of branches picks the handler from the keyword and the shape of the rest. Road
 * tiles go into the record added last, so their lines must directly follow their road. Defaults
 * that depend on the whole line or on earlier records are filled in once the line's pairs are
 * read, and the checks on the whole file come after the last line.
 */
#include "tools/levelgen/recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/levelgen/road_path.h"
#include "world/object_types.h"

namespace {

// Built on the first call and shared by later ones. A class that is absent here cannot be used in
// a recipe: its lookup gives 0, and ParseRecipe then refuses the line.
const std::map<std::string, uint32_t>& ClassTypes() {
  static const std::map<std::string, uint32_t> types{
      {"cRoad", kTypeRoad},
      {"cWorker", kTypeWorker},
      {"cBarrier", kTypeBarrier},
      {"cBuild", kTypeBuild},
      {"cDecor", kTypeDecor},
      {"cItem", kTypeItem},
      {"cBase", kTypeBase},
      {"cNode", kTypeNode},
      {"cBarrierDyn", kTypeBarrierDyn},
      {"cPoint", kTypePoint},
      {"cHelicopter", kTypeHelicopter},
      {"cHeliport", kTypeHeliport},
      {"cHelicopterItem", kTypeHelicopterItem},
      {"cPerson", kTypePerson},
      {"cBack", kTypeBack},
      {"cAchieve", kTypeAchieve},
      {"cBoat", kTypeBoat},
      {"cSeaport", kTypeSeaport},
      {"cBoatItem", kTypeBoatItem},
      {"cBoatNode", kTypeBoatNode},
      {"cDecorEx", kTypeDecorEx},
      {"cTunnelBuild", kTypeTunnelBuild},
      {"cFinishMan", kTypeFinishMan},
      {"cMedic", kTypeMedic},
      {"cHospital", kTypeHospital},
      {"cMedicItem", kTypeMedicItem},
  };
  return types;
}

// The number must fill the whole text, so "12px" fails at the 'p'. Words such as "inf" and "nan",
// and values too big for a float, fail the finite test. On failure *out keeps its old value.
bool ToFloat(const std::string& text, float* out) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// Negative numbers down to -2147483648 are accepted and wrap, so "-1" is stored as 4294967295.
// Text beyond the long long range is clamped by strtoll and so still fails the range test.
bool ToUInt(const std::string& text, uint32_t* out) {
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < -2147483648LL || v > 4294967295LL) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

// Names add up, so "ready,target" sets both bits. An empty text gives no flags and succeeds, while
// an unknown word fails.
bool ToFlags(const std::string& text, uint32_t* out) {
  *out = 0;
  std::stringstream words(text);
  std::string word;
  while (std::getline(words, word, ',')) {
    if (word == "tremble") *out |= kFlagTremble;
    else if (word == "meteor") *out |= kFlagMeteor;
    else if (word == "ready") *out |= kFlagReady;
    else if (word == "target") *out |= kFlagTarget;
    else return false;
  }
  return true;
}

// A site's reach when its line names none: the picture of every building
// is at least 96 units across, so a work place 60 from its centre is one.
constexpr float kSiteReach = 60.0f;

// The layer an object line takes when it names none.
uint32_t DefaultLayer(uint32_t type, const std::string& name) {
  switch (type) {
    case kTypeBack: return 0;
    case kTypeDecor: return name == "finish" ? 5 : 4;
    case kTypeWorker:
    case kTypeMedic:
    case kTypeMedicItem:
    case kTypePerson: return 6;
    case kTypeHelicopter: return 8;
    default: return 5;
  }
}

}  // namespace

uint32_t TypeOfClassName(const std::string& name) {
  auto it = ClassTypes().find(name);
  return it == ClassTypes().end() ? 0 : it->second;
}

// Records are appended to what *recipe already holds, so pass a fresh one. After a failure it
// keeps whatever was read before the bad line.
bool ParseRecipe(const std::string& path, Recipe* recipe, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  bool headed = false;
  bool numbered = false;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    auto fail = [&](const std::string& what) {
      *error = path + ":" + std::to_string(number) + ": " + what;
      return false;
    };
    // Without a '#', find gives npos and the whole line stays. A name can therefore not contain
    // '#'.
    line = line.substr(0, line.find('#'));
    std::stringstream words(line);
    std::string keyword;
    if (!(words >> keyword)) continue;
    // The map is sorted by key, so pairs are handled alphabetically, not as written: "layer" comes
    // before "name" whatever the line says.
    std::map<std::string, std::string> values;
    std::vector<std::string> plain;
    for (std::string word; words >> word;) {
      // Only the first '=' splits, so "name=a=b" gives the value "a=b".
      const size_t eq = word.find('=');
      if (eq == std::string::npos) {
        plain.push_back(word);
      } else if (!values.emplace(word.substr(0, eq), word.substr(eq + 1)).second) {
        return fail("\"" + word.substr(0, eq) + "\" given twice");
      }
    }
    // The branches test the shape as well as the keyword: "file a b" fits none of them and ends in
    // the last else.
    if (keyword == "file" && plain.size() == 1 && values.empty()) {
      recipe->file = plain[0];
    } else if (keyword == "level" && plain.size() == 1 && values.empty()) {
      recipe->kind = ObjectFileKind::kLevel;
      recipe->image.header.levelId = zel::cString::Utf8(plain[0]);
      headed = true;
    } else if (keyword == "layout" && plain.empty() && values.empty()) {
      recipe->kind = ObjectFileKind::kLayout;
      headed = true;
    } else if (keyword == "next_id" && plain.size() == 1 && values.empty()) {
      if (!ToUInt(plain[0], &recipe->image.header.nextId)) return fail("next_id is no number");
      numbered = true;
    } else if (keyword == "road" && plain.empty()) {
      FileRecord road;
      road.type = kTypeRoad;
      for (const auto& [key, value] : values) {
        if (key != "layer" || !ToUInt(value, &road.road.layer)) return fail("road takes layer=N");
      }
      recipe->image.records.push_back(road);
      // A road has no reach, but the entry keeps reach[i] matched to records[i], which the
      // generator's checks index together.
      recipe->reach.push_back(0.0f);
    } else if (keyword == "tile" && plain.empty()) {
      if (recipe->image.records.empty() || recipe->image.records.back().type != kTypeRoad) {
        return fail("a tile outside a road");
      }
      RoadTileRecord tile;
      for (const auto& [key, value] : values) {
        const bool ok = key == "kind"    ? ToUInt(value, &tile.kind)
                        : key == "x"     ? ToFloat(value, &tile.centre.x)
                        : key == "y"     ? ToFloat(value, &tile.centre.y)
                        : key == "angle" ? ToFloat(value, &tile.angle)
                                         : false;
        if (!ok) return fail("tile: bad \"" + key + "\"");
      }
      recipe->image.records.back().road.tiles.push_back(tile);
    } else if (keyword == "path") {
      if (recipe->image.records.empty() || recipe->image.records.back().type != kTypeRoad) {
        return fail("a path outside a road");
      }
      std::vector<roadpath::Point> centres;
      std::string why;
      // The keyword is the first word of the line, so the first "path" found is the keyword itself
      // and the corner points start 4 characters on.
      if (!roadpath::ParsePathLine(line.substr(line.find("path") + 4), &centres, &why)) return fail(why);
      std::vector<RoadTileRecord>& tiles = recipe->image.records.back().road.tiles;
      for (const roadpath::Point& c : centres) {
        // A branch starts on a tile of the road already laid: that tile stays one.
        bool laid = false;
        // Centres are compared exactly. After "path 0,0 128,0" has laid x = 0, 64 and 128, "path
        // 64,0 64,128" adds only 64,64 and 64,128.
        for (const RoadTileRecord& t : tiles) laid |= t.centre.x == c.x && t.centre.y == c.y;
        if (laid) continue;
        RoadTileRecord tile;
        tile.centre = {c.x, c.y};
        tiles.push_back(tile);
      }
    } else if (const uint32_t type = TypeOfClassName(keyword); type != 0 && type != kTypeRoad &&
                                                              plain.empty()) {
      // "cRoad" is in the class table but does not get here; a road is made only by the "road"
      // line.
      FileRecord record;
      record.type = type;
      record.base.id = 0;
      bool layered = false;
      // About 45.25. It stays for classes outside the site list below, cBarrierDyn among them,
      // unless the line gives a reach.
      float reach = std::sqrt(64.0f * 64.0f * 2.0f) * 0.5f;
      for (const auto& [key, value] : values) {
        uint32_t number = 0;
        bool ok = true;
        if (key == "id") ok = ToUInt(value, &record.base.id);
        else if (key == "x") ok = ToFloat(value, &record.base.position.x);
        else if (key == "y") ok = ToFloat(value, &record.base.position.y);
        else if (key == "angle") ok = ToFloat(value, &record.base.angle);
        else if (key == "mirror") {
          ok = ToUInt(value, &number) && number <= 1;
          record.base.mirror = static_cast<uint8_t>(number);
        }
        else if (key == "layer") {
          // Layers run from 0 to 9. A negative number has wrapped to a huge one by now and is
          // refused too.
          ok = ToUInt(value, &record.base.layer) && record.base.layer < 10;
          layered = true;
        }
        else if (key == "name") record.base.name = zel::cString::Utf8(value);
        else if (key == "flags") ok = ToFlags(value, &record.base.flags);
        else if (key == "level" && type == kTypePoint) {
          // The cast back to signed undoes the wrap in ToUInt, so level=-1 arrives as -1.
          ok = ToUInt(value, &number);
          record.levelIndex = static_cast<int32_t>(number);
        }
        else if (key == "reach") ok = ToFloat(value, &reach) && reach >= 0.0f;
        else ok = false;
        if (!ok) return fail(keyword + ": bad \"" + key + "\"");
      }
      if (values.count("reach") == 0 &&
          (type & (kTypeBuild | kTypeHeliport | kTypeSeaport | kTypeTunnelBuild | kTypeHospital)) != 0) {
        reach = kSiteReach;
      }
      // This has to wait until all pairs are read, because the default for cDecor depends on the
      // name.
      if (!layered) record.base.layer = DefaultLayer(type, record.base.name.Utf8String());
      // Tests whether the key was given, not whether the id is 0, so an explicit id=0 stays. With
      // ids 1 and 7 so far, the object gets 8.
      if (values.count("id") == 0) {
        // Without an id the object takes the next one after the highest so far.
        uint32_t highest = 0;
        for (const FileRecord& r : recipe->image.records) highest = std::max(highest, r.base.id);
        record.base.id = highest + 1;
      }
      recipe->image.records.push_back(record);
      recipe->reach.push_back(reach);
    } else {
      return fail("cannot read \"" + keyword + "\" here");
    }
  }
  if (recipe->file.empty()) {
    *error = path + ": no \"file\" line";
    return false;
  }
  // An explicit next_id is kept as given. Otherwise a highest id of 8 gives 9, and a recipe
  // without records gives 1.
  if (!numbered) {
    uint32_t highest = 0;
    for (const FileRecord& r : recipe->image.records) highest = std::max(highest, r.base.id);
    recipe->image.header.nextId = highest + 1;
  }
  // The kind defaults to a level, so without this test a recipe that names neither would pass as a
  // level without an id.
  if (!headed) {
    *error = path + ": neither \"level\" nor \"layout\"";
    return false;
  }
  return true;
}
