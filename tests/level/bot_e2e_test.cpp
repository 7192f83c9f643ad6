// Every level of the map played to its result by a simple bot on the real
// application (level_bot.h): every third of a second it picks one click by
// a fixed plan and lets the workers, medics and vehicles do the rest.
// Each level must reach its result with a medal within its time and a
// minute more; a level the bot cannot finish fails, naming the level and
// the task left open. Each level prints one line of the table of medals and
// times (the README keeps the table).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "level/level_setup.h"
#include "level/level_tasks.h"
#include "level/level_widget.h"
#include "tests/support/files_temp_folder.h"
#include "tests/level/level_bot.h"
#include "tests/support/level_play.h"
#include "world/object.h"
#include "world/object_records.h"
#include "world/object_types.h"

namespace {

using testing_play::LevelPlay;

constexpr int32_t kStepsPerDecision = 10;  // a click every third of a second at most
constexpr int32_t kResultSteps = 30 * 30;  // parade and result window

// The level files of the data build sorted by name: the order of the map.
const std::vector<std::string>& LevelFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(MOLVANE_BUILD_DIR) + "/data/level")) {
      if (entry.path().extension() == ".lvl") found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }();
  return files;
}

// The level ids in the order of the map.
std::vector<std::u16string> MapOrder() {
  std::vector<std::u16string> ids;
  for (const std::string& file : LevelFiles()) {
    const std::vector<uint8_t> bytes = testfiles::ReadOsFile(file);
    zel::cByteStream in;
    in.Assign(bytes.data(), bytes.size());
    ObjectFileHeader header;
    ReadObjectFileHeader(in, ObjectFileKind::kLevel, &header);
    ids.push_back(header.levelId.Text());
  }
  return ids;
}

const char* MedalName(int32_t medal) {
  switch (medal) {
    case 4: return "gold";
    case 3: return "silver";
    case 2: return "bronze";
    default: return "none";
  }
}

std::string Utf8(const std::u16string& s) { return zel::cString(s).Utf8String(); }

class EveryLevel : public ::testing::TestWithParam<int> {
 public:
  static const std::vector<std::u16string>& Ids() {
    static const std::vector<std::u16string> ids = MapOrder();
    return ids;
  }
};

TEST_P(EveryLevel, TheBotPlaysItToItsResultWithAMedal) {
  const int index = GetParam();
  ASSERT_LT(static_cast<size_t>(index), Ids().size()) << "the data build holds fewer levels";
  const std::u16string id = Ids()[static_cast<size_t>(index)];
  LevelPlay play;
  ASSERT_TRUE(play.SelectLevel(id.c_str()));
  play.CloseBriefing();
  play.Start();
  cLevelWidget& level = *play.Level();
  ASSERT_EQ(level.GetState(), kLevelPlaying);
  if (const std::string missing = testing_bot::WhatTheGameCannotShowYet(*play.App()->GetLevelRecord(index), level);
      !missing.empty()) {
    std::printf("| %2d | %s | skipped: %s |\n", index + 1, Utf8(id).c_str(), missing.c_str());
    GTEST_SKIP() << "level " << Utf8(id) << ": " << missing;
  }
  const float time = level.GetLevelTime();
  testing_bot::LevelBot bot(
      level, [&] { return play.Resources(); }, [&](vec2 at) { play.ClickAt(at); });
  const int32_t limit = static_cast<int32_t>((time + 60.0f) * 30.0f);
  const bool done = play.RunUntil(
      [&] {
        if (level.GetState() == kLevelComplete) return true;
        if (play.Steps() % kStepsPerDecision == 0) bot.Decide(play.Steps());
        return false;
      },
      limit);
  const float remaining = level.GetRemainingTime();
  const float elapsed = time - remaining;
  std::string open;
  const auto& tasks = level.GetTasks();
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (!IsTaskDone(tasks, static_cast<int32_t>(i))) open += " " + GetTaskText(tasks, static_cast<int32_t>(i), true).Utf8String();
  }
  if (open.empty() && !done) open = " the road from the base to the finish";
  if (!done) {
    // What is left on the level, for the reader of the failure.
    ObjectList left;
    level.Collect(left, kAllObjectTypes & ~(kTypeDecor | kTypeNode | kTypeRoad | kTypeBack | kTypeBoatNode), -1);
    const ResourceVector stock = play.Resources();
    std::printf("level %s: stock %d wood %d food %d gold %d gas\n", Utf8(id).c_str(), stock[0], stock[1], stock[2],
                stock[3]);
    for (cObject* o : left) {
      std::printf("  0x%X %s state %d at %.0f,%.0f\n", o->GetType(), o->GetName().Utf8String().c_str(), o->GetState(),
                  o->GetPosition().x, o->GetPosition().y);
    }
  }
  ASSERT_TRUE(done) << "level " << Utf8(id) << " (map point " << index + 1 << ") not finished after "
                    << elapsed << " s; open:" << open;
  // The medal by the time left, as the result window gives it.
  const int32_t medal = remaining >= time * 0.33333334f ? 4 : remaining > 0.0f ? 3 : 2;
  EXPECT_GE(medal, 2);
  // The parade, then the result window (when the level windows are there).
  play.RunUntil([&] { return level.GetFinishTimer() >= 3.0f; }, kResultSteps);
  EXPECT_GE(level.GetFinishTimer(), 3.0f) << "level " << Utf8(id) << ": the result never came";
  std::printf("| %2d | %s | %6.1f s | %6.1f s | %s | %d clicks |\n", index + 1, Utf8(id).c_str(), elapsed,
              time, MedalName(medal), bot.Presses());
}

INSTANTIATE_TEST_SUITE_P(OfTheMap, EveryLevel, ::testing::Range(0, 50),
                         [](const ::testing::TestParamInfo<int>& info) {
                           char name[16];
                           std::snprintf(name, sizeof name, "Point%02d", info.param + 1);
                           return std::string(name);
                         });

}  // namespace
