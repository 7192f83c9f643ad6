// The profile windows as a player uses them: naming the first profile,
// adding one, choosing one, and deleting one by its row (never by its
// name), with the list's rows always the profiles.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "game/message_box_wf.h"
#include "game/player.h"
#include "game/profile_add_wf.h"
#include "game/profile_select_wf.h"
#include "gui/edit_ctrl.h"
#include "gui/slider_ctrl.h"
#include "gui/sys_list.h"
#include "tests/game/menu_fixture.h"
#include "tests/support/game_layers.h"

namespace gametest {
namespace {

// Drives the profile windows through the real GUI and checks three things against each other: the
// application's profiles, the list's rows and the folders on disk. Profiles are written to disk
// before Start, because the end of loading is what reads them; the fixture itself supplies "Ann"
// in plr000. After that, a test opens a window, clicks or types, and runs 20 steps so that fades
// end and posted messages arrive before it looks at the result. Rows and profiles share one index,
// which the deletion tests rely on.
class ProfileWindowsTest : public MenuTest {
 protected:
  // A saved profile in that folder with that name (before Start).
  void Profile(const char16_t* folder, const char16_t* name) {
    // No progress host is needed, since only player.dat is written. The object is gone on return,
    // and the application meets the profile through its file alone.
    cPlayer player(folder, nullptr);
    player.SetName(name);
    player.Save();
  }
  zel::cListSysCtrl* List() const {
    // Null if the window or the control is missing. Rows and SelectRow use the result unchecked,
    // so the list window must exist before they are called.
    return dynamic_cast<zel::cListSysCtrl*>(Ctrl(u"profile_select", u"lstProfile"));
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int32_t i = 0; i < List()->GetCount(); ++i) rows.push_back(List()->GetItemText(i).Utf8String());
    return rows;
  }
  std::vector<std::string> Profiles() const {
    std::vector<std::string> names;
    for (int32_t i = 0; i < app_->GetPlayerCount(); ++i) {
      names.push_back(app_->GetPlayerAt(i)->GetName().Utf8String());
    }
    return names;
  }
  void OpenList() {
    app_->ShowWindow(u"profile_select", kShowFromMenu);
    // 20 steps of 33 ms are 660 ms, longer than the half second a fade takes.
    Steps(20);
  }
  // Backspace over the "Player" the window puts in the edit.
  void ClearName() {
    // One press for each of the six letters of "Player"; if that preset text changes length, this
    // count must follow.
    for (int i = 0; i < 6; ++i) Key(8);
  }
  void Type(const std::u16string& text) {
    // Characters go straight to the GUI, one UTF-16 unit at a time, and not through Key. No window
    // is named, so the one to be typed into must already be up.
    for (char16_t unit : text) Gui()->OnChar(unit);
  }
  std::string Typed(const char16_t* window) const {
    auto* edit = dynamic_cast<zel::cEditCtrl*>(Ctrl(window, u"name"));
    return edit ? edit->GetEditText().Utf8String() : "<none>";
  }
  void SelectRow(int32_t row) { List()->SelectItem(row, true, false); }
  // "btDelete", then the box answered with the button given.
  void DeleteRow(int32_t row, const char16_t* answer) {
    // The selection comes first because btDelete acts on the selected row. The steps after the
    // click let the box fade in, and those after the answer let it hide before the caller compares
    // rows.
    SelectRow(row);
    Click(u"profile_select", u"btDelete");
    Steps(20);
    Click(u"messagebox", answer);
    Steps(20);
  }
};

TEST_F(ProfileWindowsTest, ANameMustNotBeEmptyNorTakenInAnyLetterCase) {
  Profile(u"plr001", u"Bob");
  Start();
  struct Case {
    std::u16string typed;
    const char* error;
    const char* name;
  };
  // Outer spaces are cut before the checks, so three spaces count as empty and "  Carl " passes as
  // "Carl". A taken name is still handed back beside its error. "Bobby" passes although "Bob"
  // exists: whole names are compared, not beginnings.
  const std::vector<Case> cases = {
      {u"", "ErrorEmptyPlayerName", ""},
      {u"   ", "ErrorEmptyPlayerName", ""},
      {u"bob", "ErrorPlayerExist", "bob"},
      {u"ANN", "ErrorPlayerExist", "ANN"},
      {u"  Carl ", "", "Carl"},
      {u"Bobby", "", "Bobby"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a name left from the case before cannot pass for a result.
    zel::cString name;
    EXPECT_EQ(cProfileAddWF::CheckName(c.typed, &name).Utf8String(), c.error);
    EXPECT_EQ(name.Utf8String(), c.name);
  }
}

TEST_F(ProfileWindowsTest, TheRefusedCharactersNeverReachTheNameEdit) {
  Start();
  app_->ShowWindow(u"profile_add", kShowFromMenu);
  Steps(20);
  // The window puts "Player" in the edit; it is typed after that.
  EXPECT_EQ(Typed(u"profile_add"), "Player");
  Type(u"_a_b");
  // Both underscores are dropped, and "a" and "b" land behind the preset text.
  EXPECT_EQ(Typed(u"profile_add"), "Playerab");
  // The plain circumflex is a name's character; U+02C6 and the others not.
  Type(u"^\u02C6!$%'()[],.?+-*/:\u2026");
  EXPECT_EQ(Typed(u"profile_add"), "Playerab^");
}

TEST_F(ProfileWindowsTest, AnEmptyOrTakenNameKeepsTheWindowOpenWithTheErrorBox) {
  Start();
  app_->ShowWindow(u"profile_add", kShowFromMenu);
  Steps(20);
  ClearName();
  // Differs from the fixture's "Ann" only in letter case, which is enough to be refused.
  Type(u"ann");
  EXPECT_EQ(Typed(u"profile_add"), "ann");
  EXPECT_EQ(Key(kKeyEnter), 1);
  EXPECT_EQ(Text(u"messagebox", u"line0"), "There is a player of that name already.");
  EXPECT_EQ(app_->GetPlayerCount(), 1);
  Steps(20);
  Key(kKeyEnter);  // the box's "Ok"
  Steps(20);
  EXPECT_EQ(Shown(), std::vector<std::string>{"profile_add"});
}

TEST_F(ProfileWindowsTest, AddingMakesANewFolderFromTheCounterAndMakesItCurrent) {
  Start();
  OpenList();
  EXPECT_EQ(Rows(), std::vector<std::string>{"Ann"});
  // Read before the click, because adding moves the counter on. The new folder must carry this old
  // value, and the stored counter must be one higher.
  const uint32_t counter = app_->GetPlayerCounter();  // past the taken folders
  Click(u"profile_select", u"btAdd");
  Steps(20);
  EXPECT_EQ(Shown(), std::vector<std::string>{"profile_add"});
  ClearName();
  Type(u"Zoe");
  Click(u"profile_add", u"ok");
  Steps(20);
  // Back in the list, refilled with the new profile selected.
  EXPECT_EQ(Shown(), std::vector<std::string>{"profile_select"});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann", "Zoe"}));
  EXPECT_EQ(List()->FindSelected(0), 1);
  auto* zoe = dynamic_cast<cPlayer*>(app_->GetCurrentPlayer());
  ASSERT_NE(zoe, nullptr);
  EXPECT_EQ(zoe->GetName(), zel::cString(u"Zoe"));
  zel::cString folder;
  // Padded to three digits, so a counter of 1 gives "plr001", the form the other folders have.
  zel::Format(folder, u"plr%03i", counter);
  EXPECT_EQ(zoe->GetFolderName(), folder);
  EXPECT_EQ(app_->GetStoredPlayerCounter(), counter + 1);
  EXPECT_TRUE(std::filesystem::is_directory(temp_.Os("app/profile/") + folder.Utf8String()));

  // Cancel adds nothing and goes back to the list.
  Click(u"profile_select", u"btAdd");
  Steps(20);
  Key(kKeyEscape);
  Steps(20);
  EXPECT_EQ(Shown(), std::vector<std::string>{"profile_select"});
  EXPECT_EQ(app_->GetPlayerCount(), 2);
}

TEST_F(ProfileWindowsTest, TheFirstStartNamesTheUnnamedProfileAndShowsTheMenu) {
  // With the fixture's only profile gone before loading ends, Start finds no named one and opens
  // profile_new instead of the main menu.
  std::filesystem::remove_all(temp_.Os("app/profile/plr000"));
  Start();
  EXPECT_EQ(Shown(), std::vector<std::string>{"profile_new"});
  EXPECT_EQ(Ctrl(u"profile_new", u"cancel"), nullptr);
  ClearName();
  Type(u"Mia");
  // Esc does nothing here: there is no way around the name.
  Key(kKeyEscape);
  // Enter still has to reach the window here, so this also fails if the Esc before it had closed
  // it.
  Key(kKeyEnter);
  Steps(20);
  EXPECT_EQ(app_->GetPlayerName(), zel::cString(u"Mia"));
  // Still one: the unnamed profile was given the name, and no second one was added.
  EXPECT_EQ(app_->GetPlayerCount(), 1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"main"});
  EXPECT_EQ(Text(u"main", u"lbProfile"), "Player: Mia");
}

TEST_F(ProfileWindowsTest, ChoosingAndEscapeInTheList) {
  Profile(u"plr001", u"Bob");
  Start();
  OpenList();
  // No row selected: Esc does nothing.
  List()->SelectItem(0, false, false);
  // The result 1 means the key was taken, even though nothing happens.
  EXPECT_EQ(Key(kKeyEscape), 1);
  Steps(20);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"main", "profile_select"}));
  // A selected row: Esc goes back without changing the profile.
  SelectRow(1);
  Key(kKeyEscape);
  Steps(20);
  EXPECT_EQ(Shown(), std::vector<std::string>{"main"});
  EXPECT_EQ(app_->GetPlayerName(), zel::cString(u"Ann"));
  // Enter chooses it.
  OpenList();
  SelectRow(1);
  Key(kKeyEnter);
  Steps(20);
  EXPECT_EQ(app_->GetPlayerName(), zel::cString(u"Bob"));
  EXPECT_EQ(Shown(), std::vector<std::string>{"main"});
}

TEST_F(ProfileWindowsTest, DeletingByRowSwitchesToTheNeighbourFirstAndKeepsRowsAsProfiles) {
  struct Case {
    const char* what;
    int32_t current;  // row made current first
    int32_t row;      // row deleted
    std::vector<std::string> after;
    const char* current_after;
  };
  // The neighbour is the row above, or the second row when row 0 goes. Deleting row 2 therefore
  // leads to row 1, "Bob". In the last case the row above is "Ann", who is current already.
  const std::vector<Case> cases = {
      {"the first row: the second becomes current", 0, 0, {"Bob", "Cy"}, "Bob"},
      {"a later row: the row above becomes current", 2, 2, {"Ann", "Bob"}, "Bob"},
      {"a middle row that is not current", 0, 1, {"Ann", "Cy"}, "Ann"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before the folders are removed: the application saves its profiles when it ends,
    // and would otherwise write into the cleared place.
    app_.reset();
    std::filesystem::remove_all(temp_.Os("app/profile"));
    Profile(u"plr000", u"Ann");
    Profile(u"plr001", u"Bob");
    Profile(u"plr002", u"Cy");
    ConnectGameLayers();
    app_ = std::make_unique<cTolvar>();
    Start();
    app_->ChangePlayer(app_->GetPlayerAt(c.current));
    OpenList();
    // The row doubles as the folder's last digit, because the three profiles were saved as plr000
    // to plr002 in row order.
    const std::string gone = temp_.Os("app/profile/plr00") + std::to_string(c.row);
    DeleteRow(c.row, u"ok");
    EXPECT_EQ(Profiles(), c.after);
    EXPECT_EQ(Rows(), c.after);
    EXPECT_EQ(app_->GetPlayerName().Utf8String(), c.current_after);
    EXPECT_FALSE(std::filesystem::exists(gone));
  }
}

TEST_F(ProfileWindowsTest, TheQuestionNamesTheProfileAndNoDeletesNothing) {
  Profile(u"plr001", u"Bob");
  Start();
  OpenList();
  SelectRow(1);
  Click(u"profile_select", u"btDelete");
  // The identifier carries the row, not the name, so the answer can be matched to a profile even
  // when names are equal.
  EXPECT_EQ(app_->GetMessageBoxWF()->GetId(), zel::cString(u"delete=1"));
  EXPECT_EQ(Text(u"messagebox", u"title"), "Warning");
  EXPECT_EQ(Text(u"messagebox", u"line0"), "Delete the player \"Bob\"?");
  Steps(20);
  Click(u"messagebox", u"cancel");
  Steps(20);
  EXPECT_EQ(Profiles(), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(Rows(), Profiles());
}

TEST_F(ProfileWindowsTest, TheOnlyProfileIsNeverDeleted) {
  Start();
  OpenList();
  SelectRow(0);
  Click(u"profile_select", u"btDelete");
  EXPECT_EQ(Text(u"messagebox", u"title"), "Error");
  EXPECT_EQ(Text(u"messagebox", u"line0"), "The only player cannot be deleted.");
  EXPECT_FALSE(Ctrl(u"messagebox", u"cancel")->HasFlag(zel::CtrlVisible));
  // With no identifier, this box's "Ok" has no deletion to confirm.
  EXPECT_TRUE(app_->GetMessageBoxWF()->GetId().Empty());
  Steps(20);
  Click(u"messagebox", u"ok");
  Steps(20);
  // A confirmation that arrives anyway, or for a row no profile has, does
  // nothing.
  for (int32_t row : {0, 1, -1, 7}) Window(u"profile_select")->SendMessage(kWmDeleteProfileConfirmed, row, 0);
  // Row 0 does exist, but it is the last profile left; 1, -1 and 7 match none.
  EXPECT_EQ(Profiles(), std::vector<std::string>{"Ann"});
  EXPECT_EQ(Rows(), Profiles());
}

TEST_F(ProfileWindowsTest, TwoProfilesWithoutNameAreDeletedByTheirRow) {
  // Two profiles whose files could not be read: both have no name.
  for (const char* folder : {"plr000", "plr001"}) {
    std::filesystem::create_directories(temp_.Os("app/profile/") + folder);
    // An empty file fails to load, and the profile keeps its empty starting name.
    testfiles::WriteOsFile(temp_.Os("app/profile/") + folder + "/player.dat", std::string());
  }
  Profile(u"plr002", u"Cy");
  Start();
  ASSERT_EQ(Profiles(), (std::vector<std::string>{"", "", "Cy"}));
  // The pointer serves as identity, since the two names cannot tell the profiles apart. It stays
  // valid because row 0 is the one deleted.
  cPlayerBase* second = app_->GetPlayerAt(1);
  app_->ChangePlayer(app_->GetPlayerAt(2));
  OpenList();
  // The list shows "Player" for an empty name, while the profile's own name stays empty.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Player", "Player", "Cy"}));
  DeleteRow(0, u"ok");
  EXPECT_EQ(app_->GetPlayerCount(), 2);
  // The first went; the second (same empty name) is the one now current.
  EXPECT_EQ(app_->GetPlayerAt(0), second);
  // "Cy" was current before, so the switch to the neighbour happens even when the deleted row was
  // not the current one.
  EXPECT_EQ(app_->GetCurrentPlayer(), second);
  EXPECT_FALSE(std::filesystem::exists(temp_.Os("app/profile/plr000")));
  EXPECT_TRUE(std::filesystem::exists(temp_.Os("app/profile/plr001/player.dat")));
  EXPECT_EQ(List()->GetCount(), 2);
}

TEST_F(ProfileWindowsTest, TheSliderRunsUpwardsWhileTheListRunsDownwards) {
  struct Case {
    int32_t rows, value, top;
  };
  // The top row is rows - 1 - value, held within the list: value 4 of 10 gives 5, 12 gives -3 and
  // so 0, and -3 gives 12 and so 9. An empty list gives 0.
  const std::vector<Case> cases = {
      {10, 9, 0}, {10, 0, 9}, {10, 4, 5}, {1, 0, 0}, {0, 0, 0}, {10, 12, 0}, {10, -3, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cProfileSelectWF::TopIndexForSlider(c.rows, c.value), c.top)
        << c.rows << " " << c.value;
  }
  // Nine more beside "Ann" make ten rows. The digit is built from a single character, so i must
  // not go past 9.
  for (int i = 1; i <= 9; ++i) Profile((u"plr00" + std::u16string(1, u'0' + i)).c_str(), u"P");
  Start();
  OpenList();
  auto* slider = dynamic_cast<zel::cSliderCtrl*>(Ctrl(u"profile_select", u"slProfile"));
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->GetMin(), 0.0f);
  EXPECT_EQ(slider->GetMax(), 9.0f);
  EXPECT_EQ(slider->GetValue(), 9.0f);  // the list at its top
  Window(u"profile_select")->SendMessage(zel::NotifySliderMoved, 6, slider->GetId());
  // 10 - 1 - 6 = 3. The slider itself still stands at 9, which would give 0, so the position comes
  // from the value in the message.
  EXPECT_EQ(List()->GetTopIndex(), 3);
}

}  // namespace
}  // namespace gametest
