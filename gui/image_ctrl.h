// An image: one quad of a texture's UV rect over the rect, tinted.
#pragma once

#include <memory>

#include "gui/ctrl.h"

namespace zel {

class cTexture;

class cImageCtrl : public cCtrl {
 public:
  cImageCtrl(cWindow* window, const cString& name) : cCtrl(window, name) {}

  void Draw() override;
  void Move(float dx, float dy, int32_t parts) override;
  void SetRect(float x, float y, float w, float h, int32_t parts) override;
  void SetUVRect(float u, float v, float w, float h, int32_t parts) override;
  bool HitTest(float x, float y) override { return IsStrictlyInside(rect_, x, y); }
  rect GetRect() override { return rect_; }
  // The registered texture of that name, or none (untextured quad).
  void SetTexture(const cString& name, int32_t parts) override;
  void SetColor(float r, float g, float b, int32_t parts) override;
  const char16_t* GetClassName() const override { return u"cImageCtrl"; }

  const rect& GetUVRect() const { return uv_; }
  const std::shared_ptr<cTexture>& GetTexturePtr() const { return texture_; }
  void SetTexturePtr(std::shared_ptr<cTexture> texture) { texture_ = std::move(texture); }
  uint32_t GetColour() const { return colour_; }

 private:
  rect rect_;
  rect uv_{0.0f, 0.0f, 1.0f, 1.0f};
  std::shared_ptr<cTexture> texture_;
  uint32_t colour_ = 0xFFFFFFFFu;
};

}  // namespace zel
