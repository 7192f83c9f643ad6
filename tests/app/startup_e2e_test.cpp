// The real start-up on the built data: splash pages, the loading screen with
// its progress bar and label, and the end of loading with the profiles and
// the main menu.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/loading.h"
#include "engine/app/splash.h"
#include "engine/core/game.h"
#include "engine/platform/shell.h"
#include "engine/render/texture.h"
#include "engine/sound/music.h"
#include "game/base_wf.h"
#include "game/stand_ins.h"
#include "game/achieve_screen.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "tests/support/audio_sink.h"
#include "tests/support/game_layers.h"
#include "tests/support/harness.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;
using testing_shell::RunResult;

// Generous step limits: the runs end once the condition holds, so that the
// loading list may grow without the tests' frame counts.
constexpr int64_t kStartupLimit = 3000;

bool MainMenuFocused(cGame& game) { return game.GetFocusName() == u"achieve"; }

struct Rgb {
  int r, g, b;
};
Rgb At(const Frame& f, uint32_t x, uint32_t y) {
  uint32_t p = f.Pixel(x, y);
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF)};
}
// Pixels of the box (top row first) brighter than the level in every channel.
int Bright(const Frame& f, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int level) {
  int n = 0;
  for (uint32_t y = y0; y < y1 && y < f.height; ++y) {
    for (uint32_t x = x0; x < x1 && x < f.width; ++x) {
      Rgb c = At(f, x, y);
      if (c.r > level && c.g > level && c.b > level) ++n;
    }
  }
  return n;
}
bool Gold(Rgb c) { return c.r > 170 && c.g > 100 && c.b < 130 && c.r > c.b + 60; }

struct Seen {
  int64_t splashFull = -1;
  int64_t loadingPart = -1;
  float progress = 0.0f;
  int64_t loadingStart = -1;
  int64_t ended = -1;
  int64_t secondPage = -1;
  bool skinLoaded = false;
  // At the end of loading: the menu behind the main window.
  bool menuMode = false;
  bool mainShown = false;
  bool musicPlaying = false;
  bool cursorSet = false;
  bool cursorDrawing = false;
  bool consoleEnabled = true;
  std::string title;
  // Textures queued when loading began although they were loaded already.
  std::vector<std::string> queuedForNothing;
};

std::unique_ptr<cMiddle> MakeGame() {
  ConnectGameLayers();
  return std::make_unique<cTolvar>();
}

// Watches the focused screen at the start of each frame and keeps the frames
// worth looking at.
void Watch(Harness& h, Seen& seen) {
  h.SetEveryFrame([&h, &seen](int64_t frame, cGame& game) {
    const zel::cString name = game.GetFocusName();
    if (name == u"splash") {
      auto* splash = dynamic_cast<cSplashWidget*>(game.GetFocused());
      if (splash && splash->GetPageIndex() == 0 && splash->GetAlpha() >= 1.0f &&
          seen.splashFull < 0) {
        seen.splashFull = frame;
        h.Capture(frame);
      }
      if (splash && splash->GetPageIndex() == 1 && seen.secondPage < 0) seen.secondPage = frame;
    } else if (name == u"loading" && gLoadingWidget) {
      if (seen.loadingStart < 0) {
        seen.loadingStart = frame;
        for (const auto& item : gLoadingWidget->GetQueue()) {
          if (dynamic_cast<const cLoadTexture*>(item.get()) &&
              zel::GetTexture(item->GetPath().Name())) {
            seen.queuedForNothing.push_back(item->GetPath().FullPath().Utf8String());
          }
        }
      }
      if (seen.loadingPart < 0 && gLoadingWidget->GetTotal() > 0 &&
          gLoadingWidget->GetDone() >= gLoadingWidget->GetTotal() / 2 &&
          gLoadingWidget->HasItemInHand()) {
        seen.loadingPart = frame;
        seen.progress = (gLoadingWidget->GetDone() - 1.0f) / gLoadingWidget->GetTotal();
        h.Capture(frame);
      }
    } else if (name == u"achieve" && seen.ended < 0) {
      seen.ended = frame;
      seen.skinLoaded = zel::GetTexture(u"sys_button") && zel::GetTexture(u"sys_icons");
      auto* app = dynamic_cast<cTolvar*>(gMiddle);
      seen.menuMode = app && app->GetAchieveWidget() && app->GetAchieveWidget()->IsMenuMode();
      seen.mainShown = game.GetGUI()->IsWindowShown(u"main");
      seen.musicPlaying = app && app->GetMenuMusic() && app->GetMenuMusic()->IsPlaying();
      cGUI::CursorSprite* cursor = game.GetGUI()->GetCursor();
      seen.cursorSet = cursor && cursor->width == 32.0f && cursor->height == 32.0f &&
                       cursor->anchor == 9u &&
                       cursor->texture == zel::GetTexture(u"cursor_pointer");
      seen.cursorDrawing = game.GetGUI()->IsCursorDrawing();
      seen.consoleEnabled = game.IsConsoleEnabled();
      seen.title = zel::GetTitle().Utf8String();
      h.Capture(frame);
    }
  });
}

TEST(StartupEndToEnd, SplashThenLoadingThenTheMainMenu) {
  Harness h("startup");
  std::filesystem::remove_all(h.AppFolder() + "/profile");
  h.SetApplication(MakeGame);
  Seen seen;
  Watch(h, seen);
  const RunResult run = h.RunUntil(MainMenuFocused, kStartupLimit);
  ASSERT_EQ(run.code, 0);
  ASSERT_TRUE(run.reached);

  // The title card at full alpha: its cream lettering over the dusk sky.
  ASSERT_GE(seen.splashFull, 14);
  const Frame* splash = h.Captured(seen.splashFull);
  ASSERT_NE(splash, nullptr);
  ASSERT_FALSE(h.WritePng(seen.splashFull).empty());
  EXPECT_GT(Bright(*splash, 100, 180, 924, 340, 200), 5000);
  EXPECT_LT(Bright(*splash, 0, 0, 1024, 150, 200), 50);
  // The second page comes after the first page's three seconds.
  EXPECT_NEAR(static_cast<double>(seen.secondPage), 90.0, 3.0);

  // Nothing is queued that the loading screen has loaded already: each
  // item costs frames of loading.
  EXPECT_EQ(seen.queuedForNothing, std::vector<std::string>());

  // The loading screen part way: the bar filled up to the progress, the
  // rest of the track dark, and the label naming a file.
  ASSERT_GT(seen.loadingPart, seen.loadingStart);
  const Frame* loading = h.Captured(seen.loadingPart);
  ASSERT_NE(loading, nullptr);
  ASSERT_FALSE(h.WritePng(seen.loadingPart).empty());
  ASSERT_GT(seen.progress, 0.2f);
  ASSERT_LT(seen.progress, 0.8f);
  const uint32_t barY = 768 - 154;
  const uint32_t fillEnd = static_cast<uint32_t>(212 + 600 * seen.progress);
  EXPECT_TRUE(Gold(At(*loading, 220, barY)));
  EXPECT_TRUE(Gold(At(*loading, fillEnd - 8, barY)));
  EXPECT_FALSE(Gold(At(*loading, fillEnd + 12, barY)));
  EXPECT_LT(At(*loading, 800, barY).r, 80);
  EXPECT_GT(Bright(*loading, 112, 768 - 118, 912, 768 - 88, 150), 80);

  // Loading ended on the menu: the achievements screen in menu mode with
  // the main window, the menu music, the pointer and the game's title.
  ASSERT_GT(seen.ended, seen.loadingPart);
  ASSERT_NE(h.Captured(seen.ended), nullptr);
  ASSERT_FALSE(h.WritePng(seen.ended).empty());
  EXPECT_TRUE(seen.menuMode);
  EXPECT_TRUE(seen.mainShown);
  EXPECT_TRUE(seen.musicPlaying);
  EXPECT_TRUE(seen.cursorSet);
  EXPECT_TRUE(seen.cursorDrawing);
  EXPECT_FALSE(seen.consoleEnabled);
  EXPECT_EQ(seen.title, "Molvane");
  // The loading list took the GUI skin along with the other textures.
  EXPECT_TRUE(seen.skinLoaded);

  const std::string log = h.ReadLog();
  // As many levels as the data build generated.
  int levels = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(MOLVANE_BUILD_DIR) + "/data/level")) {
    levels += entry.path().extension() == ".lvl";
  }
  const std::string levelLine = levels == 0 ? std::string("Levels not found, add default level")
                                            : std::to_string(levels) + " levels loaded";
  for (const std::string& line :
       {std::string("Start game initialization..."), std::string("Show splash screen..."),
        std::string("End splash screen"), std::string("Start loading..."),
        std::string("Loading complete. Finish game initialization..."),
        std::string("Found 0 Player profiles"), levelLine, std::string("autoexec: ready"),
        std::string("Set focus to widget with name &#39;achieve&#39;.")}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
  EXPECT_LT(log.find("End splash screen"), log.find("Loading complete."));
  EXPECT_EQ(log.find("not all data was loaded"), std::string::npos);
  // The start to the main menu, on the bundled data, complains of nothing.
  for (const std::string& line : h.Complaints()) ADD_FAILURE() << line;
  EXPECT_EQ(log.find("error in file data\\conf"), std::string::npos);
  // Every sound of the game's table was loaded, once the data has them.
  if (std::filesystem::exists(testaudio::AudioSink::DataFile("sound/alert.ogg"))) {
    EXPECT_EQ(log.find("ParseResources: sound not loaded"), std::string::npos);
    EXPECT_EQ(log.find("ParseSounds: unusable sound found"), std::string::npos);
  }

  // counter.dat at exit: counter 1 and the new profile, not named yet.
  std::ifstream in(h.AppFolder() + "/profile/counter.dat", std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, (std::vector<unsigned char>{1, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(std::filesystem::exists(h.AppFolder() + "/profile/plr000/player.dat"));
}

TEST(StartupEndToEnd, AKeyAndAClickSkipTheSplashPages) {
  Harness h("startup_skip");
  h.SetApplication(MakeGame);
  Seen seen;
  Watch(h, seen);
  h.Key(20, 0x20);
  h.MouseDown(40, 500, 400, 0);
  h.MouseUp(41, 500, 400, 0);
  const RunResult run = h.RunUntil(MainMenuFocused, kStartupLimit);
  ASSERT_EQ(run.code, 0);
  ASSERT_TRUE(run.reached);
  EXPECT_NEAR(static_cast<double>(seen.secondPage), 21.0, 1.0);
  EXPECT_NEAR(static_cast<double>(seen.loadingStart), 42.0, 2.0);
  EXPECT_GT(seen.ended, seen.loadingStart);
}

TEST(StartupEndToEnd, TheExitQuestionAnsweredWithItsFirstButtonEndsTheGame) {
  Harness h("startup_exit");
  h.SetApplication(MakeGame);
  int64_t ended = -1;
  int64_t lastFrame = -1;
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    lastFrame = frame;
    auto* app = dynamic_cast<cTolvar*>(gMiddle);
    if (game.GetFocusName() != u"achieve" || ended >= 0 || !app) return;
    ended = frame;
    app->ShowMessageBox(kIconQuestion, kButtonsYesNo, u"Quit?", u"exit_game");
    cBaseWF::PressControl(game.GetGUI()->GetWindow(u"messagebox"), u"ok");
  });
  // The game ends by itself at the answer, long before the step limit.
  const RunResult run = h.RunUntil([](cGame&) { return false; }, kStartupLimit);
  ASSERT_EQ(run.code, 0);
  ASSERT_GT(ended, 0);
  EXPECT_LT(lastFrame, ended + 3);
}

}  // namespace
