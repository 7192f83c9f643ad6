// The PNG writer the data generators share: 8 bits a channel, rows stored
// from the top of the image down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Writes w x h pixels of `channels` bytes each (3: RGB, 4: RGBA), packed row
// after row, as a PNG file. False when the file cannot be written or the
// buffer is smaller than the image.
bool WritePng(const std::string& path, int w, int h, int channels,
              const std::vector<uint8_t>& pixels);

}  // namespace tools
