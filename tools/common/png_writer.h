// The one PNG writer of the project: the data generators write their art
// with it, and the tests their fixtures and frame dumps. Rows are stored
// from the top of the image down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Any image libpng can store, for fixtures that need a particular colour
// type, bit depth, palette, transparency or interlacing.
struct PngSpec {
  uint32_t width = 1;
  uint32_t height = 1;
  int colour_type = 0;  // PNG_COLOR_TYPE_*
  int bit_depth = 8;
  bool interlaced = false;
  // Rows as libpng takes them (packed, 16-bit samples big-endian); missing
  // bytes are written as 0.
  std::vector<uint8_t> rows;
  std::vector<uint8_t> palette;  // r, g, b triples
  std::vector<uint8_t> trns;     // palette alpha entries
  bool trns_grey = false;        // a tRNS chunk for grey images
  uint16_t trns_grey_value = 0;
  double gamma = 0;              // a gAMA chunk when not 0
};

// Writes the image; the missing parent folders are created. False when the
// file cannot be written or libpng refuses the description.
bool WritePng(const std::string& path, const PngSpec& spec);

// Writes w x h pixels of `channels` bytes each (3: RGB, 4: RGBA), packed row
// after row, 8 bits a channel. False when the file cannot be written or the
// buffer is smaller than the image.
bool WritePng(const std::string& path, int w, int h, int channels,
              const std::vector<uint8_t>& pixels);

}  // namespace tools
