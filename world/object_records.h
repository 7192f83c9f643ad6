// The records of the object files and the progress files, as plain data,
// with their one reader and writer each. The objects load and save through
// these, the level-file generator writes them, and a reader of a whole file
// (ReadObjectFile) gives the records one by one without making objects.
//
// Layout (little-endian; floats IEEE single; strings a 16-bit count and
// UTF-16LE units):
//   level file   version u32, level id string, next id u32, records...
//   layout file  version u32, next id u32, records...   ("map.lvx", "achieve.lvx")
//   record       type bit u32, then the body of that class:
//     base       id u32, x f32, y f32, angle f32, mirror u8, layer u32,
//                name string, flags u32 (version 2 and later only)
//     cPoint     base, level index i32
//     cRoad      tile count u32, per tile kind u32 x f32 y f32 angle f32,
//                layer u32 (no base record)
//   progress     version u32 (written as 1), then type u32, id u32 and the
//                class's state body (cPoint i32 medal + u8 current flag,
//                cAchieve i32 mode, others nothing), to the end.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/byte_stream.h"
#include "engine/math/string.h"
#include "engine/math/vec.h"

// The version every writer writes; version 1 files have no flags word.
inline constexpr uint32_t kObjectFileVersion = 2;
inline constexpr uint32_t kProgressFileVersion = 1;

// A base record's layer word as a layer: converted to signed first, so that
// 0xFFFFFFFF is -1 (layer 0), then clamped to 0..9.
int32_t ClampLayer(int64_t layer);
int32_t LayerFromRecord(uint32_t word);

struct BaseRecord {
  uint32_t id = 0;
  vec2 position;
  float angle = 0.0f;
  uint8_t mirror = 0;
  uint32_t layer = 9;
  zel::cString name;
  uint32_t flags = 0;
};
void ReadBaseRecord(zel::cByteStream& in, uint32_t version, BaseRecord* out);
void WriteBaseRecord(zel::cByteStream& out, const BaseRecord& record);

struct RoadTileRecord {
  uint32_t kind = 0;
  vec2 centre;
  float angle = 0.0f;
};
struct RoadRecord {
  std::vector<RoadTileRecord> tiles;
  uint32_t layer = 9;
};
// The tile count is bounded by the bytes that remain: a count the data
// cannot hold gives false (nothing beyond the count word is read).
bool ReadRoadRecord(zel::cByteStream& in, RoadRecord* out);
void WriteRoadRecord(zel::cByteStream& out, const RoadRecord& record);
inline constexpr size_t kRoadTileBytes = 16;

// --- whole files -----------------------------------------------------------
enum class ObjectFileKind {
  kLevel,   // "level%03i.lvl": the header carries the level id
  kLayout,  // "map.lvx", "achieve.lvx"
};

struct ObjectFileHeader {
  uint32_t version = kObjectFileVersion;
  zel::cString levelId;  // level files only
  uint32_t nextId = 0;
};
void ReadObjectFileHeader(zel::cByteStream& in, ObjectFileKind kind, ObjectFileHeader* out);
void WriteObjectFileHeader(zel::cByteStream& out, ObjectFileKind kind,
                           const ObjectFileHeader& header);

// One record of an object file with the body its type gives.
struct FileRecord {
  uint32_t type = 0;
  BaseRecord base;        // every class but cRoad
  RoadRecord road;        // cRoad
  int32_t levelIndex = 0; // cPoint
};
// Reads the body of a record of that type bit (one of the 26). False when
// the body is damaged (a road tile count beyond the data).
bool ReadRecordBody(zel::cByteStream& in, uint32_t version, FileRecord* record);
void WriteRecordBody(zel::cByteStream& out, const FileRecord& record);

struct ObjectFileImage {
  ObjectFileHeader header;
  std::vector<FileRecord> records;
};
// Why reading a whole file stopped before its end.
enum class ObjectFileStop {
  kNone,           // every record was read
  kInvalidType,    // a word that is no type bit; the records before it stand
  kDamagedRecord,  // a record body that the data cannot hold
};
// Reads the header and every record to the end of the data (a short last
// record is completed with zeros). Records before a stop stay in the image.
ObjectFileStop ReadObjectFile(zel::cByteStream& in, ObjectFileKind kind, ObjectFileImage* out);
// The header, then every record; version 2 whatever the header says.
void WriteObjectFile(zel::cByteStream& out, ObjectFileKind kind, const ObjectFileImage& image);

// The length of the state body that objects of the type bit write into the
// progress files.
size_t StateBodyLength(uint32_t type);
