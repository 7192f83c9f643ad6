// The one JPEG writer of the project: the data generators write their
// backdrops with it, and the tests their fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Writes w x h pixels of `components` bytes each (1 grey, 3 RGB, 4 CMYK),
// packed row after row from the top, at the quality (1..100). The missing
// parent folders are created. False when the file cannot be written or the
// buffer is smaller than the image.
bool WriteJpeg(const std::string& path, int w, int h, int components,
               const std::vector<uint8_t>& pixels, int quality);

}  // namespace tools
