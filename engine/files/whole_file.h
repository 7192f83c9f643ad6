// Reading and writing whole files, shared by the data manager's loaders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/files/file.h"
#include "engine/files/path.h"

namespace zel {

// Reads the rest of an open file (File::Size bytes from the start) into
// bytes, in chunks, so that a size an archive merely claims is never
// allocated up front. False when fewer bytes came than the size says.
bool ReadWholeFile(File::Handle& file, std::vector<uint8_t>& bytes);

// Writes the pieces, in order, to a temporary file beside the target, makes
// sure they reached the disk and renames the temporary file over the target.
// A target that holds exactly these bytes already is left alone (FileOk).
// Any failure removes the temporary file, leaves the target as it was, logs
// a warning (sender "cDataManager") and gives FileOpenFailed.
struct WritePiece {
  const void* data;
  size_t size;
};
FileResult WriteFileChecked(const cPath& path, const WritePiece* pieces, size_t count);

}  // namespace zel
