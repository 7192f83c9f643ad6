// The achievements screen "achieve": a board of trophies bought with the
// bank, the score banked after each level; also the main menu's backdrop
// (menu mode: the trophies are shown but never hovered or bought). It owns
// the profile's thirty achievements: after every step of play it finds the
// first one whose counter has reached its threshold and awards it once,
// with the HUD's popup and 5000 into the bank.
//
// The board is read from "{StaticPath}/level/achieve.lvx"; the trophies'
// modes are the profile's "achieve.dat".
#pragma once

#include <cstdint>

#include "engine/app/texture_info.h"
#include "game/achieve_screen.h"
#include "game/particle_emitter.h"
#include "screens/screen_editor.h"
#include "world/base_widget.h"
#include "world/object_host.h"

class cAchieve;
class cPlayer;

class cAchieveWidget : public cBaseWidget, public cObjectHost, public cAchieveScreen {
 public:
  static constexpr const char16_t* kLayoutFile = u"{StaticPath}/level/achieve.lvx";
  // What an award adds to the bank.
  static constexpr int32_t kAwardBonus = 5000;
  // The highlight frame grows a smaller trophy to this size.
  static constexpr float kHighlightMinSize = 84.0f;

  cAchieveWidget();
  ~cAchieveWidget() override;

  // --- the screen --------------------------------------------------------------
  void Draw() override;
  void FixedUpdate() override;
  // No trophy hovered; unbought ones start from their tint; the spinning
  // glow in the upper right corner.
  void OnFocus() override;
  // Every particle gone.
  void OnUnfocus() override;
  int32_t OnInput(int32_t kind, int32_t value) override;
  // Escape clicks "back" of window "achieve"; a press on an affordable
  // locked trophy buys it, outside menu mode only.
  void OnGameInput(int32_t kind, int32_t value);
  void DrawGame();
  void TickGame();

  // --- cAchieveScreen --------------------------------------------------------------
  zel::cWidget* AsWidget() override { return this; }
  void Clear() override;
  bool LoadLevel() override;
  void NewLevel() override;
  void SetHintFunction(zel::cWindowFunction* function) override { hint_ = function; }
  zel::cWindowFunction* GetHintFunction() const { return hint_; }
  void SetMenuMode(bool on) override { menuMode_ = on; }
  bool IsMenuMode() const override { return menuMode_; }
  void SetAchievementPopup(cAchievementPopup* popup) override { popup_ = popup; }
  int32_t CheckAchievements() override;
  void AwardAchievement(int32_t id) override;
  float GetBoughtFraction() override;
  bool CanBuyAny() override;

  // --- cProgressScreen: "achieve.dat" ----------------------------------------------
  bool LoadProgressState(zel::cByteStream& stream) override;
  void SaveProgressState(zel::cByteStream& stream) override;
  void ResetProgress() override;

  // --- the host of the board's objects ----------------------------------------------
  bool IsEditor() override { return cBaseWidget::IsEditor(); }
  cObject* GetHovered() override { return hovered_; }
  bool IsIntroPending() override;
  cParticleSystem* Particles() override;

  ObjectList Trophies() const;
  float GetHighlightAngle() const { return highlightAngle_; }
  // The rectangle the highlight frame is drawn in around a trophy's select
  // rectangle, before it breathes.
  static rect HighlightRect(rect select);

  // --- the editor of "achieve.lvx" ------------------------------------------------
  void OnToolbar(int32_t kind, const zel::cString& name, int32_t index) override {
    editor_.OnToolbar(kind, name, index);
  }
  void EditorInit() override { editor_.Init(); }
  cScreenEditor& Editor() { return editor_; }

 private:
  // Buys the trophy: the bank pays, the sound, the burst, the fade-in.
  void Buy(cAchieve* trophy);

  zel::cWindowFunction* hint_ = nullptr;
  cObject* hovered_ = nullptr;
  SpriteInfo highlight_;
  float highlightAngle_ = 0.0f;
  bool menuMode_ = true;
  cAchievementPopup* popup_ = nullptr;
  cEmitterHandle spin_;
  cAchieveEditor editor_;
};
