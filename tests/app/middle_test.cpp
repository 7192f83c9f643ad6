// The application layer: profile discovery at the end of loading,
// "counter.dat", the profile operations and the window operations.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/app/middle.h"
#include "engine/core/log.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "gui/window_function.h"
#include "tests/app/app_fixture.h"

namespace {

using apptest::AppTest;
using apptest::CallLog;
using apptest::FakeApp;

// Runs the application layer on real profile folders and a real "counter.dat", with a fake app
// that records what is done to each profile. A test lays out the folders, creates the app and
// calls OnEndLoading, which finds the profiles and picks the current one; only then can profiles
// be changed or deleted. The app writes "counter.dat" and frees its profiles as it is destroyed,
// so the inner blocks decide when the file can be checked. One call list serves all apps of a test
// and is cleared before the steps that compare it. The window tests add a GUI whose windows record
// the messages they receive.
class MiddleTest : public AppTest {
 protected:
  void Folder(const std::string& name) { std::filesystem::create_directories(App("profile/" + name)); }
  void Counter(uint32_t counter, const std::u16string& name) {
    testfiles::WriteOsFile(App("profile/counter.dat"), CounterBytes(counter, name));
  }
  std::string Current(FakeApp& app) { return app.GetPlayerName().Utf8String(); }

  CallLog calls_;
};

TEST_F(MiddleTest, NoProfilesMakeOneNewCurrentProfileAndCounterDatHoldsIt) {
  {
    // The block ends the app's life early, since its destruction is what writes the file compared
    // below.
    FakeApp app(&calls_);
    app.OnEndLoading();
    EXPECT_TRUE(LogHas(u"Loading complete. Finish game initialization..."));
    EXPECT_TRUE(LogHas(u"Found 0 Player profiles"));
    ASSERT_EQ(app.GetPlayerCount(), 1);
    EXPECT_EQ(Current(app), "Player");
    // The new profile took folder number 0, so the stored counter moves on to 1.
    EXPECT_EQ(app.GetStoredPlayerCounter(), 1u);
    EXPECT_EQ(app.created, std::vector<std::string>{"plr000"});
    // An index past the end gives null.
    EXPECT_EQ(app.GetPlayerAt(1), nullptr);
  }
  // At exit: counter 1 and the current name; its progress saved, then every
  // profile saved and freed.
  EXPECT_EQ(testfiles::ReadOsFile(App("profile/counter.dat")), CounterBytes(1, u"Player"));
  // The list covers the app's whole life, so it also shows that a freshly made profile has no
  // progress loaded.
  EXPECT_EQ(calls_, (CallLog{"SaveProgress Player", "Save Player", "Free Player"}));
}

TEST_F(MiddleTest, DiscoveryTakesRealFoldersInNameOrderAndPicksTheRememberedProfile) {
  struct Case {
    const char* what;
    std::u16string remembered;  // empty: no counter.dat
    std::string current;
  } cases[] = {
      {"no counter.dat", u"", "anna"},
      {"a stale name", u"zoe", "anna"},
      {"a name in other letter case", u"BOB", "Bob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round starts from an empty disk; otherwise the "counter.dat" written by the previous
    // round's app would be remembered.
    std::filesystem::remove_all(App("profile"));
    // Created out of alphabetical order, so that the order found later comes from sorting and not
    // from creation.
    Folder("bob");
    Folder("anna");
    Folder("carl");
    testfiles::WriteOsFile(App("profile/notes.txt"), std::string("a file, not a profile"));
    // A link to a folder elsewhere is never taken for a profile.
    std::filesystem::create_directories(App("elsewhere"));
    std::filesystem::create_directory_symlink(App("elsewhere"), App("profile/linked"));
    if (!c.remembered.empty()) Counter(7, c.remembered);
    calls_.clear();
    FakeApp app(&calls_);
    // The folder and the name in the profile may differ. A remembered "BOB" finds this profile,
    // and the current name is then its own spelling, "Bob".
    app.names["bob"] = "Bob";
    // An unreadable profile file still lists the profile.
    app.unreadable = {"carl"};
    app.OnEndLoading();
    EXPECT_EQ(app.created, (std::vector<std::string>{"anna", "bob", "carl"}));
    ASSERT_EQ(app.GetPlayerCount(), 3);
    // With its file unreadable, the profile goes by the name of its folder.
    EXPECT_EQ(app.GetPlayerAt(2)->GetName(), zel::cString(u"carl"));
    EXPECT_TRUE(LogHas(u"Found 3 Player profiles"));
    EXPECT_EQ(Current(app), c.current);
    // A stale name doesn't spoil the counter: with "zoe" remembered, the 7 is still taken while
    // the choice falls back to "anna".
    EXPECT_EQ(app.GetStoredPlayerCounter(), c.remembered.empty() ? 0u : 7u);
    // Loading the progress of the chosen profile is the last step of discovery.
    EXPECT_EQ(calls_.back(), "LoadProgress " + c.current);
    EXPECT_TRUE(std::filesystem::exists(App("elsewhere")));
  }
}

// A damaged or inconsistent "counter.dat" is named in the log and kept as
// found at exit, so the profile it remembers is not lost to a guess; once
// the player changes profile it is written anew.
TEST_F(MiddleTest, ADamagedCounterFileIsNamedAndKeptUntilThePlayerChangesIt) {
  // Every damaged variant starts from or imitates this valid file, which remembers "bob". Falling
  // back to "anna" therefore proves that the file was not used.
  std::vector<uint8_t> good = CounterBytes(7, u"bob");
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  std::vector<uint8_t> longName = CounterBytes(7, u"bob");
  longName[4] = 9;  // a name of 9 units in 3 units' bytes
  std::vector<uint8_t> hugeCount = CounterBytes(7, u"");
  // Sets the high bit of the count's second byte, which makes it at least 0x8000 units with no
  // name following.
  hugeCount[5] = 0x80;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } kCases[] = {
      {"empty", {}},
      {"cut in the counter", {7, 0, 0}},
      {"cut in the name", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"a name longer than the file", longName},
      {"bytes after the name", trailing},
      {"a name count no writer makes", hugeCount},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(App("profile"));
    Folder("anna");
    Folder("bob");
    testfiles::WriteOsFile(App("profile/counter.dat"), c.bytes);
    log_->Clear();
    {
      // Lives only for this block: its exit is the moment at which the damaged file could be
      // overwritten.
      FakeApp app(&calls_);
      app.OnEndLoading();
      EXPECT_EQ(Current(app), "anna");
      EXPECT_TRUE(LogHas(u"Damaged file " + zel::cPath(u"{AppPath}/profile/counter.dat").FullPath().Text() +
                         u": the profile played last is not known"))
          << log_->Dump();
    }
    // Compared byte by byte, so a repaired or rewritten file would fail as well.
    EXPECT_EQ(testfiles::ReadOsFile(App("profile/counter.dat")), c.bytes);
    {
      FakeApp app(&calls_);
      app.OnEndLoading();
      // An actual change of profile is what allows the file to be written again at exit.
      app.ChangePlayer(u"bob");
    }
    // The counter is 0 even where the damaged bytes still began with a readable 7, as with the
    // extra byte at the end: a damaged file is dropped as a whole.
    EXPECT_EQ(testfiles::ReadOsFile(App("profile/counter.dat")), CounterBytes(0, u"bob"));
  }
}

// A counter beyond 2^31 - 1 would name folders "plr-01": it counts as 0,
// and the remembered profile is still taken.
TEST_F(MiddleTest, ACounterOutOfRangeCountsAsZero) {
  // The first value out of range and the largest one possible.
  for (uint32_t counter : {0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(counter);
    std::filesystem::remove_all(App("profile"));
    Folder("anna");
    Folder("bob");
    Counter(counter, u"bob");
    log_->Clear();
    FakeApp app(&calls_);
    app.OnEndLoading();
    EXPECT_EQ(app.GetStoredPlayerCounter(), 0u);
    // The stored counter is where the search for an unused folder number starts; with no "plr000"
    // on the disk, 0 itself is free.
    EXPECT_EQ(app.GetPlayerCounter(), 0u);
    EXPECT_EQ(Current(app), "bob");
    EXPECT_TRUE(LogHas(u": the profile counter is out of range, 0 is used")) << log_->Dump();
  }
  // The app of the last round wrote its own file when the loop ended, so it is replaced here; the
  // folders are still there. This is the largest value in range and must give no warning.
  Counter(0x7FFFFFFFu, u"bob");
  log_->Clear();
  FakeApp app(&calls_);
  app.OnEndLoading();
  EXPECT_EQ(app.GetStoredPlayerCounter(), 0x7FFFFFFFu);
  EXPECT_TRUE(log_->WithTag(zel::LogWarning).empty()) << log_->Dump();
}

TEST_F(MiddleTest, ANewProfileNeverTakesAFolderInUse) {
  // No counter.dat, but plr000 and plr001 exist (plr001 only as a link).
  Folder("plr000");
  std::filesystem::create_directories(App("elsewhere"));
  std::filesystem::create_directory_symlink(App("elsewhere"), App("profile/plr001"));
  FakeApp app(&calls_);
  app.OnEndLoading();
  // Numbers 0 and 1 are taken, and a link counts as taken although discovery doesn't list it as a
  // profile.
  EXPECT_EQ(app.GetPlayerCounter(), 2u);
  // Asking again gives the same number: a number is not used up by being read.
  EXPECT_EQ(app.GetPlayerCounter(), 2u);
}

TEST_F(MiddleTest, ChangeAndDeletePlayerRules) {
  Folder("anna");
  Folder("bob");
  Folder("carl");
  FakeApp app(&calls_);
  app.OnEndLoading();
  ASSERT_EQ(Current(app), "anna");

  // The current name: nothing at all.
  calls_.clear();
  log_->Clear();
  // Changing to the current profile returns before anything is saved, loaded or logged.
  app.ChangePlayer(u"anna");
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(log_->Entries().empty());

  // Unknown: a warning, the current player stays.
  app.ChangePlayer(u"zoe");
  EXPECT_TRUE(LogHas(u"Can't find payer 'zoe', leave old player."));
  EXPECT_EQ(Current(app), "anna");

  // Another letter case finds the profile.
  calls_.clear();
  app.ChangePlayer(u"BOB");
  EXPECT_TRUE(LogHas(u"Change player 'anna' to 'BOB'"));
  // The old profile's progress is saved before the new one's is loaded. The log quotes the name as
  // asked for, while the calls carry the profile's own spelling.
  EXPECT_EQ(calls_, (CallLog{"SaveProgress anna", "LoadProgress bob"}));
  EXPECT_EQ(Current(app), "bob");

  // The current player is never deleted, in any letter case.
  calls_.clear();
  log_->Clear();
  app.DeletePlayer(u"bob");
  app.DeletePlayer(u"Bob");
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(app.GetPlayerCount(), 3);
  EXPECT_TRUE(log_->Entries().empty());

  app.DeletePlayer(u"zoe");
  EXPECT_TRUE(LogHas(u"Can't find payer 'zoe'."));
  EXPECT_EQ(app.GetPlayerCount(), 3);

  app.DeletePlayer(u"ANNA");
  EXPECT_TRUE(LogHas(u"Delete player 'ANNA'"));
  // The stored files are deleted while the object still exists, and the object is freed after
  // that.
  EXPECT_EQ(calls_, (CallLog{"Delete anna", "Free anna"}));
  ASSERT_EQ(app.GetPlayerCount(), 2);
  // GetFirstPlayer restarts the walk and GetNextPlayer moves it on; past the last profile it keeps
  // returning null.
  EXPECT_EQ(app.GetFirstPlayer()->GetName(), zel::cString(u"bob"));
  EXPECT_EQ(app.GetNextPlayer()->GetName(), zel::cString(u"carl"));
  EXPECT_EQ(app.GetNextPlayer(), nullptr);
  EXPECT_EQ(app.GetNextPlayer(), nullptr);
}

TEST_F(MiddleTest, ProfilesOfTheSameNameAreChangedAndDeletedByObject) {
  // Two profiles whose files gave no name, and a named one.
  Folder("plr000");
  Folder("plr001");
  Folder("plr002");
  FakeApp app(&calls_);
  app.names = {{"plr000", ""}, {"plr001", ""}, {"plr002", "carl"}};
  app.OnEndLoading();
  // These pointers stay valid while profiles are changed, but "first" is freed by its deletion
  // further down and must not be used after that.
  cPlayerBase* first = app.GetPlayerAt(0);
  cPlayerBase* second = app.GetPlayerAt(1);
  cPlayerBase* carl = app.GetPlayerAt(2);
  // Nothing is remembered, so the first profile in folder order is current.
  ASSERT_EQ(app.GetCurrentPlayer(), first);
  EXPECT_EQ(app.IndexOf(second), 1);
  EXPECT_EQ(app.IndexOf(nullptr), -1);

  // By name the second empty-named profile can never be reached; by object
  // it can.
  calls_.clear();
  app.ChangePlayer(second);
  EXPECT_EQ(app.GetCurrentPlayer(), second);
  // The names are empty, so each record ends right after its space.
  EXPECT_EQ(calls_, (CallLog{"SaveProgress ", "LoadProgress "}));

  // The current one is never deleted; another one of the same name is.
  calls_.clear();
  app.DeletePlayer(second);
  EXPECT_EQ(app.GetPlayerCount(), 3);
  app.DeletePlayer(first);
  // Only one pair is recorded, so the refused deletion of the current profile left no trace and
  // this one removed exactly one object.
  EXPECT_EQ(calls_, (CallLog{"Delete ", "Free "}));
  ASSERT_EQ(app.GetPlayerCount(), 2);
  EXPECT_EQ(app.GetPlayerAt(0), second);
  EXPECT_EQ(app.GetPlayerAt(1), carl);

  // A profile that is not in the list changes and deletes nothing.
  apptest::FakePlayer stranger(nullptr, u"x", u"x", true);
  calls_.clear();
  app.ChangePlayer(&stranger);
  app.DeletePlayer(&stranger);
  // The cast selects the form that takes an object instead of a name; null is ignored there.
  app.ChangePlayer(static_cast<cPlayerBase*>(nullptr));
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(app.GetCurrentPlayer(), second);
  EXPECT_EQ(app.GetPlayerCount(), 2);
}

// --- window operations ---------------------------------------------------------------

class RecordingWF : public zel::cWindowFunction {
 public:
  explicit RecordingWF(std::vector<std::string>* log) : log_(log) {}
  int32_t OnMessage(zel::cWindow* w, int32_t code, int32_t p1, int32_t p2) override {
    // Drawing and updating are left out, so a test can compare the whole list of messages exactly.
    if (code != zel::WmDraw && code != zel::WmUpdate) {
      // An entry is the window's name and the code, such as "a 11". Only the delete confirmation
      // adds its first parameter, as in "profile_select 36865 3". Closed depends on this format.
      log_->push_back(w->GetName().Utf8String() + " " + std::to_string(code) +
                      (code == kWmDeleteProfileConfirmed ? " " + std::to_string(p1) : ""));
    }
    // Passed on to the base class, so recording doesn't replace the normal handling of the
    // message.
    return cWindowFunction::OnMessage(w, code, p1, p2);
  }

 private:
  // Belongs to the fixture and is shared by its windows, so the entries keep the order across
  // windows.
  std::vector<std::string>* log_;
};

class FakeBox : public cMessageBoxState {
 public:
  zel::cString GetMessageBoxId() const override { return id; }
  // Plain fields stand behind both getters, so a test can change the answer between two calls to
  // the app.
  int32_t GetMessageBoxResult() const override { return result; }
  zel::cString id;
  int32_t result = 0;
};

class WindowOpsTest : public MiddleTest {
 protected:
  void SetUp() override {
    MiddleTest::SetUp();
    gui_ = std::make_unique<cGUI>(1024.0f, 768.0f);
    for (const char16_t* name : {u"a", u"dump", u"profile_add", u"profile_select", u"z"}) {
      // Each window gets its own function object, all writing into the one list.
      gui_->CreateWindow(name, std::make_unique<RecordingWF>(&msgs_));
    }
  }
  void TearDown() override {
    gui_.reset();
    MiddleTest::TearDown();
  }
  // The windows that received a close request.
  std::vector<std::string> Closed() const {
    std::vector<std::string> out;
    for (const auto& m : msgs_) {
      // The space is part of the match: "a 11" counts as a close request, "a 111" does not. The
      // size check makes sure that a name is left once the three characters are cut off.
      if (m.size() > 3 && m.compare(m.size() - 3, 3, " 11") == 0) out.push_back(m.substr(0, m.size() - 3));
    }
    return out;
  }

  std::unique_ptr<cGUI> gui_;
  std::vector<std::string> msgs_;
};

TEST_F(WindowOpsTest, ShowWindowClosesByItsRules) {
  // "dump" is shown as well but is missing here on purpose: it never gets a close request from
  // these calls.
  const std::vector<std::string> all = {"a", "profile_add", "profile_select", "z"};
  struct Case {
    const char16_t* name;
    // Names are compared exactly, so "Main" closes nothing while "main" closes all of the list
    // above.
    std::vector<std::string> closed;
  } cases[] = {
      {u"main", all},          {u"options", all}, {u"highscores", all},
      {u"help", all},          {u"escape", all},  {u"profile_select", {"profile_add"}},
      {u"profile_add", {}},    {u"map", {}},      {u"Main", {}},
  };
  FakeApp app(&calls_);
  int32_t mode = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(zel::cString(c.name).Utf8String());
    // Close requests go only to shown windows, so every case has to start with the same five
    // shown.
    gui_->HideAllWindows();
    for (const char16_t* name : {u"a", u"dump", u"profile_add", u"profile_select", u"z"}) {
      gui_->ShowWindow(name);
    }
    // Cleared after the windows are shown, so only messages caused by the app's own call are left.
    msgs_.clear();
    // The mode rises with every case, so a value left over from the previous one can't pass. The
    // call succeeds even for names without a window in this GUI, such as "map".
    EXPECT_TRUE(app.ShowWindow(c.name, ++mode));
    EXPECT_EQ(Closed(), c.closed);
    EXPECT_EQ(app.GetShowMode(), mode);
  }
  // A window that is not shown gets no close request.
  gui_->HideAllWindows();
  gui_->ShowWindow(u"a");
  msgs_.clear();
  app.CloseAllWindows();
  EXPECT_EQ(Closed(), std::vector<std::string>{"a"});
}

TEST_F(WindowOpsTest, DeleteConfirmationReachesTheProfileWindow) {
  FakeApp app(&calls_);
  FakeBox box;
  // The app keeps using this object, so the id and result set in the loop are what it reads each
  // time.
  app.SetMessageBox(&box);
  struct Case {
    const char16_t* name;
    const char16_t* id;
    int32_t result;
    // Only result 0 on the window "messagebox" with an id of "delete=" and a complete number is
    // passed on. With "delete=3" the profile window gets the 3 as its parameter; "delete=" has no
    // number and "delete=3x" has something after it, so neither sends anything.
    std::vector<std::string> sent;
  } cases[] = {
      {u"messagebox", u"delete=3", 0, {"profile_select 36865 3"}},
      {u"messagebox", u"delete=3", 1, {}},
      {u"messagebox", u"exit_game", 0, {}},
      {u"messagebox", u"delete=", 0, {}},
      {u"messagebox", u"delete=3x", 0, {}},
      {u"messagebox", u"remove=3", 0, {}},
      {u"options", u"delete=3", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zel::cString(c.id).Utf8String());
    box.id = c.id;
    box.result = c.result;
    msgs_.clear();
    app.OnWindowClosed(c.name);
    EXPECT_EQ(msgs_, c.sent);
  }
}

TEST_F(WindowOpsTest, LoadWindowFillsTheWindowAndAlwaysSendsRelocalizeThenFilled) {
  apptest::WriteText(Static("gui/good.lua"),
                     "function FillWindow(w) createLabelCtrl(w, 'caption') end\n");
  apptest::WriteText(Static("gui/broken.lua"), "function FillWindow(w\n");
  apptest::WriteText(Static("gui/none.lua"), "x = 1\n");
  apptest::WriteText(Static("gui/raises.lua"), "function FillWindow(w) error('boom') end\n");
  FakeApp app(&calls_);
  struct Case {
    const char16_t* name;
    const char* script;
    // The controls in the window afterwards. A script that defines no "FillWindow" leaves 0,
    // though the case before it defined one that adds a label.
    size_t controls;
    bool error;
  } cases[] = {
      {u"good", "gui/good.lua", 1, false},
      // The previous window's "FillWindow" is not called on this one.
      {u"none", "gui/none.lua", 0, false},
      {u"broken", "gui/broken.lua", 0, true},
      {u"missing", "gui/missing.lua", 0, true},
      {u"raises", "gui/raises.lua", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    msgs_.clear();
    // Cleared in every round, so "raises" has to stay the last case: its message is looked for
    // after the loop.
    log_->Clear();
    zel::cWindow* w =
        app.LoadWindow(c.name, zel::cPath(StaticEngine(c.script)), std::make_unique<RecordingWF>(&msgs_));
    // A window comes back even when its script is missing, broken or raises an error; the failure
    // shows only in the log.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(gui_->GetWindow(c.name), w);
    EXPECT_EQ(w->GetControlCount(), c.controls);
    const std::string n = zel::cString(c.name).Utf8String();
    // The same three messages in the same order are expected in every case, so a window function
    // can rely on them whether or not the script worked.
    EXPECT_EQ(msgs_, (std::vector<std::string>{n + " 8", n + " 20", n + " 12"}));
    EXPECT_EQ(!log_->WithTag(zel::LogError).empty(), c.error) << log_->Dump();
  }
  // The error of "FillWindow" reaches the log with Lua's own message.
  EXPECT_TRUE(LogHas(u"boom")) << log_->Dump();
}

}  // namespace
