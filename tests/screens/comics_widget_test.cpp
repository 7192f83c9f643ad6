// The comics screen in the game application: a comic plays frame by frame
// and leaves for the map at its end, a key or click completes the picture
// and a second one leaves, the scripts' texts join their own slide only,
// a damaged comic is refused and logged, and Escape during the intro
// reaches the map once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/data_manager.h"
#include "engine/math/byte_stream.h"
#include "engine/script/script.h"
#include "game/comics_screen.h"
#include "game/game_controls.h"
#include "game/player.h"
#include "gui/widget.h"
#include "screens/comics_file.h"
#include "screens/comics_widget.h"
#include "tests/game/tolvar_fixture.h"
#include "tests/support/harness.h"

namespace {

// A comic of frameCount frames: a layer switching from part 0 to a part at
// frame 40 (depth 5), and an untextured layer in front of nothing (depth
// -2), written in that order.
std::vector<uint8_t> Comic(uint32_t frameCount) {
  ComicsFileRecord file;
  file.frameCount = frameCount;
  ComicsLayerRecord moving;
  for (int32_t start : {0, 40}) {
    cComicsPart part;
    part.startFrame = start;
    part.matrix = zel::cMatrix::Translation(0.0f, 0.0f, 5.0f);
    part.vertices = {{0, 0, 0, 0xFFFFFFFF, 0, 0}, {10, 0, 0, 0xFFFFFFFF, 1, 0}, {0, 10, 0, 0xFFFFFFFF, 0, 1}};
    part.triangles = {{0, 1, 2}};
    moving.parts.push_back(part);
  }
  ComicsLayerRecord back = moving;
  back.parts.resize(1);
  back.parts[0].matrix = zel::cMatrix::Translation(0.0f, 0.0f, -2.0f);
  file.layers = {moving, back};
  zel::cByteStream out;
  WriteComicsFile(out, file);
  return std::vector<uint8_t>(out.Data(), out.Data() + out.Size());
}

class ComicsTest : public gametest::TolvarTest {
 protected:
  void SetUp() override {
    TolvarTest::SetUp();
    RegisterGameControls();
    cComicsWidget::ResetLightning();
  }

  // A comic and its script (UTF-8 here, written as the engine's text).
  void WriteComic(const std::string& name, const std::vector<uint8_t>& bytes, const std::string& script) {
    testfiles::WriteOsFile(Static("comics/" + name + ".CMX"), bytes);
    if (!script.empty()) testing_shell::WriteUtf16File(Static("comics/" + name + ".lua"), script);
  }
  // The end of loading (which loads "intro0" and "finish0"), the comics
  // screen, and a comics window with its two buttons.
  cComicsWidget* Load() {
    testing_shell::WriteUtf16File(Static("gui/comics.lua"),
                                  "function FillWindow(w)\n  setWndActive(w, true)\n"
                                  "  createButtonSysCtrl(w, \"next\")\n  createButtonSysCtrl(w, \"skip\")\nend\n");
    app_->OnEndLoading();
    return dynamic_cast<cComicsWidget*>(app_->GetComicsScreen());
  }
  void Step(int n) {
    cComicsWidget* comics = dynamic_cast<cComicsWidget*>(app_->GetComicsScreen());
    for (int i = 0; i < n && game_->GetFocusName() == u"comics"; ++i) comics->FixedUpdate();
  }
  int CountFocus(const char16_t* name) const {
    int n = 0;
    for (const auto& e : log_->WithTag(zel::LogInfo)) {
      n += zel::cString(e.text).Utf8String() == "Set focus to widget with name '" + zel::cString(name).Utf8String() + "'." ? 1 : 0;
    }
    return n;
  }
};

TEST_F(ComicsTest, AComicPlaysEveryFrameAndLeavesForTheMapAfterItsLast) {
  WriteComic("intro0", Comic(100), "");
  cComicsWidget* comics = Load();
  ASSERT_EQ(comics->GetSlideCount(), 1);
  // The layer of depth -2 is drawn first, whatever the file's order.
  EXPECT_EQ(comics->GetSlide(0)->layers[0].parts.size(), 1u);
  app_->ChangeWidget(u"comics", u"menu");
  ASSERT_EQ(game_->GetFocusName(), u"comics");
  const cComicsSlide* slide = comics->GetCurrentSlide();
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->name, u"intro0");
  Step(39);
  EXPECT_EQ(slide->frame, 39);
  EXPECT_EQ(slide->layers[1].current, 0u);
  Step(1);
  EXPECT_EQ(slide->layers[1].current, 1u);  // exactly at frame 40
  Step(59);
  EXPECT_EQ(slide->frame, 99);
  EXPECT_EQ(game_->GetFocusName(), u"comics");
  Step(1);
  EXPECT_EQ(game_->GetFocusName(), u"map");
  // Leaving the comics has seen the intro.
  EXPECT_FALSE(app_->GetPlayer()->introPending);
}

TEST_F(ComicsTest, OnePressCompletesThePictureAndASecondLeaves) {
  WriteComic("intro0", Comic(100), "");
  cComicsWidget* comics = Load();
  app_->ChangeWidget(u"comics", u"menu");
  Step(5);
  comics->OnInput(zel::InputButtonDown, 0);
  const cComicsSlide* slide = comics->GetCurrentSlide();
  EXPECT_EQ(slide->frame, 99);
  for (const cComicsLayer& layer : slide->layers) EXPECT_TRUE(layer.OnLastPart());
  EXPECT_EQ(game_->GetFocusName(), u"comics");
  comics->OnInput(zel::InputKeyDown, 'A');
  EXPECT_EQ(game_->GetFocusName(), u"map");
}

TEST_F(ComicsTest, ATextFadesInAndOutBetweenItsFrames) {
  const cComicsText text{u"Any", 10, 100, -1.0f, -1.0f};
  const struct {
    int32_t frame;
    float alpha;
  } cases[] = {{10, 0.0f}, {11, 1.0f / 15}, {16, 0.4f}, {50, 1.0f}, {97, 0.2f}, {99, 1.0f / 15}, {100, 0.0f}, {-5, 0.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(cComicsWidget::TextAlpha(text, c.frame), c.alpha) << c.frame;
  // Frames at the ends of the numbers' range neither wrap nor show.
  EXPECT_EQ(cComicsWidget::TextAlpha({u"Any", INT32_MAX - 3, INT32_MAX, 0, 0}, INT32_MIN), 0.0f);
}

// The finale's script defines no SetSlideText: the intro's must not run
// for it.
TEST_F(ComicsTest, EachComicGetsOnlyTheTextsOfItsOwnScript) {
  WriteComic("intro0", Comic(300),
             "function SetSlideText(slide)\n"
             "  added = addSlideText(slide, \"ComicIntro1\", 10, 100, {x = -1, y = -1})\n"
             "  addSlideText(slide, \"ComicIntro2\", 120, 200, {x = 400, y = 300})\n"
             "  kept = slide\n"
             "end\n");
  WriteComic("finish0", Comic(300), "-- the finale has no texts\n");
  cComicsWidget* comics = Load();
  ASSERT_EQ(comics->GetSlideCount(), 2);
  const cComicsSlide* intro = comics->GetSlide(0);
  ASSERT_EQ(intro->texts.size(), 2u);
  EXPECT_EQ(intro->texts[1].textKey, u"ComicIntro2");
  EXPECT_EQ(intro->texts[1].startFrame, 120);
  EXPECT_EQ(intro->texts[1].x, 400.0f);
  EXPECT_EQ(intro->texts[0].y, -1.0f);
  EXPECT_EQ(GetScriptNumber("added", -9), 0);
  EXPECT_TRUE(comics->GetSlide(1)->texts.empty());
}

TEST_F(ComicsTest, AddSlideTextTakesOnlyTheHandleOfALoadedSlide) {
  WriteComic("intro0", Comic(300), "function SetSlideText(slide) kept = slide end\n");
  cComicsWidget* comics = Load();
  ASSERT_EQ(comics->GetSlideCount(), 1);
  cScript::RunBuffer(
      u"late = addSlideText(kept, \"ComicIntro1\", 1, 50, {})\n"
      u"none = addSlideText(nil, \"ComicIntro1\", 1, 50, {})\n"
      u"number = addSlideText(12345, \"ComicIntro1\", 1, 50, {})\n"
      u"noKey = addSlideText(kept, nil, 1, 50, {})\n");
  EXPECT_EQ(GetScriptNumber("late", -9), 0);
  EXPECT_EQ(GetScriptNumber("none", -9), 1);
  EXPECT_EQ(GetScriptNumber("number", -9), 1);
  EXPECT_EQ(GetScriptNumber("noKey", -9), 1);
  ASSERT_EQ(comics->GetSlide(0)->texts.size(), 1u);
  // A window is a live handle, but of another kind.
  EXPECT_FALSE(comics->AddSlideText(Gui()->GetWindow(u"comics"), u"ComicIntro1", 1, 2, 0, 0));
  EXPECT_EQ(comics->GetSlide(0)->texts.size(), 1u);
}

TEST_F(ComicsTest, ADamagedComicIsRefusedWithItsPathAndTheScreenShowsNothing) {
  std::vector<uint8_t> bytes = Comic(100);
  bytes.push_back(7);  // one trailing byte
  WriteComic("intro0", bytes, "function SetSlideText(slide) ran = 1 end\n");
  cComicsWidget* comics = Load();
  EXPECT_EQ(comics->GetSlideCount(), 0);
  EXPECT_EQ(GetScriptNumber("ran", 0), 0);  // no slide, no script
  bool logged = false;
  for (const auto& e : log_->WithTag(zel::LogError)) {
    const std::string text = zel::cString(e.text).Utf8String();
    logged |= e.sender == u"cComicsWidget::LoadComic" && text.find("intro0.CMX") != std::string::npos;
  }
  EXPECT_TRUE(logged);
  app_->ChangeWidget(u"comics", u"menu");
  EXPECT_EQ(comics->GetCurrentSlide(), nullptr);
  comics->OnInput(zel::InputButtonDown, 0);
  EXPECT_EQ(game_->GetFocusName(), u"map");
}

// The skip button's window function takes the key, so the screen beneath
// never leaves a second time.
TEST_F(ComicsTest, EscapeDuringTheIntroReachesTheMapOnce) {
  WriteComic("intro0", Comic(300), "");
  Load();
  app_->ChangeWidget(u"comics", u"menu");
  Shown();
  const int before = CountFocus(u"map");
  EXPECT_EQ(game_->OnKeyDown(27), 1);
  for (int i = 0; i < 5; ++i) game_->Update(cGame::kFixedStep);
  EXPECT_EQ(game_->GetFocusName(), u"map");
  EXPECT_EQ(CountFocus(u"map") - before, 1);
  for (const auto& e : log_->WithTag(zel::LogWarning)) {
    EXPECT_EQ(zel::cString(e.text).Utf8String().find("focused already"), std::string::npos);
  }
  EXPECT_FALSE(app_->GetPlayer()->introPending);
  // Started again, the profile goes to the map.
  app_->ChangeWidget(u"menu", u"map");
  ASSERT_TRUE(Gui()->GetWindow(u"main"));
}

TEST_F(ComicsTest, OnlyTheFirstWinOfTheFiftiethLevelPlaysTheFinale) {
  WriteComic("intro0", Comic(300), "");
  WriteComic("finish0", Comic(200), "");
  cComicsWidget* comics = Load();
  app_->GetPlayer()->introPending = false;
  app_->ChangeWidget(u"level", u"map");
  EXPECT_FALSE(PlayFinaleAfterWin(kFinaleLevel, false));
  EXPECT_FALSE(PlayFinaleAfterWin(kFinaleLevel - 1, true));
  EXPECT_EQ(game_->GetFocusName(), u"level");
  EXPECT_TRUE(PlayFinaleAfterWin(kFinaleLevel, true));
  EXPECT_EQ(game_->GetFocusName(), u"comics");
  ASSERT_NE(comics->GetCurrentSlide(), nullptr);
  EXPECT_EQ(comics->GetCurrentSlide()->name, u"finish0");
  Step(200);
  EXPECT_EQ(game_->GetFocusName(), u"map");
}

}  // namespace
