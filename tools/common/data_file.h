// Whole files for the data generators: a file written through a temporary
// beside it and renamed into place (so a failed build step never leaves a
// half-written data file), and a file read whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tools {

// False when the temporary could not be written or renamed.
bool WriteDataFile(const std::filesystem::path& path, const uint8_t* data, size_t size);
// The file's bytes; empty when it cannot be read.
std::vector<uint8_t> ReadDataFile(const std::filesystem::path& path);

}  // namespace tools
