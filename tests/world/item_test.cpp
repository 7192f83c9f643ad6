// Pick-ups: the kinds, the bobbing bonus items under their glow, the
// picture's diamond, picking up, hints and hit tests.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/text.h"
#include "tests/support/fake_object_host.h"
#include "tests/support/fake_services.h"
#include "world/base_widget.h"
#include "world/item.h"

using testing_services::FakeServices;
using testing_world::FakeObjectHost;
using testing_world::RunSteps;

namespace {

// Items are made in a real container over fake services and a fake host. The tests set a name, run
// steps or strokes of work, and read the outcome from the item's state, its hit test and the
// number of vertices it adds to the host's batch.
class ItemTest : public ::testing::Test {
 protected:
  // Only these areas have sprites. Names that lead to no icon, such as cake, therefore stay
  // without a texture.
  ItemTest() {
    for (const char16_t* area : {u"food", u"wood", u"money", u"gas", u"dynamite", u"diamond0",
                                 u"diamond1", u"diamond2", u"bonus_run", u"bonus_gold"}) {
      services.AddSprite(u"icon00", area, 4, 32.0f, 32.0f);
    }
    services.AddSprite(u"bonus", u"base", 8, 64.0f, 64.0f);
  }
  // The objects go first, while the host and services they use still exist. The texts live outside
  // the fixture and would otherwise carry over into the next test.
  ~ItemTest() override {
    container.Clear();
    zel::ResetTexts();
  }
  // The container owns the item, so tests keep a plain pointer that holds until the container is
  // cleared. The cast relies on kTypeItem making a cItem.
  cItem* Make(const char16_t* name, vec2 at = {300, 200}) {
    auto* item = static_cast<cItem*>(container.CreateObject(kTypeItem));
    item->SetPosition(at);
    item->Setup(name);
    item->SetLayer(5);
    return item;
  }
  const SpriteInfo Icon(const char16_t* area) { return services.GetSpriteInfo(u"icon00", area); }

  FakeServices services;
  FakeObjectHost host;
  // Declared after the host whose address it takes, so it is also destroyed before it.
  cBaseWidget container{u"level", &host};
};

TEST_F(ItemTest, EachKindShowsItsIconAndIsWorthItsProfit) {
  struct Case {
    const char16_t* name;
    const char16_t* icon;  // null: invisible
    // The order is wood, food, money, gas: the wood row reads {20, 0, 0, 0}.
    ResourceVector profit;
    bool bobs;
  } cases[] = {
      {u"food", u"food", {0, 20, 0, 0}, false},   {u"wood", u"wood", {20, 0, 0, 0}, false},
      {u"money", u"money", {0, 0, 20, 0}, false}, {u"gas", u"gas", {0, 0, 0, 20}, false},
      {u"dynamite", u"dynamite", {}, false},      {u"bonus_run", u"bonus_run", {}, true},
      {u"bonus_money", u"bonus_gold", {}, true},  {u"bonus_other", nullptr, {}, true},
      {u"cake", nullptr, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::u16string(c.name).size());
    cItem* item = Make(c.name);
    EXPECT_EQ(item->GetProfit(), c.profit);
    EXPECT_EQ(item->IsBobbing(), c.bobs);
    EXPECT_TRUE(IsZeroResources(item->GetPrice()));
    if (c.icon != nullptr) {
      EXPECT_EQ(item->GetAnimation().frames, Icon(c.icon).frames);
      // Half of the 32 pixels the fixture gives each icon.
      EXPECT_FLOAT_EQ(item->GetApproachRadius(), 16.0f);
    } else {
      EXPECT_FALSE(item->GetAnimation().texture);
      // An item without a picture is not hit even at its own centre.
      EXPECT_FALSE(item->HitTest(item->GetPosition()));
    }
  }
}

TEST_F(ItemTest, ABonusBobsThreePixelsEitherWayOnceEvery63Steps) {
  cItem* bonus = Make(u"bonus_money");
  const float base = bonus->GetRect().y;
  // Both extremes start at the resting height, so each measures the swing on its own side.
  float low = base, high = base;
  for (int32_t step = 1; step <= 63; ++step) {
    RunSteps(container, 1);
    low = std::min(low, bonus->GetRect().y);
    high = std::max(high, bonus->GetRect().y);
    if (step < 63) {
      EXPECT_GT(bonus->GetBobPhase(), 0.0f);
    }
  }
  // Compared exactly: at step 63 the phase goes back to zero itself and keeps no remainder that
  // would drift over many cycles.
  EXPECT_EQ(bonus->GetBobPhase(), 0.0f) << "a whole cycle";
  EXPECT_NEAR(high - base, 3.0f, 0.01f);
  EXPECT_NEAR(base - low, 3.0f, 0.01f);
  // Drawn into its raised rectangle, then the glow over it.
  host.batch->Clear();
  bonus->Draw();
  // Two quads of six vertices, one for the item and one for the glow.
  EXPECT_EQ(host.batch->GetVertexCount(), 12);
}

TEST_F(ItemTest, APictureShowsEachDiamondForAThirdOfTheDraws) {
  struct Case {
    int32_t seed;
  } cases[] = {{0}, {1}, {2}, {77}, {12345}, {999999}};
  for (const Case& c : cases) {
    int32_t seed = c.seed;
    // Repeats on a local copy the draw the item makes from the same seed. r lies in 0 to 299, so r
    // / 100 is 0, 1 or 2: a draw of 250 means diamond2.
    const int32_t r = NextRandom(seed) % 300;  // RandomRange(0, 299)
    const zel::cString expected = zel::cString(u"diamond") + zel::cString(std::u16string(1, u'0' + r / 100));
    // Set before Make, because the diamond is already chosen when Make returns.
    services.seed = c.seed;
    cItem* picture = Make(u"picture");
    EXPECT_EQ(picture->GetAnimation().frames, services.GetSpriteInfo(u"icon00", expected).frames) << c.seed;
    EXPECT_GT(picture->GetRestartCountdown(), 4.0f - 1e-4f);
    EXPECT_LT(picture->GetRestartCountdown(), 6.0f);
  }
}

TEST_F(ItemTest, APickedUpItemVanishesAtTheFirstWorkAndCannotBeClicked) {
  zel::SetText(u"food", u"Food");
  zel::SetText(u"Profit", u"Profit: ");
  cItem* food = Make(u"food");
  RunSteps(container, 1);
  EXPECT_TRUE(food->HitTest({300, 200}));
  host.batch->Clear();
  food->Draw();
  // One quad only, since food has no glow.
  EXPECT_EQ(host.batch->GetVertexCount(), 6);
  EXPECT_TRUE(food->DoWork(cObject::kStep));
  EXPECT_EQ(food->GetState(), kStateFinished);
  EXPECT_FALSE(food->HitTest({300, 200}));
  host.batch->Clear();
  food->Draw();
  EXPECT_EQ(host.batch->GetVertexCount(), 0);
  EXPECT_EQ(food->GetProfit(), (ResourceVector{0, 20, 0, 0})) << "the level still reads it";
  food->ClearProfit();
  // Clearing does not take away a pick-up's profit: the same 20 food must still be there.
  EXPECT_EQ(food->GetProfit(), (ResourceVector{0, 20, 0, 0}));
  EXPECT_EQ(food->GetHint(), zel::cString(u"Food\nProfit: ") + FormatResources({0, 20, 0, 0}, true) + u"\n");
  host.editor = true;
  food->Draw();
  EXPECT_EQ(host.batch->GetVertexCount(), 6) << "the editor shows it";
}

TEST_F(ItemTest, AnItemWhosePlaceIsTakenCannotBeClicked) {
  cItem* gas = Make(u"gas");
  RunSteps(container, 1);
  // A worker reduced to what the item asks of the one holding its place: its type and its job
  // target.
  class Someone : public cObject {
   public:
    using cObject::cObject;
    uint32_t GetType() const override { return kTypeWorker; }
    cObject* GetJobTarget() const override { return target; }
    cObject* target = nullptr;
  } someone(&container);
  someone.target = gas;
  gas->TakePlace(&someone);
  RunSteps(container, 1);
  EXPECT_FALSE(gas->HitTest({300, 200}));
  // Nobody gives the place back. The item must find at its next step that the holder's job target
  // is now something else, and become clickable again.
  someone.target = nullptr;  // sent elsewhere
  RunSteps(container, 1);
  EXPECT_TRUE(gas->HitTest({300, 200}));
}

}  // namespace
