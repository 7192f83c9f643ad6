#include "tests/images/image_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace imagefixtures {

namespace {

void MakeParent(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
}

}  // namespace

void WritePng(const std::string& path, const PngSpec& spec) {
  MakeParent(path);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    throw std::runtime_error("libpng failed writing " + path);
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bit_depth, spec.colour_type,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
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
  size_t row_bytes = png_get_rowbytes(png, info);
  std::vector<png_bytep> rows(spec.height);
  std::vector<uint8_t> data = spec.rows;
  data.resize(row_bytes * spec.height);
  for (uint32_t y = 0; y < spec.height; ++y) rows[y] = data.data() + row_bytes * y;
  png_set_interlace_handling(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
}

void WriteJpeg(const std::string& path, uint32_t width, uint32_t height, int components,
               const std::vector<uint8_t>& pixels, int quality) {
  MakeParent(path);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  size_t row_bytes = static_cast<size_t>(width) * components;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + row_bytes * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(out);
}

std::vector<uint8_t> PvrFile(uint32_t width, uint32_t height, uint32_t flags, uint32_t alpha_mask,
                             const std::vector<uint8_t>& data, uint32_t tag) {
  std::vector<uint8_t> out(52 + data.size(), 0);
  auto put = [&out](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(0, 52);
  put(4, height);
  put(8, width);
  put(16, flags);
  put(20, static_cast<uint32_t>(data.size()));
  put(40, alpha_mask);
  put(44, tag);
  put(48, 1);
  std::copy(data.begin(), data.end(), out.begin() + 52);
  return out;
}

}  // namespace imagefixtures
