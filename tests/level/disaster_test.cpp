// The level's disasters, weather and bonuses on a small level of real
// objects and fake services: the earthquake with its alert, shakes, dust and
// the Tremble barriers dropped back, Clear in the middle of it, meteors on a
// building and on open ground, the triggers, the storm's lightning, and a
// bonus that starts and ends after its 30 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/particles.h"
#include "level/level_widget.h"
#include "tests/level/plain_base.h"
#include "tests/support/fake_services.h"
#include "world/barrier.h"
#include "world/build.h"
#include "world/object.h"

namespace leveltest {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

class Services : public testing_services::FakeServices {
 public:
  Services() {
    AddSprite(u"bar00", u"tree00", 4, 64.0f, 64.0f);
    AddSprite(u"build00", u"house00", 1, 128.0f, 128.0f);
    AddSprite(u"build00", u"house00_br", 5, 128.0f, 128.0f);
  }
  ResourceVector* GetResources() override { return &stock; }
  int32_t Count(int32_t sound) const {
    return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), sound));
  }
  ResourceVector stock{};
};

// A level with its own particle system and a base of its own.
class TestLevel : public LevelWithBase {
 public:
  cParticleSystem* Particles() override { return &particles; }
  std::vector<std::pair<BonusKind, bool>> applied;
  void ApplyBonus(BonusKind kind, bool on) override {
    applied.push_back({kind, on});
    cLevelWidget::ApplyBonus(kind, on);
  }
  cParticleSystem particles;
};

class DisasterTest : public testing::Test {
 protected:
  void SetUp() override {
    level.NewLevel();
    level.SetState(kLevelPlaying);
  }
  void TearDown() override { level.Clear(); }

  cObject* Add(uint32_t type, const char16_t* name, vec2 at, uint32_t flags = 0) {
    cObject* object = level.CreateObject(type);
    object->Setup(name);
    object->SetPosition(at);
    object->SetFlags(flags);
    return object;
  }
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      level.Update(kFrame);
      level.particles.Update(kFrame);
    }
  }

  Services services;
  TestLevel level;
};

TEST_F(DisasterTest, AQuakeAlertsShakesLeftAndRightRaisesDustAndDropsItsBarriersBack) {
  cObject* tree = Add(kTypeBarrier, u"tree00", {300.0f, 300.0f}, kFlagTremble);
  cObject* other = Add(kTypeBarrier, u"tree00", {500.0f, 300.0f});
  level.Compile();
  ASSERT_EQ(level.GetTrembleList().size(), 1u);
  tree->SetState(kStateFinished);  // the player cleared it before the quake
  services.sounds.clear();

  level.ArmQuake();
  const cLevelWidget::DisasterState& d = level.Disaster();
  EXPECT_EQ(d.shakesLeft, -18);
  // The alert: 2.0 at half the frame's speed, a sound at 2 and at 1.
  Frames(119);
  EXPECT_EQ(services.Count(kSoundAlert), 2);
  EXPECT_GE(d.quakeAlert, 0.0f);
  EXPECT_EQ(services.Count(kSoundTremble), 0);
  Frames(2);
  EXPECT_EQ(d.quakeAlert, -1.0f);
  Frames(1);  // the frame after the alert begins the shaking
  EXPECT_EQ(services.Count(kSoundTremble), 1);
  EXPECT_EQ(services.Count(kSoundAlert), 2);

  // The shakes: right on odd, left on even counts, nothing clickable.
  auto* barrier = dynamic_cast<cBarrier*>(tree);
  ASSERT_NE(barrier, nullptr);
  EXPECT_TRUE(barrier->QuakeDust().IsAlive());
  std::vector<float> sides;
  while (d.shakesLeft >= 0) {
    if (d.shakeOffset.x != 0.0f) {
      const float side = d.shakeOffset.x > 0.0f ? 1.0f : -1.0f;
      if (sides.empty() || sides.back() != side) sides.push_back(side);
      EXPECT_GE(std::abs(d.shakeOffset.x), 4.0f);
      EXPECT_LT(std::abs(d.shakeOffset.x), 10.0f);
      EXPECT_LT(std::abs(d.shakeOffset.y), 8.0f + 1e-4f);
    }
    Frames(1);
    ASSERT_LT(sides.size(), 40u);
  }
  EXPECT_EQ(sides.size(), 18u);
  EXPECT_EQ(sides.front(), 1.0f);
  // Dropped back: standing again, the dust ended, the scene in place.
  EXPECT_EQ(tree->GetState(), kStateActive);
  EXPECT_NE(other->GetState(), kStateFinished);
  EXPECT_FALSE(barrier->QuakeDust().IsAlive());
  EXPECT_EQ(d.shakeOffset.x, 0.0f);
  EXPECT_EQ(d.shakesLeft, -1);
  EXPECT_EQ(services.Count(kSoundTremble), 1);
}

TEST_F(DisasterTest, ClearInTheMiddleOfAQuakeEndsItAndTheNextLevelDoesNotShake) {
  Add(kTypeBarrier, u"tree00", {300.0f, 300.0f}, kFlagTremble);
  level.Compile();
  level.ArmQuake();
  Frames(130);
  ASSERT_GT(level.Disaster().shakesLeft, 0);
  level.Clear();
  EXPECT_TRUE(level.GetTrembleList().empty());
  EXPECT_EQ(level.Disaster().shakesLeft, -1);
  EXPECT_EQ(level.Disaster().quakeAlert, -1.0f);
  EXPECT_EQ(level.particles.GetPool(ParticlePool1).GetEmitterCount(), 0);
  level.NewLevel();
  level.SetState(kLevelPlaying);
  services.sounds.clear();
  Frames(200);
  EXPECT_EQ(level.Disaster().shakeOffset.x, 0.0f);
  EXPECT_TRUE(services.sounds.empty());
}

TEST_F(DisasterTest, AMeteorOnABuildingResetsItAndOneOnOpenGroundStaysAsABarrier) {
  cObject* house = Add(kTypeBuild, u"house00", {300.0f, 300.0f});
  house->SetState(kStateActive);
  cObject* onHouse = Add(kTypeBarrier, u"tree00", {300.0f, 300.0f}, kFlagMeteor);
  cObject* onGround = Add(kTypeBarrier, u"tree00", {700.0f, 200.0f}, kFlagMeteor);
  level.Compile();
  ASSERT_EQ(level.GetMeteors().size(), 2u);
  // Far up and to the right, the second twice as far and a bit more.
  EXPECT_GT(onHouse->GetPosition().x, 1024.0f - 300.0f);
  EXPECT_NEAR(level.GetMeteors()[0].mover.duration, 900.0f / 700.0f, 1e-3f);
  EXPECT_NEAR(level.GetMeteors()[1].mover.duration, 2.7f, 1e-3f);
  services.sounds.clear();

  level.ArmMeteors();
  Frames(122);  // the alert, then the path test
  EXPECT_EQ(services.Count(kSoundAlert), 2);
  EXPECT_EQ(level.Disaster().meteorPhase, 1);
  Frames(1);
  EXPECT_TRUE(level.GetMeteors()[0].sparks.IsAlive());
  int32_t steps = 0;
  while (level.Disaster().meteorPhase == 1 && steps < 300) {
    Frames(1);
    ++steps;
  }
  EXPECT_NEAR(steps, 2.7f * 30.0f, 3.0f);
  EXPECT_EQ(level.Disaster().meteorPhase, 0);
  EXPECT_TRUE(level.GetMeteors().empty());
  EXPECT_EQ(services.Count(kSoundMeteor), 2);
  EXPECT_EQ(house->GetState(), kStateNew);  // back to a site
  EXPECT_EQ(onHouse->GetState(), kStateFinished);
  EXPECT_NE(onGround->GetState(), kStateFinished);
  EXPECT_EQ(onGround->GetPosition().x, 700.0f);
  EXPECT_EQ(onGround->GetPosition().y, 200.0f);
  // Each impact shakes five times and drops nothing.
  EXPECT_TRUE(level.Disaster().meteorImpact);
  EXPECT_EQ(level.Disaster().shakesLeft, -5);
  Frames(30);
  EXPECT_EQ(level.Disaster().shakesLeft, -1);
  EXPECT_EQ(services.Count(kSoundTremble), 2);
}

TEST_F(DisasterTest, TriggersArmTheirDisasterOnceTheirConditionHolds) {
  struct Case {
    const char16_t* id;
    const char16_t* build;
    int32_t builds;
    bool quake;
  };
  const std::vector<Case> cases = {
      {u"020", u"house00", 2, true},
      {u"022", u"tower00", 2, false},
      {u"024", u"house00", 5, false},  // armed by the table, but no condition
  };
  for (const Case& c : cases) {
    level.NewLevel();
    level.SetupLevel(c.id);
    level.SetState(kLevelPlaying);
    std::vector<cObject*> builds;
    for (int32_t i = 0; i < c.builds; ++i) {
      builds.push_back(Add(kTypeBuild, c.build, {100.0f * static_cast<float>(i), 100.0f}));
    }
    level.UpdateLevelTriggers();
    EXPECT_EQ(level.Disaster().quakeAlert, -1.0f) << zel::cString(c.id).Utf8String();
    for (cObject* b : builds) b->SetState(kStateActive);
    level.UpdateLevelTriggers();
    const bool any = level.Disaster().quakeAlert >= 0.0f || level.Disaster().meteorAlert >= 0.0f;
    if (std::u16string_view(c.id) == u"024") {
      EXPECT_FALSE(any);
      continue;
    }
    EXPECT_EQ(level.Disaster().quakeAlert >= 0.0f, c.quake) << zel::cString(c.id).Utf8String();
    EXPECT_EQ(level.Disaster().meteorAlert >= 0.0f, !c.quake) << zel::cString(c.id).Utf8String();
    EXPECT_EQ(level.GetTrigger(), -1);  // at most once
  }
}

TEST_F(DisasterTest, AStormTintsTheSceneRainsAndStrikesLightningEveryTwentyToFortySeconds) {
  cObject* house = Add(kTypeBuild, u"house00", {300.0f, 300.0f});
  services.seed = 7;
  level.SetWeather(2);
  EXPECT_EQ(house->GetColour(), 0xFFDCDCDCu);
  EXPECT_EQ(level.particles.GetPool(ParticlePool5).GetEmitterCount(), 1);
  const float first = level.GetLightning().strikeCountdown;
  EXPECT_GE(first, 20.0f);
  EXPECT_LT(first, 40.0f);
  services.sounds.clear();
  int32_t flashSteps = 0;
  int32_t flashes = 0;
  bool lit = false;
  const int32_t steps = static_cast<int32_t>(first * 30.0f) + 60;
  for (int32_t i = 0; i < steps; ++i) {
    level.TickGame();
    const bool now = level.GetLightning().flash > 0.0f;
    if (now) ++flashSteps;
    if (now && !lit) ++flashes;
    lit = now;
  }
  EXPECT_EQ(services.Count(kSoundLighting), 1);
  // The strike's bolt comes down somewhere over the middle of the screen.
  EXPECT_GE(level.GetLightning().boltX, 160.0f);
  EXPECT_LT(level.GetLightning().boltX, 864.0f);
  EXPECT_GE(flashes, 3);
  EXPECT_LE(flashes, 5);
  EXPECT_GT(flashSteps, 0);
  const float next = level.GetLightning().strikeCountdown;
  EXPECT_GE(next, 18.0f);
  EXPECT_LT(next, 40.0f);
  // Setting the weather again replaces the rain rather than adding to it.
  level.SetWeather(2);
  level.particles.Update(kFrame);
  EXPECT_EQ(level.particles.GetPool(ParticlePool5).GetEmitterCount(), 1);
}

TEST_F(DisasterTest, ABonusRunsThirtySecondsThenEndsWithItsEffectsOff) {
  level.SetupLevel(u"903");  // a task keeps the level running
  cObject* burger = Add(kTypeBuild, u"burger00", {300.0f, 300.0f});
  cObject* item = Add(kTypeItem, u"bonus_food", {200.0f, 200.0f});
  EXPECT_EQ(BonusKindFromName(item->GetName()), kBonusFood);
  services.sounds.clear();
  level.ActivateBonus(kBonusFood, item);
  EXPECT_TRUE(level.IsBonusActive(kBonusFood));
  EXPECT_TRUE(dynamic_cast<cBuild*>(burger)->IsBoosted());
  EXPECT_EQ(level.applied, (std::vector<std::pair<BonusKind, bool>>{{kBonusFood, true}}));
  EXPECT_EQ(services.Count(kSoundBonusStart), 1);
  // The cup arrives 2 s later with its sound.
  for (int32_t i = 0; i < 61; ++i) level.TickGame();
  EXPECT_EQ(services.Count(kSoundGood), 1);
  // Picking it up again restarts the 30 s.
  level.ActivateBonus(kBonusFood, item);
  EXPECT_EQ(level.BonusTimers().size(), 1u);
  int32_t steps = 0;
  while (level.IsBonusActive(kBonusFood) && steps < 2000) {
    level.TickGame();
    ++steps;
  }
  EXPECT_NEAR(steps, 900, 1);
  EXPECT_FALSE(dynamic_cast<cBuild*>(burger)->IsBoosted());
  EXPECT_EQ(level.applied.back(), (std::pair<BonusKind, bool>{kBonusFood, false}));
  EXPECT_EQ(services.Count(kSoundBonusStop), 1);
  EXPECT_TRUE(level.BonusTimers().empty());
}

TEST(BonusNameTest, NamesAndKindsMapBothWaysAndAnythingElseIsNone) {
  for (int32_t k = kBonusRun; k <= kBonusBoat; ++k) {
    const auto kind = static_cast<BonusKind>(k);
    EXPECT_EQ(BonusKindFromName(BonusNameFromKind(kind)), kind);
  }
  EXPECT_EQ(BonusKindFromName(u"bonus_food2"), kBonusNone);
  EXPECT_EQ(BonusKindFromName(u"picture"), kBonusNone);
  EXPECT_TRUE(BonusNameFromKind(kBonusNone).Empty());
  EXPECT_TRUE(BonusNameFromKind(static_cast<BonusKind>(7)).Empty());
}

}  // namespace
}  // namespace leveltest
