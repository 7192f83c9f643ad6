/*
 * Keeps the two makers through which the application gets its comics screen and comics window
 * function, and passes script texts and the finale on to the screen the application holds. The
 * makers must be set before the Create functions run, which otherwise log an error and fall back
 * to null or a plain window function.
 */
#include "game/comics_screen.h"

#include "engine/core/log.h"
#include "game/base_wf.h"
#include "game/tolvar.h"

namespace {
ComicsScreenMaker gComicsScreenMaker = nullptr;
ComicsWFMaker gComicsWFMaker = nullptr;
}  // namespace

int32_t AddComicsSlideText(const void* slide, const zel::cString& textKey, int32_t startFrame,
                           int32_t endFrame, float x, float y) {
  cTolvar* app = GetTolvar();
  cComicsScreen* comics = app ? app->GetComicsScreen() : nullptr;
  if (!comics) return 1;
  return comics->AddSlideText(slide, textKey, startFrame, endFrame, x, y) ? 0 : 1;
}

bool PlayFinaleAfterWin(int32_t levelIndex, bool firstWin) {
  cTolvar* app = GetTolvar();
  // The screen is checked before the change, so false means the current widget was left alone.
  if (!firstWin || levelIndex != kFinaleLevel || !app || !app->GetComicsScreen()) return false;
  app->ChangeWidget(u"comics", u"level");
  return true;
}

void SetComicsScreenMaker(ComicsScreenMaker maker) { gComicsScreenMaker = maker; }

void SetComicsWFMaker(ComicsWFMaker maker) { gComicsWFMaker = maker; }

cComicsScreen* CreateComicsScreen() {
  if (gComicsScreenMaker == nullptr) {
    zel::Log(zel::LogError, u"CreateComicsScreen",
             u"no screens layer connected: the game runs without its comics screen");
    return nullptr;
  }
  return gComicsScreenMaker();
}

std::unique_ptr<zel::cWindowFunction> CreateComicsWF() {
  if (gComicsWFMaker == nullptr) {
    zel::Log(zel::LogError, u"CreateComicsWF",
             u"no screens layer connected: the comics window has no buttons that act");
    // A plain cBaseWF still fades and closes, so the caller need not handle null here.
    return std::make_unique<cBaseWF>();
  }
  return gComicsWFMaker();
}
