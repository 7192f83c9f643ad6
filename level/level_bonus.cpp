// The timed bonuses of a level and the HUD pop-ups the level fills: a
// worker that reaches a bonus pick-up starts (or restarts) its 30 s, a cup
// flies to the bonus pop-up that counts them down, and the bonus's effects
// end with its time.
#include <string_view>

#include "game/achieve_ctrl.h"
#include "game/bonus_ctrl.h"
#include "game/flying_sprites.h"
#include "game/particles.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "level/level_widget.h"
#include "world/build.h"
#include "world/object.h"

namespace {

constexpr float kBonusSeconds = 30.0f;
constexpr float kCupFlight = 2.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

constexpr const char16_t* kBonusNames[] = {u"bonus_run",   u"bonus_food",       u"bonus_wood",
                                           u"bonus_money", u"bonus_helicopter", u"bonus_boat"};

void Sound(int32_t id) {
  if (cGameServices* services = GetServices()) services->PlaySound(id);
}

// The control of that name in the HUD window "level", as T, or null.
template <class T>
T* HudControl(const char16_t* name) {
  cGUI* gui = cGUI::Get();
  zel::cWindow* hud = gui ? gui->GetWindow(u"level") : nullptr;
  return hud ? dynamic_cast<T*>(hud->FindControl(name)) : nullptr;
}

// The prefix of the buildings a bonus boosts, or null.
const char16_t* BoostedPrefix(BonusKind kind) {
  switch (kind) {
    case kBonusFood:
      return u"burger";
    case kBonusWood:
      return u"sawmill";
    case kBonusMoney:
      return u"house";
    default:
      return nullptr;
  }
}

}  // namespace

BonusKind BonusKindFromName(const zel::cString& name) {
  for (int32_t i = 0; i < 6; ++i) {
    if (name.Text() == kBonusNames[i]) return static_cast<BonusKind>(i + 1);
  }
  return kBonusNone;
}

zel::cString BonusNameFromKind(BonusKind kind) {
  if (kind < kBonusRun || kind > kBonusBoat) return zel::cString();
  return zel::cString(kBonusNames[kind - 1]);
}

void cLevelWidget::ShowAchievement(const zel::cString& iconArea, const zel::cString& text) {
  for (const char16_t* name : {u"achieve0", u"achieve1", u"achieve2"}) {
    auto* popup = HudControl<cAchieveCtrl>(name);
    if (popup && popup->IsHidden()) {
      popup->Show(iconArea, text);
      return;
    }
  }
}

vec2 cLevelWidget::GetBonusCupPos(const zel::cString& bonusName, float seconds) {
  cBonusCtrl* chosen = nullptr;
  for (const char16_t* name : {u"bonus0", u"bonus1", u"bonus2"}) {
    auto* popup = HudControl<cBonusCtrl>(name);
    if (popup && !popup->IsHidden() && popup->GetIconArea() == bonusName) {
      chosen = popup;
      break;
    }
  }
  if (!chosen) {
    for (const char16_t* name : {u"bonus0", u"bonus1", u"bonus2"}) {
      auto* popup = HudControl<cBonusCtrl>(name);
      if (popup && popup->IsHidden()) {
        chosen = popup;
        break;
      }
    }
  }
  if (!chosen) return {512.0f, 384.0f};
  chosen->Show(bonusName, seconds);
  const rect r = chosen->GetRect();
  return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

void cLevelWidget::ActivateBonus(BonusKind kind, cObject* item) {
  if (kind == kBonusNone) return;
  BonusTimer* timer = nullptr;
  for (BonusTimer& t : bonusTimers_) {
    if (t.kind == kind) timer = &t;
  }
  if (!timer) {
    bonusTimers_.push_back(BonusTimer{});
    timer = &bonusTimers_.back();
    timer->kind = kind;
  }
  // The bonus runs 30 s from now: the timer's duration is its 30 s, so the
  // tick advances it and the bonus ends (a duration of 0 would never end).
  timer->start = 0.0f;
  timer->value = 0.0f;
  timer->target = kBonusSeconds;
  timer->elapsed = 0.0f;
  timer->duration = kBonusSeconds;
  ApplyBonus(kind, true);
  const vec2 at = item ? item->GetPosition() : vec2{512.0f, 384.0f};
  if (cParticleSystem* particles = Particles()) particles->AddBurst(20, 5.0f, kWhite, at);
  const zel::cString name = BonusNameFromKind(kind);
  const vec2 cup = GetBonusCupPos(name, kBonusSeconds);
  if (flyingSprites_) {
    FlyingSprite& sprite = flyingSprites_->Add(u"gui_cup", name, 0.0f);
    sprite.path.AddPoint(at, 0.0f);
    sprite.path.AddPoint(cup, kCupFlight);
  }
  cupSound_ = kSoundGood;
  cupTween_ = cFloatTween(1.0f);
  cupTween_.Start(kCupFlight);
}

void cLevelWidget::ApplyBonus(BonusKind kind, bool on) {
  Sound(on ? kSoundBonusStart : kSoundBonusStop);
  if (const char16_t* prefix = BoostedPrefix(kind)) {
    for (cObject* object : CollectAll(kTypeBuild)) {
      auto* build = dynamic_cast<cBuild*>(object);
      if (build && build->GetName().Text().starts_with(prefix)) build->SetBoosted(on);
    }
  } else if (kind == kBonusHelicopter) {
    cParticleSystem* particles = Particles();
    for (cObject* helicopter : CollectAll(kTypeHelicopter)) {
      if (particles && helicopter->GetState() != 0) {
        particles->AddBurst(30, 5.0f, kWhite, helicopter->GetPosition());
      }
    }
  }
}
