// A training hint of the first levels of each kind: a panel with a text and
// an arrow pointing at the object or HUD control the hint is about. Hints
// come in chains (one namespace train0 .. train6 per chain, see
// train_hints.cpp): once the player has done what a hint asks, the hint
// hands the level the next one of its chain; the last one finishes the
// chain. The level owns at most one hint, runs it once per fixed step
// (Update) and acknowledges the hints that only need to be read.
//
//   std::unique_ptr<cTrain> hint = MakeTrainHint(u"train0::cTakeFood", level);
//   hint->Update();   // after its delay: shown, done, over, the next one
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/string.h"
#include "engine/math/tween.h"

class cLevelWidget;
class cObject;
namespace zel {
class cCtrl;
}

// The placement flags of the arrow.
enum TrainPlacement : uint32_t {
  kTrainArrowLeft = 1,    // left of the target (else right)
  kTrainArrowBelow = 32,  // below the target (else above)
};

// Where a hint stands.
enum TrainState : int32_t {
  kTrainOver = -1,  // window closed, the next hint made (or none)
  kTrainWaiting = 0,
  kTrainShown = 1,
  kTrainDone = 2,
};

class cTrain {
 public:
  // A hint waits this long before it acts.
  static constexpr float kDelay = 0.6f;

  explicit cTrain(cLevelWidget* level);
  // Hints are deleted through the base (by the level that owns them).
  virtual ~cTrain() = default;
  cTrain(const cTrain&) = delete;
  cTrain& operator=(const cTrain&) = delete;

  // May the hint be shown now; true in the base.
  virtual bool IsReady() { return true; }
  // Has the player done it; in the base exactly when no click is needed.
  virtual bool IsDone() { return !needsClick_; }
  // Hands the level the next hint of the chain; nothing in the base. The
  // level keeps this hint until its next training step, so the caller may
  // still return through it, but touches nothing of it afterwards.
  virtual void Next() {}

  // One fixed step: the delay, then waiting -> shown -> done -> over.
  void Update();

  // The object of the mask nearest to the level's base; with a name, only
  // objects of exactly that name that are not finished (state 3). The first
  // in collection order wins a tie; null without base or candidates.
  // With keep, only the objects it keeps count.
  cObject* FindNearest(uint32_t typeMask, const char16_t* name,
                       const std::function<bool(cObject*)>& keep = {}) const;
  // The control of that name of the HUD window "level", or null.
  static zel::cCtrl* FindHudControl(const char16_t* name);
  // The control of that name of the training window "train", or null.
  static zel::cCtrl* FindTrainControl(const char16_t* name);

  const zel::cString& GetText() const { return text_; }
  cObject* GetTargetObject() const { return targetObject_; }
  zel::cCtrl* GetTargetControl() const { return targetControl_; }
  bool NeedsClick() const { return needsClick_; }
  uint32_t GetFlags() const { return flags_; }
  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  bool IsChainFinished() const { return chainFinished_; }
  const cFloatTween& GetDelay() const { return delay_; }

 protected:
  // The last hint of every chain ends it: the level deletes it at its next
  // step.
  void FinishChain() { chainFinished_ = true; }
  // The hint's text from the text table.
  void SetTextId(const char16_t* id);
  void SetTarget(cObject* object) { targetObject_ = object; }
  void SetTarget(zel::cCtrl* control) { targetControl_ = control; }
  void SetNeedsClick(bool on) { needsClick_ = on; }
  void SetFlags(uint32_t flags) { flags_ = flags; }
  // The delay starts again from 0 towards seconds.
  void RestartDelay(float seconds);
  cLevelWidget* Level() const { return level_; }

 private:
  void Show();

  cLevelWidget* level_;
  zel::cString text_;
  cObject* targetObject_ = nullptr;
  zel::cCtrl* targetControl_ = nullptr;
  bool needsClick_ = false;
  uint32_t flags_ = kTrainArrowLeft | kTrainArrowBelow;
  int32_t state_ = kTrainWaiting;
  cFloatTween delay_{1.0f};
  bool chainFinished_ = false;
};

// The hint of that class name ("train0::cTakeFood", ...) on the level, or
// null for a name that is no hint.
std::unique_ptr<cTrain> MakeTrainHint(const zel::cString& name, cLevelWidget* level);
