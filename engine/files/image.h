// The engine's image in memory and its pixel formats. The readers that fill
// it from PNG, JPEG and PVR files are cDataManager::ReadImage, ReadPng,
// ReadJpeg and ReadPvr (engine/files/data_manager.h, included here).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/files/data_manager.h"

namespace zel {

// One row of the fixed format table.
struct ImageFormat {
  int32_t id;
  int32_t compressed;
  int32_t channels;
  int32_t alpha;
};

enum ImageFormatId : int32_t {
  ImageNone = 0,
  ImageL8 = 1,
  ImageL8A8 = 2,
  ImageRgb565 = 3,
  ImageRgb8 = 4,
  ImageRgba4444 = 5,
  ImageRgbx8 = 6,
  ImageRgba8 = 7,
  ImageDxt1 = 8,
  ImageDxt3 = 9,
  ImageDxt5 = 10,
  ImagePvrtc2Rgb = 11,
  ImagePvrtc2Rgba = 12,
  ImagePvrtc4Rgb = 13,
  ImagePvrtc4Rgba = 14,
};

inline constexpr int32_t kImageFormatCount = 15;
// The largest width or height any reader or Create accepts.
inline constexpr uint32_t kMaxImageDimension = 8192;

// The table row of a format id; ids outside 0..14 give row 0.
const ImageFormat& GetImageFormat(int32_t id);

// The larger of the bit lengths of w and h (1 for 0 and 1): 256 x 64 gives 9.
int32_t MipLevelCount(uint32_t width, uint32_t height);

// Levels are stored row by row from the first row of the file, rows packed
// without gaps; level i is max(width >> i, 1) x max(height >> i, 1). After
// cDataManager::ReadImage four-channel colour images hold their pixels as
// blue, green, red, alpha (or spare) bytes.
class cImage {
 public:
  // Format L8, 1 x 1, one level.
  cImage();
  cImage(int32_t levels, int32_t format, uint32_t width, uint32_t height);
  cImage(const cImage&) = delete;
  cImage& operator=(const cImage&) = delete;
  ~cImage() = default;

  // Frees the old levels and allocates new ones (contents undefined). A width
  // or height of 0, or beyond kMaxImageDimension, leaves no levels. A level
  // count of 0 means 1; above 1 it is limited to MipLevelCount.
  void Create(int32_t levels, int32_t format, uint32_t width, uint32_t height);
  void FreeLevels();

  size_t GetLevelSize(int32_t level) const;
  static size_t LevelSize(uint32_t width, const ImageFormat& format, uint32_t height);

  std::unique_ptr<cImage> Clone() const;

  // Format 4 (RGB8) only: level 0 becomes four bytes per pixel, the fourth
  // 255, and the format 6 (RGBX8).
  void ExpandToRgba();
  // Formats 4, 6 and 7 only: bytes 0 and 2 of every pixel of level 0 swap.
  void SwapRedBlue();
  // When the colour image has format 4, 6 or 7 and exactly the alpha image's
  // size: every pixel's fourth byte becomes the first byte of the alpha
  // image's pixel, and the colour image becomes format 7. Otherwise nothing.
  static void MergeAlpha(const cImage& alpha, cImage& colour);

  // Makes the image one level of the given format and size holding the
  // buffer (which must hold LevelSize(width, format, height) bytes).
  void TakeLevel(int32_t format, uint32_t width, uint32_t height, std::unique_ptr<uint8_t[]> data);

  const ImageFormat& Format() const { return *format_; }
  int32_t FormatId() const { return format_->id; }
  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  int32_t LevelCount() const { return static_cast<int32_t>(levels_.size()); }
  uint8_t* Level(int32_t i) { return levels_[static_cast<size_t>(i)].get(); }
  const uint8_t* Level(int32_t i) const { return levels_[static_cast<size_t>(i)].get(); }

 private:
  const ImageFormat* format_;
  uint32_t width_ = 1;
  uint32_t height_ = 1;
  std::vector<std::unique_ptr<uint8_t[]>> levels_;
};

}  // namespace zel
