// The bytes as a zip archive whose members the engine opens through its
// file handle: a binary member read whole, a text member and an image
// member through the readers, and a member that is not there.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/files/data_manager.h"
#include "engine/files/file.h"
#include "engine/files/image.h"
#include "engine/math/byte_stream.h"
#include "fuzz/fuzz_support.h"

namespace {

void ReadWhole(const zel::cString& path) {
  File::Handle file;
  if (File::Open(file, zel::cPath(path), u"rb") != zel::FileOk) return;
  std::vector<uint8_t> bytes(File::Size(file) > (1u << 20) ? (1u << 20) : File::Size(file));
  File::Read(file, bytes.size(), bytes.data(), 1);
  File::Close(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const zel::cString archive = fuzz::WriteScratch("pack.zip", data, size).FullPath();
  ReadWhole(archive + u"\\m.bin");
  ReadWhole(archive + u"\\dir\\m.bin");
  ReadWhole(archive + u"\\missing.bin");
  zel::cString text;
  cDataManager::ReadText(zel::cPath(archive + u"\\t.lua"), &text);
  zel::cByteStream stream;
  cDataManager::ReadBinary(zel::cPath(archive + u"\\m.bin"), &stream);
  zel::cImage image;
  cDataManager::ReadImage(&image, zel::cPath(archive + u"\\i.png"));
  cDataManager::ReadImage(&image, zel::cPath(archive + u"\\i.jpg"));
  return 0;
}
