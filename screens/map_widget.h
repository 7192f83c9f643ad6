// The world map, the screen "map" between levels: one level point for each
// level of the game on a painted landscape. It keeps the progression (which
// levels are open, the best medal of each, the level chosen to be played
// next), lets the player choose an open level by clicking its point, shows
// the level's number in a bubble under the pointer, and starts the chosen
// level from its window "map" (Enter and Space press "play", Escape
// "back").
//
// The scene is read from "{StaticPath}/level/map.lvx"; the medals and the
// choice are the profile's "map.dat" (the points' progress records).
#pragma once

#include <cstdint>

#include "game/map_screen.h"
#include "screens/screen_editor.h"
#include "world/base_widget.h"
#include "world/object_host.h"

class cPoint;

class cMapWidget : public cBaseWidget, public cObjectHost, public cMapScreen {
 public:
  static constexpr const char16_t* kLayoutFile = u"{StaticPath}/level/map.lvx";

  cMapWidget();
  ~cMapWidget() override;

  // --- the screen --------------------------------------------------------------
  void Draw() override;
  // The objects' step and the hover, or the editor's step.
  void FixedUpdate() override;
  // Forwards to OnGameInput, or to the editor in editor mode; never takes
  // the input.
  int32_t OnInput(int32_t kind, int32_t value) override;
  // Enter and Space click "play" and Escape "back" of window "map"; a press
  // of any button on an open point chooses its level.
  void OnGameInput(int32_t kind, int32_t value);
  void DrawGame();
  void TickGame();

  // --- cMapScreen ----------------------------------------------------------------
  zel::cWidget* AsWidget() override { return this; }
  // Forgets the hovered point, then every object freed.
  void Clear() override;
  bool LoadLevel() override;
  // Empty, next id 1, then the first level opened (there is none).
  void NewLevel() override;
  void SetHintFunction(zel::cWindowFunction* function) override { hint_ = function; }
  zel::cWindowFunction* GetHintFunction() const { return hint_; }
  int32_t GetSelectedLevel() override;
  void SetCurrentLevel(int32_t n) override;
  void SetMedal(int32_t level, int32_t medal) override;
  int32_t GetMedal(int32_t level) override;
  bool HasGoldMedals(int32_t n) override;
  void OpenFirstLevel() override;

  // --- cProgressScreen: "map.dat" ------------------------------------------------
  bool LoadProgressState(zel::cByteStream& stream) override;
  void SaveProgressState(zel::cByteStream& stream) override;
  // A new game: the layout read again, level 0 open.
  void ResetProgress() override;

  // --- the host of the map's objects ---------------------------------------------
  bool IsEditor() override { return cBaseWidget::IsEditor(); }
  cObject* GetHovered() override { return hovered_; }

  // The points in layer and list order.
  ObjectList Points() const;

  // --- the editor of "map.lvx" -----------------------------------------------------
  void OnToolbar(int32_t kind, const zel::cString& name, int32_t index) override {
    editor_.OnToolbar(kind, name, index);
  }
  void EditorInit() override { editor_.Init(); }
  cScreenEditor& Editor() { return editor_; }

 private:
  zel::cWindowFunction* hint_ = nullptr;
  cObject* hovered_ = nullptr;
  cMapEditor editor_;
};
