/*
 * Moves whole files between disk and memory, as UTF-16LE text or raw bytes. Readers load
 * everything and close the file before judging the content, and they assign the caller's target
 * only after the last check, so a failure leaves it unchanged. Writers pass their bytes as a
 * single piece to WriteFileChecked.
 */
#include "engine/files/data_manager.h"

#include <cstdint>
#include <vector>

#include "engine/files/whole_file.h"
#include "engine/math/byte_stream.h"

zel::FileResult cDataManager::ReadText(const zel::cPath& path, zel::cString* text) {
  if (text == nullptr) return zel::FileInternal;
  File::Handle file;
  if (File::Open(file, path, u"rb") != zel::FileOk) return zel::FileOpenFailed;
  std::vector<uint8_t> bytes;
  bool complete = zel::ReadWholeFile(file, bytes);
  File::Close(file);
  // A read that broke off before the mark arrived counts as an internal failure, not as bad data.
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) {
    // Empty, or not UTF-16LE text with its byte-order mark.
    return complete ? zel::FileBadData : zel::FileInternal;
  }
  if (!complete) return zel::FileInternal;
  std::u16string units;
  units.reserve((bytes.size() - 2) / 2);
  // A trailing odd byte is ignored: with 7 bytes the loop takes the pairs at 2 and 4, then stops.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    units += unit;
  }
  *text = zel::cString(std::move(units));
  return zel::FileOk;
}

zel::FileResult cDataManager::WriteText(const zel::cPath& path, const zel::cString& text) {
  std::vector<uint8_t> bytes;
  // Two mark bytes plus two per unit: "Hi" becomes FF FE 48 00 69 00.
  bytes.reserve(2 + text.Length() * 2);
  bytes.push_back(0xFF);
  bytes.push_back(0xFE);
  for (char16_t unit : text.Text()) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  zel::WritePiece piece{bytes.data(), bytes.size()};
  return zel::WriteFileChecked(path, &piece, 1);
}

zel::FileResult cDataManager::ReadBinary(const zel::cPath& path, zel::cByteStream* stream) {
  if (stream == nullptr) return zel::FileInternal;
  File::Handle file;
  if (File::Open(file, path, u"rb") != zel::FileOk) return zel::FileOpenFailed;
  if (File::Size(file) == 0) {
    File::Close(file);
    return zel::FileBadData;
  }
  std::vector<uint8_t> bytes;
  bool complete = zel::ReadWholeFile(file, bytes);
  File::Close(file);
  if (!complete) return zel::FileInternal;
  stream->Assign(bytes.data(), bytes.size());
  return zel::FileOk;
}

zel::FileResult cDataManager::WriteBinary(const zel::cByteStream* stream, const zel::cPath& path) {
  if (stream == nullptr) return zel::FileInternal;
  zel::WritePiece piece{stream->Data(), stream->Size()};
  return zel::WriteFileChecked(path, &piece, 1);
}
