// Writes the comic files ("CMX", screens/comics_file.h) from their readable
// sources (content/comics/*.recipe, UTF-8, one statement a line, "#" starts
// a comment) with the game's own writer, then reads every file back with the
// game's reader and checks that it is taken and holds what was written.
//
// A source:
//   file intro0.CMX            the file it makes
//   frames 600                 frames of the slide (30 a second)
//   layer <texture path>|-     a new layer; "-" for one without texture
//   depth <z>                  the layer's draw order (smaller is further back)
//   quad <x> <y> <w> <h> [uv <u0> <v0> <u1> <v1>] [colour <AARRGGBB>]
//        [fade <AARRGGBB>]     adds a rectangle to the layer's mesh (fade: the
//                              colour of its top edge)
//   vertex <x> <y> <z> <AARRGGBB> <u> <v>, triangle <a> <b> <c>
//                              a mesh by hand
//   part <frame> [move <dx> <dy>] [alpha <a>] [scroll <du> <dv>] [hidden]
//                              a keyframe: the mesh moved, faded, its texture
//                              scrolled, or not drawn at all
//   run <from> <to> <every> [move <dx0> <dy0> <dx1> <dy1>] [alpha <a0> <a1>]
//       [scroll <du0> <dv0> <du1> <dv1>]
//                              a keyframe every <every> frames from <from> up
//                              to <to>, each setting going evenly from its
//                              first value to its second
//
// usage: molvane_comicgen <output folder> <source>...
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/byte_stream.h"
#include "screens/comics_file.h"
#include "tools/common/data_file.h"

namespace {

struct Settings {
  float dx = 0.0f, dy = 0.0f, alpha = 1.0f, du = 0.0f, dv = 0.0f;
  bool hidden = false;
};

struct LayerSource {
  ComicsLayerRecord record;
  float depth = 0.0f;
  cComicsPart mesh;  // the vertices and triangles every part copies
};

struct Source {
  std::string file;
  ComicsFileRecord comic;
  std::vector<LayerSource> layers;
};

class Parser {
 public:
  Parser(std::string path) : path_(std::move(path)) {}

  bool Parse(Source* out) {
    std::ifstream in(path_);
    if (!in) return Fail("cannot be read");
    std::string line;
    bool framesSeen = false;
    while (std::getline(in, line)) {
      ++line_;
      if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
      std::istringstream words(line);
      std::string word;
      if (!(words >> word)) continue;
      if (word == "file") {
        if (!(words >> out->file)) return Fail("file needs a name");
      } else if (word == "frames") {
        long frames = 0;
        if (!(words >> frames) || frames < 1 || frames > 1000000) return Fail("frames needs a count");
        out->comic.frameCount = static_cast<uint32_t>(frames);
        framesSeen = true;
      } else if (word == "layer") {
        std::string texture;
        if (!(words >> texture)) return Fail("layer needs a texture path or -");
        out->layers.emplace_back();
        if (texture != "-") out->layers.back().record.texturePath = zel::cString::Utf8(texture);
      } else if (out->layers.empty()) {
        return Fail("'" + word + "' before the first layer");
      } else if (!LayerLine(word, words, &out->layers.back())) {
        return false;
      }
      // Whatever a statement left unread is a mistake in the source.
      words.clear();
      if (std::string rest; words >> rest) return Fail("unexpected '" + rest + "'");
    }
    if (out->file.empty()) return Fail("no file line");
    if (!framesSeen) return Fail("no frames line");
    for (LayerSource& layer : out->layers) {
      if (layer.record.parts.empty()) return Fail("a layer without a part");
      out->comic.layers.push_back(layer.record);
    }
    return true;
  }

 private:
  bool Fail(const std::string& message) {
    std::fprintf(stderr, "molvane_comicgen: %s:%d: %s\n", path_.c_str(), line_, message.c_str());
    return false;
  }

  static bool Colour(std::istringstream& words, uint32_t* colour) {
    std::string hex;
    if (!(words >> hex) || hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      return false;
    }
    *colour = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    return true;
  }

  bool LayerLine(const std::string& word, std::istringstream& words, LayerSource* layer) {
    cComicsPart& mesh = layer->mesh;
    if (word == "depth") {
      if (!(words >> layer->depth) || std::fabs(layer->depth) > 100.0f) return Fail("depth needs a number within 100");
      return true;
    }
    if (word == "quad") {
      float x, y, w, h;
      if (!(words >> x >> y >> w >> h)) return Fail("quad needs x y w h");
      float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
      uint32_t bottom = 0xFFFFFFFF, top = 0;
      bool topSet = false;
      std::string option;
      while (words >> option) {
        if (option == "uv") {
          if (!(words >> u0 >> v0 >> u1 >> v1)) return Fail("uv needs u0 v0 u1 v1");
        } else if (option == "colour") {
          if (!Colour(words, &bottom)) return Fail("colour needs AARRGGBB");
        } else if (option == "fade") {
          if (!Colour(words, &top)) return Fail("fade needs AARRGGBB");
          topSet = true;
        } else {
          return Fail("quad: unknown '" + option + "'");
        }
      }
      if (!topSet) top = bottom;
      const size_t first = mesh.vertices.size();
      if (first + 4 > kMaxComicsVertices) return Fail("too many vertices");
      mesh.vertices.push_back({x, y, 0.0f, bottom, u0, v0});
      mesh.vertices.push_back({x + w, y, 0.0f, bottom, u1, v0});
      mesh.vertices.push_back({x + w, y + h, 0.0f, top, u1, v1});
      mesh.vertices.push_back({x, y + h, 0.0f, top, u0, v1});
      const auto i = static_cast<uint16_t>(first);
      mesh.triangles.push_back({i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 2)});
      mesh.triangles.push_back({i, static_cast<uint16_t>(i + 2), static_cast<uint16_t>(i + 3)});
      words.clear();
      return true;
    }
    if (word == "vertex") {
      ComicsVertex v;
      if (!(words >> v.x >> v.y >> v.z) || !Colour(words, &v.colour) || !(words >> v.u >> v.v)) {
        return Fail("vertex needs x y z AARRGGBB u v");
      }
      mesh.vertices.push_back(v);
      return true;
    }
    if (word == "triangle") {
      long a, b, c;
      // Out-of-range indices are written as they are: the read-back check
      // refuses them.
      if (!(words >> a >> b >> c) || a < 0 || b < 0 || c < 0 || a > 0xFFFF || b > 0xFFFF || c > 0xFFFF) {
        return Fail("triangle needs three indices");
      }
      mesh.triangles.push_back({static_cast<uint16_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c)});
      return true;
    }
    if (word == "part") {
      long frame;
      if (!(words >> frame)) return Fail("part needs a frame");
      Settings s;
      std::string option;
      while (words >> option) {
        if (option == "move") {
          if (!(words >> s.dx >> s.dy)) return Fail("move needs dx dy");
        } else if (option == "alpha") {
          if (!(words >> s.alpha)) return Fail("alpha needs a number");
        } else if (option == "scroll") {
          if (!(words >> s.du >> s.dv)) return Fail("scroll needs du dv");
        } else if (option == "hidden") {
          s.hidden = true;
        } else {
          return Fail("part: unknown '" + option + "'");
        }
      }
      words.clear();
      return AddPart(layer, static_cast<int32_t>(frame), s);
    }
    if (word == "run") {
      long from, to, every;
      if (!(words >> from >> to >> every) || every < 1 || to < from) return Fail("run needs from to every");
      Settings a, b;
      std::string option;
      while (words >> option) {
        if (option == "move") {
          if (!(words >> a.dx >> a.dy >> b.dx >> b.dy)) return Fail("move needs dx0 dy0 dx1 dy1");
        } else if (option == "alpha") {
          if (!(words >> a.alpha >> b.alpha)) return Fail("alpha needs a0 a1");
        } else if (option == "scroll") {
          if (!(words >> a.du >> a.dv >> b.du >> b.dv)) return Fail("scroll needs du0 dv0 du1 dv1");
        } else {
          return Fail("run: unknown '" + option + "'");
        }
      }
      words.clear();
      for (long f = from; f <= to; f += every) {
        const float t = to == from ? 1.0f : static_cast<float>(f - from) / static_cast<float>(to - from);
        Settings s;
        s.dx = a.dx + (b.dx - a.dx) * t;
        s.dy = a.dy + (b.dy - a.dy) * t;
        s.alpha = a.alpha + (b.alpha - a.alpha) * t;
        s.du = a.du + (b.du - a.du) * t;
        s.dv = a.dv + (b.dv - a.dv) * t;
        if (!AddPart(layer, static_cast<int32_t>(f), s)) return false;
      }
      return true;
    }
    return Fail("unknown statement '" + word + "'");
  }

  bool AddPart(LayerSource* layer, int32_t frame, const Settings& s) {
    if (layer->mesh.vertices.empty()) return Fail("a part before the layer's mesh");
    std::vector<cComicsPart>& parts = layer->record.parts;
    if (!parts.empty() && frame <= parts.back().startFrame) return Fail("parts must start at later frames");
    cComicsPart part = layer->mesh;
    part.startFrame = frame;
    part.matrix = zel::cMatrix::Translation(s.dx, s.dy, layer->depth);
    const float alpha = std::clamp(s.alpha, 0.0f, 1.0f);
    for (ComicsVertex& v : part.vertices) {
      const float a = static_cast<float>(v.colour >> 24) * alpha;
      v.colour = (v.colour & 0x00FFFFFF) | (static_cast<uint32_t>(std::lround(a)) << 24);
      v.u += s.du;
      v.v += s.dv;
    }
    if (s.hidden) part.triangles.clear();
    parts.push_back(std::move(part));
    return true;
  }

  std::string path_;
  int line_ = 0;
};

bool WriteFile(const std::filesystem::path& path, const zel::cByteStream& stream) {
  return tools::WriteDataFile(path, stream.Data(), stream.Size());
}

// The file reads back whole, and writing what was read gives its bytes again.
bool CheckFile(const std::filesystem::path& path, const zel::cByteStream& written) {
  const std::vector<uint8_t> bytes = tools::ReadDataFile(path);
  zel::cByteStream in;
  in.Assign(bytes.data(), bytes.size());
  ComicsFileRecord back;
  zel::cString reason;
  if (!ReadComicsFile(in, &back, &reason)) {
    std::fprintf(stderr, "molvane_comicgen: %s is refused by the game: %s\n", path.c_str(),
                 reason.Utf8String().c_str());
    return false;
  }
  zel::cByteStream again;
  WriteComicsFile(again, back);
  if (again.Size() != written.Size() || !std::equal(again.Data(), again.Data() + again.Size(), written.Data())) {
    std::fprintf(stderr, "molvane_comicgen: %s does not read back as written\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: molvane_comicgen <output folder> <source>...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    Source source;
    if (!Parser(argv[i]).Parse(&source)) return 1;
    zel::cByteStream out;
    WriteComicsFile(out, source.comic);
    const std::filesystem::path target = folder / source.file;
    if (!WriteFile(target, out)) {
      std::fprintf(stderr, "molvane_comicgen: %s cannot be written\n", target.c_str());
      return 1;
    }
    if (!CheckFile(target, out)) {
      std::filesystem::remove(target);
      return 1;
    }
  }
  return 0;
}
