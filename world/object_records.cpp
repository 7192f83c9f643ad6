/*
 * Converts objects between a byte stream and plain records, for whole files and for single
 * records. A file is a header followed by type words, each with a body whose layout depends on the
 * type, up to the end of the stream. There are no field tags or lengths, so each reader must take
 * the fields in exactly the order its writer puts them.
 */
#include "world/object_records.h"

#include <algorithm>

#include "world/object_types.h"

int32_t ClampLayer(int64_t layer) {
  return static_cast<int32_t>(std::clamp<int64_t>(layer, 0, kLayerCount - 1));
}

// The word is read as signed before clamping, so 0xFFFFFFFF is -1 and lands on layer 0, while 500
// lands on the last layer.
int32_t LayerFromRecord(uint32_t word) { return ClampLayer(static_cast<int32_t>(word)); }

void ReadBaseRecord(zel::cByteStream& in, uint32_t version, BaseRecord* out) {
  out->id = in.ReadUInt32();
  out->position.x = in.ReadFloat();
  out->position.y = in.ReadFloat();
  out->angle = in.ReadFloat();
  out->mirror = in.ReadByte() != 0 ? 1 : 0;
  out->layer = in.ReadUInt32();
  out->name = in.ReadString();
  // Version 1 records end at the name; reading flags there would swallow the type word of the next
  // record.
  out->flags = version > 1 ? in.ReadUInt32() : 0;
}

void WriteBaseRecord(zel::cByteStream& out, const BaseRecord& record) {
  out.WriteUInt32(record.id);
  out.WriteFloat(record.position.x);
  out.WriteFloat(record.position.y);
  out.WriteFloat(record.angle);
  out.WriteByte(record.mirror != 0 ? 1 : 0);
  out.WriteUInt32(record.layer);
  out.WriteString(record.name);
  out.WriteUInt32(record.flags);
}

bool ReadRoadRecord(zel::cByteStream& in, RoadRecord* out) {
  out->tiles.clear();
  const uint32_t count = in.ReadUInt32();
  // Dividing avoids the overflow that count times size could have, and the test comes before
  // resize() so a damaged count cannot ask for huge memory. With 40 bytes left and 16 per tile, at
  // most 2 tiles pass.
  if (count > in.Remaining() / kRoadTileBytes) return false;
  out->tiles.resize(count);
  for (RoadTileRecord& tile : out->tiles) {
    tile.kind = in.ReadUInt32();
    tile.centre.x = in.ReadFloat();
    tile.centre.y = in.ReadFloat();
    tile.angle = in.ReadFloat();
  }
  out->layer = in.ReadUInt32();
  return true;
}

void WriteRoadRecord(zel::cByteStream& out, const RoadRecord& record) {
  out.WriteUInt32(static_cast<uint32_t>(record.tiles.size()));
  for (const RoadTileRecord& tile : record.tiles) {
    out.WriteUInt32(tile.kind);
    out.WriteFloat(tile.centre.x);
    out.WriteFloat(tile.centre.y);
    out.WriteFloat(tile.angle);
  }
  out.WriteUInt32(record.layer);
}

void ReadObjectFileHeader(zel::cByteStream& in, ObjectFileKind kind, ObjectFileHeader* out) {
  out->version = in.ReadUInt32();
  // The kind is not stored in the file, so the caller must pass the one it was written with.
  out->levelId = kind == ObjectFileKind::kLevel ? in.ReadString() : zel::cString();
  out->nextId = in.ReadUInt32();
}

void WriteObjectFileHeader(zel::cByteStream& out, ObjectFileKind kind,
                           const ObjectFileHeader& header) {
  // The current version is written, not header.version, because the records are always written
  // with their flags.
  out.WriteUInt32(kObjectFileVersion);
  if (kind == ObjectFileKind::kLevel) out.WriteString(header.levelId);
  out.WriteUInt32(header.nextId);
}

// The caller sets record->type first, as it selects the layout. A road has no base record at all.
bool ReadRecordBody(zel::cByteStream& in, uint32_t version, FileRecord* record) {
  if (record->type == kTypeRoad) return ReadRoadRecord(in, &record->road);
  ReadBaseRecord(in, version, &record->base);
  if (record->type == kTypePoint) record->levelIndex = static_cast<int32_t>(in.ReadUInt32());
  return true;
}

void WriteRecordBody(zel::cByteStream& out, const FileRecord& record) {
  if (record.type == kTypeRoad) {
    WriteRoadRecord(out, record.road);
    return;
  }
  WriteBaseRecord(out, record.base);
  if (record.type == kTypePoint) out.WriteUInt32(static_cast<uint32_t>(record.levelIndex));
}

// On a failure the records read so far stay in the image; the stop value tells a partial result
// from a full one.
ObjectFileStop ReadObjectFile(zel::cByteStream& in, ObjectFileKind kind, ObjectFileImage* out) {
  out->records.clear();
  ReadObjectFileHeader(in, kind, &out->header);
  while (in.Remaining() > 0) {
    FileRecord record;
    record.type = in.ReadUInt32();
    if (!IsObjectTypeBit(record.type)) return ObjectFileStop::kInvalidType;
    if (!ReadRecordBody(in, out->header.version, &record)) return ObjectFileStop::kDamagedRecord;
    out->records.push_back(std::move(record));
  }
  return ObjectFileStop::kNone;
}

void WriteObjectFile(zel::cByteStream& out, ObjectFileKind kind, const ObjectFileImage& image) {
  WriteObjectFileHeader(out, kind, image.header);
  for (const FileRecord& record : image.records) {
    out.WriteUInt32(record.type);
    WriteRecordBody(out, record);
  }
}

// Zero is the answer for every other value, type bit or not, so it does not show that a type is
// valid.
size_t StateBodyLength(uint32_t type) {
  switch (type) {
    case kTypePoint:
      return 5;
    case kTypeAchieve:
      return 4;
    default:
      return 0;
  }
}
