// A nine-slice frame of a texture over its rect.
#pragma once

#include <memory>

#include "gui/ctrl.h"

namespace zel {

class cTexture;

// Also embedded by value in cFramedCtrl, which constructs it with a null window, so nothing here
// may rely on a window being present.
class cFrameCtrl : public cCtrl {
 public:
  cFrameCtrl(cWindow* window, const cString& name) : cCtrl(window, name) {}

  void Draw() override;
  void Move(float dx, float dy, int32_t parts) override;
  void SetRect(float x, float y, float w, float h, int32_t parts) override;
  void SetUVRect(float u, float v, float w, float h, int32_t parts) override;
  void SetFrame(float x, float y, float w, float h, float borderX, float borderY,
                int32_t parts) override;
  void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV,
                  int32_t parts) override;
  bool HitTest(float x, float y) override { return IsStrictlyInside(rect_, x, y); }
  rect GetRect() override { return rect_; }
  void SetTexture(const cString& name, int32_t parts) override;
  void SetColor(float r, float g, float b, int32_t parts) override;
  const char16_t* GetClassName() const override { return u"cFrameCtrl"; }

  // Whether the centre piece is drawn.
  virtual void SetDrawInner(bool on) { drawInner_ = on; }

  // Takes a texture the caller already holds, where SetTexture looks one up by name through
  // GetTexture.
  void SetTexturePtr(std::shared_ptr<cTexture> texture) { texture_ = std::move(texture); }

  // What the skinned controls draw the frame's pieces from.
  const std::shared_ptr<cTexture>& GetTexturePtr() const { return texture_; }
  const rect& GetUVRect() const { return uv_; }
  float GetBorderX() const { return borderX_; }
  float GetBorderY() const { return borderY_; }
  float GetBorderU() const { return borderU_; }
  float GetBorderV() const { return borderV_; }
  bool IsDrawInner() const { return drawInner_; }
  uint32_t GetColour() const { return colour_; }

 private:
  std::shared_ptr<cTexture> texture_;
  bool drawInner_ = true;
  // Move shifts only x and y; w and h change through SetRect and SetFrame.
  rect rect_;
  // SetUVRect replaces this alone and keeps the border UVs; SetUVFrame replaces both.
  rect uv_{0.0f, 0.0f, 1.0f, 1.0f};
  // One value per axis, with none separate for opposite sides. SetRect leaves the borders as they
  // are.
  float borderX_ = 0.0f;
  float borderY_ = 0.0f;
  float borderU_ = 0.0f;
  float borderV_ = 0.0f;
  // Full white until SetColor packs another colour.
  uint32_t colour_ = 0xFFFFFFFFu;
};

}  // namespace zel
