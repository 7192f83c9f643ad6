/*
 * Stores a growing byte buffer that is written and read through separate bit positions. Typed
 * values go through WriteByte and ReadByte, low byte first, so numbers and strings have the same
 * layout on any host. written_bits_ marks the end of the valid data: writes push it forward, and
 * reads stop at it, giving zeros without moving on. A reader gets no error from a short stream and
 * has to check Remaining itself.
 */
#include "engine/math/byte_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace zel {

namespace {

// Positions are int32 bit counts: a stream holds at most this many bytes.
constexpr int32_t kMaxBits = std::numeric_limits<int32_t>::max() / 8 * 8;

}  // namespace

void cByteStream::Clear() {
  bytes_.clear();
  written_bits_ = 0;
  read_bits_ = 0;
  write_bits_ = 0;
}

// Writes 8 bits at any bit position, growing the buffer as needed, and leaves the bits around them
// alone. At position 11 the value 0xB5 goes into byte 1 shifted left by 3 (0xA8), and its top
// three bits (5) go into the low end of byte 2.
void cByteStream::PutByteAt(int32_t bit_position, uint8_t value) {
  const size_t index = static_cast<size_t>(bit_position) / 8;
  const unsigned shift = static_cast<unsigned>(bit_position) % 8;
  const size_t needed = index + (shift == 0 ? 1 : 2);
  if (bytes_.size() < needed) bytes_.resize(needed, 0);
  if (shift == 0) {
    bytes_[index] = value;
    return;
  }
  // The 8 bits starting inside byte index, least significant bit first.
  const unsigned low_mask = (1u << shift) - 1u;
  bytes_[index] = static_cast<uint8_t>((bytes_[index] & low_mask) | (value << shift));
  bytes_[index + 1] = static_cast<uint8_t>((bytes_[index + 1] & ~(0xFFu >> (8 - shift))) |
                                           (value >> (8 - shift)));
}

uint8_t cByteStream::GetByteAt(int32_t bit_position) const {
  const size_t index = static_cast<size_t>(bit_position) / 8;
  const unsigned shift = static_cast<unsigned>(bit_position) % 8;
  unsigned value = index < bytes_.size() ? bytes_[index] >> shift : 0u;
  if (shift != 0 && index + 1 < bytes_.size()) value |= bytes_[index + 1] << (8 - shift);
  return static_cast<uint8_t>(value);
}

void cByteStream::WriteByte(uint8_t value) {
  // Subtracting on the limit side keeps the sum from overflowing int32. A multi-byte write that
  // meets the limit is cut at that byte.
  if (write_bits_ > kMaxBits - 8) return;  // the stream is full
  PutByteAt(write_bits_, value);
  write_bits_ += 8;
  written_bits_ = std::max(written_bits_, write_bits_);
}

void cByteStream::WriteUInt32(uint32_t value) {
  for (int i = 0; i < 4; ++i) WriteByte(static_cast<uint8_t>(value >> (8 * i)));
}

void cByteStream::WriteFloat(float value) { WriteUInt32(std::bit_cast<uint32_t>(value)); }

void cByteStream::WriteString(const cString& s) {
  const size_t n = std::min(s.Length(), kMaxStringUnits);
  WriteByte(static_cast<uint8_t>(n & 0xFF));
  WriteByte(static_cast<uint8_t>(n >> 8));
  const std::u16string& text = s.Text();
  for (size_t i = 0; i < n; ++i) {
    WriteByte(static_cast<uint8_t>(text[i] & 0xFF));
    WriteByte(static_cast<uint8_t>(text[i] >> 8));
  }
}

void cByteStream::WriteBytes(const void* data, size_t n) {
  if (data == nullptr) return;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) WriteByte(p[i]);
}

void cByteStream::Assign(const void* data, size_t n) {
  n = std::min(n, static_cast<size_t>(kMaxBits / 8));
  if (data == nullptr) n = 0;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  bytes_.assign(p, p + n);
  read_bits_ = 0;
  written_bits_ = static_cast<int32_t>(n * 8);
  write_bits_ = written_bits_;  // a later write appends instead of overwriting
}

uint8_t cByteStream::ReadByte() {
  if (read_bits_ < 0 || read_bits_ > written_bits_ - 8) return 0;
  const uint8_t value = GetByteAt(read_bits_);
  read_bits_ += 8;
  return value;
}

// With only the bytes 0x34 0x12 left the result is 0x1234, as missing bytes read as zero.
uint32_t cByteStream::ReadUInt32() {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(ReadByte()) << (8 * i);
  return value;
}

float cByteStream::ReadFloat() { return std::bit_cast<float>(ReadUInt32()); }

cString cByteStream::ReadString() {
  const unsigned low = ReadByte();
  const unsigned high = ReadByte();
  // A length with its top bit set is refused: the result is empty and only the two length bytes
  // are consumed. This holds n to at most 32767, whatever the input claims.
  if (high & 0x80) return cString();
  const size_t n = low | (high << 8);
  std::u16string text(n, u'\0');
  for (size_t i = 0; i < n; ++i) {
    const unsigned lo = ReadByte();
    const unsigned hi = ReadByte();
    text[i] = static_cast<char16_t>(lo | (hi << 8));
  }
  return cString(std::move(text));
}

void cByteStream::ReadBytes(void* buffer, size_t n) {
  if (buffer == nullptr) return;
  uint8_t* p = static_cast<uint8_t*>(buffer);
  for (size_t i = 0; i < n; ++i) p[i] = ReadByte();
}

void cByteStream::SetReadPosition(int32_t bits) {
  read_bits_ = std::clamp(bits, 0, written_bits_);
}

size_t cByteStream::Remaining() const {
  if (read_bits_ >= written_bits_) return 0;
  // Counts whole bytes only: at bit 3 of 24 written, 21 / 8 gives 2.
  return static_cast<size_t>(written_bits_ - read_bits_) / 8;
}

}  // namespace zel
