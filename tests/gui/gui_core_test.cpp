// The GUI core: the input walk, modal cascades, re-entrant window
// functions, ScreenToGui, the message queue, the caret, hover and focus.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/handles.h"
#include "engine/core/text.h"
#include "gui/image_ctrl.h"
#include "gui/label_ctrl.h"
#include "gui_fixture.h"

using guitest::GuiTest;
using guitest::Msg;
using guitest::MsgLog;
using guitest::PixelY;
using guitest::ProbeCtrl;
using guitest::RecordingWF;

namespace {

// One window of a case: its flags and the answer its window function gives to the input. At this
// level 1 means taken and 0 means passed on.
struct WinSpec {
  bool active;
  bool modal;
  int32_t result;
};

enum class Input { Key, Char, Move, LeftDown, LeftUp, MiddleDown, RightDown };

// One row of the table. The stack is listed bottom first, in the order the windows are shown,
// while the receivers are listed top-most first, in the order they hear the input, so the two
// lists run in opposite directions.
struct WalkCase {
  const char* name;
  std::vector<WinSpec> stack;  // bottom first
  Input input;
  std::vector<std::string> receivers;  // top-most first
  bool handled;
};

// GoogleTest finds this by name and uses it to print the parameter; without it a failing case
// would be shown as raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class InputWalk : public GuiTest, public ::testing::WithParamInterface<WalkCase> {};

// Builds the case's stack, sends one input through the public entry point and compares who heard
// it, in which order, with the expected receivers. The return value is checked apart from that,
// because a modal window can make the input count as handled without anyone taking it.
TEST_P(InputWalk, OffersTheInputFromTheTopMostWindowDown) {
  const WalkCase& c = GetParam();
  // Three names, so a case may stack at most three windows.
  const char16_t* names[] = {u"w0", u"w1", u"w2"};
  for (size_t i = 0; i < c.stack.size(); ++i) {
    RecordingWF* wf = Make(names[i], c.stack[i].active, c.stack[i].modal);
    wf->inputResult = c.stack[i].result;
    // Each window shown goes on top of the earlier ones, so the last entry of the stack is the
    // first to be offered the input.
    gui.ShowWindow(names[i]);
  }
  // Making and showing the windows has already logged messages; only those caused by the input may
  // remain.
  log.clear();
  bool handled = false;
  int32_t code = 0;
  // The first argument of OnMouseButton is the button (0 left, 1 middle, 2 right), the second is 0
  // for a press and 1 for a release. A right press reaches the windows as code 0, so it has no
  // code of its own to tell it by.
  switch (c.input) {
    case Input::Key: handled = gui.OnKeyDown(65); code = 3; break;
    case Input::Char: handled = gui.OnChar(u'a'); code = 4; break;
    case Input::Move: handled = gui.OnMouseMove(10, 10); code = 5; break;
    case Input::LeftDown: handled = gui.OnMouseButton(0, 0, 10, 10); code = 6; break;
    case Input::LeftUp: handled = gui.OnMouseButton(0, 1, 10, 10); code = 7; break;
    case Input::MiddleDown: handled = gui.OnMouseButton(1, 0, 10, 10); code = 17; break;
    case Input::RightDown: handled = gui.OnMouseButton(2, 0, 10, 10); code = 0; break;
  }
  std::vector<std::string> got;
  for (const Msg& m : log) {
    // A message of another code would mean that the input set off something besides the walk.
    EXPECT_EQ(m.code, code);
    got.push_back(m.window);
  }
  EXPECT_EQ(got, c.receivers);
  EXPECT_EQ(handled, c.handled);
}

const WinSpec kPlain{true, false, 0};
const WinSpec kTaker{true, false, 1};
// Answers 1 on purpose: if the walk offered it the input by mistake, the case would come out as
// handled and fail.
const WinSpec kInactive{false, false, 1};
const WinSpec kModal{true, true, 0};
// Answers 0, so a handled result in its case can only come from its being modal, even though it is
// inactive and hears nothing.
const WinSpec kInactiveModal{false, true, 0};

// For example ModalInTheMiddle: w2 hears the release and answers 0, w1 answers 0 too but is modal,
// so the walk ends there; w0 hears nothing and the call returns true. In TakerAboveModal the walk
// ends one window earlier, at w2, because it answers 1. The lambda at the end names each test
// after its case, so the names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, InputWalk,
    ::testing::Values(
        WalkCase{"TwoPassingOn", {kPlain, kPlain}, Input::Key, {"w1", "w0"}, false},
        WalkCase{"TopTakes", {kPlain, kTaker}, Input::Char, {"w1"}, true},
        WalkCase{"LowerTakes", {kTaker, kPlain}, Input::LeftDown, {"w1", "w0"}, true},
        WalkCase{"InactiveTopSkipped", {kPlain, kInactive}, Input::Move, {"w0"}, false},
        WalkCase{"ModalTopStops", {kPlain, kModal}, Input::Key, {"w1"}, true},
        WalkCase{"InactiveModalTopTakesUnseen", {kPlain, kInactiveModal}, Input::Key, {}, true},
        WalkCase{"ModalInTheMiddle", {kPlain, kModal, kPlain}, Input::LeftUp, {"w2", "w1"}, true},
        WalkCase{"TakerAboveModal", {kPlain, kModal, kTaker}, Input::MiddleDown, {"w2"}, true},
        WalkCase{"ThreeInactiveMiddle", {kPlain, kInactive, kPlain}, Input::Char, {"w2", "w0"},
                 false},
        WalkCase{"RightButtonAsCodeZeroStopsAtModal", {kPlain, kModal}, Input::RightDown, {"w1"},
                 true},
        WalkCase{"RightButtonPassesWithoutModal", {kPlain, kPlain}, Input::RightDown,
                 {"w1", "w0"}, false}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// With an empty stack there is nobody to take the input, so false hands it on to the caller.
TEST_F(GuiTest, NoWindowsLeavesTheInputToTheScreen) {
  EXPECT_FALSE(gui.OnKeyDown(13));
  EXPECT_FALSE(gui.OnMouseButton(0, 0, 1, 1));
}

// --- modal cascades ----------------------------------------------------------

TEST_F(GuiTest, ShowingAndHidingAModalWindowSendsDeactivateAndActivateInOrder) {
  Make(u"a");
  Make(u"b");
  Make(u"m", true, true);
  gui.ShowWindow(u"a");
  gui.ShowWindow(u"b");
  log.clear();

  // The default handling of 15 re-evaluates the hover with a 5 at the
  // pointer, (0, 0) in pixels: (0, 768) in GUI units.
  const int32_t p = zel::PackPoint(0, 768);
  gui.ShowWindow(u"m");
  // The windows below hear 16 (deactivated) from the top down before the new window hears 10
  // (shown) and 15 (activated), so the old ones have let go by the time m becomes active.
  EXPECT_EQ(log, (MsgLog{{"b", 16, 0, 0}, {"a", 16, 0, 0}, {"m", 10, 0, 0}, {"m", 15, 0, 0},
                         {"m", 5, 0, p}}));
  log.clear();

  gui.HideWindow(u"m");
  // The reverse order on hiding: m is deactivated first, the windows it covered are activated from
  // the top down, each with its own hover check, and m hears 14 (hidden) last, when the others are
  // active again.
  EXPECT_EQ(log, (MsgLog{{"m", 16, 0, 0}, {"b", 15, 0, 0}, {"b", 5, 0, p}, {"a", 15, 0, 0},
                         {"a", 5, 0, p}, {"m", 14, 0, 0}}));
  EXPECT_FALSE(gui.IsWindowShown(u"m"));
  EXPECT_EQ(gui.GetShownCount(), 2u);
}

// The stack is a, m1, b when m2 arrives. The cascade goes down through b and ends with m1, which
// is itself modal; a was already deactivated when m1 was shown, so a second 16 would be one too
// many. Hiding m2 must stop at the same place, or a would become active under m1.
TEST_F(GuiTest, ModalCascadesStopAtTheFirstModalWindow) {
  Make(u"a");
  Make(u"m1", true, true);
  Make(u"b");
  Make(u"m2", true, true);
  for (const char16_t* n : {u"a", u"m1", u"b"}) gui.ShowWindow(n);
  log.clear();
  gui.ShowWindow(u"m2");
  EXPECT_EQ(Only(16), (MsgLog{{"b", 16, 0, 0}, {"m1", 16, 0, 0}}));
  log.clear();
  gui.HideWindow(u"m2");
  EXPECT_EQ(Only(15), (MsgLog{{"b", 15, 0, 0}, {"m1", 15, 0, 0}}));
}

TEST_F(GuiTest, ShowingAShownModalWindowAgainKeepsItsPlaceAndHearsDeactivate) {
  Make(u"a");
  Make(u"m", true, true);
  Make(u"top");
  gui.ShowWindow(u"a");
  gui.ShowWindow(u"m");
  gui.ShowWindow(u"top");
  log.clear();
  gui.ShowWindow(u"m");
  // The cascade starts at the top and ends with the first modal window, which here is m itself, so
  // m is told to deactivate by its own showing.
  EXPECT_EQ(Only(16), (MsgLog{{"top", 16, 0, 0}, {"m", 16, 0, 0}}));
  ASSERT_EQ(gui.GetShownCount(), 3u);
  EXPECT_EQ(gui.GetShownWindows()[1]->GetName(), zel::cString(u"m"));
}

TEST_F(GuiTest, LookupsOfMissingNamesChangeNothing) {
  gui.ShowWindow(u"nope");
  gui.HideWindow(u"nope");
  gui.CloseWindow(u"nope");
  EXPECT_FALSE(gui.IsWindowShown(u"nope"));
  EXPECT_FALSE(gui.HasWindow(u"nope"));
  EXPECT_EQ(gui.FirstWindow(), nullptr);
}

TEST_F(GuiTest, CloseRequestHidesThroughTheDefaultFunction) {
  Make(u"a");
  gui.ShowWindow(u"a");
  log.clear();
  gui.CloseWindow(u"a");
  // The request comes first as 11; the default function answers it by hiding the window, which
  // brings the usual pair of 16 and 14.
  EXPECT_EQ(log, (MsgLog{{"a", 11, 0, 0}, {"a", 16, 0, 0}, {"a", 14, 0, 0}}));
  EXPECT_FALSE(gui.IsWindowShown(u"a"));
}

// Two things are checked: the windows are walked by name whatever order they were made in, and a
// GUI that is destroyed tells each of its windows with a 9.
TEST_F(GuiTest, WindowsInNameOrderAndDestroyedMessages) {
  Make(u"b");
  Make(u"a");
  Make(u"c");
  // Code 8 comes once for each window made.
  EXPECT_EQ(Only(8).size(), 3u);
  ASSERT_NE(gui.FirstWindow(), nullptr);
  std::vector<std::string> names;
  for (zel::cWindow* w = gui.FirstWindow(); w; w = gui.NextWindow(w)) {
    names.push_back(w->GetName().Utf8String());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(gui.NextWindow(nullptr), nullptr);
  MsgLog destroyed;
  zel::cWindow* x = nullptr;
  {
    // A second GUI in its own scope, so that its destructor runs while the test can still look.
    // The log it writes to is declared outside, since the window functions write to it during
    // destruction.
    cGUI other(1024, 768);
    for (const char16_t* n : {u"y", u"x"}) {
      other.CreateWindow(n, std::make_unique<RecordingWF>(&destroyed, false));
    }
    x = other.GetWindow(u"x");
    new ProbeCtrl(x, u"c", rect{});
    EXPECT_TRUE(zel::IsLiveHandle(zel::HandleKind::Window, x));
    other.ShowWindow(u"y");
    // Left in the queue on purpose: if the destructor delivered it, a 100 would turn up in the log
    // below.
    other.PostMessage(100, x, 0, 0);
    destroyed.clear();
    EXPECT_EQ(cGUI::Get(), &other);
  }
  // Name order, no hide messages, the queue dropped; then the windows go.
  EXPECT_EQ(destroyed, (MsgLog{{"x", 9, 0, 0}, {"y", 9, 0, 0}}));
  // The pointer dangles by now. It may be asked about as a handle but not dereferenced.
  EXPECT_FALSE(zel::IsLiveHandle(zel::HandleKind::Window, x));
  EXPECT_EQ(cGUI::Get(), &gui);
}

// Destroying a, which is not the current GUI, must leave b current; destroying b must then fall
// back past the dead a to whatever was current before. Comparing with that earlier value instead
// of null keeps the test independent of other GUIs.
TEST(GuiCurrent, IsTheLastLiveGuiWhicheverGoesFirst) {
  cGUI* before = cGUI::Get();
  auto a = std::make_unique<cGUI>(1024.0f, 768.0f);
  auto b = std::make_unique<cGUI>(1024.0f, 768.0f);
  EXPECT_EQ(cGUI::Get(), b.get());
  a.reset();
  EXPECT_EQ(cGUI::Get(), b.get());
  b.reset();
  EXPECT_EQ(cGUI::Get(), before);
  // A control made without a window takes the current GUI.
  zel::cCtrl orphan(nullptr, u"orphan");
  EXPECT_EQ(orphan.GetGUI(), before);
}

TEST_F(GuiTest, WindowsAndControlsAreLiveHandlesWhileTheyExist) {
  Make(u"a");
  zel::cWindow* w = W(u"a");
  auto* c = new ProbeCtrl(w, u"c", rect{});
  EXPECT_TRUE(zel::IsLiveHandle(zel::HandleKind::Window, w));
  EXPECT_TRUE(zel::IsLiveHandle(zel::HandleKind::Control, static_cast<zel::cCtrl*>(c)));
  Make(u"a");  // replaces and releases the old window with its controls
  // Both pointers are stale after the replacement and serve only as handles to ask about.
  EXPECT_FALSE(zel::IsLiveHandle(zel::HandleKind::Window, w));
  EXPECT_FALSE(zel::IsLiveHandle(zel::HandleKind::Control, static_cast<zel::cCtrl*>(c)));
}

// --- window functions that change the stack while it is walked ---------------

TEST_F(GuiTest, KeyThatChangesTheScreenClosesEverythingAndShowsAnotherWindow) {
  Make(u"hud");
  RecordingWF* menu = Make(u"menu");
  Make(u"map");
  gui.ShowWindow(u"hud");
  gui.ShowWindow(u"menu");
  // The hook deals with the key itself and answers 0, passed on, after it has emptied the stack
  // the key is still travelling down. For other codes it returns -1 and does nothing.
  menu->hook = [this](zel::cWindow*, int32_t code, int32_t, int32_t) {
    if (code != zel::WmKeyDown) return -1;
    gui.HideAllWindows();
    gui.ShowWindow(u"map");
    return 0;
  };
  log.clear();
  // The key ends up with the screen: the old windows are gone and the new
  // one was not on the stack when the key arrived.
  EXPECT_FALSE(gui.OnKeyDown(27));
  // The walk would come to hud next, but hud was hidden meanwhile and must not hear the key.
  EXPECT_EQ(Only(3), (MsgLog{{"menu", 3, 27, 0}}));
  EXPECT_EQ(Only(14), (MsgLog{{"menu", 14, 0, 0}, {"hud", 14, 0, 0}}));
  ASSERT_EQ(gui.GetShownCount(), 1u);
  EXPECT_TRUE(gui.IsWindowShown(u"map"));
}

TEST_F(GuiTest, WindowHidingOthersDuringACascade) {
  Make(u"a");
  RecordingWF* b = Make(u"b");
  Make(u"m", true, true);
  gui.ShowWindow(u"a");
  gui.ShowWindow(u"b");
  // b, deactivated by m, hides a (still to be deactivated) and itself.
  bool busy = false;
  // The flag keeps the hook from starting over: hiding b sends b another 16 while the hook is
  // still running.
  b->hook = [&](zel::cWindow*, int32_t code, int32_t, int32_t) {
    if (code == zel::WmDeactivated && !busy) {
      busy = true;
      gui.HideWindow(u"a");
      gui.HideWindow(u"b");
      busy = false;
    }
    return -1;
  };
  log.clear();
  gui.ShowWindow(u"m");
  // a hears its own hide, not the cascade of m any more.
  EXPECT_EQ(Only(16), (MsgLog{{"b", 16, 0, 0}, {"a", 16, 0, 0}, {"b", 16, 0, 0}}));
  EXPECT_EQ(Only(14), (MsgLog{{"a", 14, 0, 0}, {"b", 14, 0, 0}}));
  ASSERT_EQ(gui.GetShownCount(), 1u);
  EXPECT_TRUE(gui.IsWindowShown(u"m"));
}

// Drawing goes from the bottom up, so the lower window can hide the upper one before its turn in
// the same pass. Updates travel through the queue instead, which is why that half needs two calls.
TEST_F(GuiTest, WindowHidingTheOneAboveWhileDrawnOrUpdated) {
  RecordingWF* below = Make(u"below");
  RecordingWF* above = Make(u"above");
  int aboveDraws = 0;
  above->hook = [&](zel::cWindow*, int32_t code, int32_t, int32_t) {
    if (code == zel::WmDraw) ++aboveDraws;
    return -1;
  };
  below->hook = [&](zel::cWindow*, int32_t code, int32_t, int32_t) {
    if (code == zel::WmDraw || code == zel::WmUpdate) gui.HideWindow(u"above");
    return -1;
  };
  gui.ShowWindow(u"below");
  gui.ShowWindow(u"above");
  gui.Draw();
  EXPECT_EQ(aboveDraws, 0);  // hidden before its turn: skipped
  EXPECT_FALSE(gui.IsWindowShown(u"above"));

  gui.ShowWindow(u"above");
  gui.Update(1.0f / 30.0f);  // queues 2 for above, then below
  gui.Update(1.0f / 30.0f);  // below's 2 hides above
  EXPECT_FALSE(gui.IsWindowShown(u"above"));
  EXPECT_EQ(gui.GetShownCount(), 1u);
}

// The queued message belongs to the old window object, not to the name, so the new window called a
// must not receive it.
TEST_F(GuiTest, WindowReplacedUnderItsNameDropsItsQueuedMessages) {
  Make(u"a");
  gui.PostMessage(100, W(u"a"), 1, 2);
  Make(u"a");
  log.clear();
  gui.Update(1.0f / 30.0f);
  EXPECT_TRUE(Only(100).empty());
}

// --- ScreenToGui ---------------------------------------------------------------

struct MapCase {
  // Screen size in pixels, a pixel position with y downwards, and the GUI position expected for it
  // with y upwards.
  int32_t w, h, x, y, gx, gy;
};

TEST_F(GuiTest, ScreenToGuiAcrossTheCentredFourThreeArea) {
  // At 1920 x 1080 the 4:3 area is 1080 * 4 / 3 = 1440 wide and starts at (1920 - 1440) / 2 = 240.
  // Pixel x 0 thus gives (0 - 240) * 1024 / 1440 = -170.67, cut to -170. The 1280 x 1024 screen is
  // narrower than 4:3 and is mapped over its full width and height. With a zero width or height
  // the position stays as it was.
  const MapCase cases[] = {
      {1920, 1080, 240, 1080, 0, 0},    {1920, 1080, 1680, 0, 1024, 768},
      {1920, 1080, 960, 540, 512, 384}, {1920, 1080, 0, 540, -170, 384},
      {1280, 1024, 0, 0, 0, 768},       {1280, 1024, 1280, 1024, 1024, 0},
      {1280, 1024, 640, 512, 512, 384}, {1024, 768, 100, 100, 100, 668},
      {0, 0, 5, 7, 5, 7},               {1920, 0, 5, 7, 5, 7},
  };
  for (const MapCase& c : cases) {
    gui.SetScreenRect(0, 0, c.w, c.h);
    // ScreenToGui overwrites its arguments, so it works on copies and the case stays intact for
    // the failure text.
    int32_t x = c.x;
    int32_t y = c.y;
    gui.ScreenToGui(x, y);
    EXPECT_EQ(x, c.gx) << c.w << "x" << c.h << " (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(y, c.gy) << c.w << "x" << c.h << " (" << c.x << ", " << c.y << ")";
  }
}

// Both coordinates travel packed in one integer. The sign of a negative x must not spill into the
// y part: -170 and 384 have to come out as they went in.
TEST_F(GuiTest, NegativeXOverASideBarKeepsYInThePackedPosition) {
  gui.SetScreenRect(0, 0, 1920, 1080);
  Make(u"a");
  gui.ShowWindow(u"a");
  log.clear();
  gui.OnMouseMove(0, 540);
  ASSERT_EQ(Only(5).size(), 1u);
  EXPECT_EQ(zel::PointX(Only(5)[0].p2), -170);
  EXPECT_EQ(zel::PointY(Only(5)[0].p2), 384);
  // The software cursor follows in screen pixels, y upwards.
  EXPECT_EQ(gui.GetCursor()->x, 0.0f);
  EXPECT_EQ(gui.GetCursor()->y, 540.0f);
}

// --- queue, update message and caret ---------------------------------------------

TEST_F(GuiTest, MessagesPostedDuringDeliveryArriveInTheSameUpdate) {
  RecordingWF* a = Make(u"a");
  Make(u"b");
  gui.ShowWindow(u"b");
  gui.ShowWindow(u"a");
  // The window a answers its 100 by posting another to b with p1 raised from 1 to 2. It joins the
  // end of the queue, behind the 101 already waiting, and b has no hook, so the chain ends there.
  a->hook = [this](zel::cWindow*, int32_t code, int32_t p1, int32_t) {
    if (code == 100 && p1 < 3) gui.PostMessage(100, W(u"b"), p1 + 1, 0);
    return -1;
  };
  log.clear();
  gui.PostMessage(100, W(u"a"), 1, 0);
  gui.PostMessage(101, W(u"b"), 0, 0);
  gui.Update(1.0f / 30.0f);
  EXPECT_EQ(log, (MsgLog{{"a", 100, 1, 0}, {"b", 101, 0, 0}, {"b", 100, 2, 0}}));
  EXPECT_EQ(gui.GetPostedCount(), 2u);  // the update messages of this step

  // Code 2 with 33 ms, top-most first, heard at the next update.
  a->recordUpdate = true;
  static_cast<RecordingWF*>(W(u"b")->GetFunction())->recordUpdate = true;
  log.clear();
  gui.Update(1.0f / 30.0f);
  // A thirtieth of a second is 33.3 ms and arrives as the whole number 33.
  EXPECT_EQ(log, (MsgLog{{"a", 2, 33, 0}, {"b", 2, 33, 0}}));
}

// Sixteen steps make about 0.533 s. The run of 64 covers four toggles, so an uneven spacing would
// show as well as a late first one.
TEST_F(GuiTest, CaretTogglesOnTheSixteenthStep) {
  const float step = 0.033333335f;
  std::vector<int> toggles;
  bool last = gui.GetCaretBlink();
  EXPECT_FALSE(last);
  for (int i = 1; i <= 64; ++i) {
    gui.Update(step);
    if (gui.GetCaretBlink() != last) toggles.push_back(i);
    last = gui.GetCaretBlink();
  }
  EXPECT_EQ(toggles, (std::vector<int>{16, 32, 48, 64}));
}

// --- hover, the hover timer and focus --------------------------------------------

TEST_F(GuiTest, HoverRestComesOnceAfterSixteenUpdates) {
  Make(u"a", true, false, true);
  zel::cWindow* w = W(u"a");
  // Takes index 0, so that the 1 in the messages below can only mean c1; with a single control an
  // index and an empty parameter would look alike.
  new ProbeCtrl(w, u"c0", rect{0, 0, 10, 10});
  auto* c1 = new ProbeCtrl(w, u"c1", rect{100, 100, 50, 50});
  gui.ShowWindow(u"a");
  gui.Update(1.0f / 30.0f);  // a shown window always has its update queued
  log.clear();

  EXPECT_TRUE(gui.OnMouseMove(120, PixelY(120)));
  EXPECT_EQ(w->GetHoverControl(), c1);
  EXPECT_EQ(Only(32), (MsgLog{{"a", 32, 0, 1}}));
  int firstRest = 0;
  // Forty updates are more than twice the sixteen needed, so a rest that repeated itself would
  // leave a second 19 in the log.
  for (int i = 1; i <= 40; ++i) {
    gui.Update(1.0f / 30.0f);
    if (!Only(19).empty() && firstRest == 0) firstRest = i;
    if (i == 8) gui.OnMouseMove(130, PixelY(130));  // moving within does not restart
  }
  EXPECT_EQ(firstRest, 16);
  EXPECT_EQ(Only(19), (MsgLog{{"a", 19, 0, 1}}));

  // Leaving and entering again starts a new rest.
  gui.OnMouseMove(500, PixelY(500));
  EXPECT_EQ(w->GetHoverControl(), nullptr);
  EXPECT_EQ(Only(33), (MsgLog{{"a", 33, 0, 1}}));
  gui.OnMouseMove(120, PixelY(120));
  log.clear();
  for (int i = 0; i < 16; ++i) gui.Update(1.0f / 30.0f);
  // The count starts from zero on entering again: exactly sixteen updates bring one new 19.
  EXPECT_EQ(Only(19).size(), 1u);
}

// A probe answers 0 unless told otherwise, which means it consumed the press, and only then does
// the focus move to it. The steps build on each other: each press starts from the focus the last
// one left.
TEST_F(GuiTest, ConsumedPressMovesTheFocusWithLostThenGained) {
  Make(u"a", true, false, true);
  zel::cWindow* w = W(u"a");
  auto* first = new ProbeCtrl(w, u"first", rect{0, 0, 100, 100});
  auto* second = new ProbeCtrl(w, u"second", rect{200, 0, 100, 100});
  auto* disabled = new ProbeCtrl(w, u"disabled", rect{400, 0, 100, 100});
  disabled->Enable(false);
  gui.ShowWindow(u"a");

  gui.OnMouseMove(50, PixelY(50));
  EXPECT_TRUE(gui.OnMouseButton(0, 0, 50, PixelY(50)));
  EXPECT_EQ(w->GetFocusControl(), first);
  EXPECT_EQ(first->got.back(), zel::WmCtrlFocusGained);

  first->got.clear();
  gui.OnMouseMove(250, PixelY(50));
  // Cleared after the move, so that the list holds only what the press itself brings.
  second->got.clear();
  EXPECT_TRUE(gui.OnMouseButton(0, 0, 250, PixelY(50)));
  EXPECT_EQ(w->GetFocusControl(), second);
  EXPECT_EQ(first->got.back(), zel::WmCtrlFocusLost);
  // The control hears the press first and the focus message afterwards, since its answer to the
  // press decides whether it gets the focus.
  EXPECT_EQ(second->got, (std::vector<int32_t>{zel::WmLButtonDown, zel::WmCtrlFocusGained}));

  // A release is never reported as handled.
  EXPECT_FALSE(gui.OnMouseButton(0, 1, 250, PixelY(50)));
  // A press on a Disabled control is not delivered and passes on.
  gui.OnMouseMove(450, PixelY(50));
  disabled->got.clear();
  EXPECT_FALSE(gui.OnMouseButton(0, 0, 450, PixelY(50)));
  EXPECT_TRUE(disabled->got.empty());
  EXPECT_EQ(w->GetFocusControl(), second);
  // A control that passes the press on does not take the focus.
  second->result = 1;
  gui.OnMouseMove(250, PixelY(50));
  first->result = 1;
  gui.OnMouseMove(50, PixelY(50));
  EXPECT_FALSE(gui.OnMouseButton(0, 0, 50, PixelY(50)));
  EXPECT_EQ(w->GetFocusControl(), second);

  // Being covered by a modal window clears focus and hover.
  Make(u"m", true, true);
  // Showing a modal window deactivates a, which drops both pointers and tells the focused control
  // that it lost the focus.
  gui.ShowWindow(u"m");
  EXPECT_EQ(w->GetFocusControl(), nullptr);
  EXPECT_EQ(w->GetHoverControl(), nullptr);
  EXPECT_EQ(second->got.back(), zel::WmCtrlFocusLost);
}

TEST_F(GuiTest, HiddenAndIgnoredControlsAreNeitherHoveredNorUpdated) {
  Make(u"a", true, false, true);
  zel::cWindow* w = W(u"a");
  // All three share one rectangle and the later ones lie on top, so the hover must pass over two
  // better hits to reach this one.
  auto* below = new ProbeCtrl(w, u"below", rect{0, 0, 100, 100});
  auto* ignored = new ProbeCtrl(w, u"ignored", rect{0, 0, 100, 100});
  auto* hidden = new ProbeCtrl(w, u"hidden", rect{0, 0, 100, 100});
  ignored->Ignore(true);
  hidden->Show(false);
  gui.ShowWindow(u"a");
  gui.OnMouseMove(50, PixelY(50));
  EXPECT_EQ(w->GetHoverControl(), below);  // the last hit that may be hovered
  // The first update only queues code 2 and the second delivers it, so the visible control has
  // heard it once, not twice.
  gui.Update(1.0f / 30.0f);
  gui.Update(1.0f / 30.0f);
  auto count = [](const ProbeCtrl* c, int32_t code) {
    return std::count(c->got.begin(), c->got.end(), code);
  };
  EXPECT_EQ(count(below, zel::WmUpdate), 1);
  EXPECT_EQ(count(ignored, zel::WmUpdate), 0);
  EXPECT_EQ(count(hidden, zel::WmUpdate), 0);
  // The answer 1, passed on, comes without the control being asked, as the empty lists below
  // confirm.
  EXPECT_EQ(w->SendToCtrl(ignored, zel::WmKeyDown, 0, 0), 1);
  EXPECT_EQ(w->SendToCtrl(hidden, zel::WmKeyDown, 0, 0), 1);
  EXPECT_TRUE(ignored->got.empty());
  EXPECT_TRUE(hidden->got.empty());
  w->SetFocusControl(ignored);  // focus moves, but it hears nothing
  EXPECT_EQ(w->GetFocusControl(), ignored);
  EXPECT_TRUE(ignored->got.empty());
}

// Hidden or ignored controls hear no ordinary messages, but the leave message is an exception: a
// control that was hovered when it was hidden would otherwise keep its hovered look when shown
// again. Each way of losing the hover is paired with each way of dropping out.
TEST_F(GuiTest, TheHoverResetReachesTheHoveredControlHiddenOrIgnoredSince) {
  struct Case {
    const char* what;
    bool hide;        // else ignored
    bool deactivate;  // else the pointer moves off
  };
  const Case cases[] = {
      {"hidden, pointer moves off", true, false},
      {"ignored, pointer moves off", false, false},
      {"hidden, window hidden", true, true},
      {"ignored, window hidden", false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh name for each case, w0 to w3, so that no window replaces an earlier one.
    const std::u16string name = u"w" + std::u16string(1, static_cast<char16_t>(u'0' + n++));
    Make(name.c_str(), true, false, true);
    zel::cWindow* w = W(name.c_str());
    auto* probe = new ProbeCtrl(w, u"probe", rect{0, 0, 100, 100});
    gui.ShowWindow(name.c_str());
    gui.OnMouseMove(50, PixelY(50));
    ASSERT_EQ(w->GetHoverControl(), probe);
    if (c.hide) {
      probe->Show(false);
    } else {
      probe->Ignore(true);
    }
    // Drops the enter message and the like, so that only what follows the change is counted.
    probe->got.clear();
    if (c.deactivate) {
      gui.HideWindow(name.c_str());
    } else {
      gui.OnMouseMove(200, PixelY(200));
    }
    EXPECT_EQ(w->GetHoverControl(), nullptr);
    EXPECT_EQ(std::count(probe->got.begin(), probe->got.end(), zel::WmCtrlMouseLeave), 1);
    // Takes the window off the stack, so that the next case starts with its own window alone.
    if (!c.deactivate) gui.HideWindow(name.c_str());
  }
}

// A control that hears a press must hear its end too, even if it was hidden in between, or it
// would stay pressed. The list is compared whole, so the release has to be the only message.
TEST_F(GuiTest, TheReleaseReachesThePressedControlHiddenSince) {
  Make(u"a", true, false, true);
  zel::cWindow* w = W(u"a");
  auto* probe = new ProbeCtrl(w, u"probe", rect{0, 0, 100, 100});
  gui.ShowWindow(u"a");
  gui.OnMouseMove(50, PixelY(50));
  gui.OnMouseButton(0, 0, 50, PixelY(50));
  ASSERT_EQ(w->GetFocusControl(), probe);
  probe->Show(false);
  probe->got.clear();
  gui.OnMouseButton(0, 1, 50, PixelY(50));
  EXPECT_EQ(probe->got, (std::vector<int32_t>{zel::WmLButtonUp}));
}

// The window has no controls, so there is no hovered one, and a 33 would name a control that does
// not exist.
TEST_F(GuiTest, DeactivatedWithoutHoveredControlSendsNoLeave) {
  Make(u"a");
  gui.ShowWindow(u"a");
  log.clear();
  gui.HideWindow(u"a");
  EXPECT_TRUE(Only(33).empty());
}

// Controls answer the other way round from the window functions in the table above: 0 means
// consumed, which makes the call return true, and 1 means passed on, which makes it false.
TEST_F(GuiTest, KeysGoToTheFocusedControl) {
  Make(u"a", true, false, true);
  zel::cWindow* w = W(u"a");
  auto* c = new ProbeCtrl(w, u"c", rect{0, 0, 100, 100});
  gui.ShowWindow(u"a");
  EXPECT_FALSE(gui.OnKeyDown(65));  // no focused control
  w->SetFocusControl(c);
  EXPECT_TRUE(gui.OnKeyDown(65));  // it consumed the key (answered 0)
  c->result = 1;
  EXPECT_FALSE(gui.OnChar(u'x'));
}

TEST_F(GuiTest, ActivatedReevaluatesHoverAtTheInjectedPointer) {
  Make(u"a", true, false, true);
  zel::cWindow* w = W(u"a");
  auto* c = new ProbeCtrl(w, u"c", rect{100, 100, 50, 50});
  // Set before the window is shown, because activation reads the pointer at that moment; no mouse
  // move is sent here.
  pointerX = 120;
  pointerY = PixelY(120);
  gui.ShowWindow(u"a");
  EXPECT_EQ(w->GetHoverControl(), c);
}

TEST_F(GuiTest, RelocalizeReplacesOnlyBracketedTexts) {
  zel::SetText(u"[Title]", u"Molvane title");
  // A decoy: if the lookup also took texts without brackets, the plain label would change to this.
  zel::SetText(u"Title", u"not this");
  Make(u"a");
  zel::cWindow* w = W(u"a");
  auto* bracketed = new zel::cLabelCtrl(w, u"t");
  auto* plain = new zel::cLabelCtrl(w, u"p");
  bracketed->SetText(u"[Title]", 0);
  plain->SetText(u"Title", 0);
  gui.Relocalize();
  EXPECT_EQ(bracketed->GetLabelText(), zel::cString(u"Molvane title"));
  EXPECT_EQ(bracketed->GetText(), zel::cString(u"[Title]"));  // still the id
  EXPECT_EQ(plain->GetLabelText(), zel::cString(u"Title"));
  // Later texts only change what is shown; the id stays for the next locale.
  bracketed->SetText(u"other", 0);
  EXPECT_EQ(bracketed->GetText(), zel::cString(u"[Title]"));
  // The window is told of the change of language once, not once for each label.
  EXPECT_EQ(Only(20).size(), 1u);
}

// The window starts at the origin, so the first move takes the image from (1, 2) to (11, 22). The
// second shifts it by (5, 0) to (16, 22); adding the whole position again would give x = 26.
TEST_F(GuiTest, MoveToShiftsEveryControlByTheDifference) {
  Make(u"a");
  zel::cWindow* w = W(u"a");
  auto* image = new zel::cImageCtrl(w, u"i");
  image->SetRect(1, 2, 10, 10, 0);
  w->MoveTo(10, 20);
  w->MoveTo(15, 20);
  EXPECT_EQ(image->GetRect().x, 16.0f);
  EXPECT_EQ(image->GetRect().y, 22.0f);
  EXPECT_EQ(w->GetX(), 15.0f);
}

TEST_F(GuiTest, WidgetBaseDrawsTheGuiAndRegisters) {
  std::vector<zel::cWidget*> registered;
  // The registrar is shared by all widgets and holds a reference to the local vector, so it is
  // taken out again at the end of the test.
  zel::cWidget::SetRegistrar([&](zel::cWidget* w) { registered.push_back(w); });
  {
    zel::cWidget screen(u"menu");
    EXPECT_EQ(screen.GetName(), zel::cString(u"menu"));
    EXPECT_EQ(screen.OnInput(zel::InputKeyDown, 13), 0);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0], &screen);
    RecordingWF* a = Make(u"a");
    int draws = 0;
    a->hook = [&](zel::cWindow*, int32_t code, int32_t, int32_t) {
      if (code == zel::WmDraw) ++draws;
      return -1;
    };
    gui.ShowWindow(u"a");
    // The base class draws the GUI, which reaches the shown window as one draw message.
    screen.Draw();
    EXPECT_EQ(draws, 1);
  }
  zel::cWidget::SetRegistrar(nullptr);
}

}  // namespace
