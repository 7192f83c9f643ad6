/*
 * Checks the image against its buffer, prepares the folder and feeds the rows to libjpeg one at a
 * time, in the fixed call order the library demands.
 */
#include "tools/common/jpeg_writer.h"

#include <cstdio>
#include <filesystem>

#include <jpeglib.h>

namespace tools {

bool WriteJpeg(const std::string& path, int w, int h, int components,
               const std::vector<uint8_t>& pixels, int quality) {
  if (w <= 0 || h <= 0 || (components != 1 && components != 3 && components != 4)) return false;
  const size_t stride = static_cast<size_t>(w) * static_cast<size_t>(components);
  if (pixels.size() < stride * static_cast<size_t>(h)) return false;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  // The defaults depend on in_color_space, so it is set before this call; the quality comes after,
  // since the defaults would overwrite it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // jpeg_write_scanlines advances next_scanline, which both picks the row and ends the loop.
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + stride * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // Closing flushes the last buffered bytes, so its result decides success too.
  return std::fclose(f) == 0;
}

}  // namespace tools
