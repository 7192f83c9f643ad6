/*
 * Keeps the task list of a level and turns it into display text. AddTask appends entries with a
 * zero counter, CountTask raises one entry per event, and the text functions read the counters
 * back. An entry's position is its identity: CountTask returns it, and IsTaskDone and GetTaskText
 * take it, so the list must not be reordered during a level.
 */
#include "level/level_tasks.h"

#include "engine/core/text.h"
#include "engine/math/format.h"

void AddTask(uint32_t typeMask, std::vector<LevelTask>& tasks, const zel::cString& textKey,
             const zel::cString& objectName, int32_t required, int32_t taskKind) {
  LevelTask task;
  task.typeMask = typeMask;
  task.objectName = objectName;
  task.taskKind = taskKind;
  task.required = required;
  task.textKey = textKey;
  tasks.push_back(task);
}

int32_t CountTask(std::vector<LevelTask>& tasks, uint32_t type, const zel::cString& objectName,
                  int32_t taskKind) {
  for (size_t i = 0; i < tasks.size(); ++i) {
    LevelTask& task = tasks[i];
    if (task.typeMask != type || task.objectName != objectName) continue;
    // A task of kind 2 ignores an event of kind 3, while a task of kind 0 accepts both.
    if (task.taskKind != 0 && task.taskKind != taskKind) continue;
    // Passing over full tasks keeps done from exceeding required, and lets a second matching task
    // fill after the first.
    if (task.done >= task.required) continue;
    ++task.done;
    return static_cast<int32_t>(i);
  }
  return -1;
}

bool IsTaskDone(const std::vector<LevelTask>& tasks, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= tasks.size()) return false;
  return tasks[static_cast<size_t>(index)].done == tasks[static_cast<size_t>(index)].required;
}

zel::cString GetTaskText(const std::vector<LevelTask>& tasks, int32_t index, bool withStatus) {
  if (index < 0 || static_cast<size_t>(index) >= tasks.size()) return zel::cString();
  const LevelTask& task = tasks[static_cast<size_t>(index)];
  const zel::cString text = zel::GetText(task.textKey);
  if (!withStatus) return text;
  zel::cString out;
  if (task.done == task.required) {
    zel::Format(out, u"^00FF00FF%s (%s)^^", text, zel::GetText(u"TaskDone"));
  } else {
    // With 3 required and 1 done, the line ends in the number 2.
    zel::Format(out, u"%s (%s %i)", text, zel::GetText(u"TaskRemain"),
                task.required - task.done);
  }
  return out;
}

zel::cString GetTaskLines(const std::vector<LevelTask>& tasks, bool withStatus) {
  zel::cString lines;
  for (size_t i = 0; i < tasks.size(); ++i) {
    lines += GetTaskText(tasks, static_cast<int32_t>(i), withStatus);
    lines += u"\n";
  }
  return lines;
}
