/*
 * Builds the window function for each window the level layer answers for and registers that maker
 * with the application. Two lookups cast what the level widget holds back to its concrete class.
 */
#include "level/level_windows.h"

#include <memory>

#include "game/level_windows.h"
#include "level/finish_wf.h"
#include "level/hint_wf.h"
#include "level/level_wf.h"
#include "level/level_widget.h"
#include "level/start_wf.h"
#include "level/train_wf.h"

namespace {

std::unique_ptr<zel::cWindowFunction> MakeLevelWindowFunction(LevelWindow window) {
  switch (window) {
    case LevelWindow::kHud: return std::make_unique<cLevelWF>();
    case LevelWindow::kStart: return std::make_unique<cStartWF>();
    case LevelWindow::kFinish: return std::make_unique<cFinishWF>();
    case LevelWindow::kHint: return std::make_unique<cHintTLWF>();
    case LevelWindow::kTrain: return std::make_unique<cTrainWF>();
    // Null tells the caller that this layer has no function for the window.
    default: return nullptr;
  }
}

}  // namespace

void ConnectLevelWindows() { SetLevelWindowMaker(&MakeLevelWindowFunction); }

cLevelWF* GetHud(const cLevelWidget& level) {
  return dynamic_cast<cLevelWF*>(level.GetHudFunction());
}

cHintTLWF* GetHint(const cLevelWidget& level) {
  return dynamic_cast<cHintTLWF*>(level.GetHintFunction());
}
