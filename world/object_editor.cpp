/*
 * Turns pointer presses and key codes into changes to a screen's objects, and draws the scene
 * being edited. A press places a palette object, starts a drag or opens a rectangle; moves then
 * shift the selection or stretch the rectangle, and the release ends both and selects what the
 * rectangle overlaps. The key effects, mirroring, reordering, copying and deleting all work on
 * that one selection list. It holds bare object pointers, so an object destroyed by other means
 * has to leave the list first.
 */
#include "world/object_editor.h"

#include <algorithm>

#include "engine/core/game.h"
#include "engine/math/format.h"
#include "engine/platform/shell.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "world/object.h"
#include "world/rect_util.h"

namespace {
bool (*gCtrlQuery)() = nullptr;
}  // namespace

bool EditorCtrlHeld() { return gCtrlQuery != nullptr ? gCtrlQuery() : zel::IsLeftCtrlDown(); }
void SetEditorCtrlQuery(bool (*query)()) { gCtrlQuery = query; }

// The result is built in a local and copied out only for a known key, so on false the caller's
// effect keeps its old value.
bool EditorKeyEffectOf(int32_t key, bool ctrl, EditorKeyEffect* effect) {
  const float step = ctrl ? 10.0f : 1.0f;
  const float turn = ctrl ? cObjectEditor::kTurnQuarter : cObjectEditor::kTurnStep;
  EditorKeyEffect e;
  switch (key) {
    case kEditorKeyLeft:
      e.move = {-step, 0.0f};
      break;
    case kEditorKeyRight:
      e.move = {step, 0.0f};
      break;
    case kEditorKeyUp:
      e.move = {0.0f, step};
      break;
    case kEditorKeyDown:
      e.move = {0.0f, -step};
      break;
    case kEditorKeyComma:
      e.rotation = turn;
      break;
    case kEditorKeyPeriod:
      e.rotation = -turn;
      break;
    default:
      // The digit codes are consecutive, so key 53 gives layer 53 - 48 = 5.
      if (key < kEditorKey0 || key > kEditorKey9) return false;
      e.layer = key - kEditorKey0;
      break;
  }
  *effect = e;
  return true;
}

// The palette, the copy buffer and the excluded object survive. With the offset back at zero, a
// paste straight after this puts the copies exactly on their saved positions.
void cObjectEditor::Clear() {
  selection_.clear();
  pasteOffset_ = {0.0f, 0.0f};
  selectRect_ = {};
  selecting_ = false;
  dragging_ = false;
}

bool cObjectEditor::IsPickable(cObject* object, int32_t layer) const {
  if (screen_.IsLayerFrozen(layer)) return false;
  if (object == excluded_) return false;
  return !object->IsType(screen_.GetEditorMask());
}

int32_t cObjectEditor::PickAt(ObjectList& list, vec2 point) const {
  list.clear();
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    for (cObject* object : screen_.GetLayer(layer)) {
      if (IsPickable(object, layer) && PointInRect(point, object->GetRect())) {
        // Layers are scanned from 0 up, so inserting at the front reverses the drawing order: A on
        // layer 1 and B on layer 3 give [B, A], and Press() takes B.
        list.insert(list.begin(), object);
      }
    }
  }
  return static_cast<int32_t>(list.size());
}

int32_t cObjectEditor::PickInRect(ObjectList& list, const rect& area) const {
  list.clear();
  // All four fields must be zero. A plain click at (300, 200) leaves {300, 200, 0, 0}, which still
  // goes through the overlap test.
  const bool all = order_ == PickOrder::kAppend && area.x == 0.0f && area.y == 0.0f &&
                   area.w == 0.0f && area.h == 0.0f;
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    for (cObject* object : screen_.GetLayer(layer)) {
      if (!IsPickable(object, layer)) continue;
      if (!all && !RectsOverlap(object->GetRect(), area)) continue;
      if (order_ == PickOrder::kFront) {
        list.insert(list.begin(), object);
      } else {
        list.push_back(object);
      }
    }
  }
  return static_cast<int32_t>(list.size());
}

bool cObjectEditor::IsPointInList(const ObjectList& list, vec2 point) {
  return std::any_of(list.begin(), list.end(),
                     [&](cObject* object) { return PointInRect(point, object->GetRect()); });
}

// The order of the tests matters. A palette entry wins over picking and stays set, so the next
// press places another object. A press on the selection is tested before PickAt(), which would
// otherwise reduce a selected group to one object and make dragging it as a whole impossible.
cObject* cObjectEditor::Press(vec2 pointer) {
  cObject* placed = nullptr;
  if (paletteKind_ != 0) {
    selection_.clear();
    placed = screen_.CreateObject(paletteKind_);
    // When creation fails, the selection is already empty, no drag starts and null is returned.
    if (placed != nullptr) {
      placed->SetId(screen_.GetNextId());
      screen_.SetNextId(screen_.GetNextId() + 1);
      placed->Setup(paletteName_);
      placed->SetPosition(pointer);
      selection_.push_back(placed);
      dragging_ = true;
    }
  } else if (IsPointInList(selection_, pointer)) {
    dragging_ = true;
  } else {
    ObjectList under;
    if (PickAt(under, pointer) > 0) {
      selection_.assign(1, under.front());
      dragging_ = true;
    } else {
      BeginRect(pointer);
    }
  }
  // Set on every path, so the first MoveTo() measures from the press: from (100, 100) to (105, 98)
  // is a move of (5, -2).
  lastPointer_ = pointer;
  return placed;
}

void cObjectEditor::PressRight(vec2 pointer) {
  // Kind 0 is what lets the next Press() go on to picking.
  SetPalette(0, zel::cString());
  selection_.clear();
  lastPointer_ = pointer;
}

void cObjectEditor::BeginRect(vec2 pointer) {
  selecting_ = true;
  selectRect_ = {pointer.x, pointer.y, 0.0f, 0.0f};
}

// A rectangle drawn from (200, 150) to (120, 180) has w = -80 and h = 30; it becomes x = 120, w =
// 80 with y and h unchanged. The flags are reset here, so a second call returns false.
bool cObjectEditor::EndPointer(rect* drawn) {
  if (selectRect_.w < 0.0f) {
    selectRect_.x += selectRect_.w;
    selectRect_.w = -selectRect_.w;
  }
  if (selectRect_.h < 0.0f) {
    selectRect_.y += selectRect_.h;
    selectRect_.h = -selectRect_.h;
  }
  const bool was = selecting_;
  *drawn = selectRect_;
  selectRect_ = {};
  selecting_ = false;
  dragging_ = false;
  return was;
}

void cObjectEditor::Release() {
  rect drawn;
  // The end of a drag leaves the selection alone, while a rectangle that overlaps nothing empties
  // it.
  if (EndPointer(&drawn)) PickInRect(selection_, drawn);
}

vec2 cObjectEditor::Track(vec2 pointer) {
  const vec2 delta = pointer - lastPointer_;
  if (selecting_) {
    // The size is taken from the fixed corner and may be negative until EndPointer() turns it
    // round.
    selectRect_.w = pointer.x - selectRect_.x;
    selectRect_.h = pointer.y - selectRect_.y;
  }
  lastPointer_ = pointer;
  return delta;
}

void cObjectEditor::MoveTo(vec2 pointer) {
  // Tracked even when nothing is dragged: BeginDrag() does not set the last position, and a stale
  // one would make the objects jump.
  const vec2 delta = Track(pointer);
  if (!selecting_ && dragging_) {
    for (cObject* object : selection_) object->Move(delta);
  }
}

void cObjectEditor::Apply(const EditorKeyEffect& effect, bool (*keepLayer)(cObject*)) {
  const bool moves = effect.move.x != 0.0f || effect.move.y != 0.0f;
  for (cObject* object : selection_) {
    if (moves) object->Move(effect.move);
    if (effect.rotation != 0.0f) object->SetAngle(object->GetAngle() + effect.rotation);
    // keepLayer guards only the layer; such an object has still been moved and turned above.
    if (effect.layer >= 0 && !(keepLayer != nullptr && keepLayer(object))) {
      object->SetLayer(effect.layer);
    }
  }
}

void cObjectEditor::Tick() {
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    // A copy, because Update() may change the layer's own list while the loop runs.
    const ObjectList objects = screen_.GetLayer(layer);
    for (cObject* object : objects) object->Update();
  }
}

void cObjectEditor::DeleteSelection() {
  for (cObject* object : selection_) screen_.DeleteObject(object);
  selection_.clear();
}

void cObjectEditor::MirrorSelection() {
  for (cObject* object : selection_) object->Mirror() = object->Mirror() != 0 ? 0 : 1;
}

void cObjectEditor::SelectionToFront() {
  // With the topmost object first in the list [A, B, C], C is moved first and A last, so A ends on
  // top and the three keep their relative order.
  for (auto it = selection_.rbegin(); it != selection_.rend(); ++it) screen_.BringToFront(*it);
}

void cObjectEditor::SelectionToBack() {
  for (auto it = selection_.rbegin(); it != selection_.rend(); ++it) screen_.SendToBack(*it);
}

// The buffer holds saved bytes, not pointers, so the originals may change or be deleted before the
// paste.
void cObjectEditor::Copy() {
  copyBuffer_.Clear();
  for (cObject* object : selection_) {
    copyBuffer_.WriteUInt32(object->GetType());
    object->Save(copyBuffer_);
  }
  pasteOffset_ = {kPasteStep, kPasteStep};
}

void cObjectEditor::Paste() {
  selection_.clear();
  // Rewinding lets one copy be pasted repeatedly: an object saved at (100, 50) appears at (110,
  // 60), then at (120, 70).
  copyBuffer_.SetReadPosition(0);
  // The records were written by this build's own objects: they read back
  // whole, version 2 as in the files.
  constexpr uint32_t kRecordVersion = 2;
  while (copyBuffer_.Remaining() > 0) {
    cObject* object = screen_.CreateObject(copyBuffer_.ReadUInt32());
    if (object == nullptr) break;
    // Records carry no length, so after a failed one the start of the next is unknown and reading
    // stops. The copies made before it stay selected.
    if (!object->Load(copyBuffer_, kRecordVersion)) {
      screen_.DeleteObject(object);
      break;
    }
    // Given after Load(), so that nothing read from the record can leave the copy with the
    // original's id.
    object->SetId(screen_.GetNextId());
    screen_.SetNextId(screen_.GetNextId() + 1);
    object->Move(pasteOffset_);
    selection_.push_back(object);
  }
  pasteOffset_ += vec2(kPasteStep, kPasteStep);
}

void DrawEditorScene(const cBaseWidget& screen, zel::cBatch& batch, const cObjectEditor& editor,
                     bool additiveLayer1, const std::function<void()>& debug) {
  cRender* render = GetRender();
  if (render == nullptr) return;
  // What the last frame cost, before this one adds to it.
  const zel::FrameStats stats = render->GetFrameStats();
  // Blending is render state while the quads wait in the batch, so the batch has to be flushed
  // before the blending changes. Clearing it keeps the same quads from being sent again.
  auto flush = [&] {
    render->FlushBatch(batch);
    batch.Clear();
  };
  constexpr rect kScreen{0.0f, 0.0f, 1024.0f, 768.0f};
  constexpr rect kWholeUV{0.0f, 0.0f, 1.0f, 1.0f};
  render->SetBlendMode(zel::BlendModeNone, 0.0f);
  zel::DrawQuad(batch, nullptr, kScreen, kWholeUV, 0xFF000000u);
  flush();
  // Layer 0 matches neither branch and keeps the blending set for the black backdrop.
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    if (layer == 1 && additiveLayer1) {
      render->SetBlend(zel::BlendOne, zel::BlendOne);
    } else if (layer >= 1) {
      render->SetBlend(zel::BlendSrcAlpha, zel::BlendInvSrcAlpha);
    }
    const ObjectList objects = screen.GetLayer(layer);
    for (cObject* object : objects) object->Draw();
    flush();
  }
  render->SetBlend(zel::BlendSrcAlpha, zel::BlendInvSrcAlpha);
  if (editor.IsInfoShown()) {
    if (debug) debug();
    for (cObject* object : editor.Selection()) object->DrawDebug();
    flush();
    const cGame* game = cGame::Get();
    zel::cString line;
    zel::Format(line, u"fps: %i, dips: %i, poly: %i", game != nullptr ? game->GetFPS() : 0,
                stats.calls, stats.triangles);
    zel::DrawText(batch, line, 10.0f, 745.0f, zel::FindFont(u"a_fontsystem14"), 0xFFFFFFFFu);
    flush();
  }
  const rect& area = editor.GetSelectRect();
  if (area.w != 0.0f || area.h != 0.0f) {
    zel::DrawQuad(batch, nullptr, area, kWholeUV, 0x40000080u);
    flush();
  }
  render->SetBlendMode(zel::BlendModeNone, 0.0f);
  render->SetAlphaTest(0, 0.0f);
}
