// The road network: which tiles link, the breadth-first path search round
// and up to obstacles, blockers, the nearest tile, picking, and the tiles
// drawn from the road sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "tests/support/recording_log.h"
#include "world/base_widget.h"
#include "world/barrier.h"
#include "world/road.h"

using testing_services::FakeServices;
using testing_world::FakeObjectHost;

namespace {

// Exercises a cRoad made by a cBaseWidget container, with fake services supplying the sprites and
// a fake host the batch. Most tests lay tiles through Lay, which numbers them from 0 in list
// order, and then check links, paths, picking or blockers by those numbers. Adding a tile does not
// link it: BuildGraph has to run after the last AddTile before FindPath can reach it. Blockers
// come from the same container but hold a tile only after AttachBarrier. Drawing is judged by the
// vertices left in the host's batch, six for each tile.
class RoadTest : public ::testing::Test {
 protected:
  RoadTest() {
    // Eight frames give the drawable tile kinds 0 to 7. The layouts below space their centres by
    // the 64 pixel frame size.
    services.AddSprite(u"road00", u"base", 8, 64.0f, 64.0f);
    services.AddSprite(u"bar00", u"tree00", 4, 48.0f, 64.0f);
    road = static_cast<cRoad*>(container.CreateObject(kTypeRoad));
  }
  // Destroys the road and the blockers while the host and services still exist. Members are
  // destroyed in reverse order, so the container must stay declared after the host whose address
  // it holds.
  ~RoadTest() override { container.Clear(); }

  // Tiles at the given centres, in order, then the graph.
  void Lay(const std::vector<vec2>& centres) {
    // Starting from an empty road makes a tile's index equal its place in the list, even when a
    // test calls Lay repeatedly.
    road->ClearTiles();
    for (vec2 c : centres) road->AddTile(0, c, 0.0f);
    road->BuildGraph();
  }
  // A blocker standing on a point.
  cObject* BlockerAt(vec2 at) {
    // The container owns the blocker, so the pointer stays usable after detaching, until the
    // fixture clears the container.
    cObject* b = container.CreateObject(kTypeBarrier);
    b->SetPosition(at);
    b->Setup(u"tree00");
    return b;
  }
  // The tiles a path walks through, by their centres.
  std::vector<int32_t> Walked(const curve<vec2>& path) {
    std::vector<int32_t> tiles;
    for (int i = 0; i < path.GetNumPoints(); ++i) {
      EXPECT_EQ(path.GetTime(i), static_cast<float>(i)) << "one time unit per tile";
      // Turns each path point back into a tile index, so that a path can be compared with a plain
      // list of numbers.
      tiles.push_back(road->NearestTileAt(path.GetPoint(i)));
    }
    return tiles;
  }

  FakeServices services;
  FakeObjectHost host;
  cBaseWidget container{u"level", &host};
  cRoad* road = nullptr;
};

TEST_F(RoadTest, TilesLinkWhenTheirCentresAreAtMostATileApart) {
  struct Case {
    vec2 second;
    bool linked;
  } cases[] = {
      {{164.0f, 300.0f}, true},    // side by side
      {{164.5f, 300.0f}, false},   // a half pixel too far
      {{100.0f, 364.0f}, true},    // above
      {{164.0f, 364.0f}, false},   // corner to corner (90.5 apart)
      {{140.0f, 320.0f}, true},    // overlapping
  };
  for (const Case& c : cases) {
    Lay({{100.0f, 300.0f}, c.second});
    // Both ends are counted, because a link has to be usable in either direction.
    EXPECT_EQ(road->GetNeighbours(0).size(), c.linked ? 1u : 0u) << c.second.x << "," << c.second.y;
    EXPECT_EQ(road->GetNeighbours(1).size(), c.linked ? 1u : 0u);
  }
}

TEST_F(RoadTest, ThePathSearchFindsTheShortestRoadAndStopsBeforeObstacles) {
  // Layouts (tile centres, 64 apart):
  const std::vector<vec2> row = {{100, 300}, {164, 300}, {228, 300}};
  const std::vector<vec2> corner = {{100, 300}, {164, 300}, {164, 364}, {164, 428}};
  // A junction: a row with a branch going up from its middle.
  const std::vector<vec2> junction = {{100, 300}, {164, 300}, {228, 300}, {164, 364}, {164, 428}};
  // A 2 x 2 square: both ways round have two steps.
  const std::vector<vec2> square = {{100, 300}, {164, 300}, {100, 364}, {164, 364}};
  // Two tiles touching only at a corner, and a row with a gap.
  const std::vector<vec2> diagonal = {{100, 300}, {164, 364}};
  const std::vector<vec2> gap = {{100, 300}, {164, 300}, {300, 300}};
  // A row with a loop round its middle tile (1): 0-3-4-2 goes above it.
  const std::vector<vec2> detour = {{100, 300}, {164, 300}, {228, 300}, {100, 364}, {164, 364}, {228, 364}};

  struct Case {
    const char* rule;
    std::vector<vec2> tiles;
    int32_t from, to;
    std::vector<int32_t> blocked;
    std::vector<int32_t> walked;
    // The tile where the search ended: the goal when it is reached, or the blocked tile that
    // stopped it, which is not part of the walk. On the row from 0 to 2 with tile 1 blocked, the
    // walk is {0} and the result 1. With no route the path is empty and the result 0, so the
    // result alone does not prove that there is a path.
    int32_t result;
  } cases[] = {
      {"a straight row", row, 0, 2, {}, {0, 1, 2}, 2},
      {"round a corner", corner, 0, 3, {}, {0, 1, 2, 3}, 3},
      {"into the branch of a junction", junction, 0, 4, {}, {0, 1, 3, 4}, 4},
      {"along the row past a junction", junction, 2, 0, {}, {2, 1, 0}, 0},
      {"equal paths go through the higher tile", square, 0, 3, {}, {0, 2, 3}, 3},
      {"a blocked tile with no way round: up to it", row, 0, 2, {1}, {0}, 1},
      {"a blocked tile with a way round: round it", detour, 0, 2, {1}, {0, 3, 4, 5, 2}, 2},
      {"a blocked goal: up to the tile before it", row, 0, 2, {2}, {0, 1}, 2},
      {"a blocked start: nowhere", row, 0, 2, {0}, {}, 0},
      {"diagonal tiles are not linked", diagonal, 0, 1, {}, {}, 0},
      {"an unreachable goal", gap, 0, 2, {}, {}, 0},
      {"the start is the goal", row, 1, 1, {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Lay(c.tiles);
    std::vector<cObject*> blockers;
    // Each blocker stands exactly on the centre of its tile, so the nearest tile it attaches to is
    // the intended one.
    for (int32_t t : c.blocked) {
      cObject* b = BlockerAt(road->GetTileCentre(t));
      ASSERT_TRUE(road->AttachBarrier(b));
      ASSERT_TRUE(road->IsTileBlocked(t));
      blockers.push_back(b);
    }
    curve_NURBS<vec2> path;
    // A point left over here would show up in Walked as an extra tile and shift the times of the
    // points after it.
    path.AddPoint({1, 1}, 0.0f);  // cleared by the search
    EXPECT_EQ(road->FindPath(path, c.from, c.to), c.result);
    EXPECT_EQ(Walked(path), c.walked);
    // Attaching and detaching must balance: once the blockers are released, no tile of the layout
    // may remain blocked.
    for (cObject* b : blockers) road->DetachBarrier(b);
    for (size_t t = 0; t < c.tiles.size(); ++t) EXPECT_FALSE(road->IsTileBlocked(static_cast<int32_t>(t)));
  }
}

TEST_F(RoadTest, AnEmptyRoadOrAStaleGraphFindsNoPath) {
  curve_NURBS<vec2> path;
  EXPECT_EQ(road->FindPath(path, 0, 0), 0);
  // With no tiles the answer is still 0, so a caller cannot take it as proof that tile 0 exists.
  EXPECT_EQ(road->NearestTileAt({500, 500}), 0);
  Lay({{100, 300}, {164, 300}});
  // Tile 2 exists now but is not in the graph. The search must refuse it with an empty path until
  // BuildGraph runs again, after which the walk has three points.
  road->AddTile(0, {228, 300}, 0.0f);  // no rebuild yet
  EXPECT_EQ(road->FindPath(path, 0, 2), 0);
  EXPECT_TRUE(path.IsEmpty());
  road->BuildGraph();
  EXPECT_EQ(road->FindPath(path, 0, 2), 2);
  EXPECT_EQ(path.GetNumPoints(), 3);
}

TEST_F(RoadTest, ABlockerTakesTheNearestTileItsReachTouches) {
  Lay({{100, 300}, {164, 300}, {228, 300}});
  struct Case {
    vec2 at;
    int32_t tile;  // -1: far from every tile
  } cases[] = {{{170, 310}, 1}, {{132, 300}, 0}, {{228, 380}, 2}, {{228, 480}, -1}, {{600, 300}, -1}};
  // The point (132, 300) lies 32 from both tile 0 and tile 1, and the lower index takes it. At
  // (228, 380) the blocker is 80 from the centre of tile 2 and still takes it; at (228, 480) it is
  // 180 away and takes none.
  for (const Case& c : cases) {
    cObject* b = BlockerAt(c.at);  // 48 x 64: reach 40
    EXPECT_EQ(road->AttachBarrier(b), c.tile >= 0) << c.at.x << "," << c.at.y;
    // Checks that the blocker sits on the expected tile and on no other; for -1 no tile may hold
    // it.
    for (int32_t t = 0; t < 3; ++t) EXPECT_EQ(road->GetTileBlocker(t) == b, t == c.tile);
    road->DetachBarrier(b);
  }
}

TEST_F(RoadTest, TheNearestTileIsTheLowestIndexAmongEquals) {
  Lay({{100, 300}, {164, 300}, {228, 300}});
  EXPECT_EQ(road->NearestTileAt({132, 300}), 0);
  // One pixel past the midpoint decides it: 33 from tile 0 against 31 from tile 1.
  EXPECT_EQ(road->NearestTileAt({133, 300}), 1);
  // There is no distance limit, so a far point still gets a tile.
  EXPECT_EQ(road->NearestTileAt({1000, 0}), 2);
  // Indexes outside the road give default values instead of failing.
  EXPECT_EQ(road->GetTileCentre(3), vec2());
  EXPECT_EQ(road->GetTileRect(-1).w, 0.0f);
  EXPECT_EQ(road->GetTileAngle(7), 0.0f);
}

TEST_F(RoadTest, PickingTakesTheTopTileAndAnEdgePicksNothing) {
  // Tile 0 spans x 68 to 132 and tile 1 spans 100 to 164, so the point at x 120 lies on both and
  // the later tile wins.
  Lay({{100, 300}, {132, 300}});
  TileList picked;
  EXPECT_EQ(road->PickTile(picked, {120, 300}), 1);
  EXPECT_EQ(picked, TileList{1});
  EXPECT_EQ(road->PickTile(picked, {68, 300}), 0) << "on the left edge of tile 0";
  // This rectangle spans x 60 to 80 and meets tile 0 alone; the next spans 90 to 110 and also
  // reaches tile 1, which begins at 100.
  EXPECT_EQ(road->PickTilesInRect(picked, {60, 290, 20, 20}), 1);
  EXPECT_EQ(road->PickTilesInRect(picked, {90, 290, 20, 20}), 2);
  EXPECT_EQ(picked, (TileList{0, 1}));
  // Index 9 names no tile and is passed over; tile 0 alone decides the answer.
  EXPECT_TRUE(road->IsPointOnTiles({0, 9}, {120, 300}));
  EXPECT_FALSE(road->IsPointOnTiles({9}, {120, 300}));
}

TEST_F(RoadTest, CopiedTilesPasteFurtherOnEachTime) {
  Lay({{100, 300}, {164, 300}, {228, 300}});
  road->SetTileAngle(2, 1.5f);
  std::vector<RoadTileRecord> copied;
  // Index 8 does not exist and is left out. The record of tile 2 is already moved by 10 on both
  // axes, so the first paste does not cover the original.
  road->CopyTiles(copied, {2, 8});
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_EQ(copied[0].centre, vec2(238, 310));
  TileList pasted;
  road->PasteTiles(copied, pasted);
  road->PasteTiles(copied, pasted);
  // The list holds the tiles of the latest paste only: the first paste made tile 3, the second
  // tile 4.
  EXPECT_EQ(pasted, TileList{4});
  EXPECT_EQ(road->GetTileCentre(3), vec2(238, 310));
  EXPECT_EQ(road->GetTileCentre(4), vec2(248, 320));
  EXPECT_EQ(road->GetTileAngle(4), 1.5f);
  // Removal closes the gaps, so old tiles 1, 2 and 4 become 0, 1 and 2. Indexes kept from before
  // are stale afterwards.
  road->RemoveTiles({0, 3});
  ASSERT_EQ(road->GetTileCount(), 3);
  EXPECT_EQ(road->GetTileCentre(0), vec2(164, 300));
  EXPECT_EQ(road->GetTileCentre(2), vec2(248, 320));
}

TEST_F(RoadTest, ATileKindBeyondTheRoadSheetIsSkippedWithOneWarning) {
  testing_log::RecordingLog log;
  road->ClearTiles();
  for (int32_t kind : {0, 7, 8, 16, -1, 3}) road->AddTile(kind, {100, 300}, 0.0f);
  road->Draw();
  // Read before the second Draw, which adds its vertices to the same batch.
  EXPECT_EQ(host.batch->GetVertexCount(), 3 * 6) << "kinds 0, 7 and 3";
  road->Draw();
  // Kinds 8, 16 and -1 warn in the first Draw and stay silent in the second, so there are three
  // warnings and not six.
  EXPECT_EQ(log.WithTag(zel::LogWarning).size(), 3u) << "once for each bad kind";
}

TEST_F(RoadTest, TheRoadShowsOnlyOnThePlainBackgroundOrInTheEditor) {
  Lay({{100, 300}});
  cObject back(nullptr);
  struct Case {
    const char16_t* background;  // null: none
    bool editor;
    bool drawn;
  } cases[] = {{nullptr, false, true}, {u"back_def", false, true}, {u"back03", false, false},
               {u"back03", true, true}};
  for (const Case& c : cases) {
    // Emptied for each case, so the count belongs to one Draw.
    host.batch->Clear();
    if (c.background != nullptr) back.Setup(c.background);
    host.background = c.background != nullptr ? &back : nullptr;
    host.editor = c.editor;
    road->Draw();
    EXPECT_EQ(host.batch->GetVertexCount(), c.drawn ? 6 : 0);
  }
  // The background object is local to this test while the host lives on until the fixture is
  // destroyed, so the pointer must not outlast it.
  host.background = nullptr;
}

TEST_F(RoadTest, TheRoadRecordKeepsTilesAndLayer) {
  Lay({{100, 300}, {164, 300}});
  road->AddTile(5, {164, 364}, 0.25f);
  road->SetLayer(3);
  zel::cByteStream stream;
  road->Save(stream);
  stream.SetReadPosition(0);
  cRoad* copy = static_cast<cRoad*>(container.CreateObject(kTypeRoad));
  // Loading has to replace this tile: the count afterwards is 3, not 4.
  copy->AddTile(1, {0, 0}, 0.0f);
  ASSERT_TRUE(copy->Load(stream, 2));
  ASSERT_EQ(copy->GetTileCount(), 3);
  EXPECT_EQ(copy->GetTile(2).kind, 5);
  EXPECT_EQ(copy->GetTileCentre(2), vec2(164, 364));
  EXPECT_EQ(copy->GetTileAngle(2), 0.25f);
  EXPECT_EQ(copy->GetLayer(), 3);
}

}  // namespace
