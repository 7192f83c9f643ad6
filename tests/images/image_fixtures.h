// Image files made at run time with the project's PNG and JPEG writers, and
// PVR headers. The writers throw when a file cannot be written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/png_writer.h"

namespace imagefixtures {

// Any PNG libpng can store (the project's one PNG writer); a type of its own
// so that WritePng below is the one a test's call picks.
struct PngSpec : tools::PngSpec {};

void WritePng(const std::string& path, const PngSpec& spec);

// colour_space: 1 grey, 3 RGB, 4 CMYK; pixels packed, components per pixel.
void WriteJpeg(const std::string& path, uint32_t width, uint32_t height, int components,
               const std::vector<uint8_t>& pixels, int quality = 100);

// A PVR version 2 header followed by data.
std::vector<uint8_t> PvrFile(uint32_t width, uint32_t height, uint32_t flags, uint32_t alpha_mask,
                             const std::vector<uint8_t>& data, uint32_t tag = 0x21525650);

}  // namespace imagefixtures
