// The level's background picture: two bands loaded from the data folder
// ("back/<name>_t", 1024 x 512, above; "back/<name>_b", 1024 x 256, below)
// and pinned to the screen's centre, so that together they fill the screen.
//
// Both bands are the textures "back_t" and "back_b", which every new level
// loads afresh in place: a background therefore belongs on levels only (the
// world map and achievements files never carry one).
#pragma once

#include <memory>

#include "world/object.h"

namespace zel {
class cTexture;
}

class cBack : public cObject {
 public:
  static constexpr float kCentreX = 512.0f;
  static constexpr float kCentreY = 384.0f;

  explicit cBack(cBaseWidget* owner);
  ~cBack() override;

  // Nothing advances.
  void Update() override {}
  // The lower band, then the upper band above it, in the tint colour; a
  // band whose picture is missing is left out.
  void Draw() override;
  uint32_t GetType() const override { return kTypeBack; }
  // A new name loads both bands under the shared texture names; the
  // current name reloads nothing. A missing picture is logged, and that
  // band shows nothing rather than the picture of the level before.
  void Setup(const zel::cString& name) override;
  // The whole screen around the position.
  rect GetRect() override;
  // The background never leaves the screen's centre (a loaded one keeps
  // its stored place: the file's record sets the position directly).
  using cObject::Move;
  using cObject::SetPosition;
  void Move(vec2 delta) override;
  void SetPosition(vec2 position) override;

  const std::shared_ptr<zel::cTexture>& GetTop() const { return top_; }
  const std::shared_ptr<zel::cTexture>& GetBottom() const { return bottom_; }

 private:
  // One band under its shared texture name, clamped at its edges; null
  // (and a log line) when its picture cannot be loaded.
  std::shared_ptr<zel::cTexture> LoadBand(const zel::cString& name, const char16_t* suffix,
                                          const char16_t* texture);

  std::shared_ptr<zel::cTexture> top_;
  std::shared_ptr<zel::cTexture> bottom_;
};
