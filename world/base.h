// The workers' home base on a level: a building always standing (state 2
// from the start), with a row of small heads above it, one for every worker
// at home; once the level is won, one for every parade worker still waiting
// to set off. It is never clicked.
#pragma once

#include "engine/app/texture_info.h"
#include "world/object.h"

class cBase : public cObject {
 public:
  // The row of heads starts this far above the position; each head moves
  // the next one this far to the right.
  static constexpr float kHeadsRaise = 20.0f;
  static constexpr float kHeadSpacing = 15.0f;

  explicit cBase(cBaseWidget* owner);
  ~cBase() override;

  // The base picture, then the heads.
  void Draw() override;
  uint32_t GetType() const override { return kTypeBase; }
  // "base00" shows the base of build00; every name plays "life" looped.
  void Setup(const zel::cString& name) override;

  // How many heads the row shows now.
  int32_t CountHeads() const;

 private:
  SpriteInfo head_;
};
