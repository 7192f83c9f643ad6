/*
 * Takes a building from clickable site to paying building, and back when it is struck down. DoWork
 * adds to workDone_ but leaves the state alone; Update runs StepSite, which shows the matching
 * frame and enters the active state once workDone_ reaches workTime_. OnStateChange then does the
 * one-time effects and primes the respawn timer, after which StepBuilt keeps the pulse and the
 * pick-up going. The pick-up's own state is the signal here: the timer is stepped only while the
 * item is finished.
 */
#include "world/build.h"

#include <cmath>

#include "engine/core/text.h"
#include "engine/math/format.h"
#include "engine/render/draw2d.h"
#include "game/particles.h"
#include "game/services.h"
#include "world/object_host.h"
#include "world/rect_util.h"

namespace {

// Resets the phase to 0 once it has come round.
void Turn(float& phase, float step) {
  phase += step;
  if (phase >= cBuild::kFullTurn) phase = 0.0f;
}

constexpr float kThreshold = 1.1920929e-7f;  // a timer that ran from 0

struct BuildKind {
  const char16_t* name;
  const char16_t* texture;  // null: extended sprites
  const char16_t* broken;
  const char16_t* life;
  ResourceVector price;
  ResourceVector profit;
};

constexpr float kKindWorkTime = 4.5f;

const BuildKind kKinds[] = {
    {u"house00", u"build00", u"house00_br", u"house00", {60, 0, 0, 0}, {0, 0, 10, 0}},
    {u"burger00", u"build00", u"burger00_br", u"burger00", {40, 0, 0, 0}, {0, 10, 0, 0}},
    {u"sawmill00", u"build00", u"sawmill00_br", u"sawmill00", {20, 0, 0, 0}, {10, 0, 0, 0}},
    {u"tower00", nullptr, u"tower00_br", u"tower00", {70, 0, 0, 0}, {0, 0, 0, 10}},
};

}  // namespace

cBuild::cBuild(cBaseWidget* owner) : cObject(owner) {
  if (cGameServices* services = Host().Services()) {
    affordableIcon_ = services->GetSpriteInfo(u"icon00", u"build0");
    unaffordableIcon_ = services->GetSpriteInfo(u"icon00", u"build1");
  }
}

// The dust emitter is only held by its handle: its pool owns it.
cBuild::~cBuild() = default;

// --- set-up -----------------------------------------------------------------------

void cBuild::Setup(const zel::cString& name) {
  cObject::Setup(name);
  // A name that is not in kKinds leaves price and profit at zero, so the building is free, ignores
  // SetRespawnItem and shows neither line in its hint.
  price_ = {};
  profit_ = {};
  for (const BuildKind& kind : kKinds) {
    if (name == zel::cString(kind.name)) {
      SetKind(kind.texture, kind.broken, kind.life, kind.price, kind.profit, kKindWorkTime);
      break;
    }
  }
  PlayAnimation(u"broken", kFrameLoop, true);
}

void cBuild::SetKind(const char16_t* texture, const char16_t* broken, const char16_t* life,
                     const ResourceVector& price, const ResourceVector& profit, float workTime) {
  if (texture != nullptr) {
    AddAnimation(u"broken", texture, broken);
    AddAnimation(u"life", texture, life);
  } else {
    AddAnimationEx(u"broken", broken);
    AddAnimationEx(u"life", life);
  }
  price_ = price;
  profit_ = profit;
  SetWorkTime(workTime);
}

void cBuild::SetWorkTime(float seconds) {
  // A time of 0 would already be met by workDone_ at 0, and the site would complete on its next
  // waiting step without any work.
  workTime_ = seconds > 0.0f ? seconds : 1.0f;
  workDone_ = 0.0f;
}

void cBuild::SetRespawnItem(cObject* item) {
  if (IsZeroResources(profit_) || item == nullptr) return;
  respawnItem_ = item;
  // Finished means "away" to StepRespawn, which sets the item active again when the timer arrives.
  item->SetState(kStateFinished);
}

void cBuild::SetBoosted(bool on) {
  boostPhase_ = 0.0f;
  boosted_ = on ? 1 : 0;
  if (GetState() != kStateActive) return;
  if (cParticleSystem* particles = Host().Particles()) {
    particles->AddBurst(30, 5.0f, on ? kBoostOnColour : kBoostOffColour, GetPosition());
  }
}

// --- the step ---------------------------------------------------------------------

void cBuild::Update() {
  switch (GetState()) {
    case kStateNew:
      SetState(kStateWaiting);
      break;
    case kStateWaiting:
      StepSite();
      break;
    case kStateActive:
      StepBuilt();
      break;
    default:
      break;
  }
  cObject::Update();
}

void cBuild::StepSite() {
  // Filling the work makes the test below pass in this same step, so a ready building never shows
  // a partly built frame from here.
  if (ready_ != 0) workDone_ = workTime_;
  if (workTime_ <= workDone_) {
    SetState(kStateActive);
  } else {
    // workTime_ is above 0 here (it is never set otherwise).
    SetFrame(static_cast<int32_t>(static_cast<float>(GetFrameCount()) * workDone_ / workTime_));
  }
  if (reachable_ != 0 && Host().CanAfford(price_)) Turn(iconAngle_, kIconSwing);
}

void cBuild::StepBuilt() {
  if (boosted_ != 0) Turn(boostPhase_, kBoostPulse);
  StepRespawn();
}

// The pick-up the workers carried away comes back one period after it was
// taken; the first one of a building that workers built comes at once.
void cBuild::StepRespawn() {
  // The timer stands still, keeping its progress, while the level is not being played; it also
  // rests while the pick-up is still out.
  if (Host().GetLevelState() != kLevelPlaying || IsZeroResources(profit_) ||
      respawnItem_ == nullptr || respawnItem_->GetState() != kStateFinished) {
    return;
  }
  switch (respawnTimer_.Step(kStep)) {
    case kTweenIdle: {
      // The period is stored in the timer's own target, so it must be read before the fields are
      // cleared and then handed back through Start.
      const float period = respawnTimer_.target;
      respawnTimer_.start = respawnTimer_.target = respawnTimer_.value = 0.0f;
      respawnTimer_.elapsed = respawnTimer_.duration = 0.0f;
      respawnTimer_.Start(period);
      break;
    }
    case kTweenArrived:
      respawnItem_->SetState(kStateActive);
      if (cParticleSystem* particles = Host().Particles()) {
        particles->AddBurst(20, 5.0f, kRespawnColour, respawnItem_->GetPosition());
      }
      // Tells the two kinds of run apart by where they started. With a period of 5, the first
      // showing starts at 4.9 and stays silent, while later runs start at 0 and play the sound.
      if (respawnTimer_.start < kThreshold) Host().PlaySound(kSoundRespawn);
      break;
    default:
      break;
  }
}

bool cBuild::OnStateChange(int32_t oldState, int32_t newState) {
  (void)oldState;
  if (newState == kStateNew) {
    // A building struck down starts over as a site that can be clicked.
    ReleaseOwnPlace();
    StopDust();
    PlayAnimation(u"broken", kFrameLoop, true);
  } else if (newState == kStateActive) {
    if (ready_ == 0) {
      Host().AddFireworks(GetPosition() + vec2(0.0f, 40.0f), 70.0f, 5, 0.65f, 0);
      const float period = respawnTimer_.target;
      // Starting just short of the target leaves only kFirstShow to run: a period of 20 starts at
      // 19.9. A building placed ready skips this and the fireworks.
      respawnTimer_.start = respawnTimer_.target = respawnTimer_.value = period - kFirstShow;
      respawnTimer_.elapsed = respawnTimer_.duration = 0.0f;
      respawnTimer_.Start(period);
    }
    // Spent: a building struck down later is built again by workers, and
    // its completion is counted once each time.
    ready_ = 0;
    StopDust();
    PlayAnimation(u"life", kFrameLoop, true);
    Host().PostEvent(this, kEventBuildingCompleted, 0);
    Host().PostEvent(this, kEventTaskProgress, kTaskBuilding);
  }
  return true;
}

// --- work -------------------------------------------------------------------------

bool cBuild::DoWork(float seconds) {
  if (GetState() != kStateWaiting) {
    ReleaseOwnPlace();
    return true;
  }
  // Work of exactly 0 marks the first stroke, so this test must come before the addition; further
  // workers then add time without restarting the dust.
  if (workDone_ == 0.0f) StartDust();
  // The cap keeps the progress bar's ratio from passing 1: 4.45 plus 0.1 gives 4.5, not 4.55. The
  // change of state is left to StepSite.
  workDone_ = std::min(workDone_ + seconds, workTime_);
  return false;
}

void cBuild::StartDust() {
  StopDust();
  cParticleSystem* particles = Host().Particles();
  if (particles == nullptr) return;
  dust_ = particles->AddEmitterSlow(RectHalfDiagonal(GetRect()));
  dust_.SetPosition(GetPosition());
}

void cBuild::StopDust() {
  // Stop needs the handle, so it comes before Reset; dropping the handle first would leave the
  // emitter with nothing here to end it.
  dust_.Stop();
  dust_.Reset();
}

void cBuild::CollectIncome() {
  if (GetState() != kStateActive) return;
  Host().Earn(profit_);
  const rect r = GetRect();
  Host().AddFloatingText(GetPosition() + vec2(0.0f, r.h * 0.5f), FormatResources(profit_, false));
}

// --- geometry and input ---------------------------------------------------------------

rect cBuild::GetRect() {
  rect r = cObject::GetRect();
  if (boosted_ != 0 && GetState() == kStateActive) {
    // Moving the corner by c and widening by twice c keeps the centre in place. At phase 0 the
    // building is 6 wider at its normal height; a quarter turn later it is 6 taller at its normal
    // width.
    const float c = 3.0f * std::cos(boostPhase_), s = 3.0f * std::sin(boostPhase_);
    r.x -= c;
    r.y -= s;
    r.w += 2.0f * c;
    r.h += 2.0f * s;
  }
  return r;
}

bool cBuild::HitTest(vec2 point) {
  return GetState() == kStateWaiting && GetFreePlaces() != 0 && PointInRect(point, GetRect());
}

zel::cString cBuild::NameLine() const {
  const zel::cString& text = zel::GetText(GetName());
  return text.Text().empty() ? zel::cString() : text + u"\n";
}

zel::cString cBuild::GetHint() {
  const int32_t free = GetFreePlaces();
  // A site that is partly manned asks for another worker and gives the number of free places. With
  // nobody at it, or no place free, the hint describes the building instead.
  if (free != 0 && GetBusyPlaces() != 0) {
    zel::cString hint;
    zel::Format(hint, u"%s (%s %i)", zel::GetText(u"AddWorker"), zel::GetText(u"TaskRemain"), free);
    return hint;
  }
  zel::cString hint = NameLine();
  if (!IsZeroResources(price_)) {
    hint += zel::GetText(u"Price") + FormatPrice(price_, Host().GetResources()) + u"\n";
  }
  if (!IsZeroResources(profit_)) {
    hint += zel::GetText(u"Profit") + FormatResources(profit_, true) + u"\n";
  }
  return hint;
}

// --- drawing ----------------------------------------------------------------------

void cBuild::Draw() {
  zel::cBatch* batch = Host().Batch();
  if (batch == nullptr) return;
  const rect r = GetRect();
  rect uv;
  if (boosted_ != 0 && GetState() == kStateActive) {
    const SpriteInfo& sprite = GetAnimation();
    if (sprite.texture && sprite.frames != nullptr && GetFrame() >= 0 && GetFrame() < sprite.count) {
      zel::DrawQuad(*batch, sprite.texture, r, sprite.frames[GetFrame()], GetColour());
    }
  } else {
    cObject::Draw();
  }
  if (GetState() != kStateWaiting) return;
  const vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
  // Both icons must have loaded, even though one is drawn, and a single busy place is enough to
  // hide the icon.
  if (reachable_ != 0 && affordableIcon_.texture && unaffordableIcon_.texture &&
      affordableIcon_.frames != nullptr && unaffordableIcon_.frames != nullptr &&
      GetBusyPlaces() == 0) {
    const bool affordable = Host().CanAfford(price_);
    const SpriteInfo& icon = affordable ? affordableIcon_ : unaffordableIcon_;
    vec2 at = centre - vec2(icon.width * 0.5f, icon.height * 0.5f);
    // The doubled angle in the sine makes the icon trace a flat figure of eight, 7 to either side
    // and 3 up and down. An unaffordable icon stays still.
    if (affordable) at += vec2(7.0f * std::cos(iconAngle_), 3.0f * std::sin(2.0f * iconAngle_));
    zel::DrawQuad(*batch, icon.texture, {at.x, at.y, icon.width, icon.height}, icon.frames[0],
                  0xFFFFFFFF);
  }
  // This depends on work done, not on workers present, so an abandoned site still shows how far it
  // got.
  if (workDone_ > 0.0f) {
    if (cGameServices* services = Host().Services()) {
      services->DrawProgressBar(centre + vec2(16.0f, 24.0f), workDone_ / workTime_);
    }
  }
}
