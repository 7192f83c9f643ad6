// Image files made at run time with libpng and libjpeg, and PVR headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imagefixtures {

struct PngSpec {
  uint32_t width = 1;
  uint32_t height = 1;
  int colour_type = 0;  // PNG_COLOR_TYPE_*
  int bit_depth = 8;
  bool interlaced = false;
  // Rows as libpng takes them (packed, 16-bit samples big-endian).
  std::vector<uint8_t> rows;
  std::vector<uint8_t> palette;  // r, g, b triples
  std::vector<uint8_t> trns;     // palette alpha entries
  bool trns_grey = false;        // a tRNS chunk for grey images
  uint16_t trns_grey_value = 0;
  double gamma = 0;              // a gAMA chunk when not 0
};

void WritePng(const std::string& path, const PngSpec& spec);

// colour_space: 1 grey, 3 RGB, 4 CMYK; pixels packed, components per pixel.
void WriteJpeg(const std::string& path, uint32_t width, uint32_t height, int components,
               const std::vector<uint8_t>& pixels, int quality = 100);

// A PVR version 2 header followed by data.
std::vector<uint8_t> PvrFile(uint32_t width, uint32_t height, uint32_t flags, uint32_t alpha_mask,
                             const std::vector<uint8_t>& data, uint32_t tag = 0x21525650);

}  // namespace imagefixtures
