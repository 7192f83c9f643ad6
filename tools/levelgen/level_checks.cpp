/*
 * Judges level recipes and returns the first fault found as a sentence, or an empty string when
 * they pass. A single level is weighed against its row in the level table: tasks, road, hospital,
 * disasters and finally resource totals. The order matters, as the road is proved to exist before
 * a RoadMap is built from it, and blockers are marked before any question about a closed way.
 * Prices and yields come from one static table. A separate check looks across the set for repeated
 * ids and file names and for the finale in last place.
 */
#include "tools/levelgen/level_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "level/level_setup.h"
#include "tools/levelgen/road_map.h"
#include "world/object_types.h"

namespace {

// What the economy check assumes of each kind: the price to start its job
// and what it gives back once (profit) or every production cycle (income).
// The objects' own set-up is the rule; these are the same figures, kept here
// so that the generator needs no sprites or services to weigh a level.
struct KindTerms {
  uint32_t type;
  const char* name;  // nullptr: any name of the class
  ResourceVector price;
  ResourceVector profit;
  ResourceVector income;
};

// Amounts stand in the order wood, food, gold, gas: clearing a tree00 costs 10 food and gives 20
// wood once, while a house00 costs 60 wood and yields 10 gold a cycle.
const KindTerms kTerms[] = {
    {kTypeBarrier, "tree00", {0, 10, 0, 0}, {20, 0, 0, 0}, {}},
    {kTypeBarrier, "stone00", {0, 50, 50, 0}, {}, {}},
    {kTypeBarrier, "stone_big00", {0, 100, 100, 0}, {}, {}},
    {kTypeBarrier, "road00_br", {20, 20, 0, 0}, {}, {}},
    {kTypeBarrier, "road01_br", {20, 20, 0, 0}, {}, {}},
    {kTypeBarrier, "new_road00_br", {20, 20, 0, 0}, {}, {}},
    {kTypeBarrier, "new_road01_br", {20, 20, 0, 0}, {}, {}},
    {kTypeBarrier, "bridge_wood00", {50, 50, 0, 0}, {}, {}},
    {kTypeBarrier, "bridge_wood01", {50, 50, 0, 0}, {}, {}},
    {kTypeBarrier, "bridge_auto00", {100, 100, 0, 0}, {}, {}},
    {kTypeBarrier, "bridge_auto01", {100, 100, 0, 0}, {}, {}},
    {kTypeBarrierDyn, "avalanche00", {}, {}, {}},
    {kTypeBuild, "house00", {60, 0, 0, 0}, {}, {0, 0, 10, 0}},
    {kTypeBuild, "burger00", {40, 0, 0, 0}, {}, {0, 10, 0, 0}},
    {kTypeBuild, "sawmill00", {20, 0, 0, 0}, {}, {10, 0, 0, 0}},
    {kTypeBuild, "tower00", {70, 0, 0, 0}, {}, {0, 0, 0, 10}},
    {kTypeHeliport, nullptr, {50, 0, 0, 0}, {}, {}},
    {kTypeSeaport, nullptr, {50, 0, 0, 0}, {}, {}},
    {kTypeHospital, nullptr, {80, 0, 80, 0}, {}, {}},
    {kTypeTunnelBuild, "tunnelbuild00", {500, 0, 0, 0}, {}, {}},
    {kTypeHelicopterItem, "fire_tree", {0, 0, 0, 80}, {}, {}},
    {kTypeHelicopterItem, "person", {0, 0, 0, 80}, {}, {}},
    {kTypeHelicopterItem, "person1", {0, 0, 0, 80}, {}, {}},
    {kTypeBoatItem, "person", {0, 0, 0, 80}, {}, {}},
    {kTypeBoatItem, "person1", {0, 0, 0, 80}, {}, {}},
    {kTypeBoatItem, "wood", {0, 0, 0, 80}, {80, 0, 0, 0}, {}},
    {kTypeBoatItem, "fish", {0, 0, 0, 80}, {0, 80, 0, 0}, {}},
    {kTypeMedicItem, "worker", {0, 0, 70, 0}, {}, {}},
    {kTypeMedicItem, "person", {0, 0, 70, 0}, {}, {}},
    {kTypeItem, "wood", {}, {20, 0, 0, 0}, {}},
    {kTypeItem, "food", {}, {0, 20, 0, 0}, {}},
    {kTypeItem, "money", {}, {0, 0, 20, 0}, {}},
    {kTypeItem, "gas", {}, {0, 0, 0, 20}, {}},
};

// Returns the first row whose type is equal and whose name is equal or nullptr. The result is
// nullptr for a record without a row, such as a node, so callers test it.
const KindTerms* TermsOf(const FileRecord& r) {
  const std::string name = r.base.name.Utf8String();
  for (const KindTerms& t : kTerms) {
    if (t.type == r.type && (t.name == nullptr || name == t.name)) return &t;
  }
  return nullptr;
}

// Seconds a building site usually stands before it produces: the first
// minute of a level goes to clearing the way and paying for it.
constexpr float kProductionStart = 60.0f;
// A level of 180 seconds counts (180 - 60) / 10 = 12 cycles for a building put up during play; one
// shorter than 70 seconds counts none.
constexpr float kProductionCycle = 10.0f;
// A pick-up or work place further than this from its road tile is off the
// road: a worker would walk across the meadow (or the lake) to it.
constexpr float kFarFromRoad = 96.0f;

constexpr uint32_t kSites = kTypeBuild | kTypeHeliport | kTypeSeaport | kTypeTunnelBuild | kTypeHospital;
constexpr uint32_t kBlockers = kTypeBarrier | kTypeBarrierDyn | kTypeMedicItem;

std::string Name(const FileRecord& r) { return r.base.name.Utf8String(); }

std::string Describe(const FileRecord& r) {
  return "object " + std::to_string(r.base.id) + " (" + (Name(r).empty() ? "unnamed" : Name(r)) + " at " +
         std::to_string(static_cast<int>(r.base.position.x)) + "," +
         std::to_string(static_cast<int>(r.base.position.y)) + ")";
}

// Indexed with the same k as a ResourceVector, so the order here has to follow that of its
// components.
const char* kResourceNames[kResourceCount] = {"wood", "food", "gold", "gas"};


// A patient is accepted by one of two names, both of which have a treatment price in kTerms; a
// barrier is accepted when it has a row there. A new barrier kind therefore needs a row first.
bool IsClearableBlocker(const FileRecord& r) {
  if (r.type == kTypeMedicItem) return Name(r) == "worker" || Name(r) == "person";
  return TermsOf(r) != nullptr;
}

bool ArmsMeteors(const std::u16string& id) {
  for (const char16_t* m : {u"003", u"022", u"023", u"030", u"032", u"033", u"036"}) {
    if (id == m) return true;
  }
  return false;
}
// An id added here belongs in ArmsMeteors as well, or the last disaster check would refuse the
// meteor barriers such a level needs.
bool MeteorsAfterTarget(const std::u16string& id) {
  for (const char16_t* m : {u"003", u"030", u"032", u"033", u"036"}) {
    if (id == m) return true;
  }
  return false;
}
bool ArmsQuake(const std::u16string& id) {
  for (const char16_t* m : {u"019", u"020", u"021", u"026", u"043"}) {
    if (id == m) return true;
  }
  return false;
}

}  // namespace

std::string CheckLevelTasks(const Recipe& recipe) {
  if (recipe.kind != ObjectFileKind::kLevel) return {};
  const std::u16string id = recipe.image.header.levelId.Text();
  const LevelSetup* row = FindLevelSetup(id.c_str());
  if (row == nullptr) return {};  // a level outside the table has no tasks to check
  // Twelve characters are 5 for the word, 3 digits and 4 for the extension. Testing the length
  // first keeps the offsets 5 and 8 inside the string. The digits need not equal the level id.
  if (recipe.file.size() != 12 || recipe.file.compare(0, 5, "level") != 0 ||
      recipe.file.compare(8, 4, ".lvl") != 0 ||
      !std::all_of(recipe.file.begin() + 5, recipe.file.begin() + 8, [](char c) { return c >= '0' && c <= '9'; })) {
    return "a level file is named levelNNN.lvl, not " + recipe.file;
  }
  const std::vector<FileRecord>& records = recipe.image.records;
  auto count = [&](uint32_t type, const char* name) {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const FileRecord& r) {
      return r.type == type && (name == nullptr || Name(r) == name);
    }));
  };
  auto first = [&](uint32_t type) -> const FileRecord* {
    for (const FileRecord& r : records) {
      if (r.type == type) return &r;
    }
    return nullptr;
  };

  // --- the tasks: exactly what they count, and what serves them --------------
  std::map<std::pair<uint32_t, std::string>, int> required;
  // Tasks with the same type and name are added up first: two tasks asking 2 and 3 of one object
  // demand 5 together, where comparing each alone with the level's count would fail.
  for (const LevelSetupTask& t : row->tasks) {
    required[{t.type, zel::cString(t.objectName).Utf8String()}] += t.required;
  }
  for (const auto& [key, need] : required) {
    const auto& [type, name] = key;
    int have = 0;
    std::string what = name;
    if (type == kTypePerson) {
      // The people a port walks home are the job items its vehicle picks up.
      const uint32_t jobs = name == "heliport" ? kTypeHelicopterItem : kTypeBoatItem;
      have = count(jobs, "person") + count(jobs, "person1");
      what = std::string(name == "heliport" ? "helicopter" : "boat") + " passengers (person, person1)";
      if (count(kTypePerson, name.c_str()) != 1) return "one cPerson named " + name + " walks the passengers home";
      if (name == "heliport" && (first(kTypeHeliport) == nullptr || first(kTypeHelicopter) == nullptr)) {
        return "passengers by air need a cHeliport and a cHelicopter";
      }
      if (name == "seaport") {
        if (first(kTypeSeaport) == nullptr || first(kTypeBoat) == nullptr) {
          return "passengers by water need a cSeaport and a cBoat";
        }
      }
    } else {
      have = count(type, name.c_str());
    }
    // The match is exact, so a surplus is refused like a shortage: a total of 3 fails with 4
    // objects in the level.
    if (have != need) {
      return "the tasks count " + std::to_string(need) + " " + what + ", the level holds " + std::to_string(have);
    }
    if (type == kTypeHelicopterItem && (first(kTypeHeliport) == nullptr || first(kTypeHelicopter) == nullptr)) {
      return "fires need a cHeliport and a cHelicopter";
    }
    if (type == kTypeMedicItem && (first(kTypeHospital) == nullptr || first(kTypeMedic) == nullptr)) {
      return "patients need a cHospital and a cMedic";
    }
  }
  if (first(kTypeBoat) != nullptr) {
    bool dock = false;
    for (const FileRecord& r : records) dock |= r.type == kTypeBoatNode && Name(r) == "1";
    if (!dock) return "a boat needs its dock, the cBoatNode named 1";
  }
  if (count(kTypeWorker, "in_base") == 0) return "no worker waits in the base";
  const int avalanches = count(kTypeBarrierDyn, nullptr);
  const int dynamite = count(kTypeItem, "dynamite");
  if (avalanches > 1) return "one avalanche a level: the dynamite goes to the first";
  // With the test above, this leaves two valid cases: no avalanche and no dynamite, or one of
  // each.
  if (avalanches != dynamite) {
    return std::to_string(avalanches) + " avalanche(s) but " + std::to_string(dynamite) + " dynamite";
  }
  std::map<uint32_t, int> ids;
  for (const FileRecord& r : records) {
    // A new id starts at 0, so its second record raises it to 2 and is reported. Road records are
    // left out and may share an id.
    if (r.type != kTypeRoad && ++ids[r.base.id] > 1) return "id " + std::to_string(r.base.id) + " is given twice";
  }

  // --- the road: everything joined once cleared -------------------------------
  const FileRecord* roadRecord = first(kTypeRoad);
  const FileRecord* base = first(kTypeBase);
  const FileRecord* finish = nullptr;
  for (const FileRecord& r : records) {
    if (r.type == kTypeDecor && Name(r) == "finish") finish = &r;
  }
  if (roadRecord == nullptr || roadRecord->road.tiles.empty() || base == nullptr || finish == nullptr) {
    return "a level needs a road, a cBase and a finish";
  }
  // The third argument of Joined decides how blocked tiles count: with true the way may pass
  // through them as if cleared, with false they stop it. Blocking works by tile index, so each
  // blocker is first mapped to its nearest tile.
  RoadMap road(roadRecord->road);
  for (const FileRecord& r : records) {
    if ((r.type & kBlockers) == 0) continue;
    if ((r.base.flags & kFlagMeteor) != 0) continue;  // it lands where it is, later
    if (!IsClearableBlocker(r)) return Describe(r) + " blocks the road and cannot be cleared";
    const size_t tile = road.Nearest(r.base.position);
    if (road.DistanceToTile(tile, r.base.position) > 64.0f) return Describe(r) + " stands off the road";
    road.Block(tile);
  }
  const size_t home = road.Nearest(base->base.position);
  auto reachable = [&](const FileRecord& r) { return road.Joined(home, road.Nearest(r.base.position), true); };
  if (!reachable(*finish)) return "no road leads from the base to the finish, even with every barrier cleared";
  const uint32_t kOnRoad = kTypeWorker | kTypeItem | kTypeMedicItem | kTypeNode | kTypeBarrier |
                           kTypeBarrierDyn | kTypeHeliport | kTypeSeaport | kTypeHospital | kTypeBuild |
                           kTypeTunnelBuild | kTypeMedic;
  for (const FileRecord& r : records) {
    if ((r.type & kOnRoad) == 0 || (r.base.flags & kFlagMeteor) != 0) continue;
    if (!reachable(r)) return Describe(r) + " cannot be reached from the base, even with every barrier cleared";
    // Only pick-ups and nodes are held to this distance, and exactly 96 still passes. A building
    // may stand further off, because its node is the place the worker goes to.
    if ((r.type & (kTypeItem | kTypeNode)) != 0 &&
        road.DistanceToTile(road.Nearest(r.base.position), r.base.position) > kFarFromRoad) {
      return Describe(r) + " lies too far from the road for a worker to walk to";
    }
    // Here the test is turned round: a way that is open while the blockers still stand means the
    // worker is not trapped.
    if (r.type == kTypeWorker && Name(r) == "in_barrier" &&
        road.Joined(home, road.Nearest(r.base.position), false)) {
      return Describe(r) + ": a trapped worker must stand behind a barrier";
    }
  }
  // An index is needed because recipe.reach runs parallel to records. With a reach of 80, a node
  // at a distance of 80 still counts.
  for (size_t i = 0; i < records.size(); ++i) {
    if ((records[i].type & kSites) == 0) continue;
    bool place = false;
    for (const FileRecord& node : records) {
      place |= node.type == kTypeNode && Distance(node.base.position, records[i].base.position) <= recipe.reach[i];
    }
    if (!place) return Describe(records[i]) + " has no work place (cNode) within its reach";
  }

  // Patients are healed only from a built hospital: the hospital, and what
  // pays for it and for the first treatment, must lie on the road before
  // any patient.
  const int cycles = std::max(0, static_cast<int>((row->time - kProductionStart) / kProductionCycle));
  const FileRecord* hospital = first(kTypeHospital);
  if (hospital != nullptr && count(kTypeMedicItem, nullptr) > 0) {
    // This second map closes only the patients' tiles. Barriers stay open on it, because they can
    // be cleared without a hospital.
    RoadMap patientsOnly(roadRecord->road);
    std::vector<bool> patientTile(roadRecord->road.tiles.size(), false);
    for (const FileRecord& r : records) {
      if (r.type != kTypeMedicItem) continue;
      const size_t tile = patientsOnly.Nearest(r.base.position);
      patientsOnly.Block(tile);
      patientTile[tile] = true;
    }
    // An object on a patient's own tile does not count as lying before the patients, whatever
    // Joined answers for that tile.
    auto beforePatients = [&](const FileRecord& r) {
      const size_t tile = patientsOnly.Nearest(r.base.position);
      return !patientTile[tile] && patientsOnly.Joined(home, tile, false);
    };
    if (!beforePatients(*hospital)) {
      return Describe(*hospital) + " stands behind a patient, who only its medics can heal";
    }
    ResourceVector need{}, gain = row->stock;
    if ((hospital->base.flags & kFlagReady) == 0) need = TermsOf(*hospital)->price;
    ResourceVector treatment{};
    for (const FileRecord& r : records) {
      // The last patient with a row sets the price; the patient rows in kTerms agree on 70 gold,
      // so it does not matter which one that is.
      if (r.type == kTypeMedicItem && TermsOf(r) != nullptr) treatment = TermsOf(r)->price;
    }
    for (const FileRecord& r : records) {
      const KindTerms* terms = TermsOf(r);
      if (terms == nullptr || r.type == kTypeMedicItem || !beforePatients(r)) continue;
      for (int k = 0; k < kResourceCount; ++k) gain[k] += terms->profit[k] + terms->income[k] * cycles;
    }
    // An unbuilt hospital at 80 wood and 80 gold plus a treatment at 70 gold asks for 80 wood and
    // 150 gold.
    for (int k = 0; k < kResourceCount; ++k) {
      if (need[k] + treatment[k] > gain[k]) {
        return std::string("the hospital and the first treatment ask ") + std::to_string(need[k] + treatment[k]) +
               " " + kResourceNames[k] + ", and before the first patient the level gives at most " +
               std::to_string(gain[k]);
      }
    }
  }

  // A producing building takes the first pick-up by its road tile as the one
  // it brings back, and hides it until it is built: never a task's item.
  for (const FileRecord& b : records) {
    const KindTerms* terms = TermsOf(b);
    if (b.type != kTypeBuild || terms == nullptr || IsZeroResources(terms->income)) continue;
    const size_t tile = road.Nearest(b.base.position);
    // The break ends the search at the first pick-up on the tile in record order. A picture listed
    // after a food item there therefore passes, because the building takes the food.
    for (const FileRecord& item : records) {
      if (item.type != kTypeItem || road.Nearest(item.base.position) != tile) continue;
      if (Name(item) == "picture" || Name(item) == "dynamite") {
        return Describe(item) + " shares its road tile with " + Describe(b) +
               ", which would hide it until it is built";
      }
      break;
    }
  }

  // --- the disasters the row arms --------------------------------------------
  const auto flagged = [&](uint32_t flag, bool exactly) {
    // With exactly set, the flags must equal the given one and nothing else; otherwise its bit may
    // be set among others.
    return std::any_of(records.begin(), records.end(), [&](const FileRecord& r) {
      return r.type == kTypeBarrier && (exactly ? r.base.flags == flag : (r.base.flags & flag) != 0);
    });
  };
  if (row->trigger && ArmsMeteors(id) && !flagged(kFlagMeteor, false)) return "the meteors armed here need a barrier flagged meteor";
  if (row->trigger && MeteorsAfterTarget(id) && !flagged(kFlagTarget, true)) {
    return "the meteors fall once a barrier flagged target alone is cleared; there is none";
  }
  if (row->trigger && ArmsQuake(id) && !flagged(kFlagTremble, false)) return "the earthquake armed here needs a barrier flagged tremble";
  // The road checks passed over records flagged meteor, so such a barrier is accepted only where
  // the trigger and the id list bring the meteors.
  if (!(row->trigger && ArmsMeteors(id)) && flagged(kFlagMeteor, false)) return "a meteor barrier in a level whose meteors never fall";

  // --- the economy ------------------------------------------------------------
  ResourceVector need{}, gain{};
  for (const FileRecord& r : records) {
    const KindTerms* terms = TermsOf(r);
    if (terms == nullptr) continue;
    const bool ready = (r.base.flags & kFlagReady) != 0;
    for (int k = 0; k < kResourceCount; ++k) {
      // A ready object costs nothing unless it is flagged tremble, in which case its price counts
      // although it already stands.
      if (!ready || (r.base.flags & kFlagTremble) != 0) need[k] += terms->price[k];
      // The 6 is kProductionStart / kProductionCycle, 60 / 10, and has to change with them: a
      // ready building also produces during the first minute. With 12 cycles a ready sawmill00
      // gives 18 x 10 = 180 wood, an unbuilt one 120.
      gain[k] += terms->profit[k] + terms->income[k] * (ready ? cycles + 6 : cycles);
    }
  }
  for (int k = 0; k < kResourceCount; ++k) {
    // Only totals are compared, not the order of earning and spending. With a stock of 50 and a
    // gain of 150, a need of 200 passes and 201 fails.
    if (need[k] > row->stock[k] + gain[k]) {
      return std::string("the level asks ") + std::to_string(need[k]) + " " + kResourceNames[k] +
             ", it starts with " + std::to_string(row->stock[k]) + " and can earn at most " +
             std::to_string(gain[k]);
    }
  }
  return {};
}

// Repeats are reported even for a partial set, while the place of the finale is judged only once
// each row of the level table has its recipe.
std::string CheckLevelSet(const std::vector<Recipe>& recipes) {
  std::map<std::u16string, std::string> byId;
  std::map<std::string, std::u16string> byFile;
  for (const Recipe& r : recipes) {
    if (r.kind != ObjectFileKind::kLevel) continue;
    const std::u16string id = r.image.header.levelId.Text();
    if (!byId.emplace(id, r.file).second) {
      return "level " + r.image.header.levelId.Utf8String() + " is in " + byId[id] + " and " + r.file;
    }
    if (!byFile.emplace(r.file, id).second) return r.file + " is written twice";
  }
  for (const LevelSetup& row : GetLevelSetupTable()) {
    if (byId.count(row.id) == 0) return {};  // not the whole set yet
  }
  // The map is sorted by file name, and three-digit numbers sort as text in number order, so the
  // last entry is the highest level file.
  if (byFile.empty() || byFile.rbegin()->second != u"043") {
    return "the last level file, " + byFile.rbegin()->first + ", must hold the finale, level 043";
  }
  return {};
}
