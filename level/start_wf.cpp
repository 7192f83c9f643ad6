/*
 * Runs the briefing: WmFilled looks up the four text controls, WmShown then writes the level's
 * data into them through Fill, and a click on "close" opens the HUD. The keys go the same way by
 * pressing that control. WmFilled has to come first, since Fill skips controls it has not got.
 */
#include "level/start_wf.h"

#include <algorithm>
#include <cmath>

#include "engine/math/format.h"
#include "game/tolvar.h"
#include "gui/ctrl.h"
#include "gui/window.h"
#include "level/level_tasks.h"
#include "level/level_widget.h"

namespace {

// A whole number of seconds of a time: 0 for no number or below 0, held
// below a day's worth so the minutes always fit.
int32_t WholeSeconds(float seconds) {
  // Infinity gives 0 as well; casting a non-finite float to an integer would be undefined.
  if (!std::isfinite(seconds) || seconds <= 0.0f) return 0;
  return static_cast<int32_t>(std::min(seconds, 86400.0f));
}

}  // namespace

zel::cString cStartWF::FormatMedalTime(float seconds) {
  const int32_t whole = WholeSeconds(seconds);
  zel::cString text;
  // Integer division drops the remainder: 86 s is 1 minute and 26 s, and 26 / 5 * 5 is 25, so
  // 01:25.
  zel::Format(text, u"%02i:%02i", whole / 60, whole % 60 / 5 * 5);
  return text;
}

void cStartWF::Fill() {
  cTolvar* app = GetTolvar();
  cLevelWidget* level = app ? app->GetLevelWidget() : nullptr;
  if (!level) return;
  if (goals_) goals_->SetText(GetTaskLines(level->GetTasks(), false), 0);
  if (hint_) hint_->SetText(level->GetLevelHint(), 0);
  if (gold_) gold_->SetText(FormatMedalTime(level->GetLevelTime() / 1.5f), 0);
  if (silver_) silver_->SetText(FormatMedalTime(level->GetLevelTime()), 0);
}

int32_t cStartWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    switch (code) {
      case zel::WmKeyDown:
        if (p1 == kKeyEnter || p1 == kKeyEscape || p1 == kKeySpace) {
          // Without a press the key goes on to the base class.
          if (PressControl(window, u"close")) return 1;
        }
        break;
      case zel::WmShown:
        Fill();
        break;
      case zel::WmFilled:
        goals_ = GetControl(u"goals", window);
        hint_ = GetControl(u"hint", window);
        gold_ = GetControl(u"gold", window);
        silver_ = GetControl(u"silver", window);
        // One missing control fails the whole window, and the base class does not get the message.
        if (!goals_ || !hint_ || !gold_ || !silver_) {
          return OnError(window, u"Some controls not found");
        }
        break;
      case zel::NotifyClick:
        if (ControlName(window, p2) == u"close") {
          if (cTolvar* app = GetTolvar()) {
            app->ShowWindow(u"level", kShowFromEscape);
            if (cLevelScreen* level = app->GetLevelScreen()) level->SetHighlightBeforeStart(true);
          }
        }
        // Clicks on other controls are consumed here too.
        return 1;
      default:
        break;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}
