// The tasks of a level: what must be built, rescued, delivered or put out,
// counted by the level's task-progress events, and their lines in the HUD.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/string.h"

struct LevelTask {
  uint32_t typeMask = 0;  // the object type bit that counts (compared exactly)
  zel::cString objectName;
  int32_t taskKind = 0;  // TaskKind; 0 counts any kind
  int32_t done = 0;
  int32_t required = 0;
  zel::cString textKey;
};

void AddTask(uint32_t typeMask, std::vector<LevelTask>& tasks, const zel::cString& textKey,
             const zel::cString& objectName, int32_t required, int32_t taskKind);
// The first unfinished task of that type, name and kind counts one more;
// its index, or -1 when none does.
int32_t CountTask(std::vector<LevelTask>& tasks, uint32_t type, const zel::cString& objectName,
                  int32_t taskKind);
// False for an index outside the list.
bool IsTaskDone(const std::vector<LevelTask>& tasks, int32_t index);
// The task's localised text; with status, followed by "done" (in green) or
// the remaining count.
zel::cString GetTaskText(const std::vector<LevelTask>& tasks, int32_t index, bool withStatus);
// Every task's text in order, each followed by a line break.
zel::cString GetTaskLines(const std::vector<LevelTask>& tasks, bool withStatus);
