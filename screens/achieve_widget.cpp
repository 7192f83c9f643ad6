/*
 * Runs the trophy board and the awarding of achievements. Trophies are objects of the base widget,
 * collected afresh whenever they are needed, and their modes say what has been bought. In play,
 * TickGame moves the particles and picks the hovered object, DrawGame frames that object, and
 * OnGameInput finds the pressed trophy and passes it to Buy once price and mode allow. In editor
 * mode the editor takes over the step, the drawing and the input. Achievements are kept apart from
 * trophies: their flags live in the player, and the two sides meet only in the bank.
 */
#include "screens/achieve_widget.h"

#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/files/data_manager.h"
#include "engine/math/format.h"
#include "engine/render/draw2d.h"
#include "engine/render/texture.h"
#include "game/base_wf.h"
#include "game/particles.h"
#include "game/player.h"
#include "game/services.h"
#include "game/tolvar.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/gui_render.h"
#include "gui/widget.h"
#include "screens/screen_frame.h"
#include "world/achieve.h"
#include "world/rect_util.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// An unbought trophy starts invisible and glows up when hovered.
constexpr uint32_t kHiddenTint = 0x00FFFFFFu;
constexpr float kTwoPi = 6.2831855f;
// The spinning glow behind the board's upper right corner.
constexpr float kSpinSize = 870.0f;
constexpr vec2 kSpinAt{1054.0f, 798.0f};
constexpr int32_t kBurstParticles = 200;

// The counters of a profile that earn achievements.
enum class Counter { kGold, kFires, kPictures, kBuildings, kPeople };

struct Rule {
  int32_t flag;  // the achievement's id is flag + 1
  Counter counter;
  uint32_t threshold;
};

// The achievements the game awards; the other flags are kept but never set.
constexpr Rule kRules[] = {
    {1, Counter::kGold, 2000},        {3, Counter::kGold, 11000},
    {5, Counter::kFires, 30},         {6, Counter::kBuildings, 150},
    {8, Counter::kPictures, 40},      {9, Counter::kPeople, 150},
    {13, Counter::kPeople, 100},      {14, Counter::kFires, 15},
    {15, Counter::kPictures, 100},    {16, Counter::kPeople, 55},
    {17, Counter::kBuildings, 10},    {18, Counter::kBuildings, 250},
};

// Compared as unsigned numbers, as the profile keeps them.
uint32_t CounterOf(const cPlayer& player, Counter counter) {
  switch (counter) {
    case Counter::kGold: return static_cast<uint32_t>(player.goldTotal);
    case Counter::kFires: return static_cast<uint32_t>(player.fires);
    case Counter::kPictures: return static_cast<uint32_t>(player.pictures);
    case Counter::kBuildings: return static_cast<uint32_t>(player.buildings);
    case Counter::kPeople: return static_cast<uint32_t>(player.people);
  }
  return 0;
}

cPlayer* CurrentPlayer() {
  cTolvar* app = GetTolvar();
  return app != nullptr ? app->GetPlayer() : nullptr;
}

// The cast is not checked, so it is valid only for objects collected as kTypeAchieve.
cAchieve* AsTrophy(cObject* object) { return static_cast<cAchieve*>(object); }

// The bank against a price, both as unsigned numbers.
bool Covers(int32_t bank, int32_t price) {
  // A price equal to the bank is covered: 500 in the bank buys a trophy of 500.
  return static_cast<uint32_t>(price) <= static_cast<uint32_t>(bank);
}

int32_t Bank() {
  cGameServices* services = GetServices();
  return services != nullptr ? services->GetBank() : 0;
}

}  // namespace

cAchieveWidget::cAchieveWidget() : cBaseWidget(u"achieve", this), editor_(*this) {
  if (cGameServices* services = GetServices()) {
    highlight_ = services->GetSpriteInfo(u"highlight", u"highlight_rc");
  }
  for (const char16_t* name :
       {u"achieve000", u"achieve001", u"achieve020", u"achieve021", u"achieve030"}) {
    // Clamping keeps texture filtering at a picture's border from mixing in the opposite edge,
    // which would show as a seam.
    if (auto texture = zel::GetTexture(name)) texture->SetAddressMode(zel::AddressClamp);
  }
}

cAchieveWidget::~cAchieveWidget() {
  // This reports and frees nothing, so Clear has to be called before the widget is destroyed.
  if (!GetDeleted().empty()) {
    zel::Log(zel::LogWarning, u"cAchieveWidget",
             u"List of Safe Delete Objects is not empty. Clear method not called!");
  }
}

// --- the board ----------------------------------------------------------------------

void cAchieveWidget::Clear() {
  // Dropped before the base class clears the board, so that the pointer does not outlive the
  // object it points to.
  hovered_ = nullptr;
  editor_.Clear();
  cBaseWidget::Clear();
}

bool cAchieveWidget::LoadLevel() {
  if (!screen_frame::LoadLayout(*this, kLayoutFile, u"cAchieveWidget::LoadLevel")) return false;
  return true;
}

void cAchieveWidget::NewLevel() {
  Clear();
  SetNextId(1);
}

ObjectList cAchieveWidget::Trophies() const {
  ObjectList trophies;
  Collect(trophies, kTypeAchieve, -1);
  return trophies;
}

// From a new game: what a short or damaged record does not hold is never
// left as the previous player had it.
bool cAchieveWidget::LoadProgressState(zel::cByteStream& stream) {
  ResetProgress();
  return LoadState(stream);
}

void cAchieveWidget::SaveProgressState(zel::cByteStream& stream) {
  SaveState(stream, kTypeAchieve);
}

void cAchieveWidget::ResetProgress() {
  // A layout that cannot be loaded leaves an empty board, not whatever was there before.
  if (!LoadLevel()) NewLevel();
}

// --- achievements -------------------------------------------------------------------

int32_t cAchieveWidget::CheckAchievements() {
  const cPlayer* player = CurrentPlayer();
  if (player == nullptr) return 0;
  // The table's order decides which achievement comes first when several are due; the next one
  // turns up only after AwardAchievement has set the flag of the one before. With 11000 gold and
  // no flag set, the first call returns 2 (flag 1), and after that award the next returns 4 (flag
  // 3).
  for (const Rule& rule : kRules) {
    if (player->achievements[rule.flag] != 0) continue;
    if (CounterOf(*player, rule.counter) >= rule.threshold) return rule.flag + 1;
  }
  // Ids start at 1, which leaves 0 free to mean that nothing is due.
  return 0;
}

void cAchieveWidget::AwardAchievement(int32_t id) {
  cPlayer* player = CurrentPlayer();
  if (player == nullptr || id < 1 || id > kAchievementFlagCount) return;
  int32_t& flag = player->achievements[static_cast<size_t>(id - 1)];
  // A flag that is already set ends the call, so asking twice neither shows the popup nor pays the
  // bonus again.
  if (flag != 0) return;
  flag = 1;
  zel::cString textId;
  // The key is built from the flag's index, and the f after %03i is a plain letter: id 2 gives
  // "Achieve001f".
  zel::Format(textId, u"Achieve%03if", id - 1);
  if (popup_ != nullptr) popup_->ShowAchievement(u"000", zel::GetText(textId));
  if (cGameServices* services = GetServices()) services->AddBank(kAwardBonus);
}

float cAchieveWidget::GetBoughtFraction() {
  const ObjectList trophies = Trophies();
  if (trophies.empty()) return 0.0f;
  int32_t bought = 0;
  // Whatever is no longer locked counts, including a trophy still fading in. With 3 of 12 unlocked
  // the result is 0.25.
  for (cObject* object : trophies) bought += AsTrophy(object)->GetMode() != kAchieveLocked ? 1 : 0;
  return static_cast<float>(bought) / static_cast<float>(trophies.size());
}

bool cAchieveWidget::CanBuyAny() {
  // Without the game services Bank gives 0, and then only a trophy priced 0 could be bought.
  const int32_t bank = Bank();
  for (cObject* object : Trophies()) {
    cAchieve* trophy = AsTrophy(object);
    if (trophy->GetMode() == kAchieveLocked && Covers(bank, trophy->GetPrice())) return true;
  }
  return false;
}

// --- the host -------------------------------------------------------------------------

bool cAchieveWidget::IsIntroPending() {
  const cPlayer* player = CurrentPlayer();
  return player != nullptr && player->introPending;
}

cParticleSystem* cAchieveWidget::Particles() {
  cTolvar* app = GetTolvar();
  return app != nullptr ? app->GetParticleSystem() : nullptr;
}

// --- focus ----------------------------------------------------------------------------

void cAchieveWidget::OnFocus() {
  hovered_ = nullptr;
  // While the intro is pending the unbought trophies start visible; otherwise they start with zero
  // alpha.
  const uint32_t tint = IsIntroPending() ? kWhite : kHiddenTint;
  for (cObject* object : Trophies()) {
    // Fully shown trophies keep their colour. One left in the middle of unlocking starts again
    // from this tint.
    if (AsTrophy(object)->GetMode() != kAchieveShown) object->SetColour(tint);
  }
  if (!menuMode_) {
    const vec2 pointer = screen_frame::Pointer();
    ObjectList objects;
    Collect(objects, kAllObjectTypes, -1);
    // The object already under the pointer counts as hovered from the start. TickGame acts only on
    // a change, so it opens no hint while it keeps picking that same object. When several are hit,
    // the last one collected wins.
    for (cObject* object : objects) {
      if (object->HitTest(pointer)) hovered_ = object;
    }
  }
  if (cParticleSystem* particles = Particles()) {
    spin_ = particles->AddSpinEmitter(kSpinSize, kSpinAt);
  }
}

void cAchieveWidget::OnUnfocus() {
  // The handle is let go before the particle system is cleared, so it does not keep hold of an
  // emitter of that system.
  spin_.Reset();
  if (cParticleSystem* particles = Particles()) particles->Clear();
}

// --- the step -------------------------------------------------------------------------

void cAchieveWidget::FixedUpdate() {
  if (IsEditor()) {
    editor_.Tick();
  } else {
    TickGame();
  }
}

void cAchieveWidget::TickGame() {
  if (cParticleSystem* particles = Particles()) particles->Update(cObject::kStep);
  cObject* candidate = screen_frame::StepAndPick(*this, screen_frame::Pointer(), !menuMode_);
  // A full turn takes 63 steps: after 62 the angle is about 6.2, and the next brings it to about
  // 6.3, past two pi, where it starts again from 0. The small remainder is dropped.
  highlightAngle_ += 0.1f;
  if (highlightAngle_ >= kTwoPi) highlightAngle_ = 0.0f;
  // The bubble is touched only when the hovered object changes; without this return it would be
  // opened again at every step.
  if (candidate == hovered_) return;
  // Hiding comes before showing because both work on the same hint function; in the other order
  // the new bubble would be closed at once.
  if (hovered_ != nullptr) screen_frame::HideHint(hint_);
  hovered_ = candidate;
  // A bought trophy has no text, and the bubble shows none.
  if (hovered_ != nullptr && !hovered_->GetHint().Empty()) screen_frame::ShowHint(hint_, hovered_);
}

// --- drawing --------------------------------------------------------------------------

void cAchieveWidget::Draw() {
  screen_frame::Draw(*this, [this](zel::cBatch& batch) {
    if (IsEditor()) {
      editor_.Draw(batch);
    } else {
      DrawGame();
    }
  });
}

rect cAchieveWidget::HighlightRect(rect r) {
  // The whole shortfall is added on both sides, which keeps the centre in place: a width of 60 is
  // 24 short, so x moves left by 24 and the width becomes 108. A width of 84 or more is left
  // alone.
  if (r.w < kHighlightMinSize) {
    const float grow = kHighlightMinSize - r.w;
    r.x -= grow;
    r.w += 2.0f * grow;
  }
  if (r.h < kHighlightMinSize) {
    const float grow = kHighlightMinSize - r.h;
    r.y -= grow;
    r.h += 2.0f * grow;
  }
  return r;
}

void cAchieveWidget::DrawGame() {
  zel::cBatch* batch = cObjectHost::Batch();
  if (batch == nullptr) return;
  // Layer 0 goes down before BlendAlpha and the others after it, in rising order, so that a higher
  // layer covers a lower one.
  screen_frame::DrawLayer(*this, *batch, 0);
  screen_frame::BlendAlpha();
  for (int32_t layer = 1; layer < kLayerCount; ++layer) {
    screen_frame::DrawLayer(*this, *batch, layer);
  }
  if (hovered_ != nullptr && highlight_.texture && highlight_.frames != nullptr &&
      highlight_.count > 0) {
    rect r = HighlightRect(hovered_->GetSelectRect());
    const float c = std::cos(highlightAngle_), s = std::sin(highlightAngle_);
    // The frame breathes around a fixed centre, since the size changes by twice the shift. At
    // angle 0 it is 2 units wider on the left and right with its height unchanged; a quarter turn
    // later it is the height that has grown.
    r.x -= 2.0f * c;
    r.y -= 2.0f * s;
    r.w += 4.0f * c;
    r.h += 4.0f * s;
    // An index beyond the last highlight frame uses the last one, so the frame table is not read
    // past its end.
    const int32_t frame = std::min(hovered_->GetHighlight(), highlight_.count - 1);
    zel::DrawFrame(*batch, highlight_.texture, r, highlight_.frames[frame], 32.0f, 32.0f, 0.0625f,
                   0.125f, true, kWhite);
    // Flushed here so that the highlight is drawn before the particles and they lie over it.
    screen_frame::Flush(*batch);
  }
  if (cParticleSystem* particles = Particles()) {
    particles->Render(ParticlePassAdditive);
    particles->Render(ParticlePassTop);
  }
  screen_frame::BlendOff();
}

// --- input ----------------------------------------------------------------------------

int32_t cAchieveWidget::OnInput(int32_t kind, int32_t value) {
  if (IsEditor()) {
    editor_.Input(kind, value, EditorCtrlHeld(), screen_frame::Pointer());
  } else {
    OnGameInput(kind, value);
  }
  return 0;
}

void cAchieveWidget::OnGameInput(int32_t kind, int32_t value) {
  if (kind == zel::InputKeyDown) {
    // Escape goes through the button "back", so both ways of leaving share the window function's
    // handling.
    if (value == kKeyEscape) ClickControl(u"achieve", u"back");
    return;
  }
  // Behind the main menu the board is only a picture: a press that falls
  // through the menu (it is not modal) never buys a trophy the player
  // cannot see.
  if (kind != zel::InputButtonDown || menuMode_) return;
  const vec2 pointer = screen_frame::Pointer();
  const ObjectList trophies = Trophies();
  // The search runs from the end, so where trophies overlap, the one collected last gets the
  // press. The first hit settles it even when that trophy cannot be bought, so a press never falls
  // through to one beneath.
  for (auto it = trophies.rbegin(); it != trophies.rend(); ++it) {
    cAchieve* trophy = AsTrophy(*it);
    if (!trophy->HitTest(pointer)) continue;
    if (trophy->GetMode() != kAchieveLocked) return;
    if (!Covers(Bank(), trophy->GetPrice())) {
      // Too little in the bank: the hint of the hovered object is brought up again and nothing is
      // bought.
      if (hovered_ != nullptr) screen_frame::ShowHint(hint_, hovered_);
      return;
    }
    Buy(trophy);
    return;
  }
}

void cAchieveWidget::Buy(cAchieve* trophy) {
  if (cGameServices* services = GetServices()) {
    // Neither the mode nor the bank is checked again here; OnGameInput has to do both before it
    // calls.
    services->TakeBank(trophy->GetPrice());
    services->PlaySound(kSoundAchieve);
  }
  if (cParticleSystem* particles = Particles()) {
    particles->AddBurst(kBurstParticles, RectHalfDiagonal(trophy->GetRect()), kWhite,
                        trophy->GetPosition());
  }
  // Leaving the locked mode is what keeps a second press from paying again, and from here on the
  // trophy counts in GetBoughtFraction.
  trophy->SetMode(kAchieveUnlocking);
  cGUI* gui = cGUI::Get();
  if (gui != nullptr && gui->IsWindowShown(u"train")) gui->CloseWindow(u"train");
}
