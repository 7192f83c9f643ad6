/*
 * Keeps texture pixels in one of two places: a device texture while a graphics device can hold
 * them, or an image in memory otherwise. Creating a context uploads the image and then drops it;
 * deleting the context reads the levels back and then drops the device texture. A registry maps
 * names to shared textures, so the whole set can be moved out before the device goes and back in
 * once a new one exists. Both directions share one copy routine, which handles differing pixel
 * sizes and row pitches.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/render.h"

namespace zel {

namespace {

// A power of two has a single bit set, so v & (v - 1) clears it to 0: 8 & 7 is 0, but 12 & 11 is
// 8. Zero would pass that test too and is excluded first.
bool IsPowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// Copies one level from the image's packed rows into a locked device level
// (or back, when toDevice is false). RGB8 pixels are widened to the device's
// four bytes (the fourth 255) and narrowed again on the way back.
void CopyLevel(uint8_t* image, size_t imageBytes, int32_t imageFormat, uint32_t width,
               uint32_t height, const backend::GfxLockedRect& locked, backend::GfxFormat format,
               size_t deviceBytes, bool toDevice) {
  auto* device = static_cast<uint8_t*>(locked.bits);
  const size_t pitch = locked.pitch > 0 ? static_cast<size_t>(locked.pitch) : 0;
  if (imageFormat == ImageRgb8) {
    for (uint32_t y = 0; y < height; ++y) {
      uint8_t* row = device + y * pitch;
      uint8_t* src = image + static_cast<size_t>(y) * width * 3;
      for (uint32_t x = 0; x < width; ++x) {
        // Stops at the first pixel whose three bytes would end past the image data. With width 2,
        // pixel (1, 1) ends at 6 + 3 + 3 = 12, so an 11-byte image leaves it out.
        if (static_cast<size_t>(y) * width * 3 + x * 3 + 3 > imageBytes) return;
        if (toDevice) {
          row[x * 4 + 0] = src[x * 3 + 0];
          row[x * 4 + 1] = src[x * 3 + 1];
          row[x * 4 + 2] = src[x * 3 + 2];
          row[x * 4 + 3] = 255;
        } else {
          src[x * 3 + 0] = row[x * 4 + 0];
          src[x * 3 + 1] = row[x * 4 + 1];
          src[x * 3 + 2] = row[x * 4 + 2];
        }
      }
    }
    return;
  }
  const size_t packed = backend::GfxRowPitch(format, width);
  if (pitch == packed || pitch == 0) {
    // With equal row lengths the level is one block; the smaller size bounds the copy on both
    // sides.
    size_t n = std::min(imageBytes, deviceBytes);
    if (toDevice) {
      std::memcpy(device, image, n);
    } else {
      std::memcpy(image, device, n);
    }
    return;
  }
  // A device with padded rows: row by row.
  const size_t rows = packed ? deviceBytes / packed : 0;
  const size_t n = std::min(packed, pitch);
  // The row count comes from the level's bytes rather than its height, because a row of a
  // compressed format covers several pixel lines. With packed 12 and pitch 16, row 2 starts at
  // byte 24 in the image and byte 32 on the device.
  for (size_t y = 0; y < rows && (y + 1) * packed <= imageBytes; ++y) {
    if (toDevice) {
      std::memcpy(device + y * pitch, image + y * packed, n);
    } else {
      std::memcpy(image + y * packed, device + y * pitch, n);
    }
  }
  (void)height;
}

}  // namespace

// Both RGB8 and RGBX8 map to the four-byte format, which is why CopyLevel has to widen RGB8.
// Unknown means the image format has no device counterpart.
backend::GfxFormat DeviceFormatOf(int32_t imageFormat) {
  switch (imageFormat) {
    case ImageL8: return backend::GfxFormat::L8;
    case ImageL8A8: return backend::GfxFormat::A8L8;
    case ImageRgb565: return backend::GfxFormat::R5G6B5;
    case ImageRgb8:
    case ImageRgbx8: return backend::GfxFormat::X8R8G8B8;
    case ImageRgba8: return backend::GfxFormat::A8R8G8B8;
    case ImageDxt1: return backend::GfxFormat::Dxt1;
    case ImageDxt3: return backend::GfxFormat::Dxt3;
    case ImageDxt5: return backend::GfxFormat::Dxt5;
    default: return backend::GfxFormat::Unknown;
  }
}

// --- cDeviceTexture ------------------------------------------------------------

cDeviceTexture::cDeviceTexture(const DeviceTextureDesc& desc, backend::IGfxTexture* texture)
    : desc_(desc), texture_(texture) {}

// Releases the reference handed to the constructor. The renderer is told first, and may already be
// gone.
cDeviceTexture::~cDeviceTexture() {
  if (cRender* render = GetRender()) render->ForgetTexture(this);
  if (texture_) texture_->Release();
}

int32_t cDeviceTexture::GetLevelCount() const {
  return texture_ ? static_cast<int32_t>(texture_->GetLevelCount()) : 0;
}

// --- cTexture ----------------------------------------------------------------------

cTexture::cTexture(const cString& name, const cImage& image)
    : name_(name), image_(image.Clone()), address_(AddressWrap) {
  OnCreateContext();
}

cTexture::~cTexture() = default;

// Returns true when the pixels were uploaded or there is no image to upload, false when a device
// texture already exists or the upload fails.
bool cTexture::OnCreateContext() {
  if (device_) {
    Log(LogWarning, u"cTexture", u"OnCreateContext '%s'. Device texture already exist.", name_);
    return false;
  }
  if (!image_) return true;
  // Sizes that are not powers of two are only reported; the upload still goes ahead.
  if (!IsPowerOfTwo(image_->Width())) {
    Log(LogWarning, u"cTexture", u"OnCreateContext '%s'. NPOT texture width", name_);
  }
  if (!IsPowerOfTwo(image_->Height())) {
    Log(LogWarning, u"cTexture", u"OnCreateContext '%s'. NPOT texture height", name_);
  }
  DeviceTextureDesc desc;
  desc.width = std::max(image_->Width(), 1u);
  desc.height = std::max(image_->Height(), 1u);
  desc.levels = image_->LevelCount();
  desc.format = image_->Format();
  // Filter 1 marks a single level, 2 a chain; OnDeleteContext relies on this to decide how many
  // levels to read back.
  desc.filter = image_->LevelCount() <= 1 ? 1 : 2;
  desc.address = address_;
  cRender* render = GetRender();
  std::unique_ptr<cDeviceTexture> device = render ? render->CreateDeviceTexture(desc) : nullptr;
  bool filled = device != nullptr;
  if (device) {
    backend::IGfxTexture* gfx = device->GetGfxTexture();
    backend::GfxFormat format = gfx->GetFormat();
    int32_t levels = std::min(device->GetLevelCount(), image_->LevelCount());
    for (int32_t i = 0; i < levels && filled; ++i) {
      backend::GfxLockedRect locked;
      if (gfx->LockRect(static_cast<uint32_t>(i), &locked, false) != backend::kGfxOk ||
          !locked.bits) {
        filled = false;
        break;
      }
      uint32_t w = backend::GfxLevelSize(desc.width, static_cast<uint32_t>(i));
      uint32_t h = backend::GfxLevelSize(desc.height, static_cast<uint32_t>(i));
      CopyLevel(image_->Level(i), image_->GetLevelSize(i), image_->FormatId(), w, h, locked,
                format, backend::GfxLevelBytes(format, w, h), true);
      gfx->UnlockRect(static_cast<uint32_t>(i));
    }
  }
  if (!filled) {
    // The pixels stay in memory, so that a later device can take them.
    Log(LogWarning, u"cTexture", u"OnCreateContext '%s'. Can't create texture", name_);
    return false;
  }
  // Ownership changes only after each level has been filled. On the failure path above, the local
  // pointer destroys the partly filled device texture instead.
  device_ = std::move(device);
  image_.reset();
  return true;
}

void cTexture::OnDeleteContext() {
  if (!device_) {
    Log(LogWarning, u"cTexture", u"OnDeleteContext '%s'. Device texture not found.", name_);
    return;
  }
  backend::IGfxTexture* gfx = device_->GetGfxTexture();
  const int32_t levels = device_->GetFilter() <= 1 ? 1 : device_->GetLevelCount();
  // Uses the image format kept in the description, not the device format, so an RGB8 texture comes
  // back with three bytes per pixel.
  auto image = std::make_unique<cImage>(levels, device_->GetFormat().id, device_->GetWidth(),
                                        device_->GetHeight());
  backend::GfxFormat format = gfx->GetFormat();
  for (int32_t i = 0; i < image->LevelCount(); ++i) {
    backend::GfxLockedRect locked;
    if (gfx->LockRect(static_cast<uint32_t>(i), &locked, true) != backend::kGfxOk ||
        !locked.bits) {
      // A level that cannot be locked is skipped and the remaining ones are still read.
      continue;
    }
    uint32_t w = backend::GfxLevelSize(device_->GetWidth(), static_cast<uint32_t>(i));
    uint32_t h = backend::GfxLevelSize(device_->GetHeight(), static_cast<uint32_t>(i));
    CopyLevel(image->Level(i), image->GetLevelSize(i), image->FormatId(), w, h, locked, format,
              backend::GfxLevelBytes(format, w, h), false);
    gfx->UnlockRect(static_cast<uint32_t>(i));
  }
  image_ = std::move(image);
  device_.reset();
}

// The old context must go first, since OnCreateContext refuses to run while a device texture
// exists. The pixels it reads back are replaced at once.
void cTexture::SetImage(const cImage& image) {
  OnDeleteContext();
  image_ = image.Clone();
  OnCreateContext();
}

uint32_t cTexture::GetWidth() const {
  if (device_) return device_->GetWidth();
  // Same minimum of 1 as in the upload, so the reported size does not depend on where the pixels
  // are.
  if (image_) return std::max(image_->Width(), 1u);
  return 0;
}

uint32_t cTexture::GetHeight() const {
  if (device_) return device_->GetHeight();
  if (image_) return std::max(image_->Height(), 1u);
  return 0;
}

void cTexture::SetAddressMode(uint32_t mode) {
  // Remembered here as well, so that the next device texture is created with the same mode.
  address_ = mode;
  if (device_) device_->SetAddressMode(mode);
}

// --- Registry --------------------------------------------------------------------

cTextureRegistry& GetTextureRegistry() {
  static cTextureRegistry registry;
  return registry;
}

std::shared_ptr<cTexture> CreateTexture(const cString& name, const cImage& image) {
  auto texture = std::make_shared<cTexture>(name, image);
  // An existing entry of the same name is replaced; the earlier texture lives on only while
  // someone else holds it.
  GetTextureRegistry().Textures()[name] = texture;
  return texture;
}

std::shared_ptr<cTexture> GetTexture(const cString& name) {
  auto& textures = GetTextureRegistry().Textures();
  auto it = textures.find(name);
  return it == textures.end() ? nullptr : it->second;
}

// Needs the renderer and its device in place. One texture's failure does not stop the others, and
// its image stays for a later call.
void CreateAllContexts() {
  for (auto& [name, texture] : GetTextureRegistry().Textures()) {
    if (texture) texture->OnCreateContext();
  }
}

// Has to run while the device textures can still be locked, because their pixels have no other
// copy in these objects.
void DeleteAllContexts() {
  for (auto& [name, texture] : GetTextureRegistry().Textures()) {
    if (texture) texture->OnDeleteContext();
  }
}

}  // namespace zel
