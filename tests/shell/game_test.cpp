// The engine core's frame, input routing, focus and pause, without a window.
#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/log.h"
#include "engine/core/log_system.h"
#include "engine/render/render.h"
#include "tests/shell/game_fixture.h"

namespace testing_shell {
namespace {

// Drives cGame directly through its frame, input, focus and pause calls, with no window, and
// checks what reached the screens and windows. Recording screens and shown windows append strings
// to the shared record_, so a test counts entries, compares the whole sequence, or sorts them by
// prefix. Screens made with new show up among the game's widgets and are then picked by name
// through SetFocus. Most tests clear record_ after their preparation, so that focus changes and
// window set-up do not mix with the call under test. The two table tests run one body over many
// named cases, the others follow a single scenario.
int32_t CountOf(const Record& record, const std::string& entry) {
  return static_cast<int32_t>(std::count(record.begin(), record.end(), entry));
}

// --- Fixed step ----------------------------------------------------------------------

struct StepCase {
  const char* name;
  std::vector<float> frames;
  // Pause count set before the first frame. Above 0, the screen must get neither fixed steps nor
  // updates.
  int32_t pause;
  // Screen fixed steps after each frame (cumulative).
  std::vector<int32_t> fixed;
  int32_t updates;  // screen updates in total
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class FixedStepTest : public GameTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, OneStepPerFrameAtMost) {
  const StepCase& c = GetParam();
  new RecordingScreen(u"s", &record_);
  game_->SetFocus(u"s");
  // This has to follow SetFocus, because a switch of focus resets the pause count to 0 and the
  // paused case would then run unpaused.
  game_->SetPauseCount(c.pause);
  // A shown window hears the GUI's step: code 2 is queued by each step and
  // delivered by the next one.
  ShowWindow(u"w", 0);
  record_.clear();
  int32_t guiSteps = 0;
  for (size_t i = 0; i < c.frames.size(); ++i) {
    // Read before Update, which changes the accumulator. Together with the frame length it tells
    // whether this frame reaches a step.
    float before = cGame::GetAccumulator();
    game_->Update(c.frames[i]);
    EXPECT_EQ(CountOf(record_, "s.fixed"), c.fixed[i]) << c.name << " frame " << i;
    // The remainder stays below one step even after a frame of 100000 s, so a stall leaves no
    // backlog of steps for later frames.
    EXPECT_LT(cGame::GetAccumulator(), cGame::kFixedStep) << c.name << " frame " << i;
    // At most one step is counted per frame, however long it was. With 0.01 s frames the fourth
    // one brings the sum to about 0.04 and is the first to count.
    if (before + c.frames[i] >= cGame::kFixedStep) ++guiSteps;
  }
  EXPECT_EQ(CountOf(record_, "s.update"), c.updates) << c.name;
  // The GUI steps even while paused: every step after the first delivers
  // the update message the one before queued.
  EXPECT_EQ(CountOf(record_, "wnd 2 33"), std::max(0, guiSteps - 1)) << c.name;
  // The reported time is the frame length as passed in, neither clamped to the step nor zeroed by
  // a pause.
  EXPECT_FLOAT_EQ(game_->GetLastFrameSeconds(), c.frames.back());
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedStepTest,
    ::testing::Values(
        StepCase{"one frame of 0.1 s", {0.1f}, 0, {1}, 1},
        StepCase{"four frames of 0.01 s", {0.01f, 0.01f, 0.01f, 0.01f}, 0, {0, 0, 0, 1}, 4},
        StepCase{"three frames of 0.1 s", {0.1f, 0.1f, 0.1f}, 0, {1, 2, 3}, 3},
        StepCase{"a long stall", {100000.0f, 0.0f}, 0, {1, 1}, 2},
        StepCase{"paused", {0.1f, 0.1f, 0.1f}, 1, {0, 0, 0}, 0}),
    [](const ::testing::TestParamInfo<StepCase>& info) {
      std::string n = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "one frame
      // of 0.1 s" becomes "one_frame_of_0_1_s". Case names must stay distinct after this
      // replacement.
      std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(ch); }, '_');
      return n;
    });

TEST_F(GameTest, PauseRaisedDuringTheGuiStepTakesEffectNextFrame) {
  new RecordingScreen(u"s", &record_);
  game_->SetFocus(u"s");
  zel::cWindow* window = ShowWindow(u"w", 0);
  // Runs when the window gets a message, which is inside the GUI's step. The check for 99 matters
  // because the window hears other codes too, and each of those would otherwise raise the pause
  // again.
  functions_.back()->onMessage = [this](int32_t code) {
    if (code == 99) game_->AddPause(1);
  };
  game_->GetGUI()->PostMessage(99, window, 0, 0);
  record_.clear();
  // 0.04 s is enough for one fixed step, so the GUI delivers the posted 99 within this call. The
  // screen still gets its step and its update, although the pause count is 1 by the end.
  game_->Update(0.04f);
  EXPECT_EQ(CountOf(record_, "s.fixed"), 1);
  EXPECT_EQ(CountOf(record_, "s.update"), 1);
  EXPECT_EQ(game_->GetPauseCount(), 1);
  // The same frame length again, now with the count at 1 from the start: both screen counters stay
  // where they were.
  game_->Update(0.04f);
  EXPECT_EQ(CountOf(record_, "s.fixed"), 1);
  EXPECT_EQ(CountOf(record_, "s.update"), 1);
}

TEST_F(GameTest, PauseCountNeverGoesBelowZero) {
  game_->AddPause(-1);
  EXPECT_EQ(game_->GetPauseCount(), 0);
  game_->AddPause(1);
  game_->AddPause(1);
  // Going below zero leaves no debt. From 0 the calls -1, +1, +1, -1 give 0, 1, 2, 1, where an
  // unclamped count would end at 0.
  game_->AddPause(-1);
  EXPECT_EQ(game_->GetPauseCount(), 1);
  game_->SetPauseCount(-3);
  EXPECT_EQ(game_->GetPauseCount(), 0);
}

TEST_F(GameTest, TimerGivesFramesPerSecondFromTheFramesDrawn) {
  for (int i = 0; i < 7; ++i) game_->Draw();
  EXPECT_EQ(game_->GetFrameCounter(), 7);
  // Seven frames since the last timer call are reported as 14 per second, so the timer counts for
  // half a second. The counter restarts at 0 for the next interval.
  game_->OnTimer();
  EXPECT_EQ(game_->GetFPS(), 14);
  EXPECT_EQ(game_->GetFrameCounter(), 0);
}

// --- Input order -------------------------------------------------------------------------

enum class Input { Key, Char, Move, LeftDown, LeftUp, MiddleDown, RightDown, RightUp };
// State of the single window in a route. Takes and Passes are active windows whose handler answers
// 1 or 0. The modal kinds answer 0 and still keep the event from the screen.
enum class Wnd { None, Takes, Passes, InactiveModal, ActiveModalPasses, Inactive };

struct RouteCase {
  const char* name;
  Input input;
  // Read for Key and Char only. The mouse cases leave it 0 and use fixed positions and buttons.
  int32_t value;  // key or character
  bool console;   // console input enabled
  int32_t pause;
  Wnd window;
  // Expected record entry, the message code followed by its value: "wnd 3 65" is a key down of
  // 'A'.
  const char* windowHears;  // "" for nothing
  const char* screenHears;  // "" for nothing
  // What the game's input call returns: 1 when the event was taken or stopped on its way, 0 when
  // nobody took it.
  int32_t result;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class InputOrderTest : public GameTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(InputOrderTest, FirstTakerStopsTheRoute) {
  const RouteCase& c = GetParam();
  // The last argument makes the screen answer 1, so an event that reaches it counts as taken.
  new RecordingScreen(u"s", &record_, 1);
  game_->SetFocus(u"s");
  game_->OnResize(1024, 768);
  game_->EnableConsole(c.console);
  game_->SetPauseCount(c.pause);
  switch (c.window) {
    case Wnd::None: break;
    case Wnd::Takes: ShowWindow(u"w", 1); break;
    case Wnd::Passes: ShowWindow(u"w", 0); break;
    case Wnd::InactiveModal: ShowWindow(u"w", 0, false, true); break;
    case Wnd::ActiveModalPasses: ShowWindow(u"w", 0, true, true); break;
    case Wnd::Inactive: ShowWindow(u"w", 1, false); break;
  }
  record_.clear();
  int32_t result = 0;
  switch (c.input) {
    case Input::Key: result = game_->OnKeyDown(c.value); break;
    case Input::Char: result = game_->OnChar(static_cast<char16_t>(c.value)); break;
    case Input::Move: result = game_->OnMouseMove(10, 20); break;
    case Input::LeftDown: result = game_->OnMouseDown(10, 20, 0); break;
    case Input::LeftUp: result = game_->OnMouseUp(10, 20, 0); break;
    case Input::MiddleDown: result = game_->OnMouseDown(10, 20, 1); break;
    case Input::RightDown: result = game_->OnMouseDown(10, 20, 2); break;
    case Input::RightUp: result = game_->OnMouseUp(10, 20, 2); break;
  }
  Record window, screen;
  // Entries are sorted by receiver, and whatever is neither a window message nor screen input is
  // ignored.
  for (const std::string& r : record_) {
    if (r.rfind("wnd ", 0) == 0) window.push_back(r);
    if (r.rfind("s.input", 0) == 0) screen.push_back(r);
  }
  EXPECT_EQ(window.empty() ? std::string() : window.front(), c.windowHears) << c.name;
  // One input event may reach the window once at most.
  EXPECT_EQ(window.size(), window.empty() ? 0u : 1u) << c.name;
  EXPECT_EQ(screen.empty() ? std::string() : screen.front(), c.screenHears) << c.name;
  EXPECT_EQ(result, c.result) << c.name;
}

// (y << 16) | x of the window position (10, 20).
constexpr int32_t kPacked = (20 << 16) | 10;

INSTANTIATE_TEST_SUITE_P(
    Table, InputOrderTest,
    ::testing::Values(
        RouteCase{"back quote opens the console", Input::Char, '`', true, 0, Wnd::Passes, "", "", 1},
        RouteCase{"back quote without console", Input::Char, '`', false, 0, Wnd::Passes, "wnd 4 96",
                  "s.input 3 96", 1},
        RouteCase{"closed console lets keys pass", Input::Key, 'A', true, 0, Wnd::Passes,
                  "wnd 3 65", "s.input 1 65", 1},
        RouteCase{"window takes the key", Input::Key, 'A', false, 0, Wnd::Takes, "wnd 3 65", "", 1},
        RouteCase{"inactive window is skipped", Input::Key, 'A', false, 0, Wnd::Inactive, "",
                  "s.input 1 65", 1},
        RouteCase{"modal window stops the walk", Input::Key, 'A', false, 0, Wnd::ActiveModalPasses,
                  "wnd 3 65", "", 1},
        RouteCase{"inactive modal window stops it too", Input::Char, 'x', false, 0,
                  Wnd::InactiveModal, "", "", 1},
        RouteCase{"pause keeps the screen out", Input::Key, 'A', false, 1, Wnd::Passes, "wnd 3 65",
                  "", 0},
        RouteCase{"mouse move", Input::Move, 0, true, 0, Wnd::Passes, "wnd 5 0",
                  "s.input 6 1310730", 1},
        RouteCase{"left down", Input::LeftDown, 0, false, 0, Wnd::Passes, "wnd 6 0", "s.input 4 0",
                  1},
        RouteCase{"left up", Input::LeftUp, 0, false, 0, Wnd::Passes, "wnd 7 0", "s.input 5 0", 1},
        RouteCase{"middle down", Input::MiddleDown, 0, false, 0, Wnd::Passes, "wnd 17 0",
                  "s.input 4 1", 1},
        RouteCase{"right down has no window code", Input::RightDown, 0, false, 0, Wnd::Passes,
                  "wnd 0 0", "s.input 4 2", 1},
        RouteCase{"right up has no window code", Input::RightUp, 0, false, 0, Wnd::Passes,
                  "wnd 0 0", "s.input 5 2", 1},
        RouteCase{"paused mouse", Input::LeftDown, 0, false, 1, Wnd::None, "", "", 0}),
    [](const ::testing::TestParamInfo<RouteCase>& info) {
      std::string n = info.param.name;
      std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(ch); }, '_');
      return n;
    });

// The table needs the packed position as text, so this ties the literal to the formula: 20 * 65536
// + 10 = 1310730.
static_assert(kPacked == 1310730);

TEST_F(GameTest, SwitchingConsoleInputOffClosesAnOpenConsole) {
  // Open at rest, and still sliding open.
  for (float openFor : {5.0f, 0.1f}) {
    SCOPED_TRACE(openFor);
    game_->EnableConsole(true);
    zel::cConsole* console = zel::cLog::Get()->GetConsole();
    ASSERT_NE(console, nullptr);
    // Puts the slide back to its start, so both rounds begin with a closed console.
    console->SetSlide(0.0f, 0.0f);
    EXPECT_EQ(game_->OnChar(u'`'), 1);
    console->Slide(openFor, 16.0f);
    ASSERT_TRUE(console->IsOpen());

    game_->EnableConsole(false);
    // Gives the closing slide ample time to finish before the state is checked.
    console->Slide(5.0f, 16.0f);
    EXPECT_FALSE(console->IsOpen());
    // Nothing reaches it any more: the back quote is the screen's.
    new RecordingScreen(u"s", &record_, 1);
    // In the second round a screen of this name already has the focus, so this call changes
    // nothing. The newly made screen stays unfocused, and the record still holds a single entry.
    game_->SetFocus(u"s");
    record_.clear();
    game_->OnChar(u'`');
    EXPECT_FALSE(console->IsOpen());
    EXPECT_EQ(record_, (Record{"s.input 3 96"}));
  }
}

TEST_F(GameTest, NothingTakesInputWithoutAFocusedScreen) {
  // Takes the console out of the route. With no window shown and no screen focused, nobody is left
  // to answer 1.
  game_->EnableConsole(false);
  EXPECT_EQ(game_->OnKeyDown('A'), 0);
  EXPECT_EQ(game_->OnMouseDown(1, 2, 0), 0);
}

// --- Focus ---------------------------------------------------------------------------------------

TEST_F(GameTest, SetFocusSwitchesScreensAndClearsThePause) {
  new RecordingScreen(u"a", &record_);
  new RecordingScreen(u"b", &record_);
  ASSERT_EQ(game_->GetWidgets().size(), 2u);
  game_->SetPauseCount(2);
  game_->SetFocus(u"a");
  EXPECT_EQ(game_->GetFocusName(), u"a");
  EXPECT_EQ(game_->GetPauseCount(), 0);
  EXPECT_TRUE(Logged(zel::LogInfo, u"Set focus to widget with name 'a'."));

  game_->SetFocus(u"b");
  // The old screen is told to let go before the new one gains the focus. The record was not
  // cleared, so the first focus is in it too.
  EXPECT_EQ(record_, (Record{"a.focus", "a.unfocus", "b.focus"}));
}

TEST_F(GameTest, SetFocusOnTheFocusedScreenOnlyWarns) {
  new RecordingScreen(u"a", &record_);
  game_->SetFocus(u"a");
  game_->SetPauseCount(1);
  record_.clear();
  game_->SetFocus(u"a");
  EXPECT_TRUE(record_.empty());
  // The early way out also skips the pause reset that a real switch does, so the count of 1
  // survives.
  EXPECT_EQ(game_->GetPauseCount(), 1);
  EXPECT_TRUE(Logged(zel::LogWarning, u"Widget with name 'a' is focused already."));
}

TEST_F(GameTest, SetFocusOnAMissingNameLeavesNoScreenAndTheClearColour) {
  new RecordingScreen(u"a", &record_);
  game_->SetFocus(u"a");
  record_.clear();
  game_->SetFocus(u"nope");
  // The old screen loses the focus even though no successor is found.
  EXPECT_EQ(record_, (Record{"a.unfocus"}));
  EXPECT_EQ(game_->GetFocused(), nullptr);
  EXPECT_TRUE(game_->GetFocusName().Empty());
  EXPECT_TRUE(Logged(zel::LogWarning, u"Widget with name 'nope' not found."));
  game_->Draw();
  ASSERT_NE(GetRender(), nullptr);
  EXPECT_EQ(GetRender()->GetClearColor(), 0xFF003F3Fu);
}

TEST_F(GameTest, SetFocusTakesTheFirstScreenOfTheName) {
  auto* first = new RecordingScreen(u"same", &record_);
  new RecordingScreen(u"same", &record_);
  game_->SetFocus(u"same");
  // Names need not be unique. The search ends at the screen created earlier, and the later one
  // cannot be reached by name.
  EXPECT_EQ(game_->GetFocused(), first);
}

TEST_F(GameTest, ResizeSetsTheBaseViewportAndTheGuiScreen) {
  game_->OnResize(1280, 0);
  ASSERT_NE(GetRender(), nullptr);
  EXPECT_EQ(GetRender()->GetBaseViewport().width, 1280);
  // A height of 0 is raised to 1 for the viewport, while the GUI is given the 0 unchanged.
  EXPECT_EQ(GetRender()->GetBaseViewport().height, 1);
  EXPECT_EQ(game_->GetGUI()->GetScreenWidth(), 1280);
  EXPECT_EQ(game_->GetGUI()->GetScreenHeight(), 0);
}

}  // namespace
}  // namespace testing_shell
