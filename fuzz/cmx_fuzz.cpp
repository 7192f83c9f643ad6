// A comic file ("CMX") read as the comics screen reads it; a file the
// reader takes is walked the way drawing walks it, every triangle's
// vertices looked up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/math/byte_stream.h"
#include "fuzz/fuzz_support.h"
#include "screens/comics_file.h"

volatile float sink = 0.0f;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  zel::cByteStream in;
  in.Assign(data, size);
  ComicsFileRecord comic;
  zel::cString reason;
  if (!ReadComicsFile(in, &comic, &reason)) return 0;
  for (const ComicsLayerRecord& layer : comic.layers) {
    if (layer.parts.empty()) std::abort();
    sink = ComicsLayerDepth(layer.parts);
    for (const cComicsPart& part : layer.parts) {
      if (part.vertices.empty() || part.vertices.size() > kMaxComicsVertices) std::abort();
      for (const ComicsTriangle& t : part.triangles) {
        for (uint16_t index : t) sink = part.vertices.at(index).x;
      }
    }
  }
  return 0;
}
