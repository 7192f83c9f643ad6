// What a player sees of level 903's world: its generated level file loaded
// into a container and drawn by the real start-up and main loop from the
// generated sprites: the road, the tree across it, the pictures, and two
// workers sent out as the level would send them (one to cut the tree, one
// to fetch the first picture and carry it home). Written as a PNG under
// <build>/frames/.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/app/loading.h"
#include "engine/core/game.h"
#include "engine/render/batch.h"
#include "engine/render/render.h"
#include "game/particles.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "tests/support/files_temp_folder.h"
#include "tests/support/harness.h"
#include "world/barrier.h"
#include "world/base_widget.h"
#include "world/item.h"
#include "world/road.h"
#include "world/worker.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

constexpr uint32_t kGrass = 0xFF5E8C3Au;

// The world's textures and the icon sheet, as the loading list loads them;
// the number that failed.
int32_t LoadWorldArt() {
  int32_t failed = 0;
  for (const char16_t* name :
       {u"road00", u"bar00", u"bar01", u"dynamite", u"bonus", u"highlight", u"worker010_wait270",
        u"worker010_wait270a", u"worker010_wait270b", u"worker020_run", u"worker030_bag",
        u"worker040_wood", u"worker050_pick", u"worker060_gather", u"worker070_srepair",
        u"worker080_repair"}) {
    failed += LoadTexture(zel::cString(u"{StaticPath}/texture/world/") + name) != 0 ? 1 : 0;
  }
  for (const char16_t* name : {u"icon00", u"build00", u"decor00"}) {
    failed += LoadTexture(zel::cString(u"{StaticPath}/texture/game/") + name) != 0 ? 1 : 0;
  }
  return failed;
}

// The level's host: the objects draw into the game's batch.
class ScreenHost : public testing_world::FakeObjectHost {
 public:
  zel::cBatch* Batch() override { return cGame::Get()->GetBatch(); }
};

class LevelScreen : public cBaseWidget {
 public:
  explicit LevelScreen(ScreenHost* host) : cBaseWidget(u"level903", host), host_(host) {
    const std::vector<uint8_t> bytes =
        testfiles::ReadOsFile(std::string(MOLVANE_BUILD_DIR) + "/data/level/level001.lvl");
    zel::cByteStream in;
    in.Assign(bytes.data(), bytes.size());
    LoadObjects(in, ObjectFileKind::kLevel, u"cLevelWidget::LoadLevel");
    ObjectList list;
    Collect(list, kTypeRoad, -1);
    road_ = list.empty() ? nullptr : static_cast<cRoad*>(list[0]);
    Collect(workers_, kTypeWorker, -1);
    Collect(list, kTypeBarrier, -1);
    tree_ = list.empty() ? nullptr : list[0];
    Collect(list, kTypeItem, -1);
    picture_ = list.empty() ? nullptr : list[0];
    if (road_ == nullptr || workers_.size() != 2 || tree_ == nullptr || picture_ == nullptr) return;
    road_->BuildGraph();
    road_->AttachBarrier(tree_);
    ready = true;
  }

  void FixedUpdate() override {
    if (!ready) return;
    ++steps_;
    if (steps_ == 2) {
      Send(workers_[0], tree_);
      Send(workers_[1], picture_);
    }
    ObjectList all;
    Collect(all, kAllObjectTypes, -1);
    for (cObject* o : all) o->Update();
    // The level's answer to the picture's worker: home with the picture.
    auto* fetcher = static_cast<cWorker*>(workers_[1]);
    for (const auto& e : host_->events) {
      if (e.code == kEventWorkerArrived && e.object == fetcher && fetcher->GetTarget() == picture_) {
        fetcher->SetCarriedItem(picture_);
        Send(fetcher, nullptr);
      }
    }
    host_->events.clear();
  }

  void Draw() override {
    cRender* r = GetRender();
    r->SetClearColor(((kGrass >> 16) & 255) / 255.0f, ((kGrass >> 8) & 255) / 255.0f,
                     (kGrass & 255) / 255.0f, 1.0f);
    r->Clear();
    r->Begin2D(1024.0f, 768.0f, true);
    r->SetBlendMode(zel::BlendModeAlpha, 0.0f);
    zel::cBatch& batch = *cGame::Get()->GetBatch();
    batch.Clear();
    // The road and the workers over the plain clear colour: the level's
    // background picture is left out (level_frame_test.cpp shows it).
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
      for (cObject* o : GetLayer(layer)) {
        if (!o->IsType(kTypeBack)) o->Draw();
      }
    }
    r->FlushBatch(batch);
    batch.Clear();
    r->End2D();
  }

  bool ready = false;
  cObject* Worker(int i) const { return workers_[static_cast<size_t>(i)]; }
  cObject* Tree() const { return tree_; }

 private:
  // Along the road from the worker's tile to the target's (home: tile 0).
  void Send(cObject* who, cObject* target) {
    auto* w = static_cast<cWorker*>(who);
    curve_NURBS<vec2> path;
    const int32_t to = target != nullptr ? road_->NearestTileTo(target) : 0;
    road_->FindPath(path, road_->NearestTileTo(w), to);
    if (path.IsEmpty()) return;
    if (target != nullptr) path.AddPoint(target->GetApproachPoint(path.LastPoint().x, path.LastPoint().y),
                                         static_cast<float>(path.GetNumPoints()));
    if (target == nullptr) target = road_;
    target->TakePlace(w);
    w->GoTo(path, target);
  }

  ScreenHost* host_;
  cRoad* road_ = nullptr;
  ObjectList workers_;
  cObject* tree_ = nullptr;
  cObject* picture_ = nullptr;
  int32_t steps_ = 0;
};

// Pixels of the box (rows from the top) clearly unlike the grass.
int32_t Drawn(const Frame& f, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
  return f.CountUnlike(x0, y0, x1, y1, kGrass);
}

TEST(WorldFrames, Level903ShowsItsRoadTreePicturesAndTwoWorkersAtWork) {
  Harness h("level903_world");
  testing_services::FakeServices services;  // sprites from the real atlas descriptions
  ScreenHost host;
  cParticleSystem particles;
  host.particles = &particles;
  int32_t failed = -1;
  LevelScreen* screen = nullptr;
  bool ready = false;
  int32_t chopper = 0, carrier = 0;
  vec2 chopperAt, carrierAt;
  h.SetStart([&](cGame& game) {
    RegisterEngineScriptFunctions();
    failed = LoadWorldArt();
    screen = new LevelScreen(&host);
    ready = screen->ready;
    game.SetFocus(u"level903");
  });
  h.SetEveryFrame([&](int64_t, cGame&) {
    if (screen == nullptr || !screen->ready) return;
    chopper = static_cast<cWorker*>(screen->Worker(0))->GetMode();
    carrier = static_cast<cWorker*>(screen->Worker(1))->GetMode();
    chopperAt = screen->Worker(0)->GetPosition();
    carrierAt = screen->Worker(1)->GetPosition();
  });
  ASSERT_EQ(h.Run(40), 0);
  EXPECT_EQ(failed, 0);
  ASSERT_TRUE(ready) << "the road, two workers, the tree and a picture";
  EXPECT_TRUE(services.misses.empty()) << "every sprite the objects look up is generated";
  ASSERT_FALSE(h.WritePng(h.LastFrame()).empty());
  EXPECT_EQ(chopper, kModeWorking) << "chopping at the tree";
  EXPECT_EQ(carrier, kModeRunning) << "on its way home with the picture";
  EXPECT_LT(carrierAt.x, 320.0f);

  const Frame& f = h.Last();
  ASSERT_EQ(f.width, 1024u);
  // Rows from the top: world y 300 is row 468. The road runs from x 96 to 928.
  EXPECT_GT(Drawn(f, 100, 440, 920, 495), 25000) << "the road";
  EXPECT_LT(Drawn(f, 100, 100, 920, 250), 100) << "nothing far above it";
  EXPECT_GT(Drawn(f, 500, 490, 524, 506), 40) << "the tree's trunk below the road";
  EXPECT_GT(Drawn(f, 748, 505, 788, 545), 300) << "a picture beyond the tree";
  // Above the road, where only the worker's head and body can be.
  const uint32_t cx = static_cast<uint32_t>(chopperAt.x), top = static_cast<uint32_t>(768.0f - chopperAt.y - 48.0f);
  EXPECT_GT(Drawn(f, cx - 18, top, cx + 18, top + 24), 100) << "the chopping worker";
}

}  // namespace
