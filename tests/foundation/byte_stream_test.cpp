/*
 * Checks a byte buffer that stores integers, raw bytes and counted UTF-16 strings one after
 * another. Writes append at the end while reads advance a separate position, and both positions
 * count bits. The data carries no type marks, so a reader has to ask for the same kinds in the
 * same order as the writer. Short or malformed input must give zeros or empty strings instead of
 * reading outside the buffer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/byte_stream.h"

namespace {

using zel::cByteStream;
using zel::cString;

std::vector<uint8_t> Bytes(const cByteStream& s) {
  return std::vector<uint8_t>(s.Data(), s.Data() + s.Size());
}

TEST(ByteStream, WritesLittleEndianRecords) {
  cByteStream s;
  s.WriteByte(0xAB);
  s.WriteUInt32(0x01020304u);
  s.WriteString(u"A\u0416");
  const uint8_t raw[] = {9, 8};
  s.WriteBytes(raw, 2);
  // The record is 1 + 4 + (2 + 2 * 2) + 2 = 13 bytes. A string is a 16-bit count of units followed
  // by the units, low byte first, while raw bytes get no count.
  const std::vector<uint8_t> expected = {0xAB, 0x04, 0x03, 0x02, 0x01, 0x02, 0x00,
                                         0x41, 0x00, 0x16, 0x04, 9,    8};
  EXPECT_EQ(Bytes(s), expected);
  EXPECT_EQ(s.WrittenBits(), 13 * 8);
  EXPECT_EQ(s.WritePosition(), 13 * 8);
}

TEST(ByteStream, RoundTrip) {
  cByteStream out;
  out.WriteUInt32(0xFFFFFFFFu);
  out.WriteUInt32(0);
  out.WriteString(cString());
  // The last character is a surrogate pair, so it takes two units in the count and in the data.
  out.WriteString(u"Profil \u00C9mile \xD83D\xDE00");
  out.WriteByte(7);
  const uint8_t raw[] = {1, 2, 3};
  out.WriteBytes(raw, 3);
  out.WriteUInt32(123456789u);

  cByteStream in;
  in.Assign(out.Data(), out.Size());
  EXPECT_EQ(in.WrittenBits(), out.WrittenBits());
  EXPECT_EQ(in.ReadUInt32(), 0xFFFFFFFFu);
  EXPECT_EQ(in.ReadUInt32(), 0u);
  EXPECT_TRUE(in.ReadString().Empty());
  EXPECT_EQ(in.ReadString(), u"Profil \u00C9mile \xD83D\xDE00");
  EXPECT_EQ(in.ReadByte(), 7);
  uint8_t back[3] = {};
  // The length is not stored in the stream, so the reader must already know it is 3.
  in.ReadBytes(back, 3);
  EXPECT_EQ(back[0], 1);
  EXPECT_EQ(back[2], 3);
  EXPECT_EQ(in.ReadUInt32(), 123456789u);
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ByteStream, ReadsPastTheEndGiveZerosAndDoNotMove) {
  const uint8_t three[] = {0x11, 0x22, 0x33};
  cByteStream s;
  s.Assign(three, 3);
  // The missing fourth byte counts as zero at the top of the value. The position stops at 24 bits,
  // the real end, and not at 32.
  EXPECT_EQ(s.ReadUInt32(), 0x00332211u);
  EXPECT_EQ(s.ReadPosition(), 24);
  EXPECT_EQ(s.ReadUInt32(), 0u);
  EXPECT_EQ(s.ReadByte(), 0);
  EXPECT_EQ(s.ReadPosition(), 24);
  // Filled with nines to show that a failed read overwrites the buffer with zeros.
  uint8_t buffer[4] = {9, 9, 9, 9};
  s.ReadBytes(buffer, 4);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[3], 0);
  EXPECT_TRUE(s.ReadString().Empty());

  cByteStream empty;
  EXPECT_EQ(empty.ReadByte(), 0);
  EXPECT_EQ(empty.ReadUInt32(), 0u);
  EXPECT_EQ(empty.ReadPosition(), 0);
}

TEST(ByteStream, StringCutOffByTheEndIsFilledWithZeroUnits) {
  const uint8_t raw[] = {3, 0, 'a', 0, 'b'};  // count 3, one and a half units
  cByteStream s;
  s.Assign(raw, sizeof raw);
  const cString text = s.ReadString();
  // The announced length is kept. The second unit gets a zero high byte and the third is zero
  // throughout.
  ASSERT_EQ(text.Length(), 3u);
  EXPECT_EQ(text[0], u'a');
  EXPECT_EQ(text[1], u'b');
  EXPECT_EQ(text[2], u'\0');
}

TEST(ByteStream, CountWithTopBitReadsEmptyAndConsumesOnlyTheCount) {
  // The first two bytes give the count 0x8000. Skipping only those 16 bits leaves the next four
  // bytes to be read as 5.
  const uint8_t raw[] = {0x00, 0x80, 0x05, 0x00, 0x00, 0x00};
  cByteStream s;
  s.Assign(raw, sizeof raw);
  EXPECT_TRUE(s.ReadString().Empty());
  EXPECT_EQ(s.ReadPosition(), 16);
  EXPECT_EQ(s.ReadUInt32(), 5u);
}

// The stored count must be the shortened one, or the reader would take the bytes of the number 42
// for text.
TEST(ByteStream, OverlongStringIsCutSoLaterFieldsStayInPlace) {
  const std::u16string longest(cByteStream::kMaxStringUnits, u'x');
  cByteStream out;
  out.WriteString(cString(longest + u"yz"));
  out.WriteUInt32(42);
  out.WriteString(cString(longest));

  cByteStream in;
  in.Assign(out.Data(), out.Size());
  EXPECT_EQ(in.ReadString().Text(), longest);
  EXPECT_EQ(in.ReadUInt32(), 42u);
  EXPECT_EQ(in.ReadString().Text(), longest);
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ByteStream, ClearAndAssignReset) {
  cByteStream s;
  s.WriteUInt32(1);
  // Moves the read position off zero, so that the reset below can be seen.
  s.ReadByte();
  s.Clear();
  EXPECT_EQ(s.Size(), 0u);
  EXPECT_EQ(s.WrittenBits(), 0);
  EXPECT_EQ(s.ReadPosition(), 0);
  EXPECT_EQ(s.WritePosition(), 0);

  const uint8_t raw[] = {1, 2};
  s.Assign(raw, 2);
  s.WriteByte(3);  // appends after the assigned bytes
  EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(s.ReadByte(), 1);
  // A null source gives an empty stream even with a nonzero size.
  s.Assign(nullptr, 5);
  EXPECT_EQ(s.Size(), 0u);
  EXPECT_EQ(s.ReadByte(), 0);
}

TEST(ByteStream, SetReadPositionRereadsAndStaysInside) {
  cByteStream s;
  s.WriteUInt32(0xA1B2C3D4u);
  EXPECT_EQ(s.ReadUInt32(), 0xA1B2C3D4u);
  // Bit 8 is the second byte, and the bytes lie as D4 C3 B2 A1. Positions beyond either end are
  // pulled back to 0 or 32.
  s.SetReadPosition(8);
  EXPECT_EQ(s.ReadByte(), 0xC3);
  s.SetReadPosition(1000);
  EXPECT_EQ(s.ReadPosition(), 32);
  s.SetReadPosition(-8);
  EXPECT_EQ(s.ReadByte(), 0xD4);
}

}  // namespace
