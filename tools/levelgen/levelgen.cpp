// Writes the level object files of the game from their recipes (see
// recipe.h) with the game's own record writers, then reads every file back
// and checks it:
// - the file reads back to the end, record by record, into the very bytes
//   written, and every road record is as long as its tile count says;
// - every road tile kind is below the road sprite's frame count;
// - on a level with a road, a path leads over the road from the tile
//   nearest the base to the tile nearest the finish, with every barrier
//   removed;
// - no work place (cNode) is within reach of two buildings;
// - a background (cBack) stands only in a level file: every background
//   shares the two textures each level loads afresh, so the world map and
//   the achievements board carry none;
// - a level holds what its setup row's tasks need, on a road the player can
//   clear, within what the player can pay, and the finale is the last file
//   of the set (level_checks.h).
//
// usage: molvane_levelgen --road-frames N <level folder> <recipe>...
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/common/data_file.h"
#include "tools/levelgen/level_checks.h"
#include "tools/levelgen/recipe.h"
#include "tools/levelgen/road_map.h"
#include "world/object_types.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "molvane_levelgen: %s\n", message.c_str());
  return 1;
}

bool WriteFile(const std::filesystem::path& path, const zel::cByteStream& stream) {
  return tools::WriteDataFile(path, stream.Data(), stream.Size());
}

std::string Check(const Recipe& recipe, uint32_t roadFrames) {
  const std::vector<FileRecord>& records = recipe.image.records;
  const RoadRecord* road = nullptr;
  const FileRecord* base = nullptr;
  const FileRecord* finish = nullptr;
  for (const FileRecord& r : records) {
    if (r.type == kTypeBack && recipe.kind != ObjectFileKind::kLevel) {
      return "object " + std::to_string(r.base.id) + ": a background belongs in a level file only";
    }
    if (r.type == kTypeRoad && road == nullptr) road = &r.road;
    if (r.type == kTypeBase && base == nullptr) base = &r;
    if (r.type == kTypeDecor && r.base.name == zel::cString(u"finish") && finish == nullptr) finish = &r;
    for (size_t i = 0; i < r.road.tiles.size(); ++i) {
      if (r.road.tiles[i].kind >= roadFrames) {
        return "road tile " + std::to_string(i) + " has kind " + std::to_string(r.road.tiles[i].kind) +
               ", the road sprite has " + std::to_string(roadFrames) + " frames";
      }
    }
  }
  if (recipe.kind == ObjectFileKind::kLevel && road != nullptr && !road->tiles.empty()) {
    if (base == nullptr || finish == nullptr) return "a level with a road needs a cBase and a finish";
    const RoadMap map(*road);
    const size_t from = map.Nearest(base->base.position);
    const size_t to = map.Nearest(finish->base.position);
    if (!map.Joined(from, to, true)) {
      return "no road leads from tile " + std::to_string(from) + " (base) to tile " +
             std::to_string(to) + " (finish)";
    }
  }
  constexpr uint32_t kBuildings =
      kTypeBuild | kTypeHeliport | kTypeSeaport | kTypeTunnelBuild | kTypeHospital | kTypeBarrierDyn;
  for (const FileRecord& node : records) {
    if (node.type != kTypeNode) continue;
    int reached = 0;
    for (size_t i = 0; i < records.size(); ++i) {
      if ((records[i].type & kBuildings) != 0 &&
          Distance(records[i].base.position, node.base.position) <= recipe.reach[i]) {
        ++reached;
      }
    }
    if (reached > 1) return "work place " + std::to_string(node.base.id) + " is within reach of two buildings";
  }
  return {};
}

// Reads the written bytes back record by record and compares them.
std::string ReadBack(const Recipe& recipe, const std::vector<uint8_t>& bytes,
                     const zel::cByteStream& written) {
  if (bytes.size() != written.Size() ||
      !std::equal(bytes.begin(), bytes.end(), written.Data())) {
    return "the file on disk differs from what was written";
  }
  zel::cByteStream in;
  in.Assign(bytes.data(), bytes.size());
  ObjectFileImage image;
  if (ReadObjectFile(in, recipe.kind, &image) != ObjectFileStop::kNone) {
    return "the file does not read back to its end";
  }
  if (image.records.size() != recipe.image.records.size()) return "a record went missing";
  for (size_t i = 0; i < image.records.size(); ++i) {
    zel::cByteStream one, expected;
    WriteRecordBody(one, image.records[i]);
    WriteRecordBody(expected, recipe.image.records[i]);
    if (image.records[i].type != recipe.image.records[i].type || one.Size() != expected.Size() ||
        !std::equal(one.Data(), one.Data() + one.Size(), expected.Data())) {
      return "record " + std::to_string(i) + " reads back otherwise";
    }
    if (image.records[i].type == kTypeRoad &&
        one.Size() != 8 + kRoadTileBytes * image.records[i].road.tiles.size()) {
      return "record " + std::to_string(i) + ": the road's size does not match its tile count";
    }
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::string(argv[1]) != "--road-frames") {
    return Fail("usage: molvane_levelgen --road-frames N <level folder> <recipe>...");
  }
  const uint32_t roadFrames = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const std::filesystem::path folder = argv[3];
  std::vector<Recipe> recipes(static_cast<size_t>(argc - 4));
  for (int i = 4; i < argc; ++i) {
    std::string error;
    if (!ParseRecipe(argv[i], &recipes[static_cast<size_t>(i - 4)], &error)) return Fail(error);
  }
  if (std::string problem = CheckLevelSet(recipes); !problem.empty()) return Fail(problem);
  for (int i = 4; i < argc; ++i) {
    const Recipe& recipe = recipes[static_cast<size_t>(i - 4)];
    if (std::string problem = Check(recipe, roadFrames); !problem.empty()) {
      return Fail(std::string(argv[i]) + ": " + problem);
    }
    if (std::string problem = CheckLevelTasks(recipe); !problem.empty()) {
      return Fail(std::string(argv[i]) + ": " + problem);
    }
    zel::cByteStream stream;
    WriteObjectFile(stream, recipe.kind, recipe.image);
    const std::filesystem::path target = folder / recipe.file;
    if (!WriteFile(target, stream)) return Fail(target.string() + ": cannot be written");
    if (std::string problem = ReadBack(recipe, tools::ReadDataFile(target), stream); !problem.empty()) {
      return Fail(target.string() + ": " + problem);
    }
  }
  return 0;
}
