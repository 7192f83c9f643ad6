// The game application: the end of loading, screens by name, the window
// closing rules, the message box, the pointer, the level list and the
// current player's resources and bank.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/text.h"
#include "engine/math/byte_stream.h"
#include "engine/render/texture.h"
#include "game/message_box_wf.h"
#include "game/map_screen.h"
#include "game/achieve_screen.h"
#include "game/player.h"
#include "level/level_widget.h"
#include "screens/achieve_widget.h"
#include "screens/comics_widget.h"
#include "screens/map_widget.h"
#include "tests/game/tolvar_fixture.h"
#include "world/point.h"
#include "tests/support/files_temp_folder.h"

namespace gametest {
namespace {

// The comics window's function, counting its close requests.
class CountingComicsWF : public cStandInWF {
 public:
  // The counter belongs to the test and is only borrowed here, so the test can read it and set it
  // back to zero between cases while the window owns this object.
  explicit CountingComicsWF(int* closes) : closes_(closes) {}
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override {
    // The request is counted and then still passed to the base class, so counting does not change
    // how the window answers it.
    if (code == zel::WmCloseRequest) ++*closes_;
    return cStandInWF::OnMessage(window, code, p1, p2);
  }

 private:
  int* closes_;
};

std::string Bytes(const zel::cByteStream* stream) {
  return stream ? std::string(reinterpret_cast<const char*>(stream->Data()), stream->Size())
                : std::string("<none>");
}

TEST_F(TolvarTest, TheEndOfLoadingWithoutLevelFilesMakesTheDefaultLevelAndShowsTheMenu) {
  // No level file has been written to the data folder, so the end of loading has to fall back to
  // one default level at index 0.
  app_->OnEndLoading();

  EXPECT_EQ(app_->GetLevelCount(), 1);
  EXPECT_EQ(app_->GetLevelIndex(), 0);
  cLevelWidget* level = app_->GetLevelWidget();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetCounters().newLevels, 1);
  // The default level is made once the profile and the HUD exist.
  EXPECT_TRUE(level->GetCounters().hudAtNewLevel);
  EXPECT_NE(app_->GetPlayer(), nullptr);
  EXPECT_EQ(CountWarnings("Levels not found, add default level"), 1);
  EXPECT_EQ(CountWarnings("Map not found. New widget created."), 1);
  EXPECT_EQ(CountWarnings("Achieve not found. New widget created."), 1);

  // The menu is not a screen of its own: it is the achievements screen in menu mode, with the
  // "main" window shown over it.
  EXPECT_EQ(game_->GetFocusName(), zel::cString(u"achieve"));
  EXPECT_TRUE(app_->GetAchieveWidget()->IsMenuMode());
  EXPECT_EQ(Shown(), std::vector<std::string>{"main"});
  EXPECT_FALSE(game_->IsRunInBackground());
  EXPECT_FALSE(game_->IsConsoleEnabled());
  EXPECT_TRUE(Gui()->IsCursorDrawing());
  // The comics screen (its comics are not in this data folder), the hint
  // function handed to all three screens.
  auto* comics = dynamic_cast<cComicsWidget*>(app_->GetComicsScreen());
  ASSERT_NE(comics, nullptr);
  EXPECT_EQ(comics->GetSlideCount(), 0);
  EXPECT_NE(level->GetHintFunction(), nullptr);
  // The pointers are compared, not their contents: the three screens must share one hint function.
  EXPECT_EQ(level->GetHintFunction(),
            dynamic_cast<cMapWidget*>(app_->GetMapWidget())->GetHintFunction());
  EXPECT_EQ(level->GetHintFunction(),
            dynamic_cast<cAchieveWidget*>(app_->GetAchieveWidget())->GetHintFunction());
  EXPECT_NE(level->GetTrainFunction(), nullptr);
  // These windows only have to exist; the check of the shown windows above allows none but "main"
  // to be visible.
  for (const char16_t* window : {u"escape", u"messagebox", u"main", u"map", u"level", u"options",
                                 u"hint", u"start", u"finish", u"achieve", u"train", u"locale",
                                 u"comics", u"profile_add", u"profile_new", u"profile_select"}) {
    EXPECT_TRUE(Gui()->HasWindow(window)) << zel::cString(window).Utf8String();
  }
  // Both getters must lead to the same object, seen through two types; the cast makes the
  // addresses comparable.
  EXPECT_EQ(app_->GetMessageBox(), static_cast<cMessageBoxState*>(app_->GetMessageBoxWF()));
  EXPECT_EQ(GetServices(), app_.get());
}

// One call of ChangeWidget with the state expected after it. The last field is the number of close
// requests the comics window gets during that call.
struct ChangeCase {
  const char16_t* newName;
  const char16_t* oldName;
  const char* focused;
  std::vector<std::string> shown;
  bool menuMode;
  int32_t showMode;
  int comicsCloses;
};

TEST_F(TolvarTest, ChangeWidgetFocusesTheScreenAndShowsItsWindow) {
  // Each row starts from the menu, so a row that does nothing expects that state again:
  // achievements focused, "main" shown, menu mode on and show mode 2. Going from "comics" to "map"
  // instead focuses the map, shows its window with mode 1 and sends one close request.
  const std::vector<ChangeCase> cases = {
      {u"menu", u"map", "achieve", {"main"}, true, 2, 0},
      {u"achieve", u"menu", "achieve", {"achieve"}, false, 1, 0},
      {u"map", u"achieve", "map", {"map"}, true, 1, 0},
      {u"level", u"map", "level", {"start"}, true, 1, 0},
      {u"comics", u"map", "comics", {"comics"}, true, 2, 0},
      // Leaving the comics closes their window, even when hidden already.
      {u"map", u"comics", "map", {"map"}, true, 1, 1},
      {u"menu", u"comics", "achieve", {"main"}, true, 2, 1},
      // Equal names do nothing, not even the close request.
      {u"comics", u"comics", "achieve", {"main"}, true, 2, 0},
      {u"map", u"map", "achieve", {"main"}, true, 2, 0},
      // A name no screen has changes nothing further.
      {u"nowhere", u"map", "achieve", {"main"}, true, 2, 0},
  };
  app_->OnEndLoading();
  int closes = 0;
  // This takes the place of the comics window made at the end of loading, so it must come after
  // that call.
  Gui()->CreateWindow(u"comics", std::make_unique<CountingComicsWF>(&closes));
  for (const ChangeCase& c : cases) {
    const std::string label = zel::cString(c.newName).Utf8String() + " from " +
                              zel::cString(c.oldName).Utf8String();
    // Every case starts on the menu, the comics window present and hidden.
    app_->ChangeWidget(u"menu", u"loading");
    ASSERT_FALSE(Gui()->IsWindowShown(u"comics"));
    // Cleared after the return to the menu, so that only requests from the change under test are
    // counted.
    closes = 0;
    app_->ChangeWidget(c.newName, c.oldName);
    EXPECT_EQ(game_->GetFocusName().Utf8String(), c.focused) << label;
    EXPECT_EQ(Shown(), c.shown) << label;
    EXPECT_EQ(app_->GetAchieveWidget()->IsMenuMode(), c.menuMode) << label;
    EXPECT_EQ(app_->GetShowMode(), c.showMode) << label;
    EXPECT_EQ(closes, c.comicsCloses) << label;
  }
}

// The map may offer more levels than there are records, and choosing such a level must not disturb
// the one already loaded.
TEST_F(TolvarTest, ChangeWidgetToTheLevelLoadsTheMapsLevelOnlyWhenItExists) {
  app_->OnEndLoading();
  cLevelWidget* level = app_->GetLevelWidget();
  // Six points on the map, level 0 chosen.
  auto* map = dynamic_cast<cMapWidget*>(app_->GetMapWidget());
  // The points carry level indices 0 to 5 while the application holds a single record, so index 5
  // exists on the map but not in the level list.
  for (int32_t i = 0; i < 6; ++i) {
    static_cast<cPoint*>(map->CreateObject(kTypePoint))->levelIndex = i;
  }
  map->SetCurrentLevel(0);
  app_->ChangeWidget(u"level", u"map");
  // The default level was made as a new level, not loaded, so this is the first load counted.
  EXPECT_EQ(level->GetCounters().loads, 1);
  // The addresses are compared: the level screen is handed the application's own record, not a
  // copy.
  EXPECT_EQ(level->GetCounters().lastRecord, app_->GetLevelRecord(0));
  // A map level beyond the records keeps the previous level, and still
  // focuses the level with its briefing.
  map->SetCurrentLevel(5);
  app_->ChangeWidget(u"level", u"map");
  // The count staying at 1 shows that no load was tried for index 5, although the focus and the
  // briefing window still change.
  EXPECT_EQ(level->GetCounters().loads, 1);
  EXPECT_EQ(app_->GetLevelIndex(), 0);
  EXPECT_EQ(game_->GetFocusName(), zel::cString(u"level"));
  EXPECT_EQ(Shown(), std::vector<std::string>{"start"});
}

// The windows shown beforehand and those expected after the call. The expected names are in
// alphabetical order, not in the order of opening: "level" then "escape" is expected as "escape",
// "level".
struct ShowCase {
  const char16_t* name;
  int32_t mode;
  std::vector<const char16_t*> before;
  std::vector<std::string> after;
};

TEST_F(TolvarTest, ShowWindowClosesWhatTheWindowReplacesAndStoresTheMode) {
  const std::vector<ShowCase> cases = {
      // Options from the escape window open over it; from the menu they
      // replace it.
      {u"options", 2, {u"level", u"escape"}, {"escape", "level", "options"}},
      {u"options", 1, {u"main"}, {"options"}},
      // The escape window closes only the options.
      {u"escape", 1, {u"level", u"options"}, {"escape", "level"}},
      {u"escape", 2, {u"level"}, {"escape", "level"}},
      // The language from the escape window keeps the level's HUD.
      {u"locale", 2, {u"level", u"escape"}, {"escape", "level", "locale"}},
      {u"locale", 1, {u"main"}, {"locale"}},
      // Windows shown over the others.
      {u"messagebox", 1, {u"main"}, {"main", "messagebox"}},
      {u"hint", 1, {u"level"}, {"hint", "level"}},
      {u"train", 2, {u"level"}, {"level", "train"}},
      // The profile list closes only the new-profile window.
      {u"profile_select", 1, {u"main", u"profile_add"}, {"main", "profile_select"}},
      {u"profile_select", 1, {u"main"}, {"main", "profile_select"}},
      // Everything else closes every shown window.
      {u"map", 1, {u"main", u"hint"}, {"map"}},
      {u"main", 2, {u"level", u"escape", u"options"}, {"main"}},
  };
  app_->OnEndLoading();
  for (const ShowCase& c : cases) {
    // Windows left by the previous row would otherwise count as part of this row's start.
    Gui()->HideAllWindows();
    // The starting windows are shown through the GUI, not the application, whose closing rules
    // would already change the starting set. Opening "escape" that way, for example, would close
    // "options".
    for (const char16_t* name : c.before) Gui()->ShowWindow(name);
    EXPECT_TRUE(app_->ShowWindow(c.name, c.mode));
    const std::string label = zel::cString(c.name).Utf8String() + " " + std::to_string(c.mode);
    EXPECT_EQ(Shown(), c.after) << label;
    EXPECT_EQ(app_->GetShowMode(), c.mode) << label;
  }
}

TEST_F(TolvarTest, TheCursorIsThePointerTextureWhateverTheName) {
  zel::cImage image(1, zel::ImageRgba8, 32, 32);
  // The texture is registered under the pointer's name, while the cursor is then requested as
  // "busy"; the request must still end with this texture.
  std::shared_ptr<zel::cTexture> pointer = zel::CreateTexture(u"cursor_pointer", image);
  app_->SetCursor(u"busy");
  cGUI::CursorSprite* cursor = Gui()->GetCursor();
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->texture, pointer);
  // The cursor's size matches the 32 by 32 image created above.
  EXPECT_EQ(cursor->width, 32.0f);
  EXPECT_EQ(cursor->height, 32.0f);
  EXPECT_EQ(cursor->anchor, 9u);
  // The registry is reached through a free function, not the fixture, so the texture is removed
  // here to keep later tests from finding it.
  zel::GetTextureRegistry().Clear();
}

TEST_F(TolvarTest, LevelFilesAreTheLowerCaseLvlFilesInNameOrder) {
  // The files are written out of order, 002 before 000, so that the order of the records must come
  // from the names.
  testfiles::WriteOsFile(Static("level/level002.lvl"), std::string("two"));
  testfiles::WriteOsFile(Static("level/level000.lvl"), std::string("zero"));
  testfiles::WriteOsFile(Static("level/x.LVL"), std::string("upper"));
  testfiles::WriteOsFile(Static("level/notes.txt"), std::string("text"));
  std::filesystem::create_directories(Static("level/a.lvl"));
  // Unreadable: a link to nothing, and a pipe that must not block the start.
  std::filesystem::create_symlink(Static("level/gone"), Static("level/level001.lvl"));
  // Opening a pipe for reading normally waits until a writer appears, and here none ever does, so
  // a plain blocking open would hang the test.
  ASSERT_EQ(mkfifo(Static("level/level003.lvl").c_str(), 0600), 0);

  // The four are level000 to level003. The upper-case extension, the text file and the directory
  // are left out, even though "a.lvl" would sort first.
  EXPECT_EQ(app_->LoadLevels(), 4);
  EXPECT_EQ(Bytes(app_->GetLevelRecord(0)), "zero");
  // An unreadable entry keeps its place as an empty record, so the levels after it keep their
  // numbers: "two" stays at index 2.
  EXPECT_EQ(Bytes(app_->GetLevelRecord(1)), "");
  EXPECT_EQ(Bytes(app_->GetLevelRecord(2)), "two");
  EXPECT_EQ(Bytes(app_->GetLevelRecord(3)), "");
  EXPECT_EQ(app_->GetLevelRecord(4), nullptr);
  // One warning for the broken link and one for the pipe.
  EXPECT_EQ(CountWarnings("Level file "), 2);
}

TEST_F(TolvarTest, TheEndOfLoadingCountsTheLevelFiles) {
  testfiles::WriteOsFile(Static("level/level000.lvl"), std::string("zero"));
  testfiles::WriteOsFile(Static("level/level001.lvl"), std::string("one"));
  app_->OnEndLoading();
  EXPECT_EQ(app_->GetLevelCount(), 2);
  // With files found, the default level must not be made, or it would be added to a list that
  // already has its levels.
  EXPECT_EQ(app_->GetLevelWidget()->GetCounters().newLevels, 0);
  EXPECT_EQ(CountWarnings("Levels not found"), 0);
  EXPECT_TRUE(log_->Dump().find("2 levels loaded") != std::string::npos);
}

TEST_F(TolvarTest, SavingLevelsWritesEveryRecordAndRemovesOnlyStaleLevelFiles) {
  testfiles::WriteOsFile(Static("level/level000.lvl"), std::string("zero"));
  // The gap between 000 and 009 makes the saved numbers differ from the loaded ones, so the old
  // name becomes stale.
  testfiles::WriteOsFile(Static("level/level009.lvl"), std::string("nine"));
  testfiles::WriteOsFile(Static("outside.dat"), std::string("keep"));
  std::filesystem::create_symlink(Static("outside.dat"), Static("level/link.lvl"));
  std::filesystem::create_directories(Static("level/a.lvl"));
  // The records are level000, level009 and link.lvl, which is read through to "keep"; the
  // directory is not counted.
  ASSERT_EQ(app_->LoadLevels(), 3);
  // Files are named by position in the list, so the three records become level000, level001 and
  // level002, while level009.lvl and link.lvl have to go. The directory has a matching name but is
  // not a file and must stay.
  ASSERT_TRUE(app_->SaveLevels());
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Static("level"))) {
    names.push_back(e.path().filename().string());
  }
  // A directory iterator gives entries in no set order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.lvl", "level000.lvl", "level001.lvl",
                                             "level002.lvl"}));
  // In listing order: level000, level009, then the link's file.
  EXPECT_EQ(testfiles::ReadOsFile(Static("level/level001.lvl")),
            (std::vector<uint8_t>{'n', 'i', 'n', 'e'}));
  EXPECT_EQ(testfiles::ReadOsFile(Static("level/level002.lvl")),
            (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  // The link went, never what it pointed to.
  EXPECT_TRUE(std::filesystem::exists(Static("outside.dat")));
}

TEST_F(TolvarTest, LevelListOperationsAtTheEdgesOfEmptyAndOneRecordLists) {
  app_->OnEndLoading();
  cLevelWidget* level = app_->GetLevelWidget();
  // The default level deleted: an empty list, nothing selected.
  const int32_t loads = level->GetCounters().loads;
  app_->DeleteLevel();
  EXPECT_EQ(app_->GetLevelCount(), 0);
  // With no record left there is nothing to select, so the deletion must not cause a load.
  EXPECT_EQ(level->GetCounters().loads, loads);
  // The operations run one after another on the same empty list. Each has to leave the count, the
  // index and the load counter alone, or the next one would start from a different state.
  for (auto op : {&cTolvar::DeleteLevel, &cTolvar::MoveLevelUp, &cTolvar::MoveLevelDown,
                  &cTolvar::StoreLevel, &cTolvar::NextLevel, &cTolvar::PrevLevel,
                  &cTolvar::ReloadLevel}) {
    (app_.get()->*op)();
    EXPECT_EQ(app_->GetLevelCount(), 0);
    EXPECT_EQ(app_->GetLevelIndex(), 0);
    EXPECT_EQ(level->GetCounters().loads, loads);
  }

  // One record: index 0, moves do nothing.
  EXPECT_EQ(app_->AddLevel(), 0);
  EXPECT_EQ(app_->GetLevelCount(), 1);
  // Records are told apart by address, so the checks below can follow one record as it changes
  // position.
  const zel::cByteStream* only = app_->GetLevelRecord(0);
  app_->MoveLevelUp();
  app_->MoveLevelDown();
  EXPECT_EQ(app_->GetLevelIndex(), 0);
  EXPECT_EQ(app_->GetLevelRecord(0), only);

  // A second record goes after the current one and becomes current.
  EXPECT_EQ(app_->AddLevel(), 1);
  const zel::cByteStream* second = app_->GetLevelRecord(1);
  app_->MoveLevelDown();  // the last one: nothing
  EXPECT_EQ(app_->GetLevelIndex(), 1);
  // The list goes from first, second to second, first, and the index from 1 to 0: the selection
  // follows the moved record instead of staying at its position.
  app_->MoveLevelUp();
  EXPECT_EQ(app_->GetLevelIndex(), 0);
  EXPECT_EQ(app_->GetLevelRecord(0), second);
  app_->MoveLevelUp();  // the first one: nothing
  EXPECT_EQ(app_->GetLevelRecord(0), second);

  // Selection outside the list is ignored, -1 included.
  const int32_t before = level->GetCounters().loads;
  app_->SelectLevel(-1);
  app_->SelectLevel(2);
  EXPECT_EQ(level->GetCounters().loads, before);
  EXPECT_EQ(app_->GetLevelIndex(), 0);
  // After the move the older record is at index 1, so that is the one the level screen must load.
  // A valid selection loads exactly once.
  app_->SelectLevel(1);
  EXPECT_EQ(level->GetCounters().loads, before + 1);
  EXPECT_EQ(level->GetCounters().lastRecord, only);

  // Deleting steps back and selects; the last remaining leaves none.
  app_->DeleteLevel();
  // Index 1 was selected, so its record is removed, the index steps back to 0 and the remaining
  // record is loaded into the level screen.
  EXPECT_EQ(app_->GetLevelCount(), 1);
  EXPECT_EQ(app_->GetLevelIndex(), 0);
  EXPECT_EQ(level->GetCounters().lastRecord, second);
  app_->DeleteLevel();
  EXPECT_EQ(app_->GetLevelCount(), 0);
  EXPECT_EQ(app_->GetLevelRecord(0), nullptr);
}

TEST_F(TolvarTest, SpendingIsRefusedWithoutChangeUnlessEveryResourceSuffices) {
  struct Case {
    ResourceVector price;
    bool spent;
    ResourceVector after;
  };
  // The first row has enough of the first resource but needs 6 of the second with 5 in stock. The
  // whole price is refused, so the 10 of the first resource must not be taken either.
  const std::vector<Case> cases = {
      {{10, 6, 0, 0}, false, {10, 5, 3, 0}},
      {{0, 0, 4, 0}, false, {10, 5, 3, 0}},
      {{0, 0, 0, 1}, false, {10, 5, 3, 0}},
      {{10, 5, 3, 0}, true, {0, 0, 0, 0}},  // equal is affordable
      {{4, 0, 1, 0}, true, {6, 5, 2, 0}},
      {{0, 0, 0, 0}, true, {10, 5, 3, 0}},
  };
  app_->OnEndLoading();
  cPlayer* player = app_->GetPlayer();
  ASSERT_NE(player, nullptr);
  cLevelWidget* level = app_->GetLevelWidget();
  for (const Case& c : cases) {
    // The stock is refilled for each row, so no row depends on what an earlier one spent.
    player->resources = {10, 5, 3, 0};
    const int32_t offers = level->GetCounters().vehicleOfferUpdates;
    // Asking first must not take anything: Spend with the same price has to give the same answer
    // right after it.
    EXPECT_EQ(app_->CanAfford(c.price), c.spent);
    EXPECT_EQ(app_->Spend(c.price), c.spent);
    EXPECT_EQ(player->resources, c.after);
    // The vehicle offers are refreshed once for a successful purchase, even one with a price of
    // zero, and not at all for a refused one.
    EXPECT_EQ(level->GetCounters().vehicleOfferUpdates, offers + (c.spent ? 1 : 0));
  }
  // The getter returns the address of the player's own stock, not of a copy, so later changes show
  // through it.
  EXPECT_EQ(app_->GetResources(), &player->resources);
}

TEST_F(TolvarTest, EarningAddsToTheStockAndGoldAboveZeroToTheGoldTotal) {
  struct Case {
    ResourceVector amount;
    int32_t goldTotal;
    int32_t offerUpdates;
  };
  // The third slot is gold. Earning 3 raises the total by 3 and refreshes the offers once; -2
  // lowers the stock from 10 to 8 but leaves the total at 0 and the offers alone, as does earning
  // wood only.
  const std::vector<Case> cases = {
      {{1, 2, 3, 4}, 3, 1},
      {{5, 0, 0, 0}, 0, 0},
      {{0, 0, -2, 0}, 0, 0},
      {{0, 0, 1, 0}, 1, 1},
  };
  app_->OnEndLoading();
  cPlayer* player = app_->GetPlayer();
  cLevelWidget* level = app_->GetLevelWidget();
  for (const Case& c : cases) {
    player->resources = {10, 10, 10, 10};
    player->goldTotal = 0;
    // The level keeps its own tally of what was earned, so it is cleared for each row; otherwise
    // the amounts of earlier rows would be added in.
    level->ResetEarned();
    const int32_t offers = level->GetCounters().vehicleOfferUpdates;
    app_->Earn(c.amount);
    for (int i = 0; i < kResourceCount; ++i) {
      EXPECT_EQ(player->resources[i], 10 + c.amount[i]);
      EXPECT_EQ(level->GetEarned()[i], c.amount[i]);
    }
    EXPECT_EQ(player->goldTotal, c.goldTotal);
    EXPECT_EQ(level->GetCounters().vehicleOfferUpdates - offers, c.offerUpdates);
  }
  // The values differ so that a getter reading the wrong slot is noticed: wood is slot 0, food
  // slot 1 and gold slot 2.
  player->resources = {7, 8, 9, 1};
  EXPECT_EQ(app_->GetWood(), 7);
  EXPECT_EQ(app_->GetFood(), 8);
  EXPECT_EQ(app_->GetGold(), 9);
}

TEST_F(TolvarTest, TheBankGrowsWithItsTotalAndNeverGoesBelowZero) {
  struct Case {
    int32_t bank;
    int32_t take;
    int32_t after;
  };
  const std::vector<Case> cases = {{5, 3, 2}, {5, 5, 0}, {5, 7, 0}, {0, 1, 0}, {4, 0, 4}};
  app_->OnEndLoading();
  cPlayer* player = app_->GetPlayer();
  for (const Case& c : cases) {
    player->bank = c.bank;
    // Taking more than there is empties the bank instead of going negative: 5 - 7 gives 0, not -2.
    app_->TakeBank(c.take);
    EXPECT_EQ(app_->GetBank(), c.after) << c.bank << " - " << c.take;
  }
  // The total starts apart from the balance to show that AddBank raises both by the amount itself:
  // 2 + 4 = 6 and 10 + 4 = 14.
  player->bank = 2;
  player->bankTotal = 10;
  app_->AddBank(4);
  EXPECT_EQ(player->bank, 6);
  EXPECT_EQ(player->bankTotal, 14);
}

TEST_F(TolvarTest, EventsGoToTheLevelScreenUnchanged) {
  app_->OnEndLoading();
  // The address is made up and serves only as an identity to compare; nothing on the way to the
  // queue may dereference it.
  auto* object = reinterpret_cast<cObject*>(0x1234);
  // The event is sent through the services interface, which is the application itself, and must
  // wait in the level's queue with its object, code and parameter as given.
  GetServices()->PostEvent(object, kEventTaskProgress, 3);
  ASSERT_EQ(app_->GetLevelWidget()->GetQueue().size(), 1u);
  EXPECT_EQ(app_->GetLevelWidget()->GetQueue()[0].object, object);
  EXPECT_EQ(app_->GetLevelWidget()->GetQueue()[0].code, kEventTaskProgress);
  EXPECT_EQ(app_->GetLevelWidget()->GetQueue()[0].parameter, 3);
}

TEST_F(TolvarTest, TheFocusedBaseScreenIsTheLevelMapOrAchievements) {
  app_->OnEndLoading();
  struct Case {
    const char16_t* focus;
    zel::cWidget* expected;
  };
  // The screens have different types, so each is converted to the common widget base before the
  // addresses are compared. The comics can have the focus too but do not count as a base screen,
  // hence null.
  const std::vector<Case> cases = {{u"level", static_cast<zel::cWidget*>(app_->GetLevelWidget())},
                                   {u"map", app_->GetMapWidget()->AsWidget()},
                                   {u"achieve", app_->GetAchieveWidget()->AsWidget()},
                                   {u"comics", nullptr}};
  for (const Case& c : cases) {
    // The focus is set directly instead of through ChangeWidget, so no window is opened and no
    // level is loaded along the way.
    game_->SetFocus(c.focus);
    EXPECT_EQ(app_->GetFocusedBaseWidget(), c.expected);
  }
}

}  // namespace
}  // namespace gametest
