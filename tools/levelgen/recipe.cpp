#include "tools/levelgen/recipe.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "world/object_types.h"

namespace {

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

bool ToFloat(const std::string& text, float* out) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

bool ToUInt(const std::string& text, uint32_t* out) {
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < -2147483648LL || v > 4294967295LL) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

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

}  // namespace

uint32_t TypeOfClassName(const std::string& name) {
  auto it = ClassTypes().find(name);
  return it == ClassTypes().end() ? 0 : it->second;
}

bool ParseRecipe(const std::string& path, Recipe* recipe, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  bool headed = false;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    auto fail = [&](const std::string& what) {
      *error = path + ":" + std::to_string(number) + ": " + what;
      return false;
    };
    line = line.substr(0, line.find('#'));
    std::stringstream words(line);
    std::string keyword;
    if (!(words >> keyword)) continue;
    std::map<std::string, std::string> values;
    std::vector<std::string> plain;
    for (std::string word; words >> word;) {
      const size_t eq = word.find('=');
      if (eq == std::string::npos) {
        plain.push_back(word);
      } else if (!values.emplace(word.substr(0, eq), word.substr(eq + 1)).second) {
        return fail("\"" + word.substr(0, eq) + "\" given twice");
      }
    }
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
    } else if (keyword == "road" && plain.empty()) {
      FileRecord road;
      road.type = kTypeRoad;
      for (const auto& [key, value] : values) {
        if (key != "layer" || !ToUInt(value, &road.road.layer)) return fail("road takes layer=N");
      }
      recipe->image.records.push_back(road);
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
    } else if (const uint32_t type = TypeOfClassName(keyword); type != 0 && type != kTypeRoad &&
                                                              plain.empty()) {
      FileRecord record;
      record.type = type;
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
        else if (key == "layer") ok = ToUInt(value, &record.base.layer) && record.base.layer < 10;
        else if (key == "name") record.base.name = zel::cString::Utf8(value);
        else if (key == "flags") ok = ToFlags(value, &record.base.flags);
        else if (key == "level" && type == kTypePoint) {
          ok = ToUInt(value, &number);
          record.levelIndex = static_cast<int32_t>(number);
        }
        else if (key == "reach") ok = ToFloat(value, &reach) && reach >= 0.0f;
        else ok = false;
        if (!ok) return fail(keyword + ": bad \"" + key + "\"");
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
  if (!headed) {
    *error = path + ": neither \"level\" nor \"layout\"";
    return false;
  }
  return true;
}
