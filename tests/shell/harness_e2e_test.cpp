// The real start-up, main loop and shutdown under the offscreen driver.
#include <gtest/gtest.h>

#include "engine/core/game.h"
#include "engine/platform/shell.h"
#include "engine/core/console.h"
#include "engine/core/log.h"
#include "engine/core/log_system.h"
#include "gui/gui.h"
#include "tests/support/harness.h"

namespace {

using testing_shell::Harness;

TEST(HarnessTest, ClearsToTealWhileNoScreenIsFocusedAndLogsTheStart) {
  Harness h("clear_teal");
  int32_t width = 0, height = 0;
  std::string console;
  h.SetEveryFrame([&](int64_t, cGame& game) {
    width = game.GetGUI()->GetScreenWidth();
    height = game.GetGUI()->GetScreenHeight();
    console.clear();
    for (const zel::cString& line : zel::cLog::Get()->GetConsole()->GetOutput()) {
      console += zel::cString(line).Utf8String() + "\n";
    }
  });
  ASSERT_EQ(h.Run(3), 0);
  const testing_shell::Frame& frame = h.Last();
  ASSERT_GT(frame.width, 0u);
  // runWindowed = true: the windowed client area, 1024 x 768 when it fits.
  EXPECT_EQ(static_cast<int32_t>(frame.width), width);
  EXPECT_EQ(static_cast<int32_t>(frame.height), height);
  for (uint32_t y : {0u, frame.height / 2, frame.height - 1}) {
    for (uint32_t x : {0u, frame.width / 2, frame.width - 1}) {
      EXPECT_EQ(frame.Pixel(x, y), 0xFF003F3Fu) << x << "," << y;
    }
  }
  EXPECT_FALSE(h.WritePng(h.LastFrame()).empty());

  std::string log = h.ReadLog();
  for (const char* line :
       {"System paths:", "{AppPath} = ", "CreateScript: Ok", "CreateWindow Started...",
        "CreateWindowEx... Ok", "Resizing and Updating Window... Ok",
        "Attempt #0 to create Direct3D device", "Change viewport. Ok", "Render is Free",
        "DestroyWindow... Ok", "DestroyRender", "DestroyScript"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
  // The console shows the same start.
  for (const char* line : {"System paths:", "{StaticPath} = data", "CreateWindowEx... Ok"}) {
    EXPECT_NE(console.find(line), std::string::npos) << line << "\n" << console;
  }
  EXPECT_LT(log.find("CreateWindow Started..."), log.find("DestroyWindow... Ok"));
}

TEST(HarnessTest, RunUntilEndsWithThePassAtWhichTheConditionFirstHolds) {
  // Condition first holding at frame pass `at` (-1: never), step limit, and
  // what the run must give.
  struct Case {
    int64_t at;
    int64_t limit;
    bool reached;
    int64_t lastPass;
  };
  for (const Case& c : {Case{0, 20, true, 0}, Case{5, 20, true, 5}, Case{19, 20, true, 19},
                        Case{-1, 8, false, 7}}) {
    Harness h("run_until");
    int64_t lastPass = -1;
    int64_t asked = 0;
    h.SetEveryFrame([&](int64_t frame, cGame&) { lastPass = frame; });
    testing_shell::RunResult r = h.RunUntil(
        [&](cGame&) {
          ++asked;
          return c.at >= 0 && lastPass >= c.at;
        },
        c.limit);
    EXPECT_EQ(r.code, 0) << c.at;
    EXPECT_EQ(r.reached, c.reached) << c.at;
    EXPECT_EQ(r.frame, c.reached ? c.at : -1) << c.at;
    // The pass at which it held ran in full and was the last one.
    EXPECT_EQ(lastPass, c.lastPass) << c.at;
    EXPECT_EQ(h.LastFrame(), c.lastPass) << c.at;
    EXPECT_GT(h.Last().width, 0u) << c.at;
    // Asked once a pass until it held.
    EXPECT_EQ(asked, c.lastPass + 1) << c.at;
  }
}

}  // namespace
