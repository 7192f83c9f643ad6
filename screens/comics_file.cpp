/*
 * Turns a comic file into records and back. ReadComicsFile reads layers until the stream is empty;
 * ReadLayer and ReadPart check a count against the bytes that remain before they make room for it,
 * and the first refusal travels up as false with its reason. WriteComicsFile puts out the same
 * fields in the same order, so a change to the format has to be made on both sides and in the byte
 * sizes below.
 */
#include "screens/comics_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/math/byte_stream.h"

namespace {

// The fewest bytes a part takes: start frame, matrix, two counts.
constexpr size_t kMinPartBytes = 4 + 64 + 4 + 4;
// Six values of 4 bytes: x, y, z, colour, u and v.
constexpr size_t kVertexBytes = 24;
constexpr size_t kTriangleBytes = 6;

uint16_t ReadUInt16(zel::cByteStream& in) {
  // The low byte is read in a statement of its own, because C++ does not fix the order of two
  // reads within one such expression.
  const uint16_t low = in.ReadByte();
  return static_cast<uint16_t>(low | (in.ReadByte() << 8));
}

void WriteUInt16(zel::cByteStream& out, uint16_t value) {
  out.WriteByte(static_cast<uint8_t>(value & 0xFF));
  out.WriteByte(static_cast<uint8_t>(value >> 8));
}

// Says why the file is refused; false, so that a reader returns it.
bool Refuse(zel::cString* reason, const char16_t* text) {
  if (reason) *reason = text;
  return false;
}

bool ReadPart(zel::cByteStream& in, cComicsPart* part, zel::cString* reason) {
  part->startFrame = static_cast<int32_t>(in.ReadUInt32());
  for (auto& row : part->matrix.m) {
    for (float& cell : row) cell = in.ReadFloat();
  }
  const uint32_t vertexCount = in.ReadUInt32();
  if (vertexCount == 0) return Refuse(reason, u"a part without a vertex");
  if (vertexCount > kMaxComicsVertices) return Refuse(reason, u"a part with more than 65536 vertices");
  // Dividing the remaining bytes, instead of multiplying the count, cannot overflow, and it
  // happens before the resize so that a false count allocates nothing. With 100 bytes left, at
  // most 4 vertices pass.
  if (vertexCount > in.Remaining() / kVertexBytes) {
    return Refuse(reason, u"a vertex count larger than the bytes that remain");
  }
  part->vertices.resize(vertexCount);
  for (ComicsVertex& v : part->vertices) {
    v.x = in.ReadFloat();
    v.y = in.ReadFloat();
    v.z = in.ReadFloat();
    v.colour = in.ReadUInt32();
    v.u = in.ReadFloat();
    v.v = in.ReadFloat();
  }
  const uint32_t triangleCount = in.ReadUInt32();
  // A count of 0 is accepted here, unlike for vertices: such a part is valid and draws nothing.
  if (triangleCount > in.Remaining() / kTriangleBytes) {
    return Refuse(reason, u"a triangle count larger than the bytes that remain");
  }
  part->triangles.resize(triangleCount);
  for (ComicsTriangle& t : part->triangles) {
    for (uint16_t& index : t) {
      index = ReadUInt16(in);
      // The renderer gets these indices as they are, so one outside the part's vertices must not
      // get past the reader.
      if (index >= vertexCount) return Refuse(reason, u"a triangle index at or above the vertex count");
    }
  }
  return true;
}

bool ReadLayer(zel::cByteStream& in, ComicsLayerRecord* layer, zel::cString* reason) {
  if (in.Remaining() < 2) return Refuse(reason, u"a texture path cut short");
  const uint16_t units = ReadUInt16(in);
  // The count is in 16-bit units, hence the doubling; widened first, even 65535 units give 131070
  // without overflow.
  if (static_cast<size_t>(units) * 2 > in.Remaining()) {
    return Refuse(reason, u"a texture path longer than the bytes that remain");
  }
  std::u16string path(units, u'\0');
  for (char16_t& unit : path) unit = static_cast<char16_t>(ReadUInt16(in));
  layer->texturePath = zel::cString(std::move(path));

  if (in.Remaining() < 4) return Refuse(reason, u"a part count cut short");
  // Read as signed, as the game always has: a "count" of 2^31 or more is no
  // count.
  const int32_t partCount = static_cast<int32_t>(in.ReadUInt32());
  if (partCount <= 0) return Refuse(reason, u"a layer without a part");
  // The smallest part takes 76 bytes, so with 760 bytes left a count of 11 is refused before
  // anything is allocated.
  if (static_cast<size_t>(partCount) > in.Remaining() / kMinPartBytes) {
    return Refuse(reason, u"a part count larger than the bytes that remain");
  }
  layer->parts.resize(static_cast<size_t>(partCount));
  for (cComicsPart& part : layer->parts) {
    // Checked again for each part, since the ones before it usually take more than the minimum the
    // count was tested with.
    if (in.Remaining() < kMinPartBytes) return Refuse(reason, u"a part cut short");
    if (!ReadPart(in, &part, reason)) return false;
  }
  return true;
}

}  // namespace

bool ReadComicsFile(zel::cByteStream& in, ComicsFileRecord* out, zel::cString* reason) {
  out->frameCount = 0;
  out->layers.clear();
  if (in.Remaining() < 4) return Refuse(reason, u"the frame count is cut short");
  out->frameCount = in.ReadUInt32();
  // The slide counts its frames in a signed number.
  if (out->frameCount > static_cast<uint32_t>(INT32_MAX)) return Refuse(reason, u"a negative frame count");
  // No layer at all is allowed: a file of just the four bytes of its frame count is read as an
  // empty slide.
  while (in.Remaining() > 0) {
    // The layer is filled in place, so a refusal has to empty the list or a half-read layer would
    // stay in it.
    out->layers.emplace_back();
    if (!ReadLayer(in, &out->layers.back(), reason)) {
      out->layers.clear();
      return false;
    }
  }
  return true;
}

void WriteComicsFile(zel::cByteStream& out, const ComicsFileRecord& file) {
  out.WriteUInt32(file.frameCount);
  // Nothing is checked while writing: a layer without parts or a part without vertices is written
  // as it stands, and ReadComicsFile would then refuse the file.
  for (const ComicsLayerRecord& layer : file.layers) {
    const zel::cString& path = layer.texturePath;
    // A path is counted in 16 bits: a longer one is cut there.
    const size_t units = std::min<size_t>(path.Length(), 0xFFFF);
    WriteUInt16(out, static_cast<uint16_t>(units));
    for (size_t i = 0; i < units; ++i) WriteUInt16(out, path[i]);
    out.WriteUInt32(static_cast<uint32_t>(layer.parts.size()));
    for (const cComicsPart& part : layer.parts) {
      out.WriteUInt32(static_cast<uint32_t>(part.startFrame));
      for (const auto& row : part.matrix.m) {
        for (float cell : row) out.WriteFloat(cell);
      }
      out.WriteUInt32(static_cast<uint32_t>(part.vertices.size()));
      for (const ComicsVertex& v : part.vertices) {
        out.WriteFloat(v.x);
        out.WriteFloat(v.y);
        out.WriteFloat(v.z);
        out.WriteUInt32(v.colour);
        out.WriteFloat(v.u);
        out.WriteFloat(v.v);
      }
      out.WriteUInt32(static_cast<uint32_t>(part.triangles.size()));
      for (const ComicsTriangle& t : part.triangles) {
        for (uint16_t index : t) WriteUInt16(out, index);
      }
    }
  }
}

float ComicsLayerDepth(const std::vector<cComicsPart>& parts) {
  if (parts.empty() || parts.front().vertices.empty()) return 0.0f;
  const cComicsPart& part = parts.front();
  const ComicsVertex& v = part.vertices.front();
  const auto& m = part.matrix.m;
  // The z column of the row vector times the matrix, with m[3][2] as the shift. For a matrix that
  // only shifts z by 5, a vertex at z 1 gives 6.
  return v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + m[3][2];
}
