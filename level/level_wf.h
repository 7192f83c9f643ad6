// The level's HUD (window "level"): the stock of food, wood, gold and gas,
// the task panel hanging from the top edge with its lines struck through as
// tasks are done, the production-cycle pie ("minute"), the bar of the time
// left ("time"), three achievement notices and three bonus timers that the
// level fills, and the "menu" button that opens the pause window.
#pragma once

#include <cstdint>

#include "game/base_wf.h"

class cAchieveCtrl;
class cBonusCtrl;
class cSectorCtrl;
namespace zel {
class cCtrl;
class cFrameCtrl;
class cProgressBarSysCtrl;
class cTextBoxSysCtrl;
}  // namespace zel

class cLevelWF : public cBaseWF {
 public:
  static constexpr int32_t kPopups = 3;
  // The counters show the stock anew ten times a second.
  static constexpr float kCounterPeriod = 0.1f;

  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;
  // Rebuilds the task panel from the level's tasks; a task index of 0 or
  // more (the task just done) makes its line sparkle and, while tasks are
  // left, sounds "task_done".
  virtual void UpdateTasks(int32_t doneIndex);

  cAchieveCtrl* GetAchievePopup(int32_t i) const;
  cBonusCtrl* GetBonusPopup(int32_t i) const;
  zel::cTextBoxSysCtrl* GetTaskCtrl() const { return task_; }
  zel::cFrameCtrl* GetTaskFrame() const { return taskFrame_; }
  zel::cProgressBarSysCtrl* GetTimeCtrl() const { return time_; }

 private:
  // The level's figures into the pie, the time bar and (every 0.1 s) the
  // counters.
  void Refresh(float seconds);
  void Sparkle(int32_t line);

  zel::cTextBoxSysCtrl* task_ = nullptr;
  zel::cFrameCtrl* taskFrame_ = nullptr;
  cAchieveCtrl* achieve_[kPopups] = {};
  cBonusCtrl* bonus_[kPopups] = {};
  zel::cCtrl* food_ = nullptr;
  zel::cCtrl* wood_ = nullptr;
  zel::cCtrl* gold_ = nullptr;
  zel::cCtrl* gas_ = nullptr;
  cSectorCtrl* minute_ = nullptr;
  zel::cProgressBarSysCtrl* time_ = nullptr;
  float counterTimer_ = 0.0f;
};
