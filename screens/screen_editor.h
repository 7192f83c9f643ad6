// The editor of the world map and of the achievements board, for their
// layout files "map.lvx" and "achieve.lvx": the command toolbar ("_info",
// "_freeze", "_save"), the palette of each screen, the keys and the pointer
// on the shared object editing, the editor's picture and step. The map and
// the board each keep one; what differs (palette, blending of layer 1,
// level numbers of the map's points) comes from the screen's own subclass.
#pragma once

#include <cstdint>

#include "engine/math/string.h"
#include "world/object_editor.h"

class cScreenEditor {
 public:
  // screen: the map or the board; file: its layout file, written by "_save".
  cScreenEditor(cBaseWidget& screen, const char16_t* file);
  virtual ~cScreenEditor() = default;

  cObjectEditor& Objects() { return objects_; }
  const cObjectEditor& Objects() const { return objects_; }

  // List "first" of window "editor" gets its commands; "_info" shows the
  // overlay flag.
  void Init();
  // A press on a toolbar entry: a kind selects the palette entry, kind 0 a
  // command or a palette group.
  void OnToolbar(int32_t kind, const zel::cString& name, int32_t index);
  // A key or a pointer event of the screen in editor mode; the pointer is
  // the game's (GUI units).
  void Input(int32_t kind, int32_t value, bool ctrl, vec2 pointer);
  // The editor's picture and step in place of the game's.
  void Draw(zel::cBatch& batch) const;
  void Tick();
  // Nothing selected, the paste offset (0, 0).
  void Clear() { objects_.Clear(); }
  // The layout file written through the atomic writer; false (logged) when
  // it could not be, and the old file stays.
  bool Save();

 protected:
  // List "second" filled for the group (the group list for "second").
  virtual void FillPalette(const zel::cString& group) = 0;
  virtual bool AddsLayer1() const = 0;
  // The object just placed from the palette.
  virtual void OnPlaced(cObject* object) { (void)object; }
  // The selection about to be deleted.
  virtual void OnDeleting(const ObjectList& selection) { (void)selection; }

  cBaseWidget& Screen() { return screen_; }

 private:
  void ToggleInfo();
  void Freeze();
  void ShowFlags();

  cBaseWidget& screen_;
  const char16_t* file_;
  cObjectEditor objects_;
};

// The palettes of the two screens.
class cMapEditor : public cScreenEditor {
 public:
  explicit cMapEditor(cBaseWidget& screen);

 protected:
  void FillPalette(const zel::cString& group) override;
  bool AddsLayer1() const override { return true; }
  // A new point takes the next level number: the highest plus 1 (0 on an
  // empty map).
  void OnPlaced(cObject* object) override;
  // The points above a deleted point move down by one number.
  void OnDeleting(const ObjectList& selection) override;
};

class cAchieveEditor : public cScreenEditor {
 public:
  explicit cAchieveEditor(cBaseWidget& screen);

 protected:
  void FillPalette(const zel::cString& group) override;
  bool AddsLayer1() const override { return false; }
};
