// The level's pop-ups: the achievement notice, the bonus timer and the medal
// cup, their timelines as a player sees them (what is drawn, how opaque),
// their shared geometry and a second Show while one runs.
#include <cmath>
#include <string>
#include <vector>

#include "game/achieve_ctrl.h"
#include "game/bonus_ctrl.h"
#include "game/cup_ctrl.h"
#include "game/particles.h"
#include "game/services.h"
#include "tests/controls/controls_fixture.h"

namespace controlstest {
namespace {

// Alpha bytes are truncated: 0.5 gives 127.
uint32_t AlphaByte(float a) { return static_cast<uint32_t>(a * 255.0f); }

// Steps of ms milliseconds until total seconds have passed since the start
// (the test picks steps that add up exactly).
void RunTo(zel::cCtrl& c, float& now, float until, int32_t ms) {
  while (now + 0.0005f < until) {
    c.ProcessMessage(zel::WmUpdate, ms, 0);
    now += static_cast<float>(ms) / 1000.0f;
  }
}

// --- achievement notice --------------------------------------------------------------------

TEST_F(ControlsTest, AnAchievementFadesInForASecondHoldsFiveAndFadesOutForOne) {
  cAchieveCtrl& notice = Make<cAchieveCtrl>(u"achieve0");
  notice.SetRect(300, 600, 320, 72, 0);
  EXPECT_TRUE(notice.IsHidden());
  EXPECT_FALSE(notice.HasFlag(zel::CtrlVisible));

  notice.Show(u"000", u"First house");
  EXPECT_EQ(services.sounds, std::vector<int32_t>{kSoundAchieve});
  EXPECT_TRUE(notice.HasFlag(zel::CtrlVisible));

  struct Row {
    float at;
    int32_t state;
    float alpha;
  };
  const Row rows[] = {
      {0.5f, kAchieveFadingIn, 0.5f},  {1.0f, kAchieveHolding, 1.0f},
      {3.5f, kAchieveHolding, 1.0f},   {6.0f, kAchieveFadingOut, 1.0f},
      {6.5f, kAchieveFadingOut, 0.5f}, {7.0f, kAchieveHidden, 0.0f},
  };
  float now = 0.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.at);
    RunTo(notice, now, row.at, 250);
    EXPECT_EQ(notice.GetState(), row.state);
    EXPECT_EQ(notice.GetColour() >> 24, AlphaByte(row.alpha));
    // The text fades with the banner.
    EXPECT_EQ(notice.GetTextBox().GetColor(), notice.GetColour());
  }
  EXPECT_TRUE(notice.IsHidden());
  EXPECT_FALSE(notice.HasFlag(zel::CtrlVisible));
  Update(notice, 1000);
  EXPECT_TRUE(notice.IsHidden());
  EXPECT_EQ(notice.GetTimer(), 0.0f);
}

TEST_F(ControlsTest, AnAchievementShownAtTheGuisPaceIsGoneSevenSecondsLater) {
  cAchieveCtrl& notice = Make<cAchieveCtrl>(u"achieve0");
  notice.Show(u"000", u"First house");
  int steps = 0;
  while (!notice.IsHidden() && steps < 1000) {
    Update(notice, 33);  // what the GUI sends every fixed step
    ++steps;
  }
  // Each phase ends on the step that reaches it: about 7 s in all.
  EXPECT_GE(steps * 33, 7000);
  EXPECT_LE(steps * 33, 7100);
}

TEST_F(ControlsTest, AnAchievementDrawsItsBannerTextIconAndTopInThatOrder) {
  cAchieveCtrl& notice = Make<cAchieveCtrl>(u"achieve0");
  notice.SetRect(300, 600, 320, 72, 0);
  notice.Show(u"bonus_wood", u"Wood");
  Update(notice, 1000);  // opaque
  const std::vector<Drawn> drawn = Draw(notice);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].texture, Texture(u"gui_main", u"ach_back"));
  EXPECT_EQ(drawn[1].texture, nullptr);  // the text's glyphs (the test font has no texture)
  EXPECT_EQ(drawn[2].texture, Texture(u"gui_cup", u"bonus_wood"));
  EXPECT_EQ(drawn[3].texture, Texture(u"gui_main", u"ach_top"));
  // The banner centred on the rect, the icon 33 in from its left and one
  // below its middle.
  const rect back = drawn[0].Bounds();
  EXPECT_EQ((std::vector<float>{back.x, back.y, back.w, back.h}), (std::vector<float>{300, 600, 320, 72}));
  const rect icon = drawn[2].Bounds();
  EXPECT_EQ((std::vector<float>{icon.x, icon.y, icon.w, icon.h}), (std::vector<float>{301, 603, 64, 64}));
  // The text sits right of the icon, in the middle of the banner.
  const rect text = drawn[1].Bounds();
  EXPECT_EQ(text.x, 364.0f);
  EXPECT_EQ(text.y, 626.0f);
  for (const Drawn& d : drawn) EXPECT_EQ(d.Alpha(), 255u);
}

TEST_F(ControlsTest, ASecondAchievementWhileOneRunsStartsOverWithItsOwnIcon) {
  cAchieveCtrl& notice = Make<cAchieveCtrl>(u"achieve0");
  notice.SetRect(300, 600, 320, 72, 0);
  notice.Show(u"000", u"First");
  Update(notice, 1000);
  Update(notice, 3000);
  notice.Show(u"bonus_boat", u"Second");
  EXPECT_EQ(notice.GetState(), kAchieveFadingIn);
  EXPECT_EQ(notice.GetColour() >> 24, 0u);
  EXPECT_EQ(services.sounds.size(), 2u);
  EXPECT_EQ(Draw(notice)[2].texture, Texture(u"gui_cup", u"bonus_boat"));
  notice.Hide();
  EXPECT_TRUE(notice.IsHidden());
  EXPECT_EQ(notice.GetColour(), 0x00FFFFFFu);
}

// --- bonus timer ---------------------------------------------------------------------------

TEST_F(ControlsTest, ATenSecondBonusIsOpaqueAtHalfASecondBurstsAtTenAndIsGoneAtEleven) {
  cParticleSystem particles;
  services.particles = &particles;
  cBonusCtrl& bonus = Make<cBonusCtrl>(u"bonus0");
  bonus.SetRect(900, 600, 96, 96, 0);
  bonus.Show(u"bonus_run", 10.0f);
  EXPECT_TRUE(bonus.HasFlag(zel::CtrlVisible));
  struct Row {
    float at;
    int32_t state;
    float alpha;
    float remaining;
    int32_t bursts;
  };
  const Row rows[] = {
      {0.25f, kBonusFadingIn, 0.5f, 9.75f, 0},   {0.5f, kBonusCounting, 1.0f, 9.5f, 0},
      {9.75f, kBonusCounting, 1.0f, 0.25f, 0},   {10.0f, kBonusFadingOut, 1.0f, 0.0f, 1},
      {10.5f, kBonusFadingOut, 0.5f, 0.0f, 1},   {11.0f, kBonusHidden, 0.0f, 0.0f, 1},
  };
  const cQuadPool& sparks = particles.GetPool(ParticlePool2);
  float now = 0.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.at);
    RunTo(bonus, now, row.at, 250);
    EXPECT_EQ(bonus.GetState(), row.state);
    EXPECT_EQ(bonus.GetColour() >> 24, AlphaByte(row.alpha));
    EXPECT_NEAR(bonus.GetRemaining(), row.remaining, 1e-4f);
    EXPECT_EQ(sparks.GetEmitterCount(), row.bursts);
  }
  EXPECT_FALSE(bonus.HasFlag(zel::CtrlVisible));
}

TEST_F(ControlsTest, ABonusBurstsTwentyWhiteSparksAtItsCentre) {
  cParticleSystem particles;
  services.particles = &particles;
  cBonusCtrl& bonus = Make<cBonusCtrl>(u"bonus0");
  bonus.SetRect(900, 600, 96, 96, 0);
  bonus.Show(u"bonus_food", 1.0f);
  Update(bonus, 500);
  Update(bonus, 500);
  ASSERT_EQ(bonus.GetState(), kBonusFadingOut);
  particles.Update(1.0f / 30.0f);
  EXPECT_EQ(particles.GetPool(ParticlePool2).GetLiveCount(), cBonusCtrl::kBurstCount);
  // Without a particle system the time still runs out, without sparks.
  services.particles = nullptr;
  bonus.Show(u"bonus_food", 1.0f);
  Update(bonus, 500);
  Update(bonus, 500);
  EXPECT_EQ(bonus.GetState(), kBonusFadingOut);
}

TEST_F(ControlsTest, ABonusEmptiesItsFaceAsAPieOfTheTimeSpent) {
  cBonusCtrl& bonus = Make<cBonusCtrl>(u"bonus0");
  bonus.SetRect(900, 600, 96, 96, 0);
  bonus.Show(u"bonus_money", 8.0f);
  Update(bonus, 500);
  Update(bonus, 3500);  // 4 s of 8 spent
  const std::vector<Drawn> drawn = Draw(bonus);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].texture, Texture(u"gui_main", u"bonus_back"));
  EXPECT_EQ(drawn[1].texture, Texture(u"gui_main", u"bonus_timer"));
  EXPECT_EQ(drawn[2].texture, Texture(u"gui_cup", u"bonus_money"));
  EXPECT_EQ(drawn[3].texture, Texture(u"gui_main", u"bonus_glass"));
  // Half the time: a half pie of 32 segments, radius 37 around the centre,
  // from 6 o'clock round to 12.
  const std::vector<zel::Vertex2D>& pie = drawn[1].vertices;
  ASSERT_EQ(pie.size(), 96u);
  EXPECT_FLOAT_EQ(pie[0].x, 948.0f);
  EXPECT_FLOAT_EQ(pie[0].y, 648.0f);
  EXPECT_NEAR(pie[1].x, 948.0f, 1e-3f);
  EXPECT_NEAR(pie[1].y, 611.0f, 1e-3f);
  EXPECT_NEAR(pie.back().y, 685.0f, 1e-3f);
  // A bonus of no time has no face to empty.
  bonus.Show(u"bonus_money", 0.0f);
  Update(bonus, 500);
  for (const Drawn& d : Draw(bonus)) EXPECT_NE(d.texture, Texture(u"gui_main", u"bonus_timer"));
}

// --- medal cup -----------------------------------------------------------------------------

TEST_F(ControlsTest, ACupZoomsFromTwiceItsSizeWhileItFadesInOverSevenTenths) {
  struct Row {
    int32_t elapsedMs;
    float scale;
    uint32_t alpha;
  };
  const Row rows[] = {{0, 2.0f, 0}, {350, 1.5f, 127}, {700, 1.0f, 255}, {2000, 1.0f, 255}};
  for (int32_t cup : {kCupGold, kCupSilver, kCupBronze}) {
    cCupCtrl& c = Make<cCupCtrl>(u"cup");
    c.SetRect(448, 300, 128, 128, 0);  // centre (512, 364)
    c.Show(cup);
    EXPECT_TRUE(c.HasFlag(zel::CtrlVisible));
    int32_t elapsed = 0;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.elapsedMs);
      Update(c, row.elapsedMs - elapsed);
      elapsed = row.elapsedMs;
      EXPECT_NEAR(c.GetScale(), row.scale, 1e-5f);
      const std::vector<Drawn> drawn = Draw(c);
      ASSERT_EQ(drawn.size(), 1u);
      const char16_t* names[] = {u"gold", u"silver", u"bronze"};
      EXPECT_EQ(drawn[0].texture, Texture(u"gui_cup", names[cup]));
      EXPECT_NEAR(drawn[0].Alpha(), row.alpha, 1.0);
      const rect b = drawn[0].Bounds();
      EXPECT_NEAR(b.w, 128.0f * row.scale, 1.0f);
      EXPECT_NEAR(b.x + b.w / 2, 512.0f, 1.0f);
      EXPECT_NEAR(b.y + b.h / 2, 364.0f, 1.0f);
    }
  }
}

TEST_F(ControlsTest, ACupOfNoKnownMedalDrawsNothingAndResetHidesIt) {
  cCupCtrl& c = Make<cCupCtrl>(u"cup");
  c.SetRect(448, 300, 128, 128, 0);
  for (int32_t cup : {3, -1, 1000}) {
    c.Show(cup);
    Update(c, 1000);
    EXPECT_TRUE(Draw(c).empty()) << cup;
  }
  c.Show(kCupGold);
  c.Reset();
  EXPECT_FALSE(c.HasFlag(zel::CtrlVisible));
  EXPECT_EQ(c.GetCup(), kCupGold);
  EXPECT_EQ(c.GetTimer(), 0.0f);
}

// --- shared geometry -----------------------------------------------------------------------

TEST_F(ControlsTest, EveryPopUpKeepsItsOwnRectAndIsHitStrictlyInsideIt) {
  std::vector<zel::cCtrl*> popups = {&Make<cAchieveCtrl>(u"a"), &Make<cBonusCtrl>(u"b"),
                                     &Make<cCupCtrl>(u"c")};
  for (zel::cCtrl* p : popups) {
    SCOPED_TRACE(zel::cString(p->GetClassName()).Utf8String());
    p->SetFrame(10, 20, 100, 50, 8, 8, 0);  // the border means nothing here
    p->Move(5, -5, 0);
    const rect r = p->GetRect();
    EXPECT_EQ((std::vector<float>{r.x, r.y, r.w, r.h}), (std::vector<float>{15, 15, 100, 50}));
    struct Hit {
      float x, y;
      bool in;
    };
    for (const Hit& h : {Hit{16, 16, true}, Hit{15, 30, false}, Hit{115, 30, false},
                         Hit{60, 65, false}, Hit{114.9f, 64.9f, true}}) {
      EXPECT_EQ(p->HitTest(h.x, h.y), h.in) << h.x << "," << h.y;
    }
    // Keys pass on; pointer enter and leave reach the window function.
    EXPECT_EQ(p->ProcessMessage(zel::WmKeyDown, 13, 0), 1);
    EXPECT_EQ(p->ProcessMessage(zel::WmCtrlMouseEnter, 0, 0), 0);
  }
  EXPECT_EQ(std::u16string(popups[0]->GetClassName()), u"cAchieveCtrl");
  EXPECT_EQ(std::u16string(popups[1]->GetClassName()), u"cBonusCtrl");
  EXPECT_EQ(std::u16string(popups[2]->GetClassName()), u"cCupCtrl");
}

TEST_F(ControlsTest, APopUpWhoseSpritesAreMissingDrawsWhatItHas) {
  testing_services::FakeServices bare;  // no sprites at all
  cAchieveCtrl& notice = Make<cAchieveCtrl>(u"achieve0");
  cBonusCtrl& bonus = Make<cBonusCtrl>(u"bonus0");
  cCupCtrl& cup = Make<cCupCtrl>(u"cup");
  notice.SetRect(0, 0, 320, 72, 0);
  notice.Show(u"000", u"Text");
  bonus.Show(u"bonus_run", 5.0f);
  cup.Show(kCupGold);
  Update(notice, 1000);
  // Only the notice's text remains.
  const std::vector<Drawn> drawn = Draw(notice);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].texture, nullptr);
  EXPECT_TRUE(Draw(bonus).empty());
  EXPECT_TRUE(Draw(cup).empty());
}

}  // namespace
}  // namespace controlstest
