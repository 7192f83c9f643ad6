// What a player sees of the game's controls: a test window with a text area,
// an animation, a sector, an achievement notice, a bonus timer mid-countdown,
// the three medal cups and an editor palette, in the generated art and
// fonts, drawn by the real start-up and main loop and written as a PNG under
// <build>/frames/.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/app/loading.h"
#include "engine/core/game.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "game/achieve_ctrl.h"
#include "game/animation_ctrl.h"
#include "game/bonus_ctrl.h"
#include "game/cup_ctrl.h"
#include "game/editor_toolbar_ctrl.h"
#include "game/sector_ctrl.h"
#include "game/text_area_ctrl.h"
#include "gui/gui.h"
#include "gui/image_ctrl.h"
#include "gui/label_ctrl.h"
#include "gui/widget.h"
#include "gui/window.h"
#include "tests/support/fake_services.h"
#include "tests/support/font_loader.h"
#include "tests/support/harness.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

class DumpScreen : public zel::cWidget {
 public:
  DumpScreen() : cWidget(u"controls") {}
  void Draw() override {
    if (cRender* r = GetRender()) {
      r->SetClearColor(0.10f, 0.14f, 0.22f, 1.0f);
      r->Clear();
    }
    cWidget::Draw();
  }
};

zel::cLabelCtrl* Caption(zel::cWindow* w, const char16_t* text, float x, float y) {
  auto* label = new zel::cLabelCtrl(w, u"caption");
  label->SetFont(u"tmpCalibriRegular18", 0);
  label->SetRect(x, y, 200, 24, 0);
  label->SetAlign(zel::AlignLeft | zel::AlignMiddle, 0);
  label->SetColor(0.8f, 0.86f, 1.0f, 0);
  label->SetText(text, 0);
  return label;
}

void BuildWindow(cGUI& gui) {
  zel::cWindow* w = gui.CreateWindow(u"controls");
  w->SetActive(true);

  auto* title = new zel::cLabelCtrl(w, u"title");
  title->SetFont(u"tmpCalibriBold25", 0);
  title->SetRect(40, 700, 944, 40, 0);
  title->SetAlign(zel::AlignLeft | zel::AlignMiddle, 0);
  title->SetColor(1.0f, 0.92f, 0.7f, 0);
  title->SetText(u"The game's own controls", 0);

  Caption(w, u"Text area", 40, 660);
  auto* text = new cTextAreaCtrl(w, u"text");
  text->SetFont(u"tmpCalibriRegular18", 0);
  text->SetAlign(zel::AlignCenter, 0);
  text->SetRect(40, 560, 300, 90, 0);
  text->SetText(u"Clear the road to the farm,\nbuild a ^FFD070FFsawmill^^\nand bring the wood home.", 0);

  Caption(w, u"Animation", 420, 660);
  auto* anim = new cAnimationCtrl(w, u"anim");
  anim->SetTexture(u"firework", 0);
  anim->SetRect(420, 520, 128, 128, 0);
  anim->SetUVRect(0, 0.75f, 0.25f, 0.25f, 0);
  anim->SetTileset(4, 4, 12.0f);

  Caption(w, u"Sector 70 %", 620, 660);
  auto* sector = new cSectorCtrl(w, u"sector");
  const SpriteInfo face = GetServices()->GetSpriteInfo(u"gui_main", u"bonus_back");
  sector->SetTexturePtr(face.texture);
  if (face.frames) sector->SetUVRect(face.frames[0].x, face.frames[0].y, face.frames[0].w, face.frames[0].h, 0);
  sector->SetRect(620, 536, 96, 96, 0);
  sector->fraction = 0.7f;

  Caption(w, u"Achievement", 40, 500);
  auto* notice = new cAchieveCtrl(w, u"achieve0");
  notice->SetRect(40, 410, 320, 72, 0);
  notice->Show(u"000", u"First sawmill built!");

  Caption(w, u"Bonus, half way", 420, 500);
  auto* bonus = new cBonusCtrl(w, u"bonus0");
  bonus->SetRect(420, 392, 96, 96, 0);
  bonus->Show(u"bonus_helicopter", 6.7f);

  Caption(w, u"Cups", 40, 340);
  const float cupX[] = {40, 200, 360};
  for (int32_t cup : {kCupGold, kCupSilver, kCupBronze}) {
    auto* c = new cCupCtrl(w, u"cup");
    c->SetRect(cupX[cup], 190, 128, 128, 0);
    c->Show(cup);
  }

  Caption(w, u"Editor palette", 620, 340);
  auto* back = new zel::cImageCtrl(w, u"back");
  const SpriteInfo panel = GetServices()->GetSpriteInfo(u"editor", u"back");
  back->SetTexturePtr(panel.texture);
  if (panel.frames) back->SetUVRect(panel.frames[0].x, panel.frames[0].y, panel.frames[0].w, panel.frames[0].h, 0);
  back->SetRect(610, 130, 348, 200, 0);
  auto* bar = new cEditorToolbarCtrl(w, u"palette");
  bar->SetRect(624, 166, 320, 128, 64);
  struct Item {
    const char16_t* texture;
    const char16_t* sprite;
  };
  const Item items[] = {{u"editor", u"_road"},    {u"editor", u"_info"},      {u"editor", u"_freeze"},
                        {u"editor", u"_save"},    {u"editor", u"_prev"},      {u"editor", u"_next"},
                        {u"gui_cup", u"bonus_run"}, {u"gui_cup", u"bonus_food"}, {u"gui_cup", u"bonus_wood"},
                        {u"gui_cup", u"bonus_boat"}};
  int32_t kind = 0;
  for (const Item& item : items) bar->AddItem(item.texture, item.sprite, kind++, item.sprite);
  bar->SelectItem(2, true, false);
  bar->EnableItem(5, false);

  gui.ShowWindow(u"controls");
}

// The average colour of a box (rows from the top) as (r, g, b).
struct Average {
  float r = 0, g = 0, b = 0;
};
Average AverageOf(const Frame& f, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
  Average a;
  float n = 0;
  for (uint32_t y = y0; y <= y1; ++y) {
    for (uint32_t x = x0; x <= x1; ++x) {
      const uint32_t c = f.Pixel(x, y);
      a.r += static_cast<float>((c >> 16) & 255);
      a.g += static_cast<float>((c >> 8) & 255);
      a.b += static_cast<float>(c & 255);
      n += 1;
    }
  }
  a.r /= n;
  a.g /= n;
  a.b /= n;
  return a;
}

TEST(ControlFrames, ATestWindowShowsEveryGameControlTheCupsAndABonusHalfWay) {
  Harness h("controls_every_kind");
  testing_services::FakeServices services;  // sprites from the loaded atlas descriptions
  int32_t failed = -1;
  bool fonts = false;
  h.SetStart([&](cGame& game) {
    RegisterEngineScriptFunctions();  // the atlas functions the companions call
    failed = 0;
    for (const char16_t* name : {u"gui_main", u"gui_cup", u"editor"}) {
      failed += LoadTexture(zel::cString(u"{StaticPath}/texture/game/") + name) != 0 ? 1 : 0;
    }
    failed += LoadTexture(zel::cString(u"{StaticPath}/texture/particles/firework")) != 0 ? 1 : 0;
    fonts = testing_fonts::LoadDataFont("tmpCalibriRegular18", true).empty() &&
            testing_fonts::LoadDataFont("tmpCalibriBold25", true).empty();
    BuildWindow(*game.GetGUI());
    new DumpScreen();
    game.SetFocus(u"controls");
  });
  // 100 steps: the notice holds, the cups have landed, the bonus of 6.7 s
  // is about half way.
  ASSERT_EQ(h.Run(100), 0);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(fonts);
  EXPECT_TRUE(services.misses.empty()) << "every sprite found in its atlas description";
  EXPECT_EQ(services.sounds, std::vector<int32_t>{kSoundAchieve});
  ASSERT_FALSE(h.WritePng(h.LastFrame()).empty());
  const Frame& f = h.Last();
  ASSERT_EQ(f.width, 1024u);
  ASSERT_EQ(f.height, 768u);

  // The bowls of the cups (GUI y 190..318 is rows 450..578; the bowl is the
  // upper third): gold is warm yellow, silver a neutral grey, bronze a
  // reddish brown.
  const Average gold = AverageOf(f, 84, 470, 124, 500);
  const Average silver = AverageOf(f, 244, 470, 284, 500);
  const Average bronze = AverageOf(f, 404, 470, 444, 500);
  EXPECT_GT(gold.r, gold.b + 80) << "gold";
  EXPECT_GT(gold.g, gold.b + 40) << "gold";
  EXPECT_LT(std::abs(silver.r - silver.b), 30.0f) << "silver";
  EXPECT_GT(silver.r, 120.0f) << "silver";
  EXPECT_GT(bronze.r, bronze.g + 30) << "bronze";
  EXPECT_GT(bronze.g, bronze.b + 10) << "bronze";

  // The bonus face half spent: its right half (spent first, clockwise from
  // 12) is darker than its left.
  const Average spent = AverageOf(f, 474, 314, 490, 330);
  const Average left = AverageOf(f, 446, 314, 462, 330);
  EXPECT_LT(spent.b + 40, left.b) << "the timer's veil over the spent half";
}

}  // namespace
