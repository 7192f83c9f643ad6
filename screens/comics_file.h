// The comic file ("CMX"): one slide of a comic as textured triangle meshes.
// The slide has a frame count and layers; a layer names its texture and
// holds keyframe meshes, its parts, each taking over from the one before it
// at its start frame. The comics screen reads a file into these records and
// the comic generator (tools/comicgen) writes them.
//
// The bytes, little-endian, with no header, version or trailer:
//   frameCount u32, then layers until no byte is left, each:
//     texture path (u16 count, that many UTF-16LE units), part count u32,
//     then per part: startFrame i32, matrix 16 floats (row-major, for row
//     vectors), vertex count u32, vertices (24 bytes each: x y z floats,
//     ARGB colour, u v floats), triangle count u32, triangles (three u16
//     vertex indices each).
//
// Reading checks the file as it goes: a count larger than the bytes that
// remain, a part with more vertices than 16-bit indices reach, an index at or
// above its part's vertex count, or a layer without a part or a part without
// a vertex refuses the whole file, with the reason.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/string.h"
#include "engine/render/batch.h"
#include "engine/render/matrix.h"

namespace zel {
class cByteStream;
}

// One vertex as the renderer's 2D format takes it (24 bytes: x, y, z, ARGB
// colour, u, v), so a part draws straight from its vertices.
using ComicsVertex = zel::Vertex2D;
static_assert(sizeof(ComicsVertex) == 24, "the renderer's 2D vertex is 24 bytes");

using ComicsTriangle = std::array<uint16_t, 3>;

// One keyframe mesh of a layer.
struct cComicsPart {
  int32_t startFrame = 0;
  zel::cMatrix matrix;
  std::vector<ComicsVertex> vertices;
  std::vector<ComicsTriangle> triangles;
};

// A layer as the file holds it: its texture's path and its parts.
struct ComicsLayerRecord {
  zel::cString texturePath;
  std::vector<cComicsPart> parts;
};

struct ComicsFileRecord {
  uint32_t frameCount = 0;
  std::vector<ComicsLayerRecord> layers;
};

// The most vertices a part may have: its triangles index them in 16 bits.
inline constexpr uint32_t kMaxComicsVertices = 65536;

// Reads the whole stream from its read position. False when the file is
// refused; *reason then says why (in plain words, for the log) and *out holds
// nothing usable.
bool ReadComicsFile(zel::cByteStream& in, ComicsFileRecord* out, zel::cString* reason);
// Writes the record as a CMX file.
void WriteComicsFile(zel::cByteStream& out, const ComicsFileRecord& file);

// The depth a layer is sorted by: the z of its first part's first vertex
// after that part's matrix (0 for a layer without either, which a read file
// never has).
float ComicsLayerDepth(const std::vector<cComicsPart>& parts);
