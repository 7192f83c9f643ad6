// The comic files: the generator's sources round trip through the game's
// reader, the generated intro and finale read back whole, and the reader
// refuses every damaged file instead of reading past it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/byte_stream.h"
#include "screens/comics_file.h"
#include "tests/support/files_temp_folder.h"

namespace {

// The result and the reason are the reader's own. The stream is filled from memory, so damaged
// bytes can be tried without a file on disk.
bool ReadBytes(const std::vector<uint8_t>& bytes, ComicsFileRecord* out, zel::cString* reason) {
  zel::cByteStream in;
  in.Assign(bytes.data(), bytes.size());
  return ReadComicsFile(in, out, reason);
}

std::vector<uint8_t> Bytes(const ComicsFileRecord& file) {
  zel::cByteStream out;
  WriteComicsFile(out, file);
  return std::vector<uint8_t>(out.Data(), out.Data() + out.Size());
}

// Runs the generator on one source in the folder; its exit status.
int Generate(const testfiles::TempFolder& folder, const std::string& source) {
  testfiles::WriteOsFile(folder.Os("test.recipe"), source);
  // The generator takes the output folder and then the source. Its error output is dropped,
  // because several tests make it refuse on purpose.
  const std::string command = std::string(MOLVANE_BUILD_DIR) + "/tools/comicgen/molvane_comicgen " +
                              folder.Os() + " " + folder.Os("test.recipe") + " 2>/dev/null";
  // The value is whatever std::system reports, so callers only compare it with 0.
  return std::system(command.c_str());
}

// A slide of 100 frames with two layers: a textured quad that moves and
// fades in two keyframes, and an untextured triangle.
ComicsFileRecord TwoLayers() {
  ComicsFileRecord file;
  file.frameCount = 100;
  ComicsLayerRecord quad;
  quad.texturePath = u"texture/comics/comic_storm.png";
  // The start frame doubles as the x translation, so a keyframe read back in the wrong place shows
  // in its matrix too. Both parts have z 5, the layer's depth.
  for (int32_t start : {0, 40}) {
    cComicsPart part;
    part.startFrame = start;
    part.matrix = zel::cMatrix::Translation(static_cast<float>(start), 0.0f, 5.0f);
    // A vertex is x, y, z, colour, u, v. The second one alone has alpha 0x80, which tells it from
    // its neighbours.
    part.vertices = {{0, 0, 0, 0xFFFFFFFF, 0, 0}, {10, 0, 0, 0x80FFFFFF, 1, 0},
                     {10, 10, 0, 0xFFFFFFFF, 1, 1}, {0, 10, 0, 0xFFFFFFFF, 0, 1}};
    part.triangles = {{0, 1, 2}, {0, 2, 3}};
    quad.parts.push_back(part);
  }
  ComicsLayerRecord plain;
  cComicsPart part;
  // This layer's texture path stays empty, and its negative z gives a depth that differs from the
  // quad's in sign.
  part.matrix = zel::cMatrix::Translation(0.0f, 0.0f, -2.0f);
  part.vertices = {{0, 0, 0, 0xFF000000, 0, 0}, {5, 0, 0, 0xFF000000, 0, 0}, {0, 5, 0, 0xFF000000, 0, 0}};
  part.triangles = {{0, 1, 2}};
  plain.parts.push_back(part);
  // The quad must stay first, with its 30-character path and four vertices: the damage test
  // computes its byte offsets from them.
  file.layers = {quad, plain};
  return file;
}

TEST(ComicsFile, WhatIsWrittenReadsBackTheSame) {
  const std::vector<uint8_t> bytes = Bytes(TwoLayers());
  ComicsFileRecord back;
  zel::cString reason;
  ASSERT_TRUE(ReadBytes(bytes, &back, &reason)) << reason.Utf8String();
  EXPECT_EQ(back.frameCount, 100u);
  ASSERT_EQ(back.layers.size(), 2u);
  EXPECT_EQ(back.layers[0].texturePath, u"texture/comics/comic_storm.png");
  ASSERT_EQ(back.layers[0].parts.size(), 2u);
  EXPECT_EQ(back.layers[0].parts[1].startFrame, 40);
  // The translation is in the matrix's last row, so this is the x of the second keyframe.
  EXPECT_EQ(back.layers[0].parts[1].matrix.m[3][0], 40.0f);
  EXPECT_EQ(back.layers[0].parts[0].vertices[1].colour, 0x80FFFFFFu);
  EXPECT_EQ(back.layers[0].parts[0].triangles[1], (ComicsTriangle{0, 2, 3}));
  EXPECT_EQ(ComicsLayerDepth(back.layers[0].parts), 5.0f);
  EXPECT_EQ(ComicsLayerDepth(back.layers[1].parts), -2.0f);
  // Writing the record again must give identical bytes, which also covers the fields not checked
  // one by one above.
  EXPECT_EQ(Bytes(back), bytes);
}

// Each damaged file is refused with a reason, whatever the damage.
TEST(ComicsFile, ADamagedFileIsRefusedWithItsReason) {
  const std::vector<uint8_t> good = Bytes(TwoLayers());
  // Offsets in the good file: frame count 0..3, the first layer's path
  // count at 4, its 30 units, then its part count; the first part's vertex
  // count follows its start frame and matrix.
  const size_t partCount = 4 + 2 + 60;
  // The path ends at 4 + 2 + 60 = 66, where the part count is. Past it come the start frame and a
  // matrix of 64 bytes, so the vertex count is at 66 + 4 + 4 + 64 = 138.
  const size_t vertexCount = partCount + 4 + 4 + 64;
  // Four vertices of 24 bytes follow their count: 138 + 4 + 96 = 238.
  const size_t triangleCount = vertexCount + 4 + 4 * 24;
  const size_t firstIndex = triangleCount + 4;
  // Writes the lowest byte first, as the file does: 1000, or 0x3E8, becomes E8 03 00 00.
  auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  // Each entry breaks one rule. The path case writes a count of 0x7FFF units, far more than the
  // file holds. Index 4 is the first bad one, since the part has vertices 0 to 3. The huge counts
  // would wrap or turn negative if multiplied or signed carelessly.
  const Case cases[] = {
      {"a file shorter than its frame count", [](auto& b) { b.resize(3); }},
      {"one trailing byte", [](auto& b) { b.push_back(0); }},
      {"a texture path longer than the file", [](auto& b) { b[4] = 0xFF; b[5] = 0x7F; }},
      {"a layer without a part", [&](auto& b) { put32(b, partCount, 0); }},
      {"a negative part count", [&](auto& b) { put32(b, partCount, 0x80000000u); }},
      {"a part count larger than the bytes left", [&](auto& b) { put32(b, partCount, 1000); }},
      {"a part without a vertex", [&](auto& b) { put32(b, vertexCount, 0); }},
      {"a vertex count larger than the bytes left", [&](auto& b) { put32(b, vertexCount, 1000); }},
      {"a vertex count of 2^32 - 1", [&](auto& b) { put32(b, vertexCount, 0xFFFFFFFFu); }},
      {"a triangle count larger than the bytes left", [&](auto& b) { put32(b, triangleCount, 5000); }},
      {"an index at the vertex count", [&](auto& b) { b[firstIndex] = 4; }},
      {"an index of 0xFFFF", [&](auto& b) { b[firstIndex] = 0xFF; b[firstIndex + 1] = 0xFF; }},
      {"the last layer cut short", [](auto& b) { b.resize(b.size() - 1); }},
      {"a frame count above 2^31", [&](auto& b) { put32(b, 0, 0x90000000u); }},
  };
  for (const Case& c : cases) {
    // A fresh copy each time, so the damages do not add up.
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    ComicsFileRecord out;
    zel::cString reason;
    EXPECT_FALSE(ReadBytes(bytes, &out, &reason)) << c.what;
    EXPECT_FALSE(reason.Empty()) << c.what;
    // A refused file must leave no layers behind, even when the damage comes late, as in the last
    // layer cut short.
    EXPECT_TRUE(out.layers.empty()) << c.what;
  }
}

TEST(ComicsFile, APartOfMoreThan65536VerticesIsRefusedEvenWhenTheBytesAreThere) {
  ComicsFileRecord file;
  file.frameCount = 1;
  ComicsLayerRecord layer;
  cComicsPart part;
  // One vertex over the limit. Indices take two bytes and reach 65535, so 65536 vertices is the
  // most a part can address.
  part.vertices.resize(kMaxComicsVertices + 1);
  layer.parts.push_back(part);
  file.layers.push_back(layer);
  ComicsFileRecord out;
  zel::cString reason;
  // The writer does not enforce the limit, so the file is complete and only the reader's own check
  // can refuse it.
  EXPECT_FALSE(ReadBytes(Bytes(file), &out, &reason));
  // Exactly the limit is accepted. As the part is otherwise unchanged, this shows that the count
  // alone caused the refusal, and that a part may have no triangles.
  file.layers[0].parts[0].vertices.resize(kMaxComicsVertices);
  EXPECT_TRUE(ReadBytes(Bytes(file), &out, &reason)) << reason.Utf8String();
}

TEST(ComicsFile, ASourceRoundTripsThroughTheGenerator) {
  testfiles::TempFolder folder;
  // The run goes from frame 10 to 14 in steps of 2 and makes a part at each. Move, alpha and
  // scroll each give a start and an end value, and frame 12 lies halfway between them.
  ASSERT_EQ(Generate(folder,
                     "file out.CMX\n"
                     "frames 90\n"
                     "layer texture/comics/comic_rain.png   # a moving, fading quad\n"
                     "depth 3\n"
                     "quad 10 20 100 50 uv 0 0.25 1 1 colour 80FFFFFF\n"
                     "part 0 hidden\n"
                     "run 10 14 2 move 0 0 40 -20 alpha 0 1 scroll 0 0 0 2\n"
                     "layer -\n"
                     "vertex 0 0 0 FF000000 0 0\n"
                     "vertex 5 0 0 FF000000 0 0\n"
                     "vertex 0 5 0 FF000000 0 0\n"
                     "triangle 0 1 2\n"
                     "part 0\n"),
            0);
  ComicsFileRecord back;
  zel::cString reason;
  ASSERT_TRUE(ReadBytes(testfiles::ReadOsFile(folder.Os("out.CMX")), &back, &reason)) << reason.Utf8String();
  EXPECT_EQ(back.frameCount, 90u);
  ASSERT_EQ(back.layers.size(), 2u);
  const std::vector<cComicsPart>& parts = back.layers[0].parts;
  ASSERT_EQ(parts.size(), 4u);  // the hidden one, then frames 10, 12 and 14
  // A hidden part has no triangles but keeps its vertices, because the reader refuses a part
  // without any.
  EXPECT_TRUE(parts[0].triangles.empty());
  EXPECT_EQ(parts[0].vertices.size(), 4u);
  EXPECT_EQ(parts[2].startFrame, 12);
  // Halfway along the move from (0, 0) to (40, -20).
  EXPECT_EQ(parts[2].matrix.m[3][0], 20.0f);
  EXPECT_EQ(parts[2].matrix.m[3][1], -10.0f);
  EXPECT_EQ(ComicsLayerDepth(parts), 3.0f);
  // Alpha 0.5 of the quad's 0x80, and the texture scrolled by half of 2.
  EXPECT_EQ(parts[2].vertices[0].colour, 0x40FFFFFFu);
  // The corner's own v is 1, and half of the scroll adds 1.
  EXPECT_EQ(parts[2].vertices[2].v, 2.0f);
  EXPECT_EQ(parts[3].triangles.size(), 2u);
  // A dash in the source stands for no texture and is stored as an empty path.
  EXPECT_EQ(back.layers[1].texturePath, u"");
  EXPECT_EQ(back.layers[1].parts[0].triangles[0], (ComicsTriangle{0, 1, 2}));
}

TEST(ComicsFile, TheGeneratorRefusesASourceTheGameCouldNotPlay) {
  testfiles::TempFolder folder;
  const std::string head = "file out.CMX\nframes 10\n";
  // The mesh has no part of its own, so that each case can add one, leave it out or get it wrong.
  const std::string mesh = "layer -\nquad 0 0 10 10\n";
  struct Case {
    const char* what;
    std::string source;
  };
  // Each source has one thing wrong. The parts out of order both start at frame 5, so equal start
  // frames are refused too: they must rise strictly.
  const Case cases[] = {
      {"an index past the vertices", head + "layer -\nvertex 0 0 0 FFFFFFFF 0 0\ntriangle 0 0 1\npart 0\n"},
      {"a layer without a part", head + mesh},
      {"a part before any mesh", head + "layer -\npart 0\n"},
      {"parts out of order", head + mesh + "part 5\npart 5\n"},
      {"no frames", "file out.CMX\n" + mesh + "part 0\n"},
      {"an unknown statement", head + mesh + "wobble 3\npart 0\n"},
      {"a bad colour", head + "layer -\nquad 0 0 10 10 colour red\npart 0\n"},
  };
  for (const Case& c : cases) {
    // Removes any earlier output, so the check below speaks of this run only.
    std::filesystem::remove(folder.Os("out.CMX"));
    EXPECT_NE(Generate(folder, c.source), 0) << c.what;
    // A refusal must leave no file behind that the game could pick up.
    EXPECT_FALSE(std::filesystem::exists(folder.Os("out.CMX"))) << c.what;
  }
  // The counter-check: the same head and mesh with a proper part are accepted, so the refusals
  // above come from what each case changed.
  EXPECT_EQ(Generate(folder, head + mesh + "part 0\n"), 0);
}

// The intro and the finale the build makes read back whole, each layer's
// texture is one the build paints (or none), and the layers start on
// keyframe 0.
TEST(ComicsFile, TheIntroAndTheFinaleReadBackWithTheirTextures) {
  // These files are made by the build, so the data must have been built before this test runs.
  const std::string data = std::string(MOLVANE_BUILD_DIR) + "/data/";
  for (const char* name : {"intro0", "finish0"}) {
    ComicsFileRecord comic;
    zel::cString reason;
    ASSERT_TRUE(ReadBytes(testfiles::ReadOsFile(data + "comics/" + name + ".CMX"), &comic, &reason))
        << name << ": " << reason.Utf8String();
    EXPECT_GT(comic.frameCount, 300u) << name;
    EXPECT_GE(comic.layers.size(), 5u) << name;
    // Each comic needs a script of the same name beside it.
    EXPECT_TRUE(std::filesystem::exists(data + "comics/" + name + ".lua")) << name;
    for (const ComicsLayerRecord& layer : comic.layers) {
      // front() needs at least one part, which the successful read guarantees, since a layer
      // without a part is refused.
      EXPECT_EQ(layer.parts.front().startFrame, 0) << name;
      // An empty path means an untextured layer, so there is no picture to look for.
      if (layer.texturePath.Empty()) continue;
      EXPECT_TRUE(std::filesystem::exists(data + layer.texturePath.Utf8String()))
          << name << ": " << layer.texturePath.Utf8String();
    }
  }
}

}  // namespace
