// Builds the bytes of an object or progress file by hand, field by field,
// independently of the game's own writers, so that fixtures state the
// layout byte for byte.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/byte_stream.h"

namespace testing_world {

struct FileBytes {
  std::vector<uint8_t> bytes;

  FileBytes& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  FileBytes& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  FileBytes& F32(float v) { return U32(std::bit_cast<uint32_t>(v)); }
  FileBytes& Str(const std::u16string& s) {
    bytes.push_back(static_cast<uint8_t>(s.size()));
    bytes.push_back(static_cast<uint8_t>(s.size() >> 8));
    for (char16_t c : s) {
      bytes.push_back(static_cast<uint8_t>(c));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return *this;
  }
  // A base record: id, x, y, angle, mirror, layer, name and, when
  // withFlags, the flags word.
  FileBytes& Base(uint32_t id, float x, float y, float angle, uint8_t mirror, uint32_t layer,
                  const std::u16string& name, bool withFlags, uint32_t flags = 0) {
    U32(id).F32(x).F32(y).F32(angle).U8(mirror).U32(layer).Str(name);
    if (withFlags) U32(flags);
    return *this;
  }
  FileBytes& Cut(size_t n) {
    bytes.resize(bytes.size() - n);
    return *this;
  }
  zel::cByteStream Stream() const {
    zel::cByteStream stream;
    stream.Assign(bytes.data(), bytes.size());
    return stream;
  }
};

inline std::vector<uint8_t> StreamBytes(const zel::cByteStream& stream) {
  return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

}  // namespace testing_world
