// The road network of a level: square tiles drawn rotated, linked into an
// undirected graph by nearness, and searched breadth-first for the walking
// paths of workers, medics and patients. Objects standing on the road
// (barriers, avalanches, waiting patients) block the tile under them; a path
// goes round blocked tiles when it can and otherwise leads up to the first
// blocked tile on the way. A level has one road.
//
//   road.AddTile(0, {100, 300}, 0);  ...  road.BuildGraph();
//   curve_NURBS<vec2> path;
//   int32_t end = road.FindPath(path, road.NearestTileTo(worker), goal);
//
// The graph is not kept in step with tile edits: after adding, removing,
// clearing or pasting tiles, BuildGraph must run before the next search.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/curve.h"
#include "world/object.h"
#include "world/object_records.h"

// One piece of road.
struct RoadTile {
  int32_t kind = 0;  // the frame of sprite "base" of texture "road00" it shows
  float x = 0.0f;    // lower-left corner
  float y = 0.0f;
  float width = 64.0f;
  float height = 64.0f;
  float angle = 0.0f;  // radians, used only for drawing
  uint32_t colour = 0xFFFFFFFF;
  cObject* blocker = nullptr;  // not owned
};

using TileList = std::vector<int32_t>;

class cRoad : public cObject {
 public:
  static constexpr float kTileSize = 64.0f;

  explicit cRoad(cBaseWidget* owner);
  ~cRoad() override;

  void Update() override {}
  // The tiles in index order, only in the editor, without a background or
  // with the plain background "back_def". A kind the road sprite has no
  // frame for is skipped (with one warning).
  void Draw() override;
  // The editors' overlay: each tile's reach, coloured by its neighbours.
  void DrawDebug() override;
  uint32_t GetType() const override { return kTypeRoad; }
  // The road record (tiles and layer, no base record): all tiles replaced.
  bool Load(zel::cByteStream& stream, uint32_t version) override;
  bool Save(zel::cByteStream& stream) override;

  // --- tiles ----------------------------------------------------------------
  // A 64 x 64 tile centred on the point, white, unblocked; its index.
  virtual int32_t AddTile(int32_t kind, vec2 centre, float angle);
  // Later tiles move down one index. An index out of range does nothing.
  virtual void RemoveTile(int32_t index);
  // Erases every listed tile in one pass, keeping the order of the rest.
  virtual void RemoveTiles(const TileList& indices);
  virtual void ClearTiles();
  // Links every two tiles whose reaches (half the larger side) touch; the
  // search tries higher tile indices first.
  virtual void BuildGraph();
  // Clears the curve and fills it with the centres of the path's tiles at
  // times 0, 1, 2, ... The result is the blocked tile nearest the start
  // where the path stops short of it, else `to`; with no road between the
  // two (or from == to) the curve stays empty and the result is `from`.
  virtual int32_t FindPath(curve<vec2>& path, int32_t from, int32_t to);
  virtual int32_t NearestTileTo(cObject* object);
  // The tile whose centre is nearest; 0 without tiles, the lowest index
  // among equals.
  virtual int32_t NearestTileAt(vec2 point) const;
  virtual void SetTileCentre(int32_t index, vec2 centre);
  virtual void SetTileAngle(int32_t index, float angle);
  virtual void MoveTile(int32_t index, vec2 delta);
  // (0, 0), an empty rectangle and 0 for an index out of range.
  virtual vec2 GetTileCentre(int32_t index) const;
  virtual rect GetTileRect(int32_t index) const;
  virtual float GetTileAngle(int32_t index) const;
  virtual bool IsTileBlocked(int32_t index) const;
  // The object blocks the one tile nearest to it among those its reach
  // touches; false when it is far from every tile.
  virtual bool AttachBarrier(cObject* object);
  // Every tile blocked by that object becomes free.
  virtual void DetachBarrier(cObject* object);
  // The tile of highest index strictly containing the point; the count.
  virtual int32_t PickTile(TileList& list, vec2 point) const;
  // Every tile strictly overlapping the rectangle, in index order.
  virtual int32_t PickTilesInRect(TileList& list, const rect& r) const;
  virtual bool IsPointOnTiles(const TileList& list, vec2 point) const;
  // The listed tiles as records, moved on by (10, 10) for a paste.
  virtual void CopyTiles(std::vector<RoadTileRecord>& records, const TileList& list) const;
  // Adds a tile per record and lists the new indices; each record then
  // moves on by (10, 10) so that the next paste lands further on.
  virtual void PasteTiles(std::vector<RoadTileRecord>& records, TileList& list);

  int32_t GetTileCount() const { return static_cast<int32_t>(tiles_.size()); }
  const RoadTile& GetTile(int32_t index) const { return tiles_[static_cast<size_t>(index)]; }
  cObject* GetTileBlocker(int32_t index) const;
  // The neighbours of a tile in the order the search visits them.
  const std::vector<int32_t>& GetNeighbours(int32_t index) const;

 private:
  struct GraphNode {
    int32_t parent = -1;  // set by the last search
    std::vector<int32_t> neighbours;
  };

  bool IsValid(int32_t index) const { return index >= 0 && index < GetTileCount(); }
  // Breadth-first from start to goal, skipping blocked tiles when asked; the
  // goal's parent is set when it was reached.
  void Search(int32_t start, int32_t goal, bool skipBlocked);
  void RegisterAnimation();

  std::vector<RoadTile> tiles_;
  std::vector<GraphNode> graph_;
  std::vector<int32_t> frontier_;
  std::vector<int32_t> next_;
  // Tile kinds already reported as beyond the road sprite's frames.
  std::vector<int32_t> warnedKinds_;
};
