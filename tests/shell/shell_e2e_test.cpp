// The process entry and the main loop, run for real through the harness.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

#include "backend/platform.h"
#include "backend/window.h"
#include "engine/app/middle.h"
#include "engine/core/game.h"
#include "engine/core/text.h"
#include "engine/platform/shell.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/sound/sound_manager.h"
#include "gui/gui.h"
#include "tests/shell/game_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/recording_device.h"

namespace testing_shell {
namespace {

// Starts the game shell through a Harness, steers it from callbacks and messages tied to frame
// numbers, and checks exit codes, log text, window size and pixels. The per-frame callback runs
// before that frame's message and update take effect, so a change made by frame n is visible to
// the callback at n + 1. Most tests copy what they see into locals during the run and check them
// after Run returns, when the game object is gone. Hooks and fakes installed for the whole process
// are put back after the run, because the tests share that process.
backend::Message Msg(backend::MessageKind kind) {
  backend::Message m;
  m.kind = kind;
  return m;
}

// A full-screen flag of 0 means windowed. The number 1 and the string 'true' count as anything but
// true, so they give full screen just as a missing setting does.
TEST(ShellTest, RunWindowedChoosesTheModeOnlyAsTheBooleanTrue) {
  const std::pair<const char*, int32_t> cases[] = {
      {"runWindowed = true\n", 0},   {"runWindowed = 1\n", 1}, {"runWindowed = 'true'\n", 1},
      {"runWindowed = false\n", 1}, {"-- nothing\n", 1},
  };
  backend::ScreenRect desktop;
  for (const auto& [settings, flag] : cases) {
    Harness h("run_windowed");
    h.SetSettings(settings);
    // Starts at a value no mode has, so a run that never reaches a frame fails the comparison
    // instead of passing by chance.
    int32_t seen = -1;
    h.SetEveryFrame([&](int64_t, cGame& game) {
      seen = game.GetFullScreen();
      desktop = backend::DesktopBounds();
    });
    ASSERT_EQ(h.Run(2), 0) << settings;
    EXPECT_EQ(seen, flag) << settings;
    if (flag == 1) {
      // Full screen at the desktop size.
      EXPECT_EQ(static_cast<int32_t>(h.Last().width), desktop.width) << settings;
      EXPECT_EQ(static_cast<int32_t>(h.Last().height), desktop.height) << settings;
    }
  }
}

// Holds the instance lock in the test itself, so the shell finds it taken and returns 0 without
// building the game or a window.
TEST(ShellTest, SecondInstanceEndsAtOnceWithCodeZero) {
  Harness h("second_instance");
  bool started = false;
  int64_t frames = 0;
  h.SetStart([&](cGame&) { started = true; });
  h.SetEveryFrame([&](int64_t, cGame&) { ++frames; });
  backend::InstanceLock first;
  // The name has to equal the one the harness run asks for, otherwise the run would start
  // normally. The process id in it keeps test processes running side by side from blocking each
  // other.
  ASSERT_EQ(first.Acquire("MolvaneMutex-harness-" + std::to_string(getpid())),
            backend::InstanceLock::Result::Acquired);
  EXPECT_EQ(h.Run(5), 0);
  EXPECT_FALSE(started);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(cGame::Get(), nullptr);
  EXPECT_EQ(zel::GetMainWindow(), nullptr);
  // The second run is the control: with only the lock released, the same harness starts, so the
  // lock alone stopped the first run.
  first.Release();
  EXPECT_EQ(h.Run(1), 0);
  EXPECT_TRUE(started);
}

TEST(ShellTest, TimerCountsFramesEveryHalfSecondOfTheClock) {
  Harness h("timer");
  h.SetFrameSeconds(0.1);
  std::vector<int32_t> fps;
  h.SetEveryFrame([&](int64_t, cGame& game) { fps.push_back(game.GetFPS()); });
  ASSERT_EQ(h.Run(12), 0);
  // Ticks at the start of frames 4 and 9: four frames drawn before the
  // first, five between the two.
  EXPECT_EQ(fps[4], 0);
  // The rate is the number of frames since the last tick, doubled because a tick spans half a
  // second: 4 frames give 8, then 5 frames give 10. Frame 4 still reads 0, as its callback comes
  // before the tick is counted.
  EXPECT_EQ(fps[5], 8);
  EXPECT_EQ(fps[10], 10);
}

// The message posted for frame 2 lets that frame's callback run first, so frames 0, 1 and 2 are
// counted and the remaining 97 never happen.
TEST(ShellTest, CloseEndsTheLoopAndShutsDownInOrder) {
  Harness h("close");
  int64_t frames = 0;
  h.SetEveryFrame([&](int64_t, cGame&) { ++frames; });
  h.Post(2, Msg(backend::MessageKind::Close));
  ASSERT_EQ(h.Run(100), 0);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(cGame::Get(), nullptr);
  std::string log = h.ReadLog();
  const char* order[] = {"Render is Free", "DestroyWindow... Ok", "Clear message&#39;s queue... Ok",
                         "Destroyed.", "DestroyRender", "DestroyScript", "DestroySoundManager"};
  size_t at = 0;
  for (const char* line : order) {
    // Each search begins where the previous line was found, so a line that is present but logged
    // too early counts as missing.
    size_t found = log.find(line, at);
    EXPECT_NE(found, std::string::npos) << line;
    // The position moves only on a hit. Storing npos would make the lines after a missing one fail
    // too and hide which one is absent.
    if (found != std::string::npos) at = found;
  }
  // The video system, and the graphics driver loaded into it, stay up for
  // the rest of the process.
  EXPECT_TRUE(backend::IsVideoUp());
}

TEST(ShellTest, F1OpensTheAboutBoxAndReachesNoScreen) {
  Harness h("about");
  int32_t opened = 0;
  Record record;
  h.SetAboutBox([&] { ++opened; });
  h.SetStart([&](cGame& game) {
    new RecordingScreen(u"s", &record);
    game.SetFocus(u"s");
    game.EnableConsole(false);
  });
  h.Post(1, Msg(backend::MessageKind::About));
  // An ordinary key after the About message proves that the screen does receive input, so the
  // missing entry for About means it was held back and not that input was dead.
  h.Key(2, 'A');
  ASSERT_EQ(h.Run(4), 0);
  EXPECT_EQ(opened, 1);
  Record inputs;
  for (const std::string& r : record) {
    // Keeps only entries that begin with the input prefix; the screen also records its updates in
    // the same list.
    if (r.rfind("s.input", 0) == 0) inputs.push_back(r);
  }
  // 65 is the code of 'A', the one key that was sent.
  EXPECT_EQ(inputs, (Record{"s.input 1 65"}));
  std::string about = backend::AboutText();
  EXPECT_NE(about.find("Molvane"), std::string::npos);
  EXPECT_NE(about.find("Version 1.0"), std::string::npos);
}

TEST(ShellTest, InactiveWindowStopsTheGameAndRestartsTheTimeBase) {
  Harness h("inactive");
  h.SetFrameSeconds(0.1);
  // The screen writes into this record while the game runs, so it is deleted only after Run has
  // returned.
  auto* record = new Record;
  std::vector<size_t> updates;
  std::vector<float> seconds;
  std::vector<bool> paused;
  h.SetStart([&](cGame& game) {
    new RecordingScreen(u"s", record);
    game.SetFocus(u"s");
  });
  h.SetEveryFrame([&](int64_t, cGame& game) {
    // Counts the updates finished before this frame, so the value at index n covers frames 0 to n
    // - 1.
    updates.push_back(static_cast<size_t>(std::count(record->begin(), record->end(), "s.update")));
    seconds.push_back(game.GetLastFrameSeconds());
    // Without a sound manager this reads as not paused, so the check at frame 4 also needs the
    // manager to exist.
    paused.push_back(zel::GetSoundManager() && zel::GetSoundManager()->IsOutputPaused());
  });
  h.Post(3, Msg(backend::MessageKind::Deactivate));
  h.Post(6, Msg(backend::MessageKind::Activate));
  ASSERT_EQ(h.Run(9), 0);
  // Frames 0..2 run; 3..5 wait; 6 measures only the time since activation.
  EXPECT_EQ(updates[3], 3u);
  EXPECT_EQ(updates[6], 3u);
  EXPECT_EQ(updates[7], 4u);
  EXPECT_TRUE(paused[4]);
  EXPECT_FALSE(paused[8]);
  // Index 7 holds the time measured by frame 6, the first after activation. If the time base were
  // not restarted, the wait of frames 3 to 5 would be counted in it and the game would jump ahead.
  EXPECT_FLOAT_EQ(seconds[7], 0.0f);
  EXPECT_NEAR(seconds[8], 0.1f, 1e-4);
  delete record;
}

// The window is inactive from frame 1, yet the callback of frame 5, the last, sees one update for
// each of frames 0 to 4. Without the background setting the count would stop growing after the
// deactivation.
TEST(ShellTest, RunInBackgroundKeepsFramesGoingWhileInactive) {
  Harness h("background");
  auto* record = new Record;
  size_t updates = 0;
  h.SetStart([&](cGame& game) {
    new RecordingScreen(u"s", record);
    game.SetFocus(u"s");
    game.SetRunInBackground(true);
  });
  h.Post(1, Msg(backend::MessageKind::Deactivate));
  h.SetEveryFrame([&](int64_t, cGame&) {
    updates = static_cast<size_t>(std::count(record->begin(), record->end(), "s.update"));
  });
  ASSERT_EQ(h.Run(6), 0);
  EXPECT_EQ(updates, 5u);
  delete record;
}

TEST(ShellTest, SizeMessagesResizeAndRequestADeviceReset) {
  Harness h("size");
  // Replaces the device code's sleep with one that returns at once, so waiting during the reset
  // costs the test no time. Passing nullptr later removes the hook.
  DX8SetSleepHook([](int32_t) {});
  std::vector<std::pair<int32_t, int32_t>> sizes;
  h.SetEveryFrame([&](int64_t, cGame& game) {
    sizes.emplace_back(game.GetGUI()->GetScreenWidth(), game.GetGUI()->GetScreenHeight());
  });
  backend::Message zero = Msg(backend::MessageKind::Size);
  h.Post(1, zero);
  backend::Message resized = Msg(backend::MessageKind::Size);
  resized.a = 800;
  resized.b = 600;
  h.Post(3, resized);
  backend::Message minimized = Msg(backend::MessageKind::Size);
  // A minimized message also carries 0 x 0 here; the size set by the message before it has to
  // survive, which frame 6 checks.
  minimized.c = backend::kSizeMinimized;
  h.Post(5, minimized);
  ASSERT_EQ(h.Run(7), 0);
  DX8SetSleepHook(nullptr);
  // 0 x 0 keeps the size and only asks for the device check and reset.
  EXPECT_EQ(sizes[2], std::make_pair(1024, 768));
  EXPECT_EQ(sizes[4], std::make_pair(800, 600));
  EXPECT_EQ(sizes[6], std::make_pair(800, 600));
  EXPECT_NE(h.ReadLog().find("TestCooperativeLevel return &#39;device not reset&#39;"),
            std::string::npos);
}

// The first title check sees the table's own text; the 300-unit replacement then shows the cut,
// with the length read while the window still exists.
TEST(ShellTest, WindowTitleComesFromTheTextTableCutTo254Units) {
  Harness h("title");
  size_t length = 0;
  h.SetEveryFrame([&](int64_t frame, cGame&) {
    if (frame != 1) return;
    EXPECT_EQ(zel::GetTitle(), u"Molvane");
    zel::SetText(u"GameTitle", zel::cString(std::u16string(300, u'x').c_str()));
    zel::UpdateWindowTitle();
    length = zel::GetTitle().Length();
  });
  ASSERT_EQ(h.Run(2), 0);
  EXPECT_EQ(length, 254u);
}

// --- Mode switches -------------------------------------------------------------------

// A 4 x 4 RGBA texture with distinct bytes.
std::shared_ptr<zel::cTexture> MakeTexture() {
  zel::cImage image(1, 7, 4, 4);
  // The level has 4 x 4 x 4 = 64 bytes, so the largest value is 63 * 3 = 189. Nothing wraps past
  // 255 and every byte stays different, which exposes swapped or shifted pixels.
  for (size_t i = 0; i < image.GetLevelSize(0); ++i) image.Level(0)[i] = static_cast<uint8_t>(i * 3);
  return zel::CreateTexture(u"switch", image);
}

// Reads the pixels back by putting the texture through one more loss of its device:
// OnDeleteContext leaves an image copy to compare, and OnCreateContext then makes the texture
// usable again. A missing copy or a wrong size gives false before any byte is read.
bool PixelsKept(zel::cTexture& texture) {
  texture.OnDeleteContext();
  const zel::cImage* copy = texture.GetImage();
  bool same = copy && copy->Width() == 4 && copy->Height() == 4;
  for (size_t i = 0; same && i < copy->GetLevelSize(0); ++i) {
    same = copy->Level(0)[i] == static_cast<uint8_t>(i * 3);
  }
  texture.OnCreateContext();
  return same;
}

TEST(ShellTest, ModeSwitchKeepsTexturesAndShowsTheNewMode) {
  Harness h("mode_switch");
  bool switched = false, kept = false;
  backend::ScreenRect desktop;
  std::shared_ptr<zel::cTexture> texture;
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    desktop = backend::DesktopBounds();
    if (frame == 1) texture = MakeTexture();
    if (frame == 2) {
      game.DestroyWindow();
      switched = game.CreateWindow(1);
      // The device texture is checked before PixelsKept is called, because PixelsKept recreates
      // the context itself and could hide a texture the switch had failed to bring back.
      kept = texture->GetDeviceTexture() != nullptr && PixelsKept(*texture);
    }
  });
  ASSERT_EQ(h.Run(4), 0);
  EXPECT_TRUE(switched);
  EXPECT_TRUE(kept);
  EXPECT_GT(desktop.width, 0);
  EXPECT_EQ(static_cast<int32_t>(h.Last().width), desktop.width);
  EXPECT_EQ(h.Last().Pixel(0, 0), 0xFF003F3Fu);
  texture.reset();
}

// CreateWindow returns false when the requested mode fails even though a window exists afterwards:
// the result tells about the new mode, not about whether the game can go on.
TEST(ShellTest, FailedModeSwitchBringsThePreviousModeBack) {
  Harness h("mode_switch_back");
  bool switched = true, kept = false, window = false;
  int32_t flag = -1;
  std::shared_ptr<zel::cTexture> texture;
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    if (frame == 1) texture = MakeTexture();
    if (frame == 2) {
      game.DestroyWindow();
      // One failure uses up the full-screen attempt, so the return to the windowed mode succeeds.
      backend::FailNextWindowCreations(1);
      switched = game.CreateWindow(1);
      flag = game.GetFullScreen();
      window = zel::GetMainWindow() != nullptr && DX8GetDevice() != nullptr;
      kept = texture->GetDeviceTexture() != nullptr && PixelsKept(*texture);
    }
  });
  ASSERT_EQ(h.Run(5), 0);
  EXPECT_FALSE(switched);
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(window);
  EXPECT_TRUE(kept);
  // Still drawing in the old windowed mode.
  EXPECT_EQ(h.Last().width, 1024u);
  EXPECT_EQ(h.Last().Pixel(512, 384), 0xFF003F3Fu);
  texture.reset();
}

TEST(ShellTest, ModeSwitchWithNoWindowAtAllShutsDownInOrder) {
  Harness h("mode_switch_fail");
  int64_t frames = 0;
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    ++frames;
    if (frame == 2) {
      game.DestroyWindow();
      // Two failures cover both the new mode and the return to the old one, which leaves no window
      // at all. The run still ends with code 0, since the shell leaves through its normal quit
      // path.
      backend::FailNextWindowCreations(2);
      EXPECT_FALSE(game.CreateWindow(1));
      EXPECT_EQ(zel::GetMainWindow(), nullptr);
    }
  });
  ASSERT_EQ(h.Run(50), 0);
  // The quit message ends the loop at the next pass.
  EXPECT_EQ(frames, 3);
  std::string log = h.ReadLog();
  EXPECT_NE(log.find("No window can be created, shutting down"), std::string::npos);
  EXPECT_NE(log.find("DestroyRender"), std::string::npos);
}

TEST(ShellTest, DeviceThatCannotBeMadeOnASwitchBringsThePreviousModeBack) {
  Harness h("mode_switch_device");
  testing_gfx::RecordingGfx* gfx = testing_gfx::InstallRecordingGfx();
  bool switched = true, restored = false;
  int32_t flag = -1, created = 0;
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    if (frame != 2) return;
    game.DestroyWindow();
    // All three attempts of the new mode fail; the old mode's first works.
    gfx->failDeviceAttempts = 3;
    switched = game.CreateWindow(1);
    flag = game.GetFullScreen();
    restored = zel::GetMainWindow() != nullptr && DX8GetDevice() != nullptr;
    created = gfx->devicesCreated;
  });
  ASSERT_EQ(h.Run(4), 0);
  testing_gfx::UninstallRecordingGfx();
  EXPECT_FALSE(switched);
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(restored);
  // One device from the start and one from the restored mode; the three failed attempts add
  // nothing to the count.
  EXPECT_EQ(created, 2);
}

TEST(ShellTest, DeviceThatCannotBeMadeAtStartEndsWithCodeThree) {
  Harness h("no_device");
  testing_gfx::RecordingGfx* gfx = testing_gfx::InstallRecordingGfx();
  gfx->failAllDevices = true;
  EXPECT_EQ(h.Run(3), 3);
  testing_gfx::UninstallRecordingGfx();
  EXPECT_EQ(zel::GetMainWindow(), nullptr);
  EXPECT_NE(h.ReadLog().find("Was not able to create Direct3D8 device"), std::string::npos);
}

// At start there is no previous mode to return to, so a single failed creation ends the run, with
// the same code 3 as a missing device. The log line tells the two apart.
TEST(ShellTest, WindowThatCannotBeCreatedAtStartEndsWithCodeThree) {
  Harness h("no_window");
  bool started = false;
  h.SetStart([&](cGame&) { started = true; });
  backend::FailNextWindowCreations(1);
  EXPECT_EQ(h.Run(3), 3);
  EXPECT_FALSE(started);
  EXPECT_EQ(cGame::Get(), nullptr);
  EXPECT_NE(h.ReadLog().find("CreateWindowEx failed!"), std::string::npos);
}

// An application whose start fails with a given status.
class FailingStartApp : public cMiddle {
 public:
  explicit FailingStartApp(int32_t status) : status_(status) {}
  int32_t Init() override {
    // The base start runs in full first, so the shell has a really started application to take
    // down when it sees the failing status.
    cMiddle::Init();
    return status_;
  }
  // No player is needed, because these runs end before their first frame.
  cPlayerBase* CreatePlayer(const zel::cString&) override { return nullptr; }

 private:
  int32_t status_;
};

TEST(ShellTest, AnApplicationWhoseStartFailsEndsTheProcessWithItsStatusBeforeAnyFrame) {
  // The status becomes the exit code unchanged, negative values included. As 1 is also the code
  // for a video system that does not start, the log line is checked as well.
  for (int32_t status : {7, 1, -2}) {
    Harness h("failed_start");
    h.SetApplication([status] { return std::make_unique<FailingStartApp>(status); });
    int32_t frames = 0;
    h.SetEveryFrame([&](int64_t, cGame&) { ++frames; });
    EXPECT_EQ(h.Run(5), status);
    EXPECT_EQ(frames, 0) << status;
    EXPECT_EQ(cGame::Get(), nullptr);
    EXPECT_EQ(zel::GetMainWindow(), nullptr);
    const std::string line =
        "The application did not start (status " + std::to_string(status) + "): the game ends";
    EXPECT_NE(h.ReadLog().find(line), std::string::npos) << status;
  }
  // The lock was given back: the next start runs.
  Harness again("failed_start_then_start");
  EXPECT_EQ(again.Run(2), 0);
}

// A factory that returns null stands for the absent library. This gives code 2, before the game
// object or the start callback comes into play.
TEST(ShellTest, MissingGraphicsLibraryEndsWithCodeTwo) {
  Harness h("no_device_library");
  bool started = false;
  h.SetStart([&](cGame&) { started = true; });
  DX8SetInterfaceFactory([]() -> backend::IGfx* { return nullptr; });
  EXPECT_EQ(h.Run(3), 2);
  DX8SetInterfaceFactory(nullptr);
  EXPECT_FALSE(started);
  EXPECT_EQ(cGame::Get(), nullptr);
}

TEST(ShellTest, VideoSystemThatCannotStartEndsWithCodeOne) {
  // Once up, the video system stays up for the rest of the process, so a driver name set now would
  // not be looked at and the failure could not be provoked.
  if (backend::IsVideoUp()) GTEST_SKIP() << "the video system is held up by another user";
  Harness h("no_video");
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied because the text getenv points to may change with the setenv below. Later the old
  // pointer is only tested for null, which tells an unset variable from an empty one.
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  // The code is kept and checked after the environment is restored, so a wrong value cannot leave
  // the bad driver name behind for other tests.
  int32_t code = h.Run(3);
  if (old) {
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  EXPECT_EQ(code, 1);
  EXPECT_EQ(cGame::Get(), nullptr);
}

}  // namespace
}  // namespace testing_shell
