// The level editor: the level screen in editor mode edits the level's
// objects and its road tiles. Objects are placed from the palette (list
// "second" of window "editor"), picked, rubber-banded, dragged, moved and
// turned by keys, mirrored, layered, flagged, deleted, copied and pasted;
// in road mode the same is done to the road's tiles. The command toolbar
// (list "first") switches road mode and the info overlay, freezes layers,
// saves the level files and steps through the levels; the palette's
// "level" group adds, deletes and moves levels.
//
// Every command that leaves the level or writes the files stores the edited
// level into its record first, so that no edit is lost.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/string.h"
#include "world/object_editor.h"
#include "world/road.h"

namespace zel {
class cBatch;
}
class cLevelWidget;

class cLevelEditor {
 public:
  explicit cLevelEditor(cLevelWidget& level);

  cObjectEditor& Objects() { return objects_; }
  const cObjectEditor& Objects() const { return objects_; }
  bool IsRoadMode() const { return roadMode_; }
  const TileList& SelectedTiles() const { return tiles_; }

  // List "first" gets its commands; "_road" and "_info" show their flags.
  void Init();
  void OnToolbar(int32_t kind, const zel::cString& name, int32_t index);
  // A key or pointer event in editor mode (pointer in GUI units).
  void Input(int32_t kind, int32_t value, bool ctrl, vec2 pointer);
  void Draw(zel::cBatch& batch) const;
  void Tick();
  // Nothing selected, no tiles selected, the paste offset (0, 0).
  void Clear();

 private:
  cRoad* Road() const;
  void Key(int32_t key, bool ctrl);
  void Press(int32_t button, vec2 pointer);
  void Release();
  void MoveTo(vec2 pointer);
  void FillPalette(const zel::cString& group);
  void ToggleRoad();
  void ToggleInfo();
  void Freeze();
  void ShowFlags();
  // The edited level into its record (before the files are written or the
  // level is left).
  void Store();

  cLevelWidget& level_;
  cObjectEditor objects_;
  bool roadMode_ = false;
  TileList tiles_;
  std::vector<RoadTileRecord> copiedTiles_;
};
