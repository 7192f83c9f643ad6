/*
 * Describes the pixel formats in a fixed table and holds an image as a format row, a size and a
 * list of separately allocated levels. LevelSize is the one place that turns a format and size
 * into bytes, and Create, Clone and GetLevelSize rely on it. A reader hands over a finished buffer
 * with TakeLevel, after which the channel routines reorder, widen or merge the pixels.
 */
#include "engine/files/image.h"

#include <algorithm>
#include <cstring>

namespace zel {

namespace {

// Rows hold id, compressed, channels and alpha, and each row stands at the index equal to its id,
// because the table is indexed by id directly.
constexpr ImageFormat kFormats[kImageFormatCount] = {
    {0, 0, 0, 0},  {1, 0, 1, 0},  {2, 0, 2, 1},  {3, 0, 3, 0},  {4, 0, 3, 0},
    {5, 0, 4, 1},  {6, 0, 4, 0},  {7, 0, 4, 1},  {8, 1, 3, 0},  {9, 1, 4, 1},
    {10, 1, 4, 1}, {11, 1, 3, 0}, {12, 1, 4, 1}, {13, 1, 3, 0}, {14, 1, 4, 1},
};

// Zero is handled apart because __builtin_clz is undefined for it. 256 has 23 leading zeros, which
// gives 9.
uint32_t BitLength(uint32_t v) { return v == 0 ? 0 : 32 - static_cast<uint32_t>(__builtin_clz(v)); }

bool IsColourFormat(int32_t id) { return id == ImageRgb8 || id == ImageRgbx8 || id == ImageRgba8; }

// Uncompressed formats whose pixels are one byte per channel.
bool IsByteChannelFormat(int32_t id) {
  return id == ImageL8 || id == ImageL8A8 || id == ImageRgb8 || id == ImageRgbx8 ||
         id == ImageRgba8;
}

}  // namespace

const ImageFormat& GetImageFormat(int32_t id) {
  if (id < 0 || id >= kImageFormatCount) return kFormats[0];
  return kFormats[id];
}

int32_t MipLevelCount(uint32_t width, uint32_t height) {
  uint32_t bits = std::max(BitLength(width), BitLength(height));
  return static_cast<int32_t>(std::max<uint32_t>(bits, 1));
}

// format_ is set to a real row before Create runs and never becomes null, so Format() can
// dereference it unchecked.
cImage::cImage() : format_(&kFormats[ImageL8]) { Create(1, ImageL8, 1, 1); }

cImage::cImage(int32_t levels, int32_t format, uint32_t width, uint32_t height)
    : format_(&kFormats[ImageL8]) {
  Create(levels, format, width, height);
}

// Gives 0 for a side beyond the limit or a format without a known layout. The size is computed in
// size_t after the limit check.
size_t cImage::LevelSize(uint32_t width, const ImageFormat& format, uint32_t height) {
  if (width > kMaxImageDimension || height > kMaxImageDimension) return 0;
  size_t w = width;
  size_t h = height;
  switch (format.id) {
    case ImageL8:
      return w * h;
    case ImageL8A8:
    case ImageRgb565:
    case ImageRgba4444:
      return 2 * w * h;
    case ImageRgb8:
      return 3 * w * h;
    case ImageRgbx8:
    case ImageRgba8:
      return 4 * w * h;
    case ImageDxt1:
      // Sides below 4 count as 4, so a 1 x 1 level takes 16 / 16 * 8 = 8 bytes.
      return std::max<size_t>(w, 4) * std::max<size_t>(h, 4) / 16 * 8;
    case ImageDxt3:
    case ImageDxt5:
      return std::max<size_t>(w, 4) * std::max<size_t>(h, 4);
    case ImagePvrtc2Rgb:
    case ImagePvrtc2Rgba:
      return std::max<size_t>(w, 8) * std::max<size_t>(h, 8) * 2 / 8;
    case ImagePvrtc4Rgb:
    case ImagePvrtc4Rgba:
      // Sides below 8 count as 8, so a 4 x 4 level takes 8 * 8 * 4 / 8 = 32 bytes.
      return std::max<size_t>(w, 8) * std::max<size_t>(h, 8) * 4 / 8;
    default:
      return 0;
  }
}

void cImage::FreeLevels() { levels_.clear(); }

void cImage::Create(int32_t levels, int32_t format, uint32_t width, uint32_t height) {
  FreeLevels();
  format_ = &GetImageFormat(format);
  width_ = width;
  height_ = height;
  // The refused size stays in width_ and height_, so test LevelCount before using Level.
  if (width == 0 || height == 0 || width > kMaxImageDimension || height > kMaxImageDimension) {
    return;
  }
  int32_t count = levels <= 0 ? 1 : std::min(levels, MipLevelCount(width, height));
  for (int32_t i = 0; i < count; ++i) {
    // The shorter side stops at 1 while the longer one goes on halving: level 7 of 256 x 64 is 2 x
    // 1.
    size_t size = LevelSize(std::max<uint32_t>(width >> i, 1), *format_,
                            std::max<uint32_t>(height >> i, 1));
    levels_.emplace_back(new uint8_t[size]);
  }
}

size_t cImage::GetLevelSize(int32_t level) const {
  if (level < 0 || level >= LevelCount()) return 0;
  return LevelSize(std::max<uint32_t>(width_ >> level, 1), *format_,
                   std::max<uint32_t>(height_ >> level, 1));
}

std::unique_ptr<cImage> cImage::Clone() const {
  auto copy = std::make_unique<cImage>();
  // Drops the 1 x 1 level that the default constructor made, which would otherwise come first in
  // the copy.
  copy->FreeLevels();
  copy->format_ = format_;
  copy->width_ = width_;
  copy->height_ = height_;
  for (int32_t i = 0; i < LevelCount(); ++i) {
    size_t size = GetLevelSize(i);
    copy->levels_.emplace_back(new uint8_t[size]);
    if (size > 0) std::memcpy(copy->levels_.back().get(), Level(i), size);
  }
  return copy;
}

// Running it twice restores the original order.
void cImage::SwapRedBlue() {
  if (!IsColourFormat(format_->id) || levels_.empty()) return;
  size_t step = static_cast<size_t>(format_->channels);
  size_t pixels = static_cast<size_t>(width_) * height_;
  uint8_t* p = levels_[0].get();
  for (size_t i = 0; i < pixels; ++i, p += step) std::swap(p[0], p[2]);
}

// Every level is widened, not just the first. A pixel 10 20 30 becomes 10 20 30 255, and each
// level needs a new buffer because the pixels grow.
void cImage::ExpandToRgba() {
  if (format_->id != ImageRgb8) return;
  const ImageFormat& wide = kFormats[ImageRgbx8];
  for (int32_t level = 0; level < LevelCount(); ++level) {
    uint32_t w = std::max<uint32_t>(width_ >> level, 1);
    uint32_t h = std::max<uint32_t>(height_ >> level, 1);
    size_t pixels = static_cast<size_t>(w) * h;
    std::unique_ptr<uint8_t[]> out(new uint8_t[LevelSize(w, wide, h)]);
    const uint8_t* src = levels_[static_cast<size_t>(level)].get();
    for (size_t i = 0; i < pixels; ++i) {
      out[4 * i] = src[3 * i];
      out[4 * i + 1] = src[3 * i + 1];
      out[4 * i + 2] = src[3 * i + 2];
      out[4 * i + 3] = 255;
    }
    levels_[static_cast<size_t>(level)] = std::move(out);
  }
  // GetLevelSize computes from format_, so it has to change along with the buffers.
  format_ = &wide;
}

void cImage::MergeAlpha(const cImage& alpha, cImage& colour) {
  if (!IsColourFormat(colour.FormatId()) || colour.Width() != alpha.Width() ||
      colour.Height() != alpha.Height() || colour.levels_.empty() || alpha.levels_.empty() ||
      !IsByteChannelFormat(alpha.FormatId())) {
    return;
  }
  // Three-byte pixels have no fourth byte to write to, so they are widened first; the loop below
  // can then step by 4 for every accepted format.
  if (colour.FormatId() == ImageRgb8) {
    colour.ExpandToRgba();
  }
  size_t step = static_cast<size_t>(alpha.Format().channels);
  size_t pixels = static_cast<size_t>(colour.Width()) * colour.Height();
  const uint8_t* src = alpha.Level(0);
  uint8_t* dst = colour.Level(0);
  // The step follows the alpha image's own format: 1 for L8, 3 for RGB8, 4 for RGBX8.
  for (size_t i = 0; i < pixels; ++i) dst[4 * i + 3] = src[i * step];
  colour.format_ = &kFormats[ImageRgba8];
}

// Takes ownership of the buffer and releases it with delete[], so it must come from new[]. Its
// length is not checked here.
void cImage::TakeLevel(int32_t format, uint32_t width, uint32_t height,
                       std::unique_ptr<uint8_t[]> data) {
  FreeLevels();
  format_ = &GetImageFormat(format);
  width_ = width;
  height_ = height;
  levels_.push_back(std::move(data));
}

}  // namespace zel
