// Scenery: which sprite a decoration's name picks and how it sways or
// scrolls, the swaying quad written into the batch, and the fish's choice
// of its next animation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/batch.h"
#include "game/services.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "world/base_widget.h"
#include "world/decor.h"
#include "world/decor_ex.h"

using testing_services::FakeServices;
using testing_world::FakeObjectHost;
using testing_world::RunSteps;

namespace {

// Objects come from the real factory and find their sprites in the fake services, so the sprites
// are registered before any Setup call. Tests move time on with RunSteps and read the drawn quads
// from the host's batch.
class DecorTest : public ::testing::Test {
 protected:
  DecorTest() {
    // A fixed seed makes the random sway phases and the fish's choices the same on every run.
    services.seed = 4242;
    services.AddSprite(u"bar00", u"tree01", 1, 40.0f, 80.0f);
    services.AddSprite(u"ach00", u"ach_cloud", 1, 200.0f, 100.0f);
    services.AddSprite(u"decor00", u"rock00", 1, 30.0f, 20.0f);
    services.AddSprite(u"icon00", u"finish", 4, 48.0f, 96.0f);
    services.AddSpriteEx(u"snowman", 1, 60.0f, 90.0f);
    services.AddSprite(u"fish00", u"idle", 3, 20.0f, 20.0f);
    services.AddSprite(u"fish00", u"action0", 5, 20.0f, 20.0f);
    services.AddSprite(u"fish00", u"action1", 6, 20.0f, 20.0f);
  }
  ~DecorTest() override { container.Clear(); }

  cDecor* MakeDecor(const char16_t* name, vec2 at = {200.0f, 100.0f}) {
    // The downcast relies on the type bit: the factory makes a cDecor for kTypeDecor.
    auto* d = static_cast<cDecor*>(container.CreateObject(kTypeDecor));
    d->SetPosition(at);
    d->Setup(name);
    return d;
  }

  FakeServices services;
  FakeObjectHost host;
  cBaseWidget container{u"level", &host};
};

constexpr float kEps = 1e-4f;

// A name such as ";bar00;tree01" gives a group and a sprite, and an empty group, as in
// ";;snowman", reaches a sprite added without one. The bare "finish" is found, but the bare
// "tree01" is not, although its group has that sprite. A sprite without a sway of its own keeps
// the range 0 to 0 and speed 1.
TEST_F(DecorTest, TheNamePicksTheSpriteAndItsSwayOrScroll) {
  struct Case {
    const char16_t* name;
    bool visible;
    float from, to, speed, scrollSpeedU;
    bool stretch;
  } cases[] = {
      {u";bar00;tree01", true, -0.1309f, 0.06545f, 0.3f, 0.0f, false},
      {u";;snowman", true, -0.2094f, 0.2094f, 0.7f, 0.0f, true},
      {u";ach00;ach_cloud", true, 0.0f, 0.0f, 1.0f, 0.01f, false},
      {u";decor00;rock00", true, 0.0f, 0.0f, 1.0f, 0.0f, false},
      {u"finish", true, 0.0f, 0.0f, 1.0f, 0.0f, false},
      {u"tree01", false, 0.0f, 0.0f, 1.0f, 0.0f, false},
      {u";bar00", false, 0.0f, 0.0f, 1.0f, 0.0f, false},
  };
  int32_t what = 0;
  for (const Case& c : cases) {
    cDecor* d = MakeDecor(c.name);
    ++what;  // the row
    EXPECT_EQ(static_cast<bool>(d->GetAnimation().texture), c.visible) << what;
    EXPECT_NEAR(d->GetSwayFrom(), c.from, kEps) << what;
    EXPECT_NEAR(d->GetSwayTo(), c.to, kEps) << what;
    EXPECT_NEAR(d->GetSwaySpeed(), c.speed, kEps) << what;
    EXPECT_NEAR(d->GetScrollSpeedU(), c.scrollSpeedU, 1e-6f) << what;
    EXPECT_EQ(d->Stretches(), c.stretch) << what;
    // Only swaying sprites have their phase checked; it must start at 0 or above and below 1.
    if (d->Sways()) {
      EXPECT_GE(d->GetSwayPhase(), 0.0f) << what << ": a random phase";
      EXPECT_LT(d->GetSwayPhase(), 1.0f) << what;
    }
  }
}

TEST_F(DecorTest, ADecorationBecomesActiveAtItsFirstStep) {
  cDecor* d = MakeDecor(u";decor00;rock00");
  EXPECT_EQ(d->GetState(), kStateNew);
  RunSteps(container, 1);
  EXPECT_EQ(d->GetState(), kStateActive);
}

TEST_F(DecorTest, TheSwayTurnsBackExactlyAtBothEnds) {
  cDecor* d = MakeDecor(u";bar00;tree01");
  // The first step wakes the decoration, so the phase is set after it and the steps counted below
  // are plain sway steps.
  RunSteps(container, 1);
  d->SetSwayPhase(0.95f);
  // 0.3 a second: 0.01 a step; five steps reach 1 exactly.
  RunSteps(container, 6);
  // After the sixth step the phase must still be 1 with the speed already negative, so the seventh
  // gives 0.99.
  EXPECT_FLOAT_EQ(d->GetSwayPhase(), 1.0f);
  EXPECT_LT(d->GetSwaySpeed(), 0.0f);
  RunSteps(container, 1);
  EXPECT_NEAR(d->GetSwayPhase(), 0.99f, kEps);
  // The sway is still going down: 0.015 falls to 0.005, and the next step has to stop at 0 instead
  // of reaching -0.005.
  d->SetSwayPhase(0.015f);
  RunSteps(container, 2);
  EXPECT_FLOAT_EQ(d->GetSwayPhase(), 0.0f);
  EXPECT_GT(d->GetSwaySpeed(), 0.0f);
}

// The quad's foot stays put and its top turns by the sway angle about the
// sprite's middle.
TEST_F(DecorTest, ASwayingTreeWritesItsTurnedQuadForAKnownPhase) {
  cDecor* d = MakeDecor(u";bar00;tree01", {200.0f, 100.0f});
  RunSteps(container, 1);
  d->SetSwayPhase(0.2f);
  RunSteps(container, 10);  // 0.2 + 10 x 0.01
  ASSERT_NEAR(d->GetSwayPhase(), 0.3f, kEps);
  zel::cBatch& batch = *host.batch;
  // Clearing first leaves only this quad in the batch: two triangles, six vertices.
  batch.Clear();
  d->Draw();
  ASSERT_EQ(batch.GetVertexCount(), 6);
  const zel::Vertex2D* v = batch.GetVertices();
  // The phase runs linearly between the two end angles: -0.1309 + 0.19635 x 0.3 is about -0.072.
  const float theta = -0.1309f + (0.06545f + 0.1309f) * 0.3f;
  // The sprite is 40 x 80 centred on (200, 100): foot at y 60.
  const float cx = 200.0f, cy = 100.0f, hw = 20.0f, hk = 40.0f;
  // The corner (-20, 40) from the middle is turned by theta: x is 200 - 19.95 + 2.88, about 182.9,
  // and y is 100 + 1.44 + 39.90, about 141.3.
  const float topLeftX = cx + (-hw * std::cos(theta) - hk * std::sin(theta));
  const float topLeftY = cy + (-hw * std::sin(theta) + hk * std::cos(theta));
  const float topRightX = cx + (hw * std::cos(theta) - hk * std::sin(theta));
  const float topRightY = cy + (hw * std::sin(theta) + hk * std::cos(theta));
  // The first triangle is left foot, right foot, top left; the second is top left, right foot, top
  // right. The foot corners stay unturned at y 60.
  const float expected[6][2] = {{180, 60}, {220, 60}, {topLeftX, topLeftY},
                                {topLeftX, topLeftY}, {220, 60}, {topRightX, topRightY}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(v[i].x, expected[i][0], 1e-3f) << i;
    EXPECT_NEAR(v[i].y, expected[i][1], 1e-3f) << i;
    EXPECT_EQ(v[i].colour, 0xFFFFFFFFu) << i;
  }
  EXPECT_GT(topLeftX, 180.0f) << "a negative angle leans the top to the right";
  // The frame's UV corners go with the quad's corners (v from the bottom).
  EXPECT_FLOAT_EQ(v[0].v, 0.0f);
  EXPECT_FLOAT_EQ(v[2].v, 0.5f);
  EXPECT_FLOAT_EQ(v[1].u - v[0].u, 0.1f);
}

TEST_F(DecorTest, TheSnowmanStretchesItsHeightByAThirtiethAtMidSwing) {
  cDecor* d = MakeDecor(u";;snowman", {300.0f, 200.0f});
  RunSteps(container, 1);
  // Halfway between -0.2094 and 0.2094 the angle is 0, so the quad's height can be read straight
  // from its top left corner.
  d->SetSwayPhase(0.5f);  // upright, at its tallest
  zel::cBatch& batch = *host.batch;
  batch.Clear();
  d->Draw();
  ASSERT_EQ(batch.GetVertexCount(), 6);
  const zel::Vertex2D* v = batch.GetVertices();
  const rect r = d->GetRect();
  // The stretch is measured from the foot: 90 x 31/30 is 93, while the width below stays 60.
  EXPECT_NEAR(v[2].y - r.y, 90.0f * (1.0f + 1.0f / 30.0f), 1e-3f);
  EXPECT_NEAR(v[5].x - v[2].x, 60.0f, 1e-3f);
}

TEST_F(DecorTest, TheCloudScrollsItsTextureAndNeverSways) {
  cDecor* d = MakeDecor(u";ach00;ach_cloud");
  // Thirty steps make one second, so a scroll speed of 0.01 a second gives 0.01.
  RunSteps(container, 30);  // the first step wakes it and scrolls already
  EXPECT_NEAR(d->GetScrollU(), 0.01f, 1e-5f);
  EXPECT_FLOAT_EQ(d->GetScrollV(), 0.0f);
  EXPECT_FALSE(d->Sways());
  zel::cBatch& batch = *host.batch;
  batch.Clear();
  d->Draw();
  ASSERT_EQ(batch.GetVertexCount(), 6);
  EXPECT_NEAR(batch.GetVertices()[0].u, 0.01f, 1e-5f) << "the frame's UV moved by the scroll";
}

// The sprite exists in its group, but the bare name does not reach it. The steps make the
// decoration active first, so the empty batch is not just that of a decoration still waiting to
// wake.
TEST_F(DecorTest, ANameThatPicksNoSpriteDrawsNothing) {
  cDecor* d = MakeDecor(u"rock00");
  RunSteps(container, 3);
  host.batch->Clear();
  d->Draw();
  EXPECT_EQ(host.batch->GetVertexCount(), 0);
}

// --- the fish -----------------------------------------------------------------------

TEST_F(DecorTest, TheFishChoosesItsNextAnimationOnlyWhenOneHasPlayedOut) {
  auto* fish = static_cast<cDecorEx*>(container.CreateObject(kTypeDecorEx));
  fish->Setup(u"anything");
  EXPECT_TRUE(fish->GetName().Text().empty()) << "the fish keeps no name";
  EXPECT_EQ(fish->GetFrameCount(), 3) << "idle";
  int32_t choices = 0;
  // The fish is alone in the container, so a changed seed after a step means that it made a random
  // choice in that step.
  for (int32_t step = 0; step < 600; ++step) {
    const bool wasStopped = fish->IsAnimationStopped();
    const int32_t seed = services.seed;
    RunSteps(container, 1);
    const bool drew = services.seed != seed;
    // A playing animation draws nothing; the step in which it stops starts
    // the next one at once.
    if (drew) ++choices;
    // An animation that plays out is replaced within the same step, so the fish is never seen
    // stopped between steps.
    EXPECT_FALSE(fish->IsAnimationStopped()) << step;
    EXPECT_FALSE(wasStopped) << step;
    const int32_t count = fish->GetFrameCount();
    // The three animations have different lengths, so the frame count tells which one is playing:
    // 3 is idle, 5 and 6 are the two actions.
    EXPECT_TRUE(count == 3 || count == 5 || count == 6) << count;
  }
  // Idle runs 3 frames at 30 fps: about 200 choices in 600 steps.
  EXPECT_GT(choices, 100);
}

}  // namespace
