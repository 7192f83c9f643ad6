/*
 * Builds, loads, saves and empties a level, queues its objects' events and runs the drawing, fixed
 * step, music and input routing around the game or the editor. NewLevel and LoadLevel share one
 * path: Clear, create or read the objects, Compile to derive what the record does not hold,
 * SetupLevel, then the waiting state. Compile needs the base and road pointers, so both are found
 * before it runs. Events posted by objects only collect in a queue until DrainEvents hands them
 * on. Without services, batch or application the related parts stay null, which is why their uses
 * are guarded.
 */
#include "level/level_widget.h"

#include <cmath>

#include "engine/core/game.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/math/byte_stream.h"
#include "engine/render/batch.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/sound/music.h"
#include "engine/sound/sound_manager.h"
#include "game/effects.h"
#include "game/floating_texts.h"
#include "game/flying_sprites.h"
#include "game/particles.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "level/hint_wf.h"
#include "level/level_windows.h"
#include "level/train.h"
#include "level/level_windows.h"
#include "world/barrier.h"
#include "world/build.h"
#include "world/object.h"
#include "world/road.h"
#include "world/worker.h"
#include "world/object_records.h"

namespace {

// The time by which one FixedUpdate advances the texts, sprites and particles: 30 calls make one
// second.
constexpr float kStep = 1.0f / 30.0f;
constexpr float kMusicFade = 1.0f;

}  // namespace

namespace {
cLevelScreen* MakeLevelWidget() { return new cLevelWidget(); }
}  // namespace

// Must run before the application asks for a level screen, since it hands over the function that
// makes one.
void ConnectLevelLayer() {
  SetLevelScreenMaker(&MakeLevelWidget);
  ConnectLevelWindows();
}

// The level registers itself as host first, so objects created later can reach it. Sprites, font
// and text are looked up once here and kept.
cLevelWidget::cLevelWidget() : cBaseWidget(u"level") {
  SetHost(this);
  queue_.reserve(128);
  tasks_.reserve(10);
  if (cGameServices* services = GetServices()) {
    highlight_ = services->GetSpriteInfo(u"highlight", u"highlight");
    bolt_ = services->GetSpriteInfo(u"lightning", u"bolt");
  }
  pressAnyKey_ = zel::GetText(u"LevelPressAnyKey");
  font_ = zel::FindFont(u"tmpCalibriBold30");
  // Texts, effects and flying sprites all draw into this one batch and cannot exist without it.
  // When it is missing their pointers stay null, so every use has to test them.
  if (zel::cBatch* batch = GetBatch()) {
    floatingTexts_ = std::make_unique<cFloatingTexts>(*batch, zel::FindFont(u"tmpCalibriBold20"));
    effects_ = std::make_unique<cEffects>(*batch);
    flyingSprites_ = std::make_unique<cFlyingSprites>(*batch, Particles(), false);
  }
}

cLevelWidget::~cLevelWidget() {
  if (!GetDeleted().empty() && cGame::Get()) {
    zel::Log(zel::LogWarning, u"cLevelWidget",
             u"List of Safe Delete Objects is not empty. Clear method not called!");
  }
  // The objects go before the level's effects and their host does.
  queue_.clear();
  // Hints, meteors and the tremble list go before the container is emptied. The last two hold
  // plain pointers to barriers, which must not outlive the objects.
  trainHint_.reset();
  retiredHint_.reset();
  ClearMeteors();
  tremble_.clear();
  // Named with its class so that only the container's own emptying runs, not the level's Clear
  // with its hint bubble, weather and player statistics.
  cBaseWidget::Clear();
}

zel::cBatch* cLevelWidget::GetBatch() const {
  cGameServices* services = GetServices();
  return services ? services->GetRender() : nullptr;
}

// Empties the level. The disaster state goes back to its construction values
// as well, so a restart or the next level never inherits a running quake or
// meteor alert.
void cLevelWidget::Clear() {
  // Queued records hold plain object pointers, so they have to go before the container frees the
  // objects.
  queue_.clear();
  editor_.Clear();
  // The bubble never keeps an object that is about to be freed.
  if (cHintTLWF* hint = GetHint(*this)) hint->Forget();
  cBaseWidget::Clear();
  // These pointers refer to objects that are now gone. LoadLevel also relies on the reset: it
  // takes a road only while road_ is null, so a stale value would keep the new road out.
  hovered_ = nullptr;
  base_ = nullptr;
  road_ = nullptr;
  finish_ = nullptr;
  back_ = nullptr;
  productionTimer_ = 0.0f;
  SetWeather(0);
  if (cTolvar* app = GetTolvar()) {
    if (cPlayer* player = app->GetPlayer()) player->ResetLevelStats();
  }
  if (effects_) effects_->Clear();
  bonusTimers_.clear();
  trainHint_.reset();
  retiredHint_.reset();
  musicName_ = zel::cString();
  remainingTime_ = 0.0f;
  startText_ = false;
  trigger_ = -1;
  tremble_.clear();
  ClearMeteors();
  disaster_ = DisasterState{};
}

void cLevelWidget::DeleteObject(cObject* object) {
  // A null pointer, the road, the base and the finish object are silently ignored, because Compile
  // and the level's paths depend on them.
  if (!object || object->IsType(kTypeRoad | kTypeBase) || object == finish_) return;
  if (object->IsType(kTypeBarrier)) {
    if (auto* road = dynamic_cast<cRoad*>(road_)) road->DetachBarrier(object);
  }
  cBaseWidget::DeleteObject(object);
}

ObjectList cLevelWidget::CollectAll(uint32_t mask) const {
  ObjectList list;
  Collect(list, mask, -1);
  return list;
}

// Makes the smallest level that compiles. With every creation successful the ids are road 1, base
// 2, finish 3, worker 4 and background 5.
void cLevelWidget::NewLevel() {
  ++counters_.newLevels;
  counters_.hudAtNewLevel = hud_ != nullptr;
  Clear();
  SetNextId(1);
  // An id is used up only when the object was really created; a failed creation returns null,
  // which the callers check before placing it.
  auto make = [this](uint32_t type, const char16_t* name) {
    cObject* object = CreateObject(type);
    if (!object) return object;
    object->SetId(GetNextId());
    SetNextId(GetNextId() + 1);
    if (name) object->Setup(name);
    return object;
  };
  road_ = make(kTypeRoad, nullptr);
  base_ = make(kTypeBase, u"base00");
  if (base_) base_->SetPosition({512.0f, 384.0f});
  finish_ = make(kTypeDecor, u"finish");
  if (finish_) finish_->SetPosition({532.0f, 404.0f});
  make(kTypeWorker, u"in_base");
  back_ = make(kTypeBack, u"back00");
  if (back_) back_->SetLayer(2);
  // Fixes the next id at 6 even if one of the five creations failed, so later objects start from
  // the same number.
  SetNextId(6);
  Compile();
  SetupLevel(zel::cString());
  SetState(kLevelWaiting);
}

// A null record still gives a cleared, waiting level and returns false. The result tells only
// whether there was a record, not whether its content was complete.
bool cLevelWidget::LoadLevel(zel::cByteStream* record) {
  ++counters_.loads;
  counters_.lastRecord = record;
  Clear();
  bool read = record != nullptr;
  ObjectFileHeader header;
  if (record) {
    header = LoadObjects(*record, ObjectFileKind::kLevel, u"cLevel::LoadLevel");
  }
  // The first road is the level's; the last base, back and "finish" decor.
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    for (cObject* object : GetLayer(layer)) {
      // The null test keeps the first road, while the lines below overwrite and so keep the last
      // match in layer order.
      if (object->IsType(kTypeRoad) && !road_) road_ = object;
      if (object->IsType(kTypeBase)) base_ = object;
      if (object->IsType(kTypeBack)) back_ = object;
      if (object->IsType(kTypeDecor) && object->GetName() == u"finish") finish_ = object;
    }
  }
  Compile();
  SetupLevel(header.levelId);
  SetState(kLevelWaiting);
  return read;
}

void cLevelWidget::SaveLevel(zel::cByteStream* record) {
  if (record) SaveObjects(*record, ObjectFileKind::kLevel, levelId_);
}

// Can be run again on the same objects, as it rebuilds its lists instead of adding to them. The
// order matters: the graph comes before the barriers attached to it, and both come before
// reachability.
void cLevelWidget::Compile() {
  // Without a base or road nothing is derived, yet the callers still go on to the level's setup
  // and the waiting state.
  if (!base_ || !road_) {
    zel::Log(zel::LogWarning, u"cLevelWidget::Compile", u"Can't find base or road. Level: %s.",
             levelId_);
    return;
  }
  SetupMeteors();
  auto* road = dynamic_cast<cRoad*>(road_);
  if (road) {
    road->BuildGraph();
    for (cObject* object : CollectAll(kTypeBarrier | kTypeBarrierDyn | kTypeMedicItem)) {
      road->AttachBarrier(object);
    }
  }
  for (cObject* object : GetLayer(6)) {
    auto* worker = dynamic_cast<cWorker*>(object);
    if (worker && worker->GetMode() == kModeInBase) worker->SetPosition(base_->GetPosition());
  }
  // The work places: every node within half the diagonal of the object.
  const ObjectList nodes = CollectAll(kTypeNode);
  for (cObject* object : CollectAll(kTypeBuild | kTypeBarrierDyn | kTypeHeliport | kTypeSeaport |
                                    kTypeTunnelBuild | kTypeHospital)) {
    // Emptied first, or a second compile would list the same nodes twice.
    object->ClearPlaces();
    const rect r = object->GetRect();
    // A circle around the object's position, not its rectangle: 60 by 80 gives sqrt(3600 + 6400) /
    // 2 = 50, so a node offset by (30, 40) lies at exactly 50 and still counts.
    const float radius = std::sqrt(r.w * r.w + r.h * r.h) / 2.0f;
    for (cObject* node : nodes) {
      const vec2 d = node->GetPosition() - object->GetPosition();
      if (std::sqrt(d.x * d.x + d.y * d.y) <= radius) object->AddPlace(node);
    }
  }
  UpdateReachability();
  if (road) {
    // A building brings back the first pick-up by its own road tile.
    const ObjectList items = CollectAll(kTypeItem);
    for (cObject* object : CollectAll(kTypeBuild)) {
      const int32_t tile = road->NearestTileTo(object);
      for (cObject* item : items) {
        // Items are tried in layer and list order and the search stops at the first match, so
        // further pick-ups on the same tile are not brought back by this building.
        if (road->NearestTileTo(item) != tile) continue;
        static_cast<cBuild*>(object)->SetRespawnItem(item);
        break;
      }
    }
  }
  // Respawn periods by resource: 22 s for the first producer, 30 for the
  // second, 40 for every later one; the last resource a build makes wins.
  const ObjectList builds = CollectAll(kTypeBuild);
  for (int32_t resource = 0; resource < kResourceCount; ++resource) {
    int32_t producers = 0;
    for (cObject* object : builds) {
      auto* build = static_cast<cBuild*>(object);
      // Only builds that yield this resource count as producers. A build that is first for
      // resource 0 gets 22 s, but if it is also second for resource 2 that later pass leaves it at
      // 30 s.
      if (build->GetProfitVector()[resource] <= 0) continue;
      const float period = producers == 0 ? 22.0f : (producers == 1 ? 30.0f : 40.0f);
      ++producers;
      cFloatTween& timer = build->GetRespawnTimer();
      // Start, target and value are equal and the duration is zero, so the tween rests at the
      // period instead of moving towards it.
      timer.start = timer.target = timer.value = period;
      timer.elapsed = timer.duration = 0.0f;
    }
  }
  for (cObject* object : CollectAll(kTypeBarrier | kTypeBuild | kTypeHeliport | kTypeSeaport |
                                    kTypeHospital)) {
    if (!object->HasFlag(kFlagReady)) continue;
    // The loaded flag alone is not enough here: SetReady is called again for each flagged object.
    // The casts decide which class's version runs, and an object of neither class is passed over.
    if (auto* barrier = dynamic_cast<cBarrier*>(object)) barrier->SetReady(true);
    if (auto* build = dynamic_cast<cBuild*>(object)) build->SetReady(true);
  }
  // A second compile finds the same barriers: the list starts empty.
  tremble_.clear();
  for (cObject* object : CollectAll(kTypeBarrier)) {
    auto* barrier = dynamic_cast<cBarrier*>(object);
    if (barrier && barrier->HasFlag(kFlagTremble)) tremble_.push_back(barrier);
  }
  zel::Log(zel::LogInfo, u"cLevelWidget::Compile", u"Build succeeded.");
}

void cLevelWidget::SetState(LevelState state) {
  // Setting the current state again does nothing. During OnStateChange state_ still holds the old
  // value, and a false result from an override keeps it.
  if (state != state_ && OnStateChange(state_, state)) state_ = state;
}

bool cLevelWidget::OnStateChange(LevelState oldState, LevelState newState) {
  cGameServices* services = GetServices();
  // Leaving the waiting state for any other state counts as the start. A level loaded while
  // another still waits does not pass here, so Clear resets startText_ itself.
  if (oldState == kLevelWaiting) {
    startText_ = false;
    if (services) services->PlaySound(kSoundStartGame);
  }
  if (newState == kLevelComplete) {
    finishTimer_ = 0.0f;
    finishPending_ = true;
    if (services) services->PlaySound(kSoundLevelSuccess);
    // The shake stops and running disasters end with the level.
    disaster_.shakeOffset = {0.0f, 0.0f};
    disaster_.quakeAlert = -1.0f;
    disaster_.shakesLeft = -1;
    disaster_.meteorAlert = -1.0f;
    disaster_.meteorPhase = 0;
  }
  return true;
}

void cLevelWidget::PostEvent(cObject* object, int32_t event, int32_t parameter) {
  // Only stores the record; the object must stay alive until the queue is drained or cleared.
  queue_.push_back(QueuedEvent{object, event, parameter});
}

void cLevelWidget::DrainEvents() {
  // Handlers may post more: the size is read again before every record.
  for (size_t i = 0; i < queue_.size(); ++i) {
    // A copy, not a reference: a handler that posts may make the vector grow and move its records.
    // If the first of two events posts another, the size becomes 3 and the new one is handled in
    // this same pass.
    const QueuedEvent event = queue_[i];
    OnObjectEvent(event.object, event.code, event.parameter);
  }
  queue_.clear();
}

void cLevelWidget::AddEarned(const ResourceVector& amount) {
  // Adds to the running sum; Clear leaves it as it is, and ResetEarned sets it back to zero.
  for (int32_t i = 0; i < kResourceCount; ++i) earned_[i] += amount[i];
}

bool cLevelWidget::IsBonusActive(BonusKind kind) {
  for (const BonusTimer& timer : bonusTimers_) {
    // Being in the list is what makes a bonus active, whatever its value or elapsed time, so an
    // ended timer has to be removed from it.
    if (timer.kind == kind) return true;
  }
  return false;
}

void cLevelWidget::AddFloatingText(vec2 at, const zel::cString& text) {
  if (floatingTexts_) floatingTexts_->Add(text, at);
}

void cLevelWidget::AddFireworks(vec2 at, float spread, int32_t count, float interval,
                                int32_t soundSpacing) {
  // Count and sound spacing must not be negative: the cast would turn -1 into 4294967295.
  if (effects_) effects_->AddFireworks(at, spread, static_cast<uint32_t>(count), interval,
                                         static_cast<uint32_t>(soundSpacing));
}

// The particle system belongs to the application, not to the level, so clearing it removes
// particles that others put there too.
cParticleSystem* cLevelWidget::Particles() {
  cTolvar* app = GetTolvar();
  return app ? app->GetParticleSystem() : nullptr;
}

void cLevelWidget::ClearParticles() {
  if (cParticleSystem* particles = Particles()) particles->Clear();
}

// --- the screen ----------------------------------------------------------------------

void cLevelWidget::Draw() {
  cRender* render = GetRender();
  zel::cBatch* batch = GetBatch();
  if (render && batch) {
    if (cGameServices* services = GetServices()) services->DrawSideBars(*batch);
    render->Begin2D(cGame::kVirtualWidth, cGame::kVirtualHeight, true);
    if (IsEditor()) {
      editor_.Draw(*batch);
    } else {
      DrawGame();
    }
    render->End2D();
  }
  // Drawn between the two 2D passes: the scene lies below the widget's own content, the flying
  // sprites and particles above it. It runs even when there is no renderer or batch for the
  // passes.
  zel::cWidget::Draw();
  if (render && batch) {
    render->Begin2D(cGame::kVirtualWidth, cGame::kVirtualHeight, true);
    render->SetBlendMode(zel::BlendModeAlpha, 0.0f);
    render->SetAlphaTest(0, 0.0f);
    if (cTolvar* app = GetTolvar()) {
      if (app->GetFlyingSprites()) app->GetFlyingSprites()->Draw();
    }
    if (flyingSprites_) flyingSprites_->Draw();
    // The batched sprites must go out before the blend mode changes, or they would be drawn
    // additively like the particles after them.
    render->FlushBatch(*batch);
    batch->Clear();
    if (cParticleSystem* particles = Particles()) {
      render->SetBlend(zel::BlendSrcAlpha, zel::BlendOne);
      particles->Render(4);
    }
    // Back to alpha blending, so the additive mode does not reach whatever is drawn next.
    render->SetBlendMode(zel::BlendModeAlpha, 0.0f);
    render->End2D();
  }
}

void cLevelWidget::FixedUpdate() {
  // Texts, particles and flying sprites move on in the editor as well; only the last step differs
  // between editor and game.
  if (floatingTexts_) floatingTexts_->Update(kStep);
  if (cParticleSystem* particles = Particles()) particles->Update(kStep);
  if (cTolvar* app = GetTolvar()) {
    if (app->GetFlyingSprites()) app->GetFlyingSprites()->Update(kStep);
  }
  if (flyingSprites_) flyingSprites_->Update(kStep);
  if (IsEditor()) {
    editor_.Tick();
  } else {
    TickGame();
  }
}

void cLevelWidget::OnFocus() {
  cGameServices* services = GetServices();
  zel::cMusic* menu = services ? services->GetMenuMusic() : nullptr;
  if (menu && menu->IsPlaying()) menu->Fade(false, kMusicFade);
  zel::cSoundManager* sounds = zel::GetSoundManager();
  if (!sounds) return;
  // Looked up by name on each focus, so musicName_ must be set by then. An unknown name gives a
  // negative index and the level stays without music.
  const int32_t index = sounds->FindMusic(musicName_);
  music_ = index >= 0 ? sounds->GetMusic(index) : nullptr;
  if (music_) {
    music_->SetLoop();
    music_->Play();
    music_->Fade(true, kMusicFade);
  }
}

void cLevelWidget::OnUnfocus() {
  if (music_ && music_->IsPlaying()) music_->Fade(false, kMusicFade);
  // Dropped once the fade has begun; the next OnFocus looks the track up anew.
  music_ = nullptr;
  cGameServices* services = GetServices();
  zel::cMusic* menu = services ? services->GetMenuMusic() : nullptr;
  // The menu music is started only if it is not already playing, so a running track is not
  // restarted.
  if (menu && !menu->IsPlaying()) {
    menu->Play();
    menu->Fade(true, kMusicFade);
  }
  if (floatingTexts_) floatingTexts_->Clear();
  if (effects_) effects_->Clear();
  if (cTolvar* app = GetTolvar()) {
    if (app->GetFlyingSprites()) app->GetFlyingSprites()->Clear();
  }
  if (flyingSprites_) flyingSprites_->Clear();
  ClearParticles();
}

int32_t cLevelWidget::OnInput(int32_t kind, int32_t value) {
  if (IsEditor()) {
    cGameServices* services = GetServices();
    editor_.Input(kind, value, EditorCtrlHeld(), services ? services->GetMousePos() : vec2{});
  } else {
    OnGameInput(kind, value);
  }
  // The text was fetched in the constructor, so a language change has to fetch it again, in the
  // editor as well as in the game.
  if (kind == zel::InputLocaleChanged) pressAnyKey_ = zel::GetText(u"LevelPressAnyKey");
  return 0;
}
