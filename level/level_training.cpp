// The level's training hint: made by the setup, stepped while the level
// runs or is complete, acknowledged by a key, a press on the panel or ten
// seconds of reading, and dropped when hints are off or the level already
// has its medal.
#include "game/map_screen.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "level/level_widget.h"
#include "level/train.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;
constexpr float kReadTime = 10.0f;

}  // namespace

void cLevelWidget::SetTrainHint(std::unique_ptr<cTrain> hint) {
  // The old hint may be the one asking (from its Next): it stays alive
  // until the next training step.
  if (trainHint_) retiredHint_ = std::move(trainHint_);
  trainHint_ = std::move(hint);
}

void cLevelWidget::AcknowledgeTrainHint() {
  if (trainHint_ && trainHint_->GetState() == kTrainShown && trainHint_->NeedsClick()) {
    trainHint_->SetState(kTrainDone);
  }
}

bool cLevelWidget::IsLevelMedalled() {
  // A level already won (bronze, silver or gold on its map point) teaches
  // nothing more.
  cTolvar* app = GetTolvar();
  cMapScreen* map = app ? app->GetMapWidget() : nullptr;
  if (!map) return false;
  const int32_t medal = map->GetMedal(app->GetLevelIndex());
  return medal >= kMedalBronze && medal <= kMedalGold;
}

void cLevelWidget::StepTraining() {
  retiredHint_.reset();
  if (!trainHint_ || (state_ != kLevelPlaying && state_ != kLevelComplete)) return;
  cTolvar* app = GetTolvar();
  cPlayer* player = app ? app->GetPlayer() : nullptr;
  const bool hintsOff = player && !player->showHints;
  if (trainHint_->IsChainFinished() || hintsOff || IsLevelMedalled()) {
    trainHint_.reset();
    cGUI* gui = cGUI::Get();
    if (gui && gui->IsWindowShown(u"train")) {
      if (zel::cWindow* window = gui->GetWindow(u"train")) {
        window->SendMessage(zel::WmCloseRequest, 0, 0);
      }
    }
    return;
  }
  trainHint_->Update();
  // Update may have handed the level the next hint: read it again.
  cTrain* hint = trainHint_.get();
  if (hint && hint->GetState() == kTrainShown && hint->NeedsClick()) {
    if (clickHintTimer_.IsIdle()) {
      clickHintTimer_.value = 0.0f;
      clickHintTimer_.Start(kReadTime);
    }
    if (clickHintTimer_.Step(kStep) == kTweenArrived) hint->SetState(kTrainDone);
  } else {
    clickHintTimer_ = cFloatTween(1.0f);
  }
}
