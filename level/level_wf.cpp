/*
 * Drives the level's HUD window: it looks up the controls when the window is filled and then feeds
 * them from the level and the profile's stock. Update messages move the clock and production dial,
 * with the stock numbers following at a slower pace. The task list is redrawn on demand through
 * UpdateTasks, which also celebrates a finished task. Control pointers are cached in members, so
 * refreshes before the window is filled must cope with null.
 */
#include "level/level_wf.h"

#include "engine/math/format.h"
#include "engine/render/font.h"
#include "game/achieve_ctrl.h"
#include "game/bonus_ctrl.h"
#include "game/flying_sprites.h"
#include "game/player.h"
#include "game/sector_ctrl.h"
#include "game/tolvar.h"
#include "gui/frame_ctrl.h"
#include "gui/sys_progress.h"
#include "gui/text_box.h"
#include "gui/window.h"
#include "level/level_tasks.h"
#include "level/level_widget.h"

namespace {

constexpr float kScreenHeight = 768.0f;
constexpr float kProductionCycle = 10.0f;

template <typename T>
T* Find(const char16_t* name, zel::cWindow* window) {
  // The cast gives null both for a missing control and for one of another class, so callers need
  // one test for the two cases.
  return dynamic_cast<T*>(cBaseWF::GetControl(name, window));
}

zel::cString Number(int32_t n) {
  zel::cString text;
  zel::Format(text, u"%i", n);
  return text;
}

cLevelWidget* Level() {
  cTolvar* app = GetTolvar();
  return app ? app->GetLevelWidget() : nullptr;
}

}  // namespace

cAchieveCtrl* cLevelWF::GetAchievePopup(int32_t i) const {
  return i >= 0 && i < kPopups ? achieve_[i] : nullptr;
}

cBonusCtrl* cLevelWF::GetBonusPopup(int32_t i) const {
  return i >= 0 && i < kPopups ? bonus_[i] : nullptr;
}

int32_t cLevelWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    switch (code) {
      case zel::WmUpdate:
        // The message carries milliseconds: 16 becomes 0.016 seconds.
        Refresh(static_cast<float>(p1) / 1000.0f);
        break;
      case zel::WmShown:
        for (cAchieveCtrl* popup : achieve_) {
          if (popup) popup->Hide();
        }
        // UpdateTasks does nothing while the window is inactive, so the list is brought up to date
        // when it appears.
        UpdateTasks(-1);
        break;
      case zel::WmFilled: {
        task_ = Find<zel::cTextBoxSysCtrl>(u"task", window);
        taskFrame_ = Find<zel::cFrameCtrl>(u"task_frame00", window);
        food_ = GetControl(u"food", window);
        wood_ = GetControl(u"wood", window);
        gold_ = GetControl(u"gold", window);
        gas_ = GetControl(u"gas", window);
        minute_ = Find<cSectorCtrl>(u"minute", window);
        time_ = Find<zel::cProgressBarSysCtrl>(u"time", window);
        for (int32_t i = 0; i < kPopups; ++i) {
          zel::cString name;
          zel::Format(name, u"achieve%i", i);
          achieve_[i] = Find<cAchieveCtrl>(name.Text().c_str(), window);
          zel::Format(name, u"bonus%i", i);
          bonus_[i] = Find<cBonusCtrl>(name.Text().c_str(), window);
        }
        // The popups are left out of this check; a layout without them still works, which is why
        // their uses test for null.
        if (!food_ || !wood_ || !gold_ || !gas_ || !task_ || !taskFrame_ || !minute_ || !time_) {
          return OnError(window, u"Some controls not found");
        }
        break;
      }
      case zel::WmHidden:
        for (cBonusCtrl* popup : bonus_) {
          if (popup) popup->Hide();
        }
        break;
      case zel::NotifyClick:
        if (ControlName(window, p2) == u"menu") {
          if (cTolvar* app = GetTolvar()) app->ShowWindow(u"escape", kShowFromEscape);
        }
        // A click ends here whichever control it came from; the base class does not see it.
        return 1;
      default:
        break;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}

void cLevelWF::Refresh(float seconds) {
  cLevelWidget* level = Level();
  if (!level) return;
  // A timer of 2.5 seconds in the 10-second cycle fills a quarter of the dial.
  if (minute_) minute_->fraction = level->GetProductionTimer() / kProductionCycle;
  if (time_) {
    const float limit = level->GetLevelTime();
    // A level without a time limit shows an empty bar and avoids the division by zero.
    time_->SetProgress(limit != 0.0f ? level->GetRemainingTime() / limit : 0.0f);
  }
  counterTimer_ += seconds;
  // The dial and bar above move with every update, but the numbers are formatted only once per
  // period.
  if (counterTimer_ < kCounterPeriod) return;
  counterTimer_ = 0.0f;
  cTolvar* app = GetTolvar();
  const ResourceVector* stock = app ? app->GetResources() : nullptr;
  if (!stock) return;
  if (food_) food_->SetText(Number((*stock)[kResourceFood]), 0);
  if (wood_) wood_->SetText(Number((*stock)[kResourceWood]), 0);
  if (gold_) gold_->SetText(Number((*stock)[kResourceGold]), 0);
  if (gas_) gas_->SetText(Number((*stock)[kResourceGas]), 0);
}

// Redraws the list for any index; one of 0 or more also marks that task as just finished.
void cLevelWF::UpdateTasks(int32_t doneIndex) {
  if (!IsActive() || !task_ || !taskFrame_) return;
  cLevelWidget* level = Level();
  if (!level) return;
  const std::vector<LevelTask>& tasks = level->GetTasks();
  task_->SetText(GetTaskLines(tasks, true), 0);
  bool anyLeft = false;
  for (size_t i = 0; i < tasks.size(); ++i) {
    const bool done = IsTaskDone(tasks, static_cast<int32_t>(i));
    // Task index and line number agree because GetTaskLines ends each task with one line break.
    task_->SetLineStrike(static_cast<int32_t>(i), done ? 1 : 0);
    anyLeft |= !done;
  }

  const std::shared_ptr<zel::cFont> font = task_->GetFont();
  const float line = font ? font->GetLineHeight() : 0.0f;
  const rect frame = taskFrame_->GetRect();
  // The frame grows with the list: 3 tasks, a line height of 20 and a border of 10 give 76. Its y
  // is then 695, so it reaches 3 units past the screen height of 768.
  const float height = static_cast<float>(tasks.size()) * line + taskFrame_->GetBorderY() + 6.0f;
  taskFrame_->SetFrame(frame.x, kScreenHeight - height + 3.0f, frame.w, height,
                       taskFrame_->GetBorderX(), taskFrame_->GetBorderY(), 0);

  if (doneIndex < 0) return;
  Sparkle(doneIndex);
  // The task sound is left out when the last open task is finished.
  if (anyLeft) {
    if (cGameServices* services = GetServices()) services->PlaySound(kSoundTaskDone);
  }
}

// Two trails run along the task's line, one each way, crossing in a wave.
void cLevelWF::Sparkle(int32_t index) {
  cTolvar* app = GetTolvar();
  cFlyingSprites* sprites = app ? app->GetFlyingSprites() : nullptr;
  if (!sprites || !task_) return;
  const std::shared_ptr<zel::cFont> font = task_->GetFont();
  const float f = font ? font->GetLineHeight() : 0.0f;
  const rect r = task_->GetRect();
  // Middle of the task's line, counted down from the top edge: with the top at 700 and a line
  // height of 20, index 0 gives 690 and index 2 gives 650.
  const float yc = r.y + r.h - f * static_cast<float>(index) - f / 2.0f;
  const float x0 = r.x + 10.0f;
  const float x1 = r.x + r.w - 10.0f;
  const float d = x1 - x0;
  // This trail is filled completely before the second Add, so its reference is not needed
  // afterwards.
  FlyingSprite& forth = sprites->Add(zel::cString(), zel::cString(), 0.0f);
  forth.path.AddPoint({x0, yc}, 0.0f);
  forth.path.AddPoint({x0 + d / 4.0f, yc + f / 2.0f}, 1.0f);
  forth.path.AddPoint({x0 + 3.0f * d / 4.0f, yc - f / 2.0f}, 2.0f);
  forth.path.AddPoint({x1, yc}, 3.0f);
  FlyingSprite& back = sprites->Add(zel::cString(), zel::cString(), 0.0f);
  back.path.AddPoint({x1, yc}, 0.0f);
  // At this x the forward trail dips while this one rises, and the other quarter is the reverse,
  // so the two meet in the middle of the line.
  back.path.AddPoint({x0 + 3.0f * d / 4.0f, yc + f / 2.0f}, 1.0f);
  back.path.AddPoint({x0 + d / 4.0f, yc - f / 2.0f}, 2.0f);
  back.path.AddPoint({x0, yc}, 3.0f);
}
