// A piece of scenery placed anywhere on a level, the world map or the
// achievements screen: one looping animation, some of them swaying from
// their foot (trees, palms, a snowman) or scrolling their texture (a cloud);
// also the level's finish flag. It takes no part in play.
//
// The name picks the sprite: ";texture;sprite" names a sprite of a texture,
// ";;sprite" an extended sprite, "finish" the finish flag; any other name
// shows nothing.
#pragma once

#include "world/object.h"

namespace zel {
class cBatch;
}

class cDecor : public cObject {
 public:
  // The fixed swing of each swaying kind, in radians.
  static constexpr float kTreeFrom = -0.1309f;    // -pi/24
  static constexpr float kTreeTo = 0.06545f;      // pi/48
  static constexpr float kNewTreeWide = 0.06545f; // pi/48
  static constexpr float kNewTreeNarrow = 0.0561f;  // pi/56
  static constexpr float kSnowman = 0.2094f;      // pi/15
  // The texture scroll wraps back to 0 here.
  static constexpr float kScrollWrap = 10.0f;

  explicit cDecor(cBaseWidget* owner) : cObject(owner) {}

  // State 0 becomes 2; in state 2 the scroll or the sway phase moves; then
  // the base step.
  void Update() override;
  // The base drawing, the scrolled frame, or the swaying quad written
  // straight into the batch (six vertices, no allocation).
  void Draw() override;
  uint32_t GetType() const override { return kTypeDecor; }
  // Registers "life" by the name and the sway or scroll of its sprite, then
  // plays "life" looped from its start.
  void Setup(const zel::cString& name) override;

  float GetSwayFrom() const { return swayFrom_; }
  float GetSwayTo() const { return swayTo_; }
  float GetSwayPhase() const { return swayPhase_; }
  float GetSwaySpeed() const { return swaySpeed_; }
  void SetSwayPhase(float phase) { swayPhase_ = phase; }
  float GetScrollU() const { return scrollU_; }
  float GetScrollV() const { return scrollV_; }
  float GetScrollSpeedU() const { return scrollSpeedU_; }
  bool Stretches() const { return stretch_ != 0; }
  bool Sways() const { return swayFrom_ != swayTo_; }

 private:
  // The sway or scroll of the sprite's name (nothing for other names).
  void SetMotionFor(const zel::cString& sprite);
  void DrawSwaying(zel::cBatch& batch);

  float swayFrom_ = 0.0f;
  float swayTo_ = 0.0f;
  float swayPhase_ = 0.0f;
  float swaySpeed_ = 1.0f;
  float scrollU_ = 0.0f;
  float scrollV_ = 0.0f;
  float scrollSpeedU_ = 0.0f;
  float scrollSpeedV_ = 0.0f;
  uint8_t stretch_ = 0;
};
