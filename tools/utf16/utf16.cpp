// Converts a UTF-8 text file into the form the engine reads: UTF-16LE that
// begins with the code unit FEFF. A UTF-8 byte-order mark in the source is
// dropped; malformed bytes become U+FFFD.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/math/utf.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: molvane_utf16 <utf-8 source> <utf-16 target>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "molvane_utf16: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  const std::u16string text = zel::utf::Utf8ToUtf16(bytes);
  std::vector<unsigned char> out{0xFF, 0xFE};
  for (char16_t u : text) {
    out.push_back(static_cast<unsigned char>(u & 0xFF));
    out.push_back(static_cast<unsigned char>(u >> 8));
  }
  std::ofstream os(argv[2], std::ios::binary | std::ios::trunc);
  os.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!os.flush()) {
    std::fprintf(stderr, "molvane_utf16: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
