// What a player sees of the vehicles and the people they help: a screen of
// the real start-up and main loop, in the generated art, with the boat out
// on the water by its seaport, the helicopter flying over its shadow
// towards a job from its heliport, a medic treating a patient and another
// patient waiting, the hospital with the hat of its medic at home, written
// as a PNG under <build>/frames/.
#include <gtest/gtest.h>

#include "engine/app/loading.h"
#include "engine/core/game.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/render.h"
#include "gui/widget.h"
#include "tests/support/harness.h"
#include "vehicle_objects.h"
#include "world/boat.h"
#include "world/boat_item.h"
#include "world/boat_node.h"
#include "world/build.h"
#include "world/helicopter.h"
#include "world/helicopter_item.h"
#include "world/medic.h"
#include "world/medic_item.h"

namespace {

using testing_shell::Harness;
using testing_world::PathThrough;
using testing_world::TestContainer;

// The services of the dump: the real sprites, and the shadow and progress
// bar drawn as the game draws them.
class DumpServices : public testing_services::FakeServices {
 public:
  void DrawShadow(vec2 c, uint32_t argb) override {
    SpriteInfo s = GetSpriteInfo(u"build00", u"shadow");
    if (!s.texture || batch == nullptr) return;
    zel::DrawSprite(*batch, s.texture, rect{c.x - s.width * 0.5f, c.y - s.height * 0.5f, s.width, s.height},
                    s.frames[0], argb);
  }
  void DrawProgressBar(vec2 c, float fraction) override {
    SpriteInfo s = GetSpriteInfo(u"icon00", u"progress");
    if (!s.texture || batch == nullptr || s.count < 2) return;
    const rect at{c.x - s.width * 0.5f, c.y - s.height * 0.5f, s.width, s.height};
    zel::DrawQuad(*batch, s.texture, at, s.frames[1], 0xFFFFFFFFu);
    rect uv = s.frames[0];
    uv.w *= fraction;
    zel::DrawQuad(*batch, s.texture, rect{at.x, at.y, at.w * fraction, at.h}, uv, 0xFFFFFFFFu);
  }
  zel::cBatch* batch = nullptr;
};

class DumpHost : public testing_world::FakeObjectHost {
 public:
  zel::cBatch* Batch() override { return cGame::Get()->GetBatch(); }
};

// What the last step left on screen (the screen itself goes with the game).
struct Seen {
  int32_t boat = -1, helicopter = -1, medic = -1, waiting = -1;
  float altitude = 0.0f;
};

// The screen holds the objects itself, as the level does.
class VehicleScreen : public TestContainer {
 public:
  VehicleScreen(cObjectHost* host, Seen* seen) : TestContainer(u"vehicles", host), seen_(seen) {
    auto make = [&](uint32_t type, const char16_t* name, vec2 at) {
      cObject* o = CreateObject(type);
      o->SetPosition(at);
      o->Setup(name);
      return o;
    };
    // The water: the dock by the seaport, a waypoint and a fishing ground.
    make(kTypeBoatNode, u"1", {110.0f, 290.0f});
    make(kTypeBoatNode, u"2", {250.0f, 170.0f});
    auto* seaport = static_cast<cBuild*>(make(kTypeSeaport, u"seaport00", {75.0f, 372.0f}));
    seaport->SetReady(true);
    auto* fish = static_cast<cBoatItem*>(make(kTypeBoatItem, u"fish", {470.0f, 60.0f}));
    boat_ = static_cast<cBoat*>(make(kTypeBoat, u"boat", {0.0f, 0.0f}));
    boat_->SetTarget(seaport);
    testing_world::RunSteps(*this, 2);
    // The helicopter on its pad, then sent to a job far away.
    auto* pad = static_cast<cBuild*>(make(kTypeHeliport, u"heliport00", {640.0f, 200.0f}));
    pad->SetReady(true);
    auto* job = static_cast<cHelicopterItem*>(make(kTypeHelicopterItem, u"person", {960.0f, 700.0f}));
    heli_ = static_cast<cHelicopter*>(make(kTypeHelicopter, u"helicopter", {0.0f, 0.0f}));
    heli_->SetTarget(pad);
    for (int i = 0; i < 2000 && heli_->GetMode() != kHeliLanded; ++i) testing_world::RunSteps(*this, 1);
    heli_->SetTarget(job);
    boat_->SetTarget(fish);
    // The road: a patient under treatment and one waiting.
    auto* patient = static_cast<cMedicItem*>(make(kTypeMedicItem, u"person", {560.0f, 480.0f}));
    make(kTypeMedicItem, u"worker", {820.0f, 380.0f});
    // The hospital with its other medic at home.
    auto* hospital = static_cast<cBuild*>(make(kTypeHospital, u"hospital00", {200.0f, 600.0f}));
    hospital->SetReady(true);
    make(kTypeMedic, u"in_base", {200.0f, 600.0f});
    auto* medic = static_cast<cMedic*>(make(kTypeMedic, u"in_base", {470.0f, 480.0f}));
    patient->TakePlace(nullptr);
    medic->GoTo(PathThrough({{470.0f, 480.0f}, {500.0f, 480.0f}, {530.0f, 480.0f}}), patient);
    medic_ = medic;
    waiting_ = job;
  }
  ~VehicleScreen() override { Clear(); }

  void FixedUpdate() override {
    testing_world::RunSteps(*this, 1);
    *seen_ = {boat_->GetMode(), heli_->GetMode(), medic_->GetMode(), waiting_->GetState(),
              heli_->GetAltitude()};
  }

  void Draw() override {
    cRender* r = GetRender();
    zel::cBatch& batch = *cGame::Get()->GetBatch();
    r->SetClearColor(0.42f, 0.64f, 0.33f, 1.0f);
    r->Clear();
    r->Begin2D(1024.0f, 768.0f, true);
    r->SetBlendMode(zel::BlendModeAlpha, 0.0f);
    const rect whole{0.0f, 0.0f, 1.0f, 1.0f};
    zel::DrawQuad(batch, nullptr, rect{0, 0, 520, 330}, whole, 0xFF3F7FB5u);     // the lake
    zel::DrawQuad(batch, nullptr, rect{0, 330, 526, 6}, whole, 0xFFD9C58Au);     // its shore
    zel::DrawQuad(batch, nullptr, rect{380, 462, 644, 36}, whole, 0xFFB8A07Au);  // a road
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
      for (cObject* o : GetLayer(layer)) o->Draw();
    }
    r->FlushBatch(batch);
    batch.Clear();
    r->End2D();
    cWidget::Draw();
  }

  cBoat* boat_ = nullptr;
  cHelicopter* heli_ = nullptr;
  cMedic* medic_ = nullptr;
  cHelicopterItem* waiting_ = nullptr;
  Seen* seen_;
};

TEST(VehicleFrames, TheBoatTheFlyingHelicopterAMedicAtWorkAndAWaitingPerson) {
  Harness h("vehicles");
  DumpServices services;
  DumpHost host;
  services.seed = 7;
  int32_t failed = -1;
  Seen seen;
  h.SetStart([&](cGame& game) {
    RegisterEngineScriptFunctions();
    services.batch = game.GetBatch();
    failed = 0;
    for (const char16_t* folder : {u"{StaticPath}/texture/game/build00", u"{StaticPath}/texture/game/build01",
                                   u"{StaticPath}/texture/game/icon00"}) {
      failed += LoadTexture(zel::cString(folder)) != 0 ? 1 : 0;
    }
    for (const char16_t* name : {u"boat", u"fish00", u"helicopter", u"screw", u"heliport", u"people00"}) {
      failed += LoadTexture(zel::cString(u"{StaticPath}/texture/vehicles/") + name) != 0 ? 1 : 0;
    }
    new VehicleScreen(&host, &seen);
    game.SetFocus(u"vehicles");
  });
  ASSERT_EQ(h.Run(110), 0);
  EXPECT_EQ(failed, 0);
  ASSERT_FALSE(h.WritePng(h.LastFrame()).empty());
  // What the picture shows.
  EXPECT_EQ(seen.boat, kBoatSailing);
  EXPECT_EQ(seen.helicopter, kHeliFlying);
  EXPECT_GT(seen.altitude, 40.0f) << "high over its shadow";
  EXPECT_EQ(seen.medic, kModeWorking);
  EXPECT_EQ(seen.waiting, kStateWaiting);
}

}  // namespace
