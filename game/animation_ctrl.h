// An animated image: a tile sheet of columns x rows tiles, numbered row by
// row from the top-left, played in a loop at a frame rate. Until the first
// change of tile the image shows the UV rect its script set.
//
//   cAnimationCtrl* a = new cAnimationCtrl(window, u"flag");
//   a->SetTexture(u"flag_sheet", 0);
//   a->SetTileset(4, 2, 12.0f);   // 8 tiles, 12 a second
#pragma once

#include "engine/math/frame_counter.h"
#include "gui/image_ctrl.h"

class cAnimationCtrl : public zel::cImageCtrl {
 public:
  // One tile, 30 frames a second, playing.
  cAnimationCtrl(zel::cWindow* window, const zel::cString& name);

  // The sheet's grid and frame rate; the loop starts over at tile 0. Columns
  // and rows below 1 count as 1; a rate that is not above 0 (or no number)
  // plays at 30.
  void SetTileset(int32_t columns, int32_t rows, float fps);
  // An update (code 2, p1 milliseconds) advances the loop; a new tile sets
  // the UV rect.
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override;
  const char16_t* GetClassName() const override { return u"cAnimationCtrl"; }

  int32_t GetColumns() const { return columns_; }
  int32_t GetRows() const { return rows_; }
  const cFrameCounter& GetCounter() const { return counter_; }

  // The UV rect of tile f of a sheet of columns x rows (v counted from the
  // bottom of the texture).
  static rect TileUV(int32_t frame, int32_t columns, int32_t rows);

 private:
  int32_t columns_ = 1;
  int32_t rows_ = 1;
  cFrameCounter counter_;
};
