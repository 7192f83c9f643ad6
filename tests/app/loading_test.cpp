// Texture files with their companions, the loader functions, the loading
// screen's pacing and the splash screen's pages.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/app/loading.h"
#include "engine/app/splash.h"
#include "engine/app/texture_info.h"
#include "engine/files/image.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/sound/sound_manager.h"
#include "gui/gui.h"
#include "gui/label_ctrl.h"
#include "gui/sys_progress.h"
#include "gui/window.h"
#include "tests/app/app_fixture.h"

namespace {

using apptest::AppTest;
using apptest::CallLog;
using apptest::FakeApp;

// Drives texture loading, the loading queue and the splash pages on small files that each test
// writes itself, without a running frame loop. A test writes its files, then calls a loader
// directly, through a script, or by way of a widget that it steps by hand with Update or
// FixedUpdate. Results are read back from the texture registry, the log, script globals and the
// counters of the fake app. The registry, the texture infos and the current loading widget are
// global, so teardown empties them. A widget has to be destroyed before the app and the GUI it
// works with, which is why the fixtures clear their widgets first.
class LoadingTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    gui_ = std::make_unique<cGUI>(1024.0f, 768.0f);
  }
  void TearDown() override {
    widgets_.clear();
    gui_.reset();
    ClearTextureInfos();
    zel::GetTextureRegistry().Clear();
    AppTest::TearDown();
  }
  // Screens are not registered with a core here: the test owns them.
  template <class T>
  T* Own(T* widget) {
    // From here on the fixture owns the widget; the raw pointer handed back is valid only until
    // widgets_ is cleared, which some tests do early.
    widgets_.emplace_back(widget);
    return widget;
  }
  zel::cPath Path(const std::string& relative) { return zel::cPath(StaticEngine(relative)); }
  // The call runs as a one-line script that stores its result in the global "status", and that
  // global is then read back. The default of -1 matches no status expected in the table, so a
  // missing result can't pass as a good one.
  int32_t RunStatus(const std::string& call) {
    cScript::RunBuffer(zel::cString::Utf8("status = " + call));
    return static_cast<int32_t>(GetScriptNumber("status", -1.0));
  }

  std::unique_ptr<cGUI> gui_;
  std::vector<std::unique_ptr<zel::cWidget>> widgets_;
  CallLog calls_;
};

TEST_F(LoadingTest, TextureFilesPreferPngAndTakeTheirCompanions) {
  // The two "both" files differ in size, so the width tells which was read: 8 means the PNG, 16
  // would mean the JPEG.
  apptest::WritePng(Static("tex/both.png"), 8, 4, 10, 20, 30);
  apptest::WriteJpeg(Static("tex/both.jpg"), 16, 16, 3, 128);
  apptest::WriteJpeg(Static("tex/masked.jpg"), 4, 4, 3, 200);
  apptest::WriteJpeg(Static("tex/masked.alpha"), 4, 4, 1, 77);
  apptest::WritePng(Static("tex/atlas.png"), 256, 128, 0, 0, 0);
  apptest::WriteText(Static("tex/atlas.lua"),
                     "local t = createTextureInfo('atlas')\n"
                     "addTextureInfoNode2i(t, 'cell', {x = 64, y = 0, w = 64, h = 64})\n");

  EXPECT_EQ(LoadTexture(Path("tex/both")), 0);
  ASSERT_TRUE(zel::GetTexture(u"both"));
  EXPECT_EQ(zel::GetTexture(u"both")->GetWidth(), 8u);

  // With neither image present, a path without extension gives exactly 2, and no empty texture is
  // left under the name.
  EXPECT_EQ(LoadTexture(Path("tex/nothing")), 2);
  EXPECT_FALSE(zel::GetTexture(u"nothing"));
  // A path with an extension is read as it is.
  EXPECT_NE(LoadTexture(Path("tex/nothing.png")), 0);

  EXPECT_EQ(LoadTexture(Path("tex/masked.jpg")), 0);
  const zel::cImage* masked = zel::GetTexture(u"masked")->GetImage();
  ASSERT_NE(masked, nullptr);
  EXPECT_EQ(masked->FormatId(), zel::ImageRgba8);
  // Byte 3 of the first pixel is its alpha, taken from the grey companion. JPEG is lossy, hence
  // the margin of 2 around 77.
  EXPECT_NEAR(masked->Level(0)[3], 77, 2);

  // The atlas companion runs once the texture exists: its pixel rect is
  // normalised by the real size.
  EXPECT_EQ(LoadTexture(Path("tex/atlas")), 0);
  ASSERT_NE(FindTextureInfo(u"atlas"), nullptr);
  // The texture is 256 by 128, so x is 64 / 256 = 0.25 and h is 64 / 128 = 0.5. The unequal sides
  // matter: dividing by the wrong one would swap the two results.
  const rect& cell = FindTextureInfo(u"atlas")->GetNode(0).frames.at(0);
  EXPECT_FLOAT_EQ(cell.x, 0.25f);
  EXPECT_FLOAT_EQ(cell.h, 0.5f);
}

// Companions of a texture in an archive are only looked for: one that is not
// there logs nothing, one that is there is still taken.
TEST_F(LoadingTest, ATextureInAnArchiveLooksForItsCompanionsQuietly) {
  apptest::WritePng(Static("src/tex/plain.png"), 4, 4, 1, 2, 3);
  apptest::WriteJpeg(Static("src/tex/masked.jpg"), 4, 4, 3, 200);
  apptest::WriteJpeg(Static("src/tex/masked.alpha"), 4, 4, 1, 77);
  // The command works inside "src", so the archive lands one folder above it and its members are
  // named "tex/...", as the paths below expect.
  ASSERT_TRUE(testfiles::RunZip(Static("src"), "-r ../pack.zip tex"));
  log_->Clear();
  EXPECT_EQ(LoadTexture(Path("pack.zip/tex/plain")), 0);
  EXPECT_EQ(LoadTexture(Path("pack.zip/tex/masked")), 0);
  ASSERT_TRUE(zel::GetTexture(u"plain"));
  EXPECT_NEAR(zel::GetTexture(u"masked")->GetImage()->Level(0)[3], 77, 2);
  // This has to be checked before the next load, whose warning contains the same words.
  EXPECT_FALSE(LogHas(u"ZIP file")) << log_->Dump();
  // Asked for by name, a missing member is still a warning.
  EXPECT_NE(LoadTexture(Path("pack.zip/tex/gone.png")), 0);
  EXPECT_TRUE(LogHas(u"not found in ZIP file")) << log_->Dump();
}

TEST_F(LoadingTest, LoadTextureAsReplacesTheImageInPlace) {
  apptest::WritePng(Static("tex/a.png"), 8, 8, 1, 2, 3);
  apptest::WritePng(Static("tex/b.png"), 32, 16, 1, 2, 3);
  ASSERT_EQ(LoadTextureAs(Path("tex/a.png"), u"shared"), 0);
  // Holding the pointer across the second load shows that users of a texture see the new image
  // without fetching it again: the same object goes from width 8 to 32.
  std::shared_ptr<zel::cTexture> held = zel::GetTexture(u"shared");
  ASSERT_TRUE(held);
  ASSERT_EQ(LoadTextureAs(Path("tex/b.png"), u"shared"), 0);
  EXPECT_EQ(zel::GetTexture(u"shared"), held);
  EXPECT_EQ(held->GetWidth(), 32u);
  // LoadTexture makes a new texture under the file's name instead.
  ASSERT_EQ(LoadTexture(Path("tex/a.png")), 0);
  // The old texture is kept alive on purpose. Were it freed, the new one could get the same
  // address and the comparison would mean nothing.
  std::shared_ptr<zel::cTexture> a = zel::GetTexture(u"a");
  ASSERT_EQ(LoadTexture(Path("tex/a.png")), 0);
  EXPECT_NE(zel::GetTexture(u"a"), a);
}

// Items record their path when queued (through the loading screen).
class LoaderTableTest : public LoadingTest {};

TEST_F(LoaderTableTest, LoaderFunctionsQueueOnlyWhatTheyTake) {
  FakeApp app(&calls_);
  // Creating the widget is enough to make it the receiver of queued items; the script calls below
  // never name it.
  cLoadingWidget* w = Own(new cLoadingWidget(&app));
  apptest::WritePng(Static("t/b.png"), 2, 2, 0, 0, 0);
  apptest::WritePng(Static("t/a.png"), 2, 2, 0, 0, 0);
  apptest::WritePng(Static("t/c.PNG"), 2, 2, 0, 0, 0);
  apptest::WriteJpeg(Static("t/d.jpg"), 2, 2, 3, 0);
  apptest::WriteJpeg(Static("t/d.alpha"), 2, 2, 1, 0);
  apptest::WriteText(Static("t/d.lua"), "x = 1\n");
  // A folder with an image's extension: matching the name alone would queue it.
  std::filesystem::create_directories(Static("t/sub.png"));
  testfiles::WriteOsFile(Static("s/click.ogg"), std::string("not really"));
  testfiles::WriteOsFile(Static("s/beep.wav"), std::string("riff"));
  testfiles::WriteOsFile(Static("s/Loud.OGG"), std::string("x"));
  const std::string t = StaticEngine("t").Utf8String();
  const std::string s = StaticEngine("s").Utf8String();
  struct Case {
    // Paths stand in Lua's long brackets, where a backslash is an ordinary character and needs no
    // escaping.
    std::string call;
    int32_t status;
    // How many items the call adds. For sounds the folder gives 1, as only "click.ogg" fits: the
    // WAV and the upper-case extension are passed over. A missing OGG is still queued by loadSound
    // but not by loadStream, although both return 0.
    size_t queued;
  } cases[] = {
      {"loadTextures([[" + t + "\\a.png]])", 1, 0},
      {"loadTextures([[" + t + "]])", 0, 3},  // a, b, d: not c.PNG, d.alpha, d.lua or sub.png
      {"loadTextures([[" + t + "\\none]])", 1, 0},
      {"loadSounds([[" + s + "]])", 0, 1},
      {"loadSounds([[" + s + "\\click.ogg]])", 1, 0},
      {"loadSound([[" + s + "\\beep.wav]], 4)", 1, 0},
      {"loadSound([[" + s + "]], 4)", 1, 0},
      {"loadSound([[" + s + "\\missing.ogg]], 4)", 0, 1},
      {"loadStream([[" + s + "\\missing.ogg]])", 0, 0},
      {"loadStream([[" + s + "\\beep.wav]])", 0, 0},
      {"loadStream([[" + s + "\\click.ogg]])", 0, 1},
      {"excludeFromCompression('a')", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Nothing updates the widget here, so the queue keeps growing from case to case and only the
    // difference counts.
    const size_t before = w->GetQueueLength();
    EXPECT_EQ(RunStatus(c.call), c.status);
    EXPECT_EQ(w->GetQueueLength() - before, c.queued);
    EXPECT_EQ(w->GetTotal(), static_cast<float>(w->GetQueueLength()));
  }
  // This call queues nothing; its effect is the name at the end of the registry's list.
  EXPECT_EQ(zel::GetTextureRegistry().Excluded().back(), zel::cString(u"a"));
}

TEST_F(LoaderTableTest, QueuedItemsLoadInOrderAndAMissingSoundAddsNoSample) {
  ASSERT_TRUE(CreateSoundManager());
  {
    FakeApp app(&calls_);
    app.runBase = false;
    cLoadingWidget* w = Own(new cLoadingWidget(&app));
    apptest::WritePng(Static("t/b.png"), 4, 2, 0, 0, 0);
    apptest::WritePng(Static("t/a.png"), 2, 2, 0, 0, 0);
    ASSERT_EQ(QueueTextures(Path("t")), 0);
    ASSERT_EQ(QueueSound(Path("s/missing.ogg"), 3), 0);
    // Counted after queueing but before the first update, so a sample added by the load itself
    // would show.
    const int32_t samples = zel::GetSoundManager()->SoundBufferCount();
    // No label: two frames an item.
    for (int i = 0; i < 6; ++i) w->Update(0.01f);
    EXPECT_TRUE(zel::GetTexture(u"a"));
    EXPECT_TRUE(zel::GetTexture(u"b"));
    EXPECT_EQ(zel::GetSoundManager()->SoundBufferCount(), samples);
    // Three items at two frames each use up the six updates; the end of loading needs a seventh.
    EXPECT_EQ(app.endLoadings, 0);
    w->Update(0.01f);
    EXPECT_EQ(app.endLoadings, 1);
    // The app lives only in this block, so the widget must go now and not wait for TearDown.
    widgets_.clear();
  }
  DestroySoundManager();
}

// Records its loads into a shared list.
class CountingItem : public cLoadData {
 public:
  CountingItem(const zel::cPath& path, std::vector<std::string>* loads)
      : cLoadData(path), loads_(loads) {}
  // The name is recorded without folder and extension: "data\x\one.png" becomes "one".
  void Load() override { loads_->push_back(path_.Name().Utf8String()); }

 private:
  // Borrowed from the test, so the list must live as long as items can still be loaded.
  std::vector<std::string>* loads_;
};

TEST_F(LoadingTest, ThreeItemsWithALabelTakeSevenFramesEachAndEndLoadingOnce) {
  apptest::WriteText(Static("gui/game_loading.lua"),
                     "function FillWindow(w)\n"
                     "  createProgressBarSysCtrl(w, 'progress')\n"
                     "  createLabelCtrl(w, 'label')\n"
                     "end\n");
  apptest::WriteText(Static("conf/loading.lua"), "queued_by_script = 1\n");
  FakeApp app(&calls_);
  app.runBase = false;
  cLoadingWidget* w = Own(new cLoadingWidget(&app));
  // Once this returns, the window is shown and "conf/loading.lua" has run, which is where a game
  // queues its items.
  w->OnFocus();
  EXPECT_TRUE(gui_->IsWindowShown(u"loading"));
  EXPECT_EQ(GetScriptNumber("queued_by_script", 0), 1);
  zel::cWindow* window = gui_->GetWindow(u"loading");
  auto* bar = dynamic_cast<zel::cProgressBarSysCtrl*>(window->FindControl(u"progress"));
  auto* label = dynamic_cast<zel::cLabelCtrl*>(window->FindControl(u"label"));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(label, nullptr);

  std::vector<std::string> loads;
  for (const char16_t* name : {u"one", u"two", u"three"}) {
    // The pointer is not kept: constructing the item already puts it in the queue of the current
    // loading widget.
    new CountingItem(zel::cPath(zel::cString(u"data\\x\\") + name + u".png"), &loads);
  }
  // The state after one update; frames[i] is what was seen after update i + 1.
  struct Seen {
    size_t loads;
    float progress;
    std::string label;
  };
  std::vector<Seen> frames;
  for (int i = 0; i < 30; ++i) {
    w->Update(0.5f);
    frames.push_back({loads.size(), bar->GetProgress(), label->GetLabelText().Utf8String()});
  }
  // Frame 1 takes the first item, frame 7 loads it; the next frames likewise.
  EXPECT_EQ(frames[0].label, "data\\x\\one.png");
  EXPECT_FLOAT_EQ(frames[0].progress, 0.0f);
  EXPECT_EQ(frames[5].loads, 0u);
  EXPECT_EQ(frames[6].loads, 1u);
  EXPECT_EQ(frames[7].label, "data\\x\\two.png");
  // Progress is the items finished over the total: 0 / 3 while the first waits, 1 / 3 once the
  // second is taken.
  EXPECT_FLOAT_EQ(frames[7].progress, 1.0f / 3.0f);
  EXPECT_EQ(frames[13].loads, 2u);
  EXPECT_EQ(frames[14].label, "data\\x\\three.png");
  EXPECT_FLOAT_EQ(frames[14].progress, 2.0f / 3.0f);
  // Loads fall on indices 6, 13 and 20, seven frames apart, so index 19 must still show two.
  EXPECT_EQ(frames[19].loads, 2u);
  EXPECT_EQ(frames[20].loads, 3u);
  EXPECT_EQ(loads, (std::vector<std::string>{"one", "two", "three"}));
  // The end of loading comes in the frame after the last load, once.
  EXPECT_EQ(app.endLoadings, 1);
  // The end came in frame 22, and the eight updates after it must not report it again.
  EXPECT_FALSE(w->IsEndPending());

  w->OnUnfocus();
  EXPECT_FALSE(gui_->IsWindowShown(u"loading"));
}

TEST_F(LoadingTest, ItemsWithoutALoadingScreenAreRefused) {
  FakeApp app(&calls_);
  { cLoadingWidget gone(&app); }
  EXPECT_EQ(gLoadingWidget, nullptr);
  apptest::WritePng(Static("t/a.png"), 2, 2, 0, 0, 0);
  // The status is still 0 with no widget to take the item, so the log is the only sign of the
  // refusal.
  EXPECT_EQ(QueueTextures(Path("t")), 0);
  EXPECT_TRUE(LogHas(u"cLoadingWidget is unavailable. Memory leak!"));
}

// --- splash -------------------------------------------------------------------------

class SplashTest : public LoadingTest {
 protected:
  // Writes an image with both companions and wraps the given lines as the body of "FillSplash".
  // The files come first because the widget reads them while it is constructed: tests find the
  // pages ready without a single step.
  cSplashWidget* Make(const std::string& fill) {
    apptest::WritePng(Static("texture/splash/card.png"), 4, 4, 255, 255, 255);
    apptest::WriteJpeg(Static("texture/splash/card.alpha"), 4, 4, 1, 255);
    // Counts its own runs, so a companion executed twice would show as 2.
    apptest::WriteText(Static("texture/splash/card.lua"), "companion_runs = (companion_runs or 0) + 1\n");
    apptest::WriteText(Static("conf/splash.lua"), "function FillSplash(s)\n" + fill + "end\n");
    return Own(new cSplashWidget(app_.get()));
  }
  void SetUp() override {
    LoadingTest::SetUp();
    app_ = std::make_unique<FakeApp>(&calls_);
  }
  void TearDown() override {
    // Widgets were made with app_, so they go before it; the base teardown then finds the list
    // already empty.
    widgets_.clear();
    app_.reset();
    LoadingTest::TearDown();
  }
  std::unique_ptr<FakeApp> app_;
};

TEST_F(SplashTest, APageOfTwoSecondsShowsFullAlphaFromHalfASecondToOneAndAHalf) {
  cSplashWidget* s = Make(
      "  setSplashBackColor(s, 0.25, 0.5, 1)\n"
      "  local p = addSplashNode(s, 2)\n"
      "  addSplashNodeImage(p, 'card', 0, 0, 800, 600)\n"
      "  addSplashNodeImage(p, 'unknown', 0, 0, 10, 10)\n");
  // Only the image is loaded as a texture; its companions go with it.
  EXPECT_TRUE(zel::GetTexture(u"card"));
  EXPECT_EQ(zel::GetTexture(u"card")->GetImage()->FormatId(), zel::ImageRgba8);
  EXPECT_EQ(GetScriptNumber("companion_runs", 0), 1);
  ASSERT_EQ(s->GetPageCount(), 1u);
  // An image whose texture doesn't exist still takes its place on the page, so both entries count.
  EXPECT_EQ(s->GetCurrentPage()->textures.size(), 2u);
  EXPECT_FLOAT_EQ(app_->GetBackColor()[1], 0.5f);
  EXPECT_FLOAT_EQ(app_->GetBackColor()[3], 1.0f);

  // One step is a thirtieth of a second: 15 steps make 0.5 s, 45 make 1.5 s and 60 make 2 s.
  const float step = 0.033333335f;
  for (int i = 1; i <= 61; ++i) {
    s->FixedUpdate();
    const float t = i * step;
    SCOPED_TRACE(t);
    // The bounds keep away from the exact turning points, where rounding of the summed time could
    // tip a check either way. Steps 1 to 14 must be below full alpha, 16 to 44 at full and 47 to
    // 59 fading out; 15, 45 and 46 get no alpha check.
    if (t < 0.5f - step / 2) {
      EXPECT_LT(s->GetAlpha(), 1.0f);
    } else if (t > 0.5f + step / 2 && t < 1.5f - step / 2) {
      EXPECT_FLOAT_EQ(s->GetAlpha(), 1.0f);
    } else if (t > 1.5f + 1.5f * step && t < 2.0f - step / 2) {
      EXPECT_LT(s->GetAlpha(), 1.0f);
      EXPECT_TRUE(s->IsFadingOut());
    }
    if (t < 2.0f - step / 2) {
      EXPECT_EQ(s->GetPageIndex(), 0);
    }
  }
  // Index 1 is already past the only page, yet the end is reported one step later.
  EXPECT_EQ(s->GetPageIndex(), 1);
  s->FixedUpdate();
  EXPECT_EQ(app_->splashEnds, 1);
  s->FixedUpdate();
  EXPECT_EQ(app_->splashEnds, 1);
}

TEST_F(SplashTest, AKeyOrAPressEndsThePageAtTheNextStep) {
  cSplashWidget* s = Make("  addSplashNode(s, 2)\n  addSplashNode(s, 2)\n");
  // Five steps are about 0.17 s, still within the fade-in, so the alpha is between 0 and 1.
  for (int i = 0; i < 5; ++i) s->FixedUpdate();
  const float alpha = s->GetAlpha();
  // Input only marks the page as finished; the index changes in the next FixedUpdate.
  EXPECT_EQ(s->OnInput(zel::InputKeyDown, 32), 0);
  EXPECT_EQ(s->GetPageIndex(), 0);
  s->FixedUpdate();
  EXPECT_EQ(s->GetPageIndex(), 1);
  EXPECT_FALSE(s->IsFadingOut());
  // The next page fades in from where the alpha was.
  EXPECT_GT(s->GetAlpha(), 0.0f);
  // A fade of 0.5 s takes 15 steps, so one step adds at most 1 / 15, about 0.067; 0.07 leaves room
  // for rounding.
  EXPECT_LE(s->GetAlpha(), alpha + 0.07f);
  // Moving the mouse must not skip a page, only a key or a button.
  s->OnInput(zel::InputMouseMove, 0);
  s->FixedUpdate();
  EXPECT_EQ(s->GetPageIndex(), 1);
  s->OnInput(zel::InputButtonDown, 0);
  s->FixedUpdate();
  EXPECT_EQ(s->GetPageIndex(), 2);
  EXPECT_EQ(app_->splashEnds, 0);
  s->FixedUpdate();
  EXPECT_EQ(app_->splashEnds, 1);
}

TEST_F(SplashTest, NoPagesEndTheSplashAtTheFirstStep) {
  cSplashWidget* s = Make("");
  EXPECT_EQ(app_->splashEnds, 0);
  s->FixedUpdate();
  EXPECT_EQ(app_->splashEnds, 1);
}

}  // namespace
