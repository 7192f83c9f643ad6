// One input of the "object_file" fuzz target, shared with the world tests
// that feed it damaged copies of the generated files: the bytes read as a
// level file and as a layout file, by the plain reader and by the object
// container's loader, then as a progress record ("map.dat", "achieve.dat")
// over what was loaded, and the container written out again. Any input must
// read without a crash, a hang or a leak. The caller installs the log sink.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

void ReadObjectFileInput(const uint8_t* data, size_t size);

}  // namespace fuzz
