// One level on the world map: the point the player clicks to choose the
// level it opens. It keeps the best medal won there (none while the level is
// locked, which shows nothing and takes no click) and whether it is the
// level chosen to be played next; the chosen point shows a running
// indicator under its picture. The map screen reads and writes the level
// index, the medal and the flag directly; the medal and the flag live in the
// profile's "map.dat".
#pragma once

#include <cstdint>

#include "engine/app/texture_info.h"
#include "engine/math/frame_counter.h"
#include "game/map_screen.h"
#include "world/object.h"

class cPoint : public cObject {
 public:
  // The indicator hangs this far below the point's picture.
  static constexpr float kIndicatorDrop = 20.0f;

  explicit cPoint(cBaseWidget* owner);
  ~cPoint() override;

  // The base step, the indicator's own frames, then the medal's picture
  // (its hovered look while the map's pointer is on it) played from its
  // first frame.
  void Update() override;
  // The picture, then the indicator of the chosen point; in the editor the
  // level index.
  void Draw() override;
  uint32_t GetType() const override { return kTypePoint; }
  // The eight medal pictures whatever the name, the indicator sprite and
  // its loop; then nothing shown until the first step.
  void Setup(const zel::cString& name) override;
  // The base record and the level index.
  bool Load(zel::cByteStream& stream, uint32_t version) override;
  bool Save(zel::cByteStream& stream) override;
  // The medal and the chosen flag.
  bool LoadState(zel::cByteStream& stream, uint32_t version) override;
  bool SaveState(zel::cByteStream& stream) override;
  // Strictly inside the picture (a locked point has none).
  bool HitTest(vec2 point) override;
  // "Level 1" for level index 0.
  zel::cString GetHint() override;

  int32_t levelIndex = 0;
  int32_t medal = kMedalLocked;
  bool current = false;

  const SpriteInfo& GetIndicator() const { return indicator_; }
  const cFrameCounter& GetIndicatorFrames() const { return indicatorFrames_; }

 private:
  SpriteInfo indicator_;
  cFrameCounter indicatorFrames_;
};
