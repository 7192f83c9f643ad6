// The workers' base: always standing, never clicked, with a head above it
// for every worker at home, and once the level is won for every parade
// worker still waiting to set off.
#include <gtest/gtest.h>

#include "engine/render/batch.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "world/base.h"
#include "world/base_widget.h"
#include "world/finish_man.h"
#include "world/worker.h"

using testing_services::FakeServices;
using testing_world::FakeObjectHost;

namespace {

class BaseTest : public ::testing::Test {
 protected:
  BaseTest() {
    services.AddSprite(u"build00", u"base00", 1, 128.0f, 112.0f);
    services.AddSprite(u"icon00", u"head", 1, 40.0f, 40.0f);
  }
  ~BaseTest() override { container.Clear(); }

  cWorker* Worker(const char16_t* name) {
    auto* worker = static_cast<cWorker*>(container.CreateObject(kTypeWorker));
    worker->Setup(name);
    return worker;
  }
  // The vertices the heads add to the base's own six.
  int32_t HeadsDrawn(cBase* base) {
    host.batch->Clear();
    base->Draw();
    return (host.batch->GetVertexCount() - 6) / 6;
  }

  FakeServices services;
  FakeObjectHost host;
  cBaseWidget container{u"level", &host};
};

TEST_F(BaseTest, TheBaseStandsFromTheStartAndIsNeverHit) {
  auto* base = static_cast<cBase*>(container.CreateObject(kTypeBase));
  base->Setup(u"base00");
  EXPECT_EQ(base->GetState(), kStateActive);
  EXPECT_TRUE(base->GetAnimation().texture);
  EXPECT_EQ(base->GetRect().w, 128.0f);
  EXPECT_FALSE(base->HitTest(base->GetPosition()));
}

TEST_F(BaseTest, AHeadShowsForEveryWorkerAtHomeAndForParadeWorkersStillWaiting) {
  auto* base = static_cast<cBase*>(container.CreateObject(kTypeBase));
  base->Setup(u"base00");
  base->SetPosition({200.0f, 300.0f});
  Worker(u"in_base");
  Worker(u"in_base");
  Worker(u"in_barrier");  // trapped: not at home
  EXPECT_EQ(base->CountHeads(), 2);
  EXPECT_EQ(HeadsDrawn(base), 2);
  // The first head hangs from 20 above the base's point, the next 15 on.
  const zel::Vertex2D* v = host.batch->GetVertices();
  EXPECT_FLOAT_EQ(v[6].x, 200.0f);
  EXPECT_FLOAT_EQ(v[6].y, 280.0f);
  EXPECT_FLOAT_EQ(v[12].x, 215.0f);

  // Won: the workers at home no longer count, the waiting walkers do.
  host.levelState = kLevelComplete;
  curve_NURBS<vec2> road;
  road.AddPoint({200.0f, 300.0f}, 0.0f);
  road.AddPoint({400.0f, 300.0f}, 1.0f);
  for (float delay : {0.0f, 1.0f, 2.0f}) {
    auto* man = static_cast<cFinishMan*>(container.CreateObject(kTypeFinishMan));
    man->Setup(u"worker");
    man->Start(road, delay);
  }
  auto* woman = static_cast<cFinishMan*>(container.CreateObject(kTypeFinishMan));
  woman->Setup(u"woman");
  woman->Start(road, 5.0f);
  EXPECT_EQ(base->CountHeads(), 2) << "two workers still wait, the woman is no worker";
}

}  // namespace
