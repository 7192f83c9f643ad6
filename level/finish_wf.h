// The result window (window "finish") of a won level: the medal the time
// left earns (gold with a third of the limit left, silver with any time
// left, else bronze), the level's figures counting up one after the other
// with a tick every 0.1 s and a burst of sparks as each line completes, the
// cup, and the score counting up from the bank. The first "close" (a click,
// Enter, Escape or Space) during the counting only completes it; the next
// banks the score, keeps the medal on the world map, opens the next level
// and goes on to the finale, the achievements or the map.
#pragma once

#include <cstdint>

#include "engine/math/tween.h"
#include "game/base_wf.h"
#include "game/map_screen.h"

class cCupCtrl;
namespace zel {
class cTextBoxSysCtrl;
}

// The count-up phases, one figure after the other.
enum FinishPhase : int32_t {
  kFinishTime = 0,
  kFinishResources = 1,
  kFinishBuildings = 2,
  kFinishPeople = 3,
  kFinishFires = 4,
  kFinishScore = 5,
};

class cFinishWF : public cBaseWF {
 public:
  static constexpr int32_t kBurstCount = 100;
  static constexpr float kBurstSpread = 5.0f;
  static constexpr float kTickSeconds = 0.1f;
  static constexpr float kCountPerSecond = 5.0f;  // buildings, people and fires
  // Gold needs this share of the limit left.
  static constexpr float kGoldShare = 0.33333334f;

  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;

  // The medal (bronze, silver or gold) for the time left of a limit.
  static int32_t MedalForTime(float remaining, float limit);

  int32_t GetMedal() const { return medal_; }
  int32_t GetPhase() const { return phase_; }
  int32_t GetBurstLine() const { return burstLine_; }
  const cFloatTween& GetTimeCount() const { return time_; }
  const cIntTween& GetResourcesCount() const { return resources_; }
  const cIntTween& GetBuildingsCount() const { return buildings_; }
  const cIntTween& GetPeopleCount() const { return people_; }
  const cIntTween& GetFiresCount() const { return fires_; }
  const cIntTween& GetScoreCount() const { return score_; }

 private:
  // The medal, the count-ups from 0 (the score from the bank) and the labels.
  void Begin();
  // One update of the count-up: the current figure steps, the values and
  // the score are shown anew, a completed line bursts.
  void Count(float seconds);
  // Every count-up at its end.
  void Complete();
  // The score into the bank, the medal and the next level on the map, a
  // last look at the achievements, and the next screen.
  void ApplyResult();
  void ShowValues();
  void ShowScore(int32_t score);

  zel::cTextBoxSysCtrl* vars_ = nullptr;
  zel::cTextBoxSysCtrl* vals_ = nullptr;
  zel::cCtrl* scoreCtrl_ = nullptr;
  cCupCtrl* cup_ = nullptr;
  int32_t medal_ = kMedalBronze;
  int32_t phase_ = kFinishTime;
  int32_t burstLine_ = 0;
  bool countedPeople_ = false;
  bool countedFires_ = false;
  cFloatTween time_;
  cIntTween resources_;
  cIntTween buildings_{kCountPerSecond};
  cIntTween people_{kCountPerSecond};
  cIntTween fires_{kCountPerSecond};
  cIntTween score_;
  cFloatTween tick_{1.0f};
};
