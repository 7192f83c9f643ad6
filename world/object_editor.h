// The object editing shared by the three editors (the level, the world map,
// the achievements board): the selection, the palette entry to place, the
// selection rectangle and the dragging, the copy buffer with its paste
// offset, and the moves, turns, mirroring, layering and deleting of the
// selected objects. Each screen keeps one, feeds it the pointer and the
// keys of its editor and adds what only it has (the level's road mode and
// object flags, the map's level numbers).
//
//   cObjectEditor editor(screen, cObjectEditor::PickOrder::kFront);
//   editor.Press(pointer);          // places, drags, picks or starts a rectangle
//   editor.MoveTo(pointer);
//   editor.Release();
//   EditorKeyEffect effect;
//   if (EditorKeyEffectOf(key, ctrl, &effect)) editor.Apply(effect, nullptr);
#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/byte_stream.h"
#include "engine/math/rect.h"
#include "engine/math/string.h"
#include "engine/math/vec.h"
#include "world/base_widget.h"

// The keys of the editors (virtual key codes).
enum EditorKey : int32_t {
  kEditorKeyEscape = 27,
  kEditorKeyLeft = 37,
  kEditorKeyUp = 38,
  kEditorKeyRight = 39,
  kEditorKeyDown = 40,
  kEditorKeyDelete = 46,
  kEditorKey0 = 48,
  kEditorKey9 = 57,
  kEditorKeyA = 65,
  kEditorKeyC = 67,
  kEditorKeyD = 68,
  kEditorKeyF = 70,
  kEditorKeyM = 77,
  kEditorKeyN = 78,
  kEditorKeyR = 82,
  kEditorKeyS = 83,
  kEditorKeyV = 86,
  kEditorKeyPlus = 187,
  kEditorKeyComma = 188,
  kEditorKeyMinus = 189,
  kEditorKeyPeriod = 190,
};

// What an arrow, a digit, "," or "." asks of the selection.
struct EditorKeyEffect {
  vec2 move{0.0f, 0.0f};
  float rotation = 0.0f;
  int32_t layer = -1;  // -1: stays
};

// The left Ctrl key held now (the keyboard's state); tests set their own
// query (null: the keyboard's again).
bool EditorCtrlHeld();
void SetEditorCtrlQuery(bool (*query)());

// The move (1, 10 with Ctrl), the turn (15 degrees, 90 with Ctrl) or the
// layer (the digit) of the key; false for every other key.
bool EditorKeyEffectOf(int32_t key, bool ctrl, EditorKeyEffect* effect);

namespace zel {
class cBatch;
}

class cObjectEditor;

// The editor's picture of a screen, inside the 1024 x 768 pass: black, then
// layer 0, layer 1 added when additiveLayer1 is set (alpha-blended
// otherwise), layers 2 to 9 alpha-blended, the batch flushed after each;
// with the info overlay, debug() (the road's tiles) and each selected
// object's debug drawing, and the line "fps: %i, dips: %i, poly: %i" of the
// last frame; the selection rectangle; blending and alpha test off.
void DrawEditorScene(const cBaseWidget& screen, zel::cBatch& batch, const cObjectEditor& editor,
                     bool additiveLayer1, const std::function<void()>& debug);

class cObjectEditor {
 public:
  static constexpr float kTurnStep = 0.2617994f;
  static constexpr float kTurnQuarter = 1.5707964f;
  static constexpr float kPasteStep = 10.0f;

  // Where the rectangle's pick puts what it finds: appended (the level, where
  // an empty rectangle takes everything) or each at the front (the map and
  // the board).
  enum class PickOrder { kAppend, kFront };

  cObjectEditor(cBaseWidget& screen, PickOrder order) : screen_(screen), order_(order) {}

  // --- the state -----------------------------------------------------------
  ObjectList& Selection() { return selection_; }
  const ObjectList& Selection() const { return selection_; }
  uint32_t GetPaletteKind() const { return paletteKind_; }
  const zel::cString& GetPaletteName() const { return paletteName_; }
  void SetPalette(uint32_t kind, const zel::cString& name) {
    paletteKind_ = kind;
    paletteName_ = name;
  }
  bool IsInfoShown() const { return info_; }
  void ToggleInfo() { info_ = !info_; }
  bool IsSelecting() const { return selecting_; }
  bool IsDragging() const { return dragging_; }
  const rect& GetSelectRect() const { return selectRect_; }
  vec2 GetLastPointer() const { return lastPointer_; }
  vec2 GetPasteOffset() const { return pasteOffset_; }
  // An object never picked (the level's road).
  void SetExcluded(cObject* object) { excluded_ = object; }
  // The selection emptied, the paste offset (0, 0), no rectangle, no drag.
  void Clear();

  // --- picking ---------------------------------------------------------------
  // Empties the list, then every pickable object (a layer without its pick
  // flag, outside the editor mask, not excluded) whose rect strictly holds
  // the point goes to the front of the list: the topmost comes first.
  int32_t PickAt(ObjectList& list, vec2 point) const;
  // Empties the list, then every pickable object whose rect strictly
  // overlaps the rectangle, in the pick order.
  int32_t PickInRect(ObjectList& list, const rect& area) const;
  // The point strictly inside the rect of a listed object.
  static bool IsPointInList(const ObjectList& list, vec2 point);

  // --- the pointer -------------------------------------------------------------
  // A press of the left or middle button: the palette entry placed at the
  // pointer (new id, named by the palette, the only one selected) and
  // returned; or the drag of the selection under the pointer, of the
  // topmost object there, or a new rectangle. null unless placed.
  cObject* Press(vec2 pointer);
  // The right button: no palette entry, nothing selected.
  void PressRight(vec2 pointer);
  // The rectangle made positive and, when one was drawn, what it overlaps
  // selected; no rectangle, no drag.
  void Release();
  // The rectangle follows the pointer, or the dragged selection moves with it.
  void MoveTo(vec2 pointer);

  // The pieces of the pointer handling, for a screen that drags things of
  // its own (the level's road tiles).
  void BeginRect(vec2 pointer);
  void BeginDrag() { dragging_ = true; }
  void SetLastPointer(vec2 pointer) { lastPointer_ = pointer; }
  // Ends rectangle and drag; true with the rectangle (made positive) when
  // one was drawn.
  bool EndPointer(rect* drawn);
  // The pointer's move since the last position; a rectangle being drawn
  // follows it. The pointer becomes the last position.
  vec2 Track(vec2 pointer);

  // The editor's step: every object of every layer updated (over a snapshot
  // of each layer), nothing of the game's step.
  void Tick();

  // --- the selection -------------------------------------------------------------
  // Moves, turns and layers every selected object (keepLayer: objects that
  // stay on their layer).
  void Apply(const EditorKeyEffect& effect, bool (*keepLayer)(cObject*));
  // Each selected object through the screen's DeleteObject (which may refuse
  // some), then nothing selected.
  void DeleteSelection();
  void MirrorSelection();
  // To the end / the start of their layers, from the last selected.
  void SelectionToFront();
  void SelectionToBack();
  // The type bit and record of each selected object into the copy buffer;
  // the paste offset becomes (10, 10).
  void Copy();
  // New objects from the copy buffer with new ids, moved by the paste
  // offset, become the selection; the offset grows by (10, 10). An empty
  // buffer makes nothing.
  void Paste();

 private:
  bool IsPickable(cObject* object, int32_t layer) const;

  cBaseWidget& screen_;
  PickOrder order_;
  ObjectList selection_;
  uint32_t paletteKind_ = 0;
  zel::cString paletteName_;
  bool info_ = false;
  bool selecting_ = false;
  bool dragging_ = false;
  vec2 lastPointer_{0.0f, 0.0f};
  rect selectRect_{0.0f, 0.0f, 0.0f, 0.0f};
  zel::cByteStream copyBuffer_;
  vec2 pasteOffset_{0.0f, 0.0f};
  cObject* excluded_ = nullptr;
};
