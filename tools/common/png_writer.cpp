/*
 * Turns an image description into a PNG through libpng. The pixel overload only checks its buffer,
 * fills a PngSpec and hands it to the general one, which opens the file and emits header chunks,
 * rows and trailer in that order.
 */
#include "tools/common/png_writer.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

namespace tools {

namespace {

void MakeParent(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error is dropped because a folder that could not be made shows up as a failed fopen.
  std::error_code ignored;
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
}

}  // namespace

bool WritePng(const std::string& path, const PngSpec& spec) {
  if (spec.width == 0 || spec.height == 0) return false;
  MakeParent(path);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Declared before the jump point so that a libpng error frees them.
  std::vector<png_color> palette;
  std::vector<uint8_t> data;
  std::vector<png_bytep> rows;
  // A libpng error in any later call jumps back here with a non-zero value and takes this cleanup
  // path. The null tests come first, so png_jmpbuf never sees a null png.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bit_depth, spec.colour_type,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // An incomplete last triple is ignored: 7 bytes give 2 colours.
  for (size_t i = 0; i + 2 < spec.palette.size(); i += 3) {
    palette.push_back(png_color{spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
  }
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!spec.trns.empty()) {
    png_set_tRNS(png, info, spec.trns.data(), static_cast<int>(spec.trns.size()), nullptr);
  }
  if (spec.trns_grey) {
    png_color_16 colour{};
    colour.gray = spec.trns_grey_value;
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  if (spec.gamma != 0) png_set_gAMA(png, info, spec.gamma);
  png_write_info(png, info);
  const size_t row_bytes = png_get_rowbytes(png, info);
  data = spec.rows;
  // Rows are whole bytes, so 10 pixels at 1 bit take 2. Short input is padded with zeros and
  // surplus is cut; the row pointers are taken only after this resize, which may move the buffer.
  data.resize(row_bytes * spec.height);
  rows.resize(spec.height);
  for (uint32_t y = 0; y < spec.height; ++y) rows[y] = data.data() + row_bytes * y;
  png_set_interlace_handling(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

bool WritePng(const std::string& path, int w, int h, int channels,
              const std::vector<uint8_t>& pixels) {
  if (w <= 0 || h <= 0 || (channels != 3 && channels != 4)) return false;
  const size_t stride = static_cast<size_t>(w) * static_cast<size_t>(channels);
  if (pixels.size() < stride * static_cast<size_t>(h)) return false;
  PngSpec spec;
  spec.width = static_cast<uint32_t>(w);
  spec.height = static_cast<uint32_t>(h);
  spec.colour_type = channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
  spec.rows.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(stride * spec.height));
  return WritePng(path, spec);
}

}  // namespace tools
