// Format and vertex-layout helpers shared by every graphics device.
#include "backend/gfx_device.h"

#include <algorithm>

namespace backend {

namespace {

bool IsBlockFormat(GfxFormat format) {
  return format == GfxFormat::Dxt1 || format == GfxFormat::Dxt3 || format == GfxFormat::Dxt5;
}

uint32_t BytesPerTexel(GfxFormat format) {
  switch (format) {
    case GfxFormat::L8:
      return 1;
    case GfxFormat::A8L8:
    case GfxFormat::R5G6B5:
    case GfxFormat::D16:
      return 2;
    case GfxFormat::X8R8G8B8:
    case GfxFormat::A8R8G8B8:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

// Rows are packed without padding, so R5G6B5 at width 3 takes 6 bytes. Block formats round up to
// whole blocks: Dxt1 at width 10 has (10 + 3) / 4 = 3 blocks, or 24 bytes.
uint32_t GfxRowPitch(GfxFormat format, uint32_t width) {
  width = std::max(width, 1u);
  if (IsBlockFormat(format)) {
    uint32_t blocks = (width + 3) / 4;
    return blocks * (format == GfxFormat::Dxt1 ? 8u : 16u);
  }
  return width * BytesPerTexel(format);
}

uint32_t GfxLevelBytes(GfxFormat format, uint32_t width, uint32_t height) {
  height = std::max(height, 1u);
  if (IsBlockFormat(format)) return GfxRowPitch(format, width) * ((height + 3) / 4);
  return GfxRowPitch(format, width) * height;
}

// An axis that reaches 1 stays there while the other goes on: 8 x 2, 4 x 1, 2 x 1, 1 x 1 gives 4.
uint32_t GfxFullMipCount(uint32_t width, uint32_t height) {
  uint32_t n = 1;
  while (width > 1 || height > 1) {
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
    ++n;
  }
  return n;
}

uint32_t GfxLevelSize(uint32_t size, uint32_t level) {
  // Shifting a 32-bit value by 32 or more is undefined in C++, so such levels go straight to the
  // minimum.
  uint32_t v = level < 32 ? size >> level : 0;
  return v ? v : 1;
}

// Must agree with the offsets PrepareDraw adds up; position, diffuse and two coordinates give 12 +
// 4 + 8 = 24.
uint32_t GfxFvfStride(uint32_t fvf) {
  uint32_t stride = 0;
  if (fvf & kGfxFvfPosition) stride += 12;
  if (fvf & kGfxFvfNormal) stride += 12;
  if (fvf & kGfxFvfDiffuse) stride += 4;
  stride += 4u * static_cast<uint32_t>(GfxFvfTexCount(fvf));
  return stride;
}

}  // namespace backend
