/*
 * Keeps the road as a list of tiles and finds paths over them. Loading and the editing calls
 * change the list; BuildGraph then links the tiles that touch, and it must run again after tiles
 * are added, removed or moved, because FindPath and GetNeighbours read the stored links. A barrier
 * is attached to one tile, and FindPath first looks for a way around blocked tiles, then for one
 * that leads up to the obstacle. A tile's index is its place in the list, so a removal shifts the
 * indices after it.
 */
#include "world/road.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/render/draw2d.h"
#include "world/object_host.h"
#include "world/rect_util.h"

namespace {

constexpr int32_t kReservedTiles = 128;
const rect kNoUV{0.0f, 0.0f, 1.0f, 1.0f};

// Half the larger side: two tiles link when their reaches touch.
float Reach(const RoadTile& tile) { return std::max(tile.width, tile.height) * 0.5f; }

vec2 Centre(const RoadTile& tile) { return {tile.x + tile.width * 0.5f, tile.y + tile.height * 0.5f}; }

rect TileRect(const RoadTile& tile) { return {tile.x, tile.y, tile.width, tile.height}; }

}  // namespace

cRoad::cRoad(cBaseWidget* owner) : cObject(owner) {
  SetStateField(kStateActive);
  tiles_.reserve(kReservedTiles);
  frontier_.reserve(kReservedTiles);
  next_.reserve(kReservedTiles);
  RegisterAnimation();
}

cRoad::~cRoad() = default;

// Makes the sheet's texture and frames available through GetAnimation, from which Draw takes a
// frame by tile kind.
void cRoad::RegisterAnimation() {
  // The sheet of tile frames; it is never played.
  if (AddAnimation(u"base", u"road00", u"base")) PlayAnimation(u"base", kFrameStopped, true);
}

// --- records -----------------------------------------------------------------------

bool cRoad::Load(zel::cByteStream& stream, uint32_t version) {
  (void)version;
  RoadRecord record;
  // The whole record is read before the old tiles are cleared, so a damaged one leaves the road as
  // it was.
  if (!ReadRoadRecord(stream, &record)) return false;
  ClearTiles();
  for (const RoadTileRecord& tile : record.tiles) {
    AddTile(static_cast<int32_t>(tile.kind), tile.centre, tile.angle);
  }
  SetLayer(LayerFromRecord(record.layer));
  // Tries again when the registration in the constructor left no texture.
  if (!GetAnimation().texture) RegisterAnimation();
  return true;
}

bool cRoad::Save(zel::cByteStream& stream) {
  RoadRecord record;
  // The record has no field for a blocker, so barriers have to be attached again after a load.
  for (int32_t i = 0; i < GetTileCount(); ++i) {
    record.tiles.push_back({static_cast<uint32_t>(tiles_[static_cast<size_t>(i)].kind),
                            GetTileCentre(i), GetTileAngle(i)});
  }
  record.layer = static_cast<uint32_t>(GetLayer());
  WriteRoadRecord(stream, record);
  return true;
}

// --- tiles ---------------------------------------------------------------------------

int32_t cRoad::AddTile(int32_t kind, vec2 centre, float angle) {
  RoadTile tile;
  tile.kind = kind;
  // Callers and records give the centre of a tile, while the tile itself stores its corner.
  tile.x = centre.x - kTileSize * 0.5f;
  tile.y = centre.y - kTileSize * 0.5f;
  tile.angle = angle;
  tiles_.push_back(tile);
  return GetTileCount() - 1;
}

void cRoad::RemoveTile(int32_t index) {
  if (!IsValid(index)) return;
  tiles_.erase(tiles_.begin() + index);
}

void cRoad::RemoveTiles(const TileList& indices) {
  // The tiles are marked first and then closed up in one pass, since erasing one by one would
  // shift the indices still to come. Repeated and invalid indices do no harm: {1, 3, 1} on five
  // tiles keeps 0, 2 and 4 in their order.
  std::vector<bool> doomed(tiles_.size(), false);
  for (int32_t i : indices) {
    if (IsValid(i)) doomed[static_cast<size_t>(i)] = true;
  }
  size_t kept = 0;
  for (size_t i = 0; i < tiles_.size(); ++i) {
    if (!doomed[i]) tiles_[kept++] = tiles_[i];
  }
  tiles_.resize(kept);
}

void cRoad::ClearTiles() { tiles_.clear(); }

void cRoad::BuildGraph() {
  graph_.assign(tiles_.size(), GraphNode{});
  for (size_t j = 0; j < tiles_.size(); ++j) {
    for (size_t k = j + 1; k < tiles_.size(); ++k) {
      const float d = Distance(Centre(tiles_[j]), Centre(tiles_[k]));
      // Tiles link when their centres are no further apart than half the larger side of each,
      // added together. Two tiles of 40 by 40 link at a distance of 40, but not diagonally on a
      // grid of that size, where the distance is about 56.6.
      if (Reach(tiles_[j]) + Reach(tiles_[k]) >= d) {
        graph_[j].neighbours.push_back(static_cast<int32_t>(k));
        graph_[k].neighbours.push_back(static_cast<int32_t>(j));
      }
    }
  }
  // Higher tile indices first: the tie-break between paths of equal length.
  for (GraphNode& node : graph_) {
    std::sort(node.neighbours.begin(), node.neighbours.end(), std::greater<>());
  }
}

const std::vector<int32_t>& cRoad::GetNeighbours(int32_t index) const {
  static const std::vector<int32_t> kNone;
  // The index is checked against the graph, not the tiles, so a tile added since the last
  // BuildGraph has no neighbours instead of reading past the end.
  if (index < 0 || static_cast<size_t>(index) >= graph_.size()) return kNone;
  return graph_[static_cast<size_t>(index)].neighbours;
}

// --- search --------------------------------------------------------------------------

void cRoad::Search(int32_t start, int32_t goal, bool skipBlocked) {
  for (GraphNode& node : graph_) node.parent = -1;
  if (start == goal) return;
  frontier_.clear();
  frontier_.push_back(start);
  while (!frontier_.empty()) {
    next_.clear();
    for (int32_t u : frontier_) {
      for (int32_t v : graph_[static_cast<size_t>(u)].neighbours) {
        GraphNode& node = graph_[static_cast<size_t>(v)];
        // The goal is accepted even when it is blocked itself.
        if (v == goal) {
          node.parent = u;
          return;
        }
        // The start keeps parent -1 just like a tile not yet visited, so it needs its own test to
        // stay out of the next ring.
        if (v == start || node.parent >= 0) continue;
        if (skipBlocked && IsTileBlocked(v)) continue;
        node.parent = u;
        next_.push_back(v);
      }
    }
    // Swapping lets both lists keep their memory for the next ring and the next search.
    std::swap(frontier_, next_);
  }
}

// Returns the tile where the way stops: the goal, the obstacle nearest the start, or the start
// itself when no road is found. The path holds only the free tiles before that obstacle and can be
// empty.
int32_t cRoad::FindPath(curve<vec2>& path, int32_t from, int32_t to) {
  path.Clear();
  if (tiles_.empty()) return from;
  // A graph older than the tiles, or a tile that is not there, finds no road.
  if (graph_.size() != tiles_.size() || !IsValid(from) || !IsValid(to)) return from;
  Search(from, to, true);
  // With no free way, the second search passes through blocked tiles, so that the path can lead up
  // to the obstacle.
  if (graph_[static_cast<size_t>(to)].parent < 0) Search(from, to, false);
  // A start equal to the goal also ends here, since Search then leaves every parent at -1.
  if (graph_[static_cast<size_t>(to)].parent < 0) return from;

  // From the goal back to the start; a blocked tile empties what was
  // collected, so what stays leads from the start up to the first obstacle.
  std::vector<int32_t> collected;
  int32_t blocked = -1;
  // For the route 5, 7, 9, 12 with 9 blocked, 12 is collected, 9 discards it, and 7 and 5 follow.
  // Reversed, the path is 5, 7 and the result is 9. A blocked start leaves the path empty and is
  // returned itself.
  for (int32_t t = to;; t = graph_[static_cast<size_t>(t)].parent) {
    if (IsTileBlocked(t)) {
      collected.clear();
      blocked = t;
    } else {
      collected.push_back(t);
    }
    if (t == from) break;
  }
  std::reverse(collected.begin(), collected.end());
  for (size_t i = 0; i < collected.size(); ++i) {
    // The times count tiles from 0, so each stretch takes one unit of path time whatever its
    // length.
    path.AddPoint(GetTileCentre(collected[i]), static_cast<float>(i));
  }
  return blocked >= 0 ? blocked : to;
}

int32_t cRoad::NearestTileTo(cObject* object) {
  return object != nullptr ? NearestTileAt(object->GetPosition()) : 0;
}

// Squared distances are enough to compare, and on a tie the lower index stays. A road without
// tiles also gives 0, so the result alone does not prove that a tile exists.
int32_t cRoad::NearestTileAt(vec2 point) const {
  int32_t best = 0;
  float bestDistance = 0.0f;
  for (int32_t i = 0; i < GetTileCount(); ++i) {
    const float d = LengthSquared(GetTileCentre(i) - point);
    if (i == 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

// --- tile fields ---------------------------------------------------------------------

void cRoad::SetTileCentre(int32_t index, vec2 centre) {
  if (!IsValid(index)) return;
  RoadTile& tile = tiles_[static_cast<size_t>(index)];
  tile.x = centre.x - tile.width * 0.5f;
  tile.y = centre.y - tile.height * 0.5f;
}

void cRoad::SetTileAngle(int32_t index, float angle) {
  if (IsValid(index)) tiles_[static_cast<size_t>(index)].angle = angle;
}

void cRoad::MoveTile(int32_t index, vec2 delta) {
  if (!IsValid(index)) return;
  tiles_[static_cast<size_t>(index)].x += delta.x;
  tiles_[static_cast<size_t>(index)].y += delta.y;
}

vec2 cRoad::GetTileCentre(int32_t index) const {
  return IsValid(index) ? Centre(tiles_[static_cast<size_t>(index)]) : vec2();
}

rect cRoad::GetTileRect(int32_t index) const {
  return IsValid(index) ? TileRect(tiles_[static_cast<size_t>(index)]) : rect{};
}

float cRoad::GetTileAngle(int32_t index) const {
  return IsValid(index) ? tiles_[static_cast<size_t>(index)].angle : 0.0f;
}

bool cRoad::IsTileBlocked(int32_t index) const { return GetTileBlocker(index) != nullptr; }

cObject* cRoad::GetTileBlocker(int32_t index) const {
  return IsValid(index) ? tiles_[static_cast<size_t>(index)].blocker : nullptr;
}

// --- blockers ------------------------------------------------------------------------

bool cRoad::AttachBarrier(cObject* object) {
  if (object == nullptr) return false;
  const float reach = RectHalfDiagonal(object->GetRect());
  const vec2 at = object->GetPosition();
  int32_t best = -1;
  float bestDistance = 0.0f;
  for (int32_t i = 0; i < GetTileCount(); ++i) {
    const float d = Distance(at, GetTileCentre(i));
    const float tileReach = RectHalfDiagonal(GetTileRect(i));
    // The reaches are half diagonals: a tile of 40 by 40 has about 28.3 and an object of 30 by 40
    // has 25, so they meet up to about 53.3 apart.
    if (tileReach + reach >= d && (best < 0 || d < bestDistance)) {
      best = i;
      bestDistance = d;
    }
  }
  if (best < 0) return false;
  tiles_[static_cast<size_t>(best)].blocker = object;
  return true;
}

// Looks at every tile, because an object attached more than once may block several. Call it before
// the object is destroyed: the tiles keep a bare pointer, and any pointer that is not null counts
// as an obstacle.
void cRoad::DetachBarrier(cObject* object) {
  for (RoadTile& tile : tiles_) {
    if (tile.blocker == object) tile.blocker = nullptr;
  }
}

// --- editor picking ------------------------------------------------------------------

int32_t cRoad::PickTile(TileList& list, vec2 point) const {
  list.clear();
  // Draw paints the list from front to back, so searching from the end finds the topmost tile
  // under the point.
  for (int32_t i = GetTileCount() - 1; i >= 0; --i) {
    if (PointInRect(point, GetTileRect(i))) {
      list.push_back(i);
      break;
    }
  }
  return static_cast<int32_t>(list.size());
}

int32_t cRoad::PickTilesInRect(TileList& list, const rect& r) const {
  list.clear();
  for (int32_t i = 0; i < GetTileCount(); ++i) {
    if (RectsOverlap(GetTileRect(i), r)) list.push_back(i);
  }
  return static_cast<int32_t>(list.size());
}

bool cRoad::IsPointOnTiles(const TileList& list, vec2 point) const {
  for (int32_t i : list) {
    if (IsValid(i) && PointInRect(point, GetTileRect(i))) return true;
  }
  return false;
}

void cRoad::CopyTiles(std::vector<RoadTileRecord>& records, const TileList& list) const {
  records.clear();
  for (int32_t i : list) {
    if (!IsValid(i)) continue;
    // The copies are already shifted by 10 in both directions, so a first paste does not cover the
    // originals.
    records.push_back({static_cast<uint32_t>(tiles_[static_cast<size_t>(i)].kind),
                       GetTileCentre(i) + vec2(10.0f, 10.0f), GetTileAngle(i)});
  }
}

void cRoad::PasteTiles(std::vector<RoadTileRecord>& records, TileList& list) {
  list.clear();
  for (RoadTileRecord& record : records) {
    list.push_back(AddTile(static_cast<int32_t>(record.kind), record.centre, record.angle));
    // The caller's records move on with each paste, so a second paste lands 20 from the originals,
    // a third 30.
    record.centre += vec2(10.0f, 10.0f);
  }
}

// --- drawing -------------------------------------------------------------------------

void cRoad::Draw() {
  cObjectHost& host = Host();
  cObject* background = host.GetBackground();
  // Outside the editor the tiles are drawn only when there is no background or it is named
  // back_def.
  if (!host.IsEditor() && background != nullptr && background->GetName() != zel::cString(u"back_def")) {
    return;
  }
  zel::cBatch* batch = host.Batch();
  const SpriteInfo& sprite = GetAnimation();
  if (batch == nullptr || !sprite.texture || sprite.frames == nullptr) return;
  for (const RoadTile& tile : tiles_) {
    // A kind beyond the sheet's frames would read past them: the tile is
    // left out and the level file named once.
    if (tile.kind < 0 || tile.kind >= sprite.count) {
      if (std::find(warnedKinds_.begin(), warnedKinds_.end(), tile.kind) == warnedKinds_.end()) {
        warnedKinds_.push_back(tile.kind);
        zel::Log(zel::LogWarning, u"cRoad::Draw",
                 u"Road tile kind %i is beyond the %i frames of road00/base; tile skipped",
                 tile.kind, sprite.count);
      }
      continue;
    }
    zel::DrawRotatedQuad(*batch, TileRect(tile), tile.angle, sprite.texture,
                         sprite.frames[tile.kind], tile.colour);
  }
}

void cRoad::DrawDebug() {
  zel::cBatch* batch = Host().Batch();
  if (batch == nullptr) return;
  for (int32_t i = 0; i < GetTileCount(); ++i) {
    // The link count comes from the stored graph, so tiles added since the last BuildGraph show as
    // unlinked.
    const int32_t links = static_cast<int32_t>(GetNeighbours(i).size());
    const uint32_t colour = links == 0   ? 0x20000000u
                            : links == 1 ? 0x4000FF00u
                            : links == 2 ? 0x40FFFF00u
                                         : 0x80FF0000u;
    const vec2 c = GetTileCentre(i);
    // The circle shows the reach that AttachBarrier gives the tile, which is larger than the one
    // BuildGraph links by.
    zel::DrawSector(*batch, c.x, c.y, RectHalfDiagonal(GetTileRect(i)), 32, 0.0f,
                    2.0f * std::numbers::pi_v<float>, kNoUV, colour, nullptr);
  }
}
