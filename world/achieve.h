// One trophy tile of the achievements board, bought with the banked score.
// A locked tile is nearly invisible and glows up while the pointer is on it;
// once bought it fades in and stays. Its price follows from its name ("000"
// to "020"); its mode lives in the profile's "achieve.dat".
#pragma once

#include <cstdint>

#include "world/object.h"

// Where a trophy stands.
enum AchieveMode : int32_t {
  kAchieveLocked = 0,
  kAchieveUnlocking = 1,  // bought, fading in
  kAchieveShown = 2,
};

class cAchieve : public cObject {
 public:
  // The glow of a hovered locked tile stops here.
  static constexpr int32_t kHoverAlpha = 200;
  // A bought tile is fully shown once its alpha reaches this.
  static constexpr int32_t kShownAlpha = 250;

  explicit cAchieve(cBaseWidget* owner);

  // The tint's alpha as the mode drives it, one change a step; every tile
  // is opaque while the intro is pending and in the editor. Then the base
  // step.
  void Update() override;
  // The picture; in the editor the name.
  void Draw() override;
  uint32_t GetType() const override { return kTypeAchieve; }
  // The price of the name and the picture "achieve030_<name>", looped.
  void Setup(const zel::cString& name) override;
  // The picture's own rectangle: a trophy's highlight frames the tile.
  rect GetSelectRect() override { return GetRect(); }
  // 1 while the bank covers the price (the affordable look of the frame).
  int32_t GetHighlight() override;
  bool LoadState(zel::cByteStream& stream, uint32_t version) override;
  bool SaveState(zel::cByteStream& stream) override;
  // Only a locked tile, strictly inside its picture.
  bool HitTest(vec2 point) override;
  // The text "Achieve<name>" while locked; nothing once bought.
  zel::cString GetHint() override;

  // Allows every change.
  virtual bool OnModeChange(int32_t oldMode, int32_t newMode);
  // Changes the mode when it differs and OnModeChange allows it.
  virtual void SetMode(int32_t mode);
  int32_t GetMode() const { return mode_; }
  int32_t GetPrice() const { return price_; }

  // The price of a tile of that name; 0 for a name outside the board.
  static int32_t PriceOf(const zel::cString& name);

 private:
  int32_t Alpha() const { return static_cast<int32_t>(GetColour() >> 24); }
  void SetAlpha(int32_t alpha);

  int32_t mode_ = kAchieveLocked;
  int32_t price_ = 0;
};
