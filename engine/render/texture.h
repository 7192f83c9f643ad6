// Textures: the device texture made from an image, the shared texture object
// that keeps a copy of its pixels whenever it has no device texture, and the
// global registry that maps names to shared textures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "backend/gfx_device.h"
#include "engine/files/image.h"
#include "engine/math/string.h"

namespace zel {

// Address modes (applied to u, v and w).
enum AddressMode : uint32_t { AddressWrap = backend::kGfxAddressWrap, AddressClamp = backend::kGfxAddressClamp };

// Filter kinds: 0 point, no mips; 1 linear, no mips; 2 linear with point
// mips; 3 linear with linear mips. Kinds 2 and 3 create the full mip chain.
struct DeviceTextureDesc {
  uint32_t width = 1;
  uint32_t height = 1;
  int32_t levels = 1;
  ImageFormat format = {0, 0, 0, 0};
  int32_t filter = 0;
  uint32_t address = AddressWrap;
};

// The device format of an image format; Unknown when there is none
// (RGBA4444 and the PVRTC formats among them).
backend::GfxFormat DeviceFormatOf(int32_t imageFormat);

// A texture on the device, with the description it was made from. Releases
// its device texture when it goes (made by cRender::CreateDeviceTexture).
class cDeviceTexture {
 public:
  cDeviceTexture(const DeviceTextureDesc& desc, backend::IGfxTexture* texture);
  ~cDeviceTexture();
  cDeviceTexture(const cDeviceTexture&) = delete;
  cDeviceTexture& operator=(const cDeviceTexture&) = delete;

  uint32_t GetWidth() const { return desc_.width; }
  uint32_t GetHeight() const { return desc_.height; }
  // The device's level count.
  int32_t GetLevelCount() const;
  const ImageFormat& GetFormat() const { return desc_.format; }
  int32_t GetFilter() const { return desc_.filter; }
  uint32_t GetAddressMode() const { return desc_.address; }
  // Takes effect at the next binding.
  void SetAddressMode(uint32_t mode) { desc_.address = mode; }
  backend::IGfxTexture* GetGfxTexture() const { return texture_; }

 private:
  DeviceTextureDesc desc_;
  backend::IGfxTexture* texture_;
};

class cTexture {
 public:
  // Stores the name, clones the image, address mode wrap, OnCreateContext.
  cTexture(const cString& name, const cImage& image);
  ~cTexture();
  cTexture(const cTexture&) = delete;
  cTexture& operator=(const cTexture&) = delete;

  // Makes the device texture from the image copy and frees the copy. True
  // when there was nothing to do or the device texture was made; false (the
  // copy kept, so that a later attempt can make it) when it could not be
  // made, and when a device texture already exists.
  bool OnCreateContext();
  // Copies the device texture's pixels back into an image copy and releases
  // the device texture.
  void OnDeleteContext();
  // Replaces the pixels (reload under the same name).
  void SetImage(const cImage& image);

  // The device texture's size, else the image copy's (at least 1), else 0.
  uint32_t GetWidth() const;
  uint32_t GetHeight() const;

  const cString& GetName() const { return name_; }
  cDeviceTexture* GetDeviceTexture() const { return device_.get(); }
  const cImage* GetImage() const { return image_.get(); }
  uint32_t GetAddressMode() const { return address_; }
  // Also on the device texture; takes effect at the next binding.
  void SetAddressMode(uint32_t mode);

 private:
  cString name_;
  std::unique_ptr<cDeviceTexture> device_;
  std::unique_ptr<cImage> image_;
  uint32_t address_ = AddressWrap;
};

using TexturePtr = std::shared_ptr<cTexture>;

// The global texture registry: name -> shared texture, in name order, and
// the names given to the script function excludeFromCompression.
class cTextureRegistry {
 public:
  std::map<cString, std::shared_ptr<cTexture>>& Textures() { return textures_; }
  std::vector<cString>& Excluded() { return excluded_; }
  void Clear() {
    textures_.clear();
    excluded_.clear();
  }

 private:
  std::map<cString, std::shared_ptr<cTexture>> textures_;
  std::vector<cString> excluded_;
};

cTextureRegistry& GetTextureRegistry();

// A new texture of the image, entered under its name (replacing the old
// entry, which lives on while others hold it).
std::shared_ptr<cTexture> CreateTexture(const cString& name, const cImage& image);
// The registered texture, or empty (nothing is entered for a missing name).
std::shared_ptr<cTexture> GetTexture(const cString& name);

// Every registered texture in name order: device textures rebuilt from the
// copies (after a new device exists), or copied back into memory (before the
// device goes).
void CreateAllContexts();
void DeleteAllContexts();

}  // namespace zel
