// The growable byte stream every file of the engine's own record formats is
// written and read through, whole.
//
// Positions count bits (byte i holds bits 8i..8i+7, least significant bit
// first); every operation moves them by whole bytes. Multi-byte values are
// little-endian. A string is a 16-bit unit count followed by that many
// UTF-16 units, low byte first, without terminator.
//
// Reading past the end yields zeros without moving the read position, so a
// short file loads with its missing fields 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/string.h"

namespace zel {

class cByteStream {
 public:
  // The most units a stream string carries: a count of 0x8000 or more reads
  // back as an empty string.
  static constexpr size_t kMaxStringUnits = 0x7FFF;

  cByteStream() = default;

  // Empty bytes; written length and both positions 0.
  void Clear();

  void WriteByte(uint8_t value);
  void WriteUInt32(uint32_t value);
  // An IEEE 754 single, stored as its 32 bits.
  void WriteFloat(float value);
  // Writes at most kMaxStringUnits units; a longer string is cut there, so
  // that its count stays readable and every later field stays in place.
  void WriteString(const cString& s);
  void WriteBytes(const void* data, size_t n);

  // The bytes become a copy of data[0..n); read position 0; written length
  // n * 8.
  void Assign(const void* data, size_t n);

  uint8_t ReadByte();
  uint32_t ReadUInt32();
  float ReadFloat();
  cString ReadString();
  // n bytes into buffer, 0 for each one past the end.
  void ReadBytes(void* buffer, size_t n);

  // The bytes a writer puts into a file: ceil(written length / 8).
  const uint8_t* Data() const { return bytes_.data(); }
  size_t Size() const { return (static_cast<size_t>(written_bits_) + 7) / 8; }

  int32_t WrittenBits() const { return written_bits_; }
  int32_t ReadPosition() const { return read_bits_; }
  int32_t WritePosition() const { return write_bits_; }
  // The read position in bits (whole bytes in practice); kept within the
  // written length.
  void SetReadPosition(int32_t bits);
  // Bytes left to read from the read position.
  size_t Remaining() const;

 private:
  void PutByteAt(int32_t bit_position, uint8_t value);
  uint8_t GetByteAt(int32_t bit_position) const;

  std::vector<uint8_t> bytes_;
  int32_t written_bits_ = 0;
  int32_t read_bits_ = 0;
  int32_t write_bits_ = 0;
};

}  // namespace zel
