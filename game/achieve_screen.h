// What the rest of the game asks of the achievements screen (the trophy
// board, also the main menu's backdrop): the seam between the application
// and the level below it and the screen above them. The screens layer makes
// the one screen and its window function (game/screen_makers.h); the profile
// keeps its trophies (cProgressScreen). The level checks the profile's
// achievements at the end of every fixed step, and the result window once
// more when it closes:
//
//   if (int32_t id = achieve->CheckAchievements()) achieve->AwardAchievement(id);
//
// and goes to screen "achieve" instead of "map" when CanBuyAny() holds.
#pragma once

#include <cstdint>

#include "engine/math/string.h"
#include "game/progress_screen.h"

namespace zel {
class cWidget;
class cWindowFunction;
}  // namespace zel

// Where an awarded achievement is announced: the level's HUD popup. The
// level implements it; the application hands it to the screen.
class cAchievementPopup {
 public:
  virtual ~cAchievementPopup() = default;
  // icon: the popup's icon area ("000"); text: the localised announcement.
  virtual void ShowAchievement(const zel::cString& icon, const zel::cString& text) = 0;
};

class cAchieveScreen : public cProgressScreen {
 public:
  // The screen itself ("achieve"; registered with the core, which owns it).
  virtual zel::cWidget* AsWidget() = 0;
  // Reads "{StaticPath}/level/achieve.lvx"; false (nothing logged) when the
  // file cannot be read.
  virtual bool LoadLevel() = 0;
  virtual void NewLevel() = 0;
  virtual void Clear() = 0;
  virtual void SetHintFunction(zel::cWindowFunction* function) = 0;
  // Behind the main menu: trophies shown, never hovered or bought.
  virtual void SetMenuMode(bool on) = 0;
  virtual bool IsMenuMode() const = 0;
  // Null: awards are not announced.
  virtual void SetAchievementPopup(cAchievementPopup* popup) = 0;

  // The id (1 to 30) of the first achievement the current profile has
  // reached but not been given, else 0.
  virtual int32_t CheckAchievements() = 0;
  // Gives the profile achievement id once: its flag, the popup, 5000 into
  // the bank. Nothing for 0 or an id already given.
  virtual void AwardAchievement(int32_t id) = 0;
  // The share of trophies bought (0 without trophies).
  virtual float GetBoughtFraction() = 0;
  // Some unbought trophy costs no more than the bank.
  virtual bool CanBuyAny() = 0;
};
