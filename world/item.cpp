/*
 * Runs a pick-up from lying in the level to being collected. Setup turns the name into a picture,
 * a profit and a bobbing flag; Update activates a new item and advances the glow and the bob.
 * DoWork adds up the picking time until the item is finished. GetRect carries the bob, and both
 * HitTest and the drawing of bobbing items use it, so the clickable area moves with the picture.
 */
#include "world/item.h"

#include <cmath>
#include <numbers>

#include "engine/core/text.h"
#include "engine/render/draw2d.h"
#include "world/object_host.h"
#include "world/random.h"
#include "world/rect_util.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The resource pick-ups: name, what 20 of it fill.
struct Bundle {
  const char16_t* name;
  ResourceKind kind;
};
constexpr Bundle kBundles[] = {
    {u"food", kResourceFood}, {u"wood", kResourceWood}, {u"money", kResourceGold}, {u"gas", kResourceGas}};
constexpr int32_t kBundleAmount = 20;

constexpr const char16_t* kBonuses[] = {u"bonus_run", u"bonus_food", u"bonus_wood",
                                        u"bonus_helicopter", u"bonus_boat"};

}  // namespace

cItem::cItem(cBaseWidget* owner) : cObject(owner) {
  if (cGameServices* services = Host().Services()) glow_ = services->GetSpriteInfo(u"bonus", u"base");
  if (glow_.texture) glowCounter_.Init(kFrameLoop, glow_.count, glow_.fps);
}

cItem::~cItem() = default;

void cItem::Setup(const zel::cString& name) {
  cObject::Setup(name);
  const std::u16string_view n = name.Text();
  profit_ = {};
  bob_ = 0;
  zel::cString area;
  int32_t mode = kFrameLoop;
  for (const Bundle& b : kBundles) {
    if (n == b.name) {
      area = name;
      profit_[b.kind] = kBundleAmount;
    }
  }
  for (const char16_t* bonus : kBonuses) {
    if (n == bonus) area = name;
  }
  if (n == u"dynamite") area = name;
  // The one bonus whose picture has another name than the item, so it is not in kBonuses.
  if (n == u"bonus_money") area = u"bonus_gold";
  const bool picture = n == u"picture";
  if (picture) {
    // One of the three diamonds, each a third of the draws.
    area = zel::cString(u"diamond") + zel::cString(std::u16string(1, u'0' + RandomRange(0, 299) / 100));
    mode = kFrameOnce;
  }
  // Tests the prefix and not the table, so "bonus_money" bobs too.
  bob_ = n.starts_with(u"bonus") ? 1 : 0;
  // An unknown name leaves the area empty and gets no "life" animation.
  if (!area.Empty()) AddAnimation(u"life", u"icon00", area);
  PlayAnimation(u"life", mode, true);
  // The picture sparkles again after a pause of 4 to 6 s.
  if (picture) SetRandomRestart(4.0f, 6.0f);
  // Read after PlayAnimation, because the approach radius is half the shorter side of the picture
  // now playing.
  const SpriteInfo& sprite = GetAnimation();
  SetApproachRadius(std::min(sprite.width, sprite.height) * 0.5f);
  workTime_ = kPickTime;
  workDone_ = 0.0f;
}

void cItem::Update() {
  if (GetState() == kStateNew) SetState(kStateActive);
  glowCounter_.Update(kStep);
  bobPhase_ += kBobStep;
  if (bobPhase_ >= kTwoPi) bobPhase_ = 0.0f;
  cObject::Update();
}

bool cItem::DoWork(float seconds) {
  workDone_ += seconds;
  // Returns true on the step that completes the picking. That step also finishes the item and
  // gives its own place free.
  if (workDone_ < workTime_) return false;
  workDone_ = 0.0f;
  SetState(kStateFinished);
  ReleaseOwnPlace();
  return true;
}

rect cItem::GetRect() {
  rect r = cObject::GetRect();
  if (bob_ != 0) r.y += kBobHeight * std::sin(bobPhase_);
  return r;
}

bool cItem::HitTest(vec2 point) {
  return GetState() != kStateFinished && GetFreePlaces() > 0 && PointInRect(point, GetRect());
}

void cItem::Draw() {
  cObjectHost& host = Host();
  // The picture disappears halfway through the picking, while the item itself stays active until
  // DoWork completes.
  const bool lying = GetState() == kStateActive && workDone_ < workTime_ * 0.5f;
  if (!host.IsEditor() && !lying) return;
  if (bob_ == 0) {
    cObject::Draw();
    return;
  }
  zel::cBatch* batch = host.Batch();
  if (batch == nullptr) return;
  const SpriteInfo& sprite = GetAnimation();
  const int32_t frame = GetFrame();
  if (sprite.texture && sprite.frames != nullptr && frame >= 0 && frame < sprite.count) {
    zel::DrawQuad(*batch, sprite.texture, GetRect(), sprite.frames[frame], GetColour());
  }
  const int32_t glowFrame = glowCounter_.frame;
  if (glow_.texture && glow_.frames != nullptr && glowFrame >= 0 && glowFrame < glow_.count) {
    // The glow is centred on the position and not on GetRect, so it stays still while the picture
    // bobs.
    const vec2 p = GetPosition();
    const rect dst{p.x - glow_.width * 0.5f, p.y - glow_.height * 0.5f, glow_.width, glow_.height};
    zel::DrawSprite(*batch, glow_.texture, dst, glow_.frames[glowFrame], GetColour());
  }
}

zel::cString cItem::GetHint() {
  zel::cString hint;
  if (!GetName().Empty()) hint += zel::GetText(GetName()) + u"\n";
  if (!IsZeroResources(profit_)) {
    hint += zel::GetText(u"Profit") + FormatResources(profit_, true) + u"\n";
  }
  return hint;
}
