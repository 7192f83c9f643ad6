/*
 * Keeps the player's progress in the level points themselves: the medal and the current flag of
 * each point are the state, and the progression methods find it by walking Points(). Loading the
 * layout and resetting both end by opening level 0, so that a new game has a level to play. Draw,
 * FixedUpdate and OnInput each go either to the editor or to the game, whose step tracks the
 * object under the pointer in hovered_.
 */
#include "screens/map_widget.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/files/data_manager.h"
#include "engine/math/byte_stream.h"
#include "engine/render/texture.h"
#include "game/base_wf.h"
#include "gui/ctrl.h"
#include "gui/widget.h"
#include "screens/screen_frame.h"
#include "world/point.h"

namespace {

cPoint* AsPoint(cObject* object) { return static_cast<cPoint*>(object); }

// The map's two picture halves are drawn edge to edge: clamped, so that
// filtering never wraps the other edge in.
void ClampTexture(const char16_t* name) {
  if (auto texture = zel::GetTexture(name)) texture->SetAddressMode(zel::AddressClamp);
}

}  // namespace

cMapWidget::cMapWidget() : cBaseWidget(u"map", this), editor_(*this) {
  ClampTexture(u"map00_t");
  ClampTexture(u"map00_b");
}

cMapWidget::~cMapWidget() {
  if (!GetDeleted().empty()) {
    zel::Log(zel::LogWarning, u"cMapWidget",
             u"List of Safe Delete Objects is not empty. Clear method not called!");
  }
}

// --- the layout ------------------------------------------------------------------

void cMapWidget::Clear() {
  // Forgotten before the objects are freed, or GetHovered would hand out a pointer to an object
  // that is gone.
  hovered_ = nullptr;
  editor_.Clear();
  cBaseWidget::Clear();
}

bool cMapWidget::LoadLevel() {
  if (!screen_frame::LoadLayout(*this, kLayoutFile, u"cMapWidget::LoadLevel")) return false;
  OpenFirstLevel();
  return true;
}

void cMapWidget::NewLevel() {
  Clear();
  SetNextId(1);
  OpenFirstLevel();
}

ObjectList cMapWidget::Points() const {
  ObjectList points;
  Collect(points, kTypePoint, -1);
  return points;
}

// --- progression -------------------------------------------------------------------

int32_t cMapWidget::GetSelectedLevel() {
  // The first current point decides. With none chosen the answer is 0, the same as for a chosen
  // level 0.
  for (cObject* object : Points()) {
    if (AsPoint(object)->current) return AsPoint(object)->levelIndex;
  }
  return 0;
}

// Opens the locked points up to n and makes n the choice; medals already won stay. With n = 3,
// locked points 0 to 3 open and point 3 becomes current. The comparison is unsigned: -1 turns into
// the highest value, so every locked point opens.
void cMapWidget::SetCurrentLevel(int32_t n) {
  const uint32_t chosen = static_cast<uint32_t>(n);
  for (cObject* object : Points()) {
    cPoint* point = AsPoint(object);
    const uint32_t index = static_cast<uint32_t>(point->levelIndex);
    if (index <= chosen && point->medal == kMedalLocked) point->medal = kMedalOpen;
    point->current = index == chosen;
  }
}

void cMapWidget::SetMedal(int32_t level, int32_t medal) {
  for (cObject* object : Points()) {
    cPoint* point = AsPoint(object);
    // The best medal stays: a lower or equal one changes nothing.
    if (point->levelIndex == level && point->medal < medal) point->medal = medal;
  }
}

int32_t cMapWidget::GetMedal(int32_t level) {
  for (cObject* object : Points()) {
    if (AsPoint(object)->levelIndex == level) return AsPoint(object)->medal;
  }
  return kMedalLocked;
}

bool cMapWidget::HasGoldMedals(int32_t n) {
  const ObjectList points = Points();
  const auto gold = std::count_if(points.begin(), points.end(),
                                  [](cObject* o) { return AsPoint(o)->medal == kMedalGold; });
  return gold >= n;
}

// Only the first point of level 0 is looked at. If it is no longer locked nothing changes, the
// current choice included, so calling this again does not move the player's choice.
void cMapWidget::OpenFirstLevel() {
  for (cObject* object : Points()) {
    cPoint* point = AsPoint(object);
    if (point->levelIndex != 0) continue;
    if (point->medal == kMedalLocked) {
      point->medal = kMedalOpen;
      point->current = true;
    }
    return;
  }
}

// --- progress file -------------------------------------------------------------------

// From a new game: what a short or damaged record does not hold is never
// left as the previous player had it.
bool cMapWidget::LoadProgressState(zel::cByteStream& stream) {
  ResetProgress();
  return LoadState(stream);
}

void cMapWidget::SaveProgressState(zel::cByteStream& stream) { SaveState(stream, kTypePoint); }

void cMapWidget::ResetProgress() {
  // Without a readable layout the map is left empty rather than with the old points and their
  // medals.
  if (!LoadLevel()) NewLevel();
}

// --- the screen -----------------------------------------------------------------------

void cMapWidget::Draw() {
  screen_frame::Draw(*this, [this](zel::cBatch& batch) {
    if (IsEditor()) {
      editor_.Draw(batch);
    } else {
      DrawGame();
    }
  });
}

void cMapWidget::DrawGame() {
  zel::cBatch* batch = cObjectHost::Batch();
  if (batch == nullptr) return;
  screen_frame::DrawLayer(*this, *batch, 0);
  // Only layer 1 is drawn additively. The mode holds for what is drawn after it, so alpha blending
  // has to be set before layer 2.
  screen_frame::BlendAdditive();
  screen_frame::DrawLayer(*this, *batch, 1);
  screen_frame::BlendAlpha();
  for (int32_t layer = 2; layer < kLayerCount; ++layer) {
    screen_frame::DrawLayer(*this, *batch, layer);
  }
  screen_frame::BlendOff();
}

void cMapWidget::FixedUpdate() {
  if (IsEditor()) {
    editor_.Tick();
  } else {
    TickGame();
  }
}

void cMapWidget::TickGame() {
  cObject* picked = screen_frame::StepAndPick(*this, screen_frame::Pointer(), true);
  // While the pointer stays on the same object nothing more happens, so the sound plays once on
  // entering and not at every step.
  if (picked == hovered_) return;
  if (hovered_ != nullptr) screen_frame::HideHint(hint_);
  hovered_ = picked;
  if (hovered_ != nullptr) {
    screen_frame::PlayGuiSound(u"mouse_in");
    screen_frame::ShowHint(hint_, hovered_);
  }
}

int32_t cMapWidget::OnInput(int32_t kind, int32_t value) {
  if (IsEditor()) {
    editor_.Input(kind, value, EditorCtrlHeld(), screen_frame::Pointer());
  } else {
    OnGameInput(kind, value);
  }
  return 0;
}

void cMapWidget::OnGameInput(int32_t kind, int32_t value) {
  if (kind == zel::InputKeyDown) {
    // The keys reach the screen only when the window "map" did not take
    // them (it is not shown, or not active yet).
    if (value == kKeyEnter || value == kKeySpace) {
      ClickControl(u"map", u"play");
    } else if (value == kKeyEscape) {
      ClickControl(u"map", u"back");
    }
    return;
  }
  if (kind != zel::InputButtonDown) return;
  cObject* hit = screen_frame::TopmostAt(*this, screen_frame::Pointer(), kTypePoint);
  if (hit == nullptr) return;
  // Cleared on all points before the hit one is set, so one choice remains. A press beside the
  // points has already returned and keeps the old choice.
  for (cObject* object : Points()) AsPoint(object)->current = false;
  AsPoint(hit)->current = true;
  screen_frame::PlayGuiSound(u"click");
}
