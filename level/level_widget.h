// The level screen, the widget named "level": one level at a time on the
// object container it inherits. It loads and saves a level from its record,
// derives the run-time data the objects alone do not say (Compile), applies
// the per-level setup (time, stock, music, weather, tasks), runs the states
// waiting -> playing -> complete, steps every object at the fixed step and
// handles the objects' events from its queue after they were all stepped,
// draws the layers and overlays and turns presses and keys into clicks.
//
// The level is also the host of its objects (cObjectHost): they ask it for
// the hovered object, the base, the level state and running bonuses, and
// post their events to it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/texture_info.h"
#include "engine/math/curve.h"
#include "engine/math/string.h"
#include "engine/math/tween.h"
#include "engine/math/vec.h"
#include "game/level_screen.h"
#include "game/particle_emitter.h"
#include "game/resources.h"
#include "level/level_editor.h"
#include "level/level_tasks.h"
#include "level/vec2_tween.h"
#include "world/base_widget.h"
#include "world/object_host.h"

class cBarrier;
class cEffects;
class cTrain;
class cFloatingTexts;
class cFlyingSprites;
namespace zel {
class cFont;
class cMusic;
}  // namespace zel

// One deferred object event.
struct QueuedEvent {
  cObject* object;
  int32_t code;  // LevelEvent
  int32_t parameter;
};

// A timed change of a bonus value; the bonus ends when it arrives.
struct BonusTimer {
  BonusKind kind = kBonusNone;
  float start = 0.0f;
  float target = 0.0f;
  float value = 0.0f;
  float elapsed = 0.0f;
  float duration = 0.0f;
};

// One falling meteor: its barrier, flown from far up and to the right onto
// its place, with two trails.
struct MeteorFlight {
  cBarrier* barrier = nullptr;
  cVec2Tween mover;
  cEmitterHandle sparks;
  cEmitterHandle dust;
  float rotation = 0.0f;
  bool soundPending = true;  // the sound when it enters the screen
};

// The bonus kind of a pick-up's name ("bonus_run" .. "bonus_boat"), 0 for
// any other name, and back (empty for any other kind).
BonusKind BonusKindFromName(const zel::cString& name);
zel::cString BonusNameFromKind(BonusKind kind);

// Connects the level screen's maker to the game application (see
// SetLevelScreenMaker): called at start by whoever builds the whole game.
void ConnectLevelLayer();

class cLevelWidget : public cBaseWidget, public cObjectHost, public cLevelScreen {
 public:
  cLevelWidget();
  ~cLevelWidget() override;

  // --- the screen ------------------------------------------------------------
  void Draw() override;
  void FixedUpdate() override;
  void Update(float seconds) override;
  // Playing, the shakes and effects move every frame.
  bool DrawsEveryFrame() const override { return state_ == kLevelPlaying; }
  void OnFocus() override;
  void OnUnfocus() override;
  int32_t OnInput(int32_t kind, int32_t value) override;

  // --- the container ---------------------------------------------------------
  // Empties the level and resets the disaster state (see level_widget.cpp).
  void Clear() override;
  // The road, the base and the finish object are never deleted; a barrier
  // leaves the road first.
  void DeleteObject(cObject* object) override;

  // --- the level record ------------------------------------------------------
  void NewLevel() override;
  bool LoadLevel(zel::cByteStream* record) override;
  void SaveLevel(zel::cByteStream* record) override;
  // Derives the road graph, the work places, reachability, respawn items and
  // periods, the Tremble list and the ready objects.
  virtual void Compile();

  // --- the game --------------------------------------------------------------
  virtual void DrawGame();
  virtual void TickGame();
  virtual void OnGameInput(int32_t kind, int32_t value);
  // Applies the setup row of the id (level_setup.cpp).
  virtual void SetupLevel(const zel::cString& levelId);
  void SetState(LevelState state);
  virtual bool OnStateChange(LevelState oldState, LevelState newState);
  void PostEvent(cObject* object, int32_t event, int32_t parameter) override;
  // The objects' events go the application's way (cTolvar::PostEvent), which
  // forwards them to this queue.
  void PostEvent(cObject* object, LevelEvent code, int32_t parameter) override {
    PostObjectEvent(object, code, parameter);
  }
  // Through the application when it forwards to this level, else straight
  // into the queue.
  void PostObjectEvent(cObject* object, int32_t code, int32_t parameter);
  // Every task done and a road path from the base to the finish object.
  virtual bool IsLevelComplete();
  // A road path between two objects into the curve, with the objects' own
  // points at its ends; false when either is missing or the road does not
  // join them.
  virtual bool FindPath(curve_NURBS<vec2>& path, cObject* from, cObject* to);
  // The end points of a path: the start object's position and the target's
  // approach point, the times made uniform.
  virtual void CompletePath(curve_NURBS<vec2>& path, cObject* from, cObject* to);
  // Keeps the units that a road path from the base reaches the target by,
  // shortest path first; false when none.
  virtual bool SortWorkersByPath(ObjectList& list, cObject* target);
  // Keeps the units (medics, hospitals) that a road path from their own
  // place reaches the patient by, shortest first; trapped medics and any
  // other target leave the list empty.
  virtual bool SortMedicsByPath(ObjectList& list, cObject* target);
  // Every worker at home, trapped, or hidden with its patient.
  virtual bool AllWorkersIdle();
  // Trapped workers with a road home walk it.
  virtual void FreeTrappedWorkers();
  // Buildings reachable from the base; the count.
  virtual int32_t UpdateReachability();
  // A click on a job for the workers; always true.
  virtual bool OnWorkerHitTest(cObject* object);
  // Clicks on a helicopter job, a boat job and a patient; always true.
  virtual bool OnHelicopterHitTest(cObject* item);
  virtual bool OnBoatHitTest(cObject* item);
  virtual bool OnMedicHitTest(cObject* patient);
  // A refusal in the hint bubble beside the object, and the missing
  // resources of a price.
  virtual void ShowRefusal(const zel::cString& textKey, cObject* object);
  virtual void ShowShortfall(const ResourceVector& price, cObject* object);
  const zel::cString& GetLastRefusal() const { return lastRefusal_; }
  const zel::cString& GetLastShortfall() const { return lastShortfall_; }
  virtual void OnObjectEvent(cObject* object, int32_t code, int32_t parameter);
  // Event 7's share of the profile statistics.
  void CountStatistics(cObject* object, int32_t taskKind);
  void OnObstacleCleared(cObject* object);
  void OnWorkerArrived(cObject* object);
  void OnBuildingCompleted(cObject* object);
  void OnHelicopterJobDone(cObject* object);
  void OnPassengerDelivered(cObject* object);
  void OnBoatJobDone(cObject* object);
  void OnMedicDone(cObject* object);
  void OnPatientAtBase(cObject* object);
  // A press that hit this object (the first hit from the top layer down).
  virtual void OnClick(cObject* object);
  // The helicopter's and the boat's jobs are offered while their vehicle
  // (the last of the level) is docked and the price affordable.
  virtual void UpdateVehicleOffersNow();
  // The hovered object's highlight: frame 1 when its job cannot be served.
  virtual void UpdateClickable(cObject* object);
  void ClearTasks();

  // --- disasters, weather and bonuses (level_disasters.cpp, level_bonus.cpp) ---
  // The weather kind: 1 a layer of turning light, 2 a storm (grey tint, rain,
  // lightning), 4 falling flakes; 0 only stores the kind.
  virtual void SetWeather(int32_t weather);
  // Every object of every layer but the additive one takes the tint.
  virtual void SetTint(uint8_t r, uint8_t g, uint8_t b);
  // The HUD's first free achievement pop-up shows the notice.
  virtual void ShowAchievement(const zel::cString& iconArea, const zel::cString& text);
  // The HUD's bonus pop-up of that bonus (or the first free one) counts the
  // seconds down; the centre of its rectangle, or (512, 384) without one.
  virtual vec2 GetBonusCupPos(const zel::cString& bonusName, float seconds);
  // A worker reached a bonus pick-up: the bonus runs (again) for 30 s.
  void ActivateBonus(BonusKind kind, cObject* item);
  // The bonus's effects on or off: the sound, the boost of its buildings,
  // the helicopter's sparkle.
  virtual void ApplyBonus(BonusKind kind, bool on);
  // Arms the disaster of the level's condition once it holds.
  void UpdateLevelTriggers();
  void ArmQuake();
  void ArmMeteors();
  // Whether every unit on its way still has a road home with the quake's
  // barriers (or the meteors) in place.
  bool CheckPaths(bool withTremble, bool withMeteors);
  void UpdateQuake(float seconds);
  void SetupMeteors();
  void UpdateMeteors(float seconds);
  void DrawMeteors();
  // Appends every barrier flagged exactly Target.
  void CollectTargetBarriers(ObjectList& list) const;
  const std::vector<cBarrier*>& GetTrembleList() const { return tremble_; }
  const std::vector<MeteorFlight>& GetMeteors() const { return meteors_; }

  // --- training hints (level_training.cpp) -------------------------------------
  // The level's hint becomes this one; the old one is kept until the next
  // training step, since it may be the caller.
  void SetTrainHint(std::unique_ptr<cTrain> hint);
  cTrain* GetTrainHint() const { return trainHint_.get(); }
  // A shown hint that waits for a click is done.
  void AcknowledgeTrainHint();
  // Whether the current level already carries a medal on the world map.
  virtual bool IsLevelMedalled();
  // The objects of a container mask, all layers, in layer and list order.
  ObjectList CollectAll(uint32_t mask) const;

  // --- the level screen seam --------------------------------------------------
  zel::cWidget* AsWidget() override { return this; }
  cLevelWidget* AsLevelWidget() override { return this; }
  void UpdateVehicleOffers() override {
    ++counters_.vehicleOfferUpdates;
    UpdateVehicleOffersNow();
  }
  void AddEarned(const ResourceVector& amount) override;
  void SetHudFunction(zel::cWindowFunction* function) override { hud_ = function; }
  void SetHintFunction(zel::cWindowFunction* function) override { hint_ = function; }
  void SetTrainFunction(zel::cWindowFunction* function) override { train_ = function; }
  void SetHighlightBeforeStart(bool on) override { startText_ = on; }

  // --- the objects' host ------------------------------------------------------
  bool IsEditor() override { return cBaseWidget::IsEditor(); }
  cObject* GetHovered() override { return hovered_; }
  LevelState GetLevelState() override { return state_; }
  cObject* GetBase() override { return base_; }
  cObject* GetBackground() override { return back_; }
  bool IsBonusActive(BonusKind kind) override;
  void AddFloatingText(vec2 at, const zel::cString& text) override;
  void AddFireworks(vec2 at, float spread, int32_t count, float interval,
                    int32_t soundSpacing) override;
  cParticleSystem* Particles() override;
  void ClearParticles() override;

  // --- the editor (level_editor.cpp) -------------------------------------------
  void OnToolbar(int32_t kind, const zel::cString& name, int32_t index) override {
    editor_.OnToolbar(kind, name, index);
  }
  void EditorInit() override { editor_.Init(); }
  // The level's id, written with the level: window "level_name" renames it.
  zel::cString GetEditedName() const override { return levelId_; }
  void SetEditedName(const zel::cString& name) override { levelId_ = name; }
  cLevelEditor& Editor() { return editor_; }

  // --- what tests and the level windows read ----------------------------------
  LevelState GetState() const { return state_; }
  const zel::cString& GetLevelId() const { return levelId_; }
  const std::vector<LevelTask>& GetTasks() const { return tasks_; }
  const zel::cString& GetLevelHint() const { return levelHint_; }
  const std::vector<QueuedEvent>& GetQueue() const { return queue_; }
  float GetLevelTime() const { return levelTime_; }
  float GetRemainingTime() const { return remainingTime_; }
  float GetProductionTimer() const { return productionTimer_; }
  const zel::cString& GetMusicName() const { return musicName_; }
  int32_t GetWeather() const { return weather_; }
  int32_t GetTrigger() const { return trigger_; }
  const zel::cString& GetFirstHint() const { return firstHint_; }
  bool IsStartTextShown() const { return startText_; }
  float GetFinishTimer() const { return finishTimer_; }
  bool IsFinishPending() const { return finishPending_; }
  float GetHighlightAngle() const { return highlightAngle_; }
  const ResourceVector& GetEarned() const { return earned_; }
  cObject* GetRoad() const { return road_; }
  cObject* GetFinish() const { return finish_; }
  std::vector<BonusTimer>& BonusTimers() { return bonusTimers_; }
  void ResetEarned() { earned_ = {}; }
  zel::cWindowFunction* GetHudFunction() const { return hud_; }
  zel::cWindowFunction* GetHintFunction() const { return hint_; }
  zel::cWindowFunction* GetTrainFunction() const { return train_; }
  // How often the application loaded, made and offered: what its level list
  // operations did to the screen.
  struct Counters {
    int32_t loads = 0;
    const zel::cByteStream* lastRecord = nullptr;
    int32_t newLevels = 0;
    bool hudAtNewLevel = false;
    int32_t vehicleOfferUpdates = 0;
  };
  const Counters& GetCounters() const { return counters_; }

  // The disaster state (quakes and meteors); Clear resets it.
  struct DisasterState {
    vec2 shakeOffset{0.0f, 0.0f};
    float quakeAlert = -1.0f;  // -1: idle
    float shakeStep = 0.0f;
    int32_t shakesLeft = -1;  // -1 idle, below -1 armed
    bool meteorImpact = false;
    int32_t meteorPhase = 0;  // 0 idle, -1 armed, 1 falling
    float meteorAlert = -1.0f;
  };
  DisasterState& Disaster() { return disaster_; }
  // The storm's lightning.
  struct Lightning {
    float strikeCountdown = 0.0f;
    float gap = 0.0f;
    float flash = 0.0f;
    int32_t flashesLeft = 0;
    float boltX = 512.0f;  // where this strike's bolt comes down
  };
  const Lightning& GetLightning() const { return lightning_; }

 protected:
  // Hands every queued event to OnObjectEvent, events posted meanwhile
  // included, then empties the queue.
  void DrainEvents();
  // Fireworks and the parade walkers of a completed level.
  virtual void StartFinishParade();

 private:
  void StepLightning();
  void StepTraining();
  void StepAlert(float& countdown, float seconds);
  void DropTrembleBarriers();
  // A road path joins the two objects.
  bool JoinedByRoad(cObject* from, cObject* to);
  // Barriers came or went: which buildings the road reaches is looked at
  // anew.
  void AfterRoadChange();
  void ClearMeteors();
  void StepBonusTimers(float oldCycle);
  void DrawLayer(int32_t layer);
  void DrawHighlight();
  void DrawOverlays();
  zel::cBatch* GetBatch() const;
  cObject* HitTestAt(vec2 point);

  std::vector<QueuedEvent> queue_;
  zel::cString levelId_;
  LevelState state_ = kLevelNone;
  zel::cWindowFunction* hud_ = nullptr;
  zel::cWindowFunction* hint_ = nullptr;
  zel::cWindowFunction* train_ = nullptr;
  float productionTimer_ = 0.0f;
  float remainingTime_ = 0.0f;
  float levelTime_ = 0.0f;
  zel::cString musicName_;
  cObject* base_ = nullptr;
  cObject* road_ = nullptr;
  cObject* finish_ = nullptr;
  cObject* back_ = nullptr;
  std::unique_ptr<cFloatingTexts> floatingTexts_;
  std::unique_ptr<cEffects> effects_;
  std::unique_ptr<cFlyingSprites> flyingSprites_;
  cObject* hovered_ = nullptr;
  SpriteInfo highlight_;
  SpriteInfo bolt_;
  float highlightAngle_ = 0.0f;
  float hoverTimer_ = 0.0f;
  std::vector<LevelTask> tasks_;
  zel::cString levelHint_;
  zel::cString pressAnyKey_;
  std::shared_ptr<zel::cFont> font_;
  bool startText_ = false;
  float finishTimer_ = 0.0f;
  bool finishPending_ = false;
  int32_t weather_ = 0;
  Lightning lightning_;
  std::vector<BonusTimer> bonusTimers_;
  DisasterState disaster_;
  int32_t trigger_ = -1;  // 0 armed, -1 off
  zel::cString firstHint_;
  ResourceVector earned_{};
  zel::cMusic* music_ = nullptr;
  Counters counters_;
  zel::cString lastRefusal_;
  zel::cString lastShortfall_;
  cLevelEditor editor_{*this};
  std::vector<cEmitterHandle> weatherEmitters_;
  std::vector<cBarrier*> tremble_;
  std::vector<MeteorFlight> meteors_;
  int32_t cupSound_ = 0;
  cFloatTween cupTween_{1.0f};
  std::unique_ptr<cTrain> trainHint_;
  std::unique_ptr<cTrain> retiredHint_;
  // The 10 s after which a click-hint counts as read, for all levels.
  cFloatTween clickHintTimer_{1.0f};
};
