// The font's texture, taken from the texture registry by name.
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace zel {

void cFont::SetTexture(const cString& textureName, uint32_t width, uint32_t height) {
  textureName_ = textureName;
  texture_ = zel::GetTexture(textureName);
  if (texture_) {
    width = texture_->GetWidth();
    height = texture_->GetHeight();
  }
  normWidth_ = width;
  normHeight_ = height;
}

}  // namespace zel
