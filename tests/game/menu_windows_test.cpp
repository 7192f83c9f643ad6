// The menu windows as a player meets them: the fade of every window, the
// message box, the main menu with its exit question, the options and the
// language, the pause window, and keys that act on a window never reaching
// the screen focused after the action.
#include <memory>
#include <string>
#include <vector>

#include "backend/window.h"
#include "engine/core/text.h"
#include "engine/sound/sound_manager.h"
#include "game/escape_wf.h"
#include "game/message_box_wf.h"
#include "game/options_wf.h"
#include "game/player.h"
#include "level/level_widget.h"
#include "game/stand_ins.h"
#include "engine/render/texture.h"
#include "gui/image_ctrl.h"
#include "gui/label_ctrl.h"
#include "gui/slider_ctrl.h"
#include "gui/sys_button.h"
#include "gui/sys_check.h"
#include "gui/widget.h"
#include "tests/game/menu_fixture.h"

namespace gametest {

std::string MenuTest::Text(const char16_t* window, const char16_t* name) const {
  zel::cCtrl* c = Ctrl(window, name);
  if (auto* label = dynamic_cast<zel::cLabelCtrl*>(c)) return label->GetLabelText().Utf8String();
  if (auto* button = dynamic_cast<zel::cButtonSysCtrl*>(c)) {
    return button->GetCaption().GetLabelText().Utf8String();
  }
  if (auto* check = dynamic_cast<zel::cCheckBoxSysCtrl*>(c)) {
    return check->GetCaption().GetLabelText().Utf8String();
  }
  return "<none>";
}

namespace {

// A screen that counts the input it is given.
class RecordingScreen : public zel::cWidget {
 public:
  explicit RecordingScreen(const zel::cString& name) : zel::cWidget(name) {}
  int32_t OnInput(int32_t kind, int32_t value) override {
    inputs.push_back({kind, value});
    return 0;
  }
  std::vector<std::pair<int32_t, int32_t>> inputs;
};

cBaseWF* Function(zel::cWindow* window) {
  return window ? dynamic_cast<cBaseWF*>(window->GetFunction()) : nullptr;
}

// Whether quitting was asked for; the request is taken out again.
bool QuitPosted() {
  bool quit = false;
  backend::Message m;
  while (backend::PeekMessage(&m)) quit |= m.kind == backend::MessageKind::Quit;
  return quit;
}

// --- the fade ------------------------------------------------------------------------

TEST_F(MenuTest, AWindowFadesInOverHalfASecondAndHidesOnceItHasFadedOut) {
  Start();
  cTolvar& app = *app_;
  app.ShowWindow(u"options", kShowFromMenu);
  cBaseWF* options = Function(Window(u"options"));
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->GetFade(), 0.0f);
  // Updates of 33 ms, each delivered at the step after it was posted: 15
  // give 0.99, the 16th arrives.
  Steps(16);
  EXPECT_NEAR(options->GetFade(), 0.99f, 1e-4f);
  Steps(1);
  EXPECT_EQ(options->GetFade(), 1.0f);
  EXPECT_TRUE(options->IsActive());

  // Closing: still shown while it fades, not active, and an Esc meanwhile
  // is taken and changes nothing.
  int closed = 0;
  Gui()->CloseWindow(u"options");
  EXPECT_TRUE(Gui()->IsWindowShown(u"options"));
  EXPECT_FALSE(options->IsActive());
  Steps(5);
  const int32_t mode = app.GetShowMode();
  EXPECT_EQ(Window(u"options")->SendMessage(zel::WmKeyDown, kKeyEscape, 0), 1);
  EXPECT_EQ(app.GetShowMode(), mode);
  EXPECT_FALSE(Gui()->IsWindowShown(u"main"));
  for (int i = 0; i < 20 && Gui()->IsWindowShown(u"options"); ++i) {
    Steps(1);
    ++closed;
  }
  EXPECT_FALSE(Gui()->IsWindowShown(u"options"));
  EXPECT_LE(closed, 11);
  EXPECT_EQ(options->GetFade(), 0.0f);
}

TEST_F(MenuTest, IsActiveIsFalseWhileDisabledOrFadingOut) {
  Start();
  zel::cWindow* w = Gui()->CreateWindow(u"probe", std::make_unique<cBaseWF>());
  auto* f = Function(w);
  struct Case {
    const char* what;
    // 10 shown, 11 close request, 2 an update of 100 ms
    std::vector<int32_t> codes;
    bool active;
  };
  const std::vector<Case> cases = {
      {"hidden, never shown", {}, true},
      {"fading in", {zel::WmShown, zel::WmUpdate}, true},
      {"fully shown", {zel::WmShown, 2, 2, 2, 2, 2, 2}, true},
      {"fading out", {zel::WmShown, 2, 2, zel::WmCloseRequest, 2}, false},
      {"faded out", {zel::WmShown, 2, zel::WmCloseRequest, 2, 2}, true},
  };
  for (const Case& c : cases) {
    Gui()->CreateWindow(u"probe", std::make_unique<cBaseWF>());
    w = Gui()->GetWindow(u"probe");
    f = Function(w);
    for (int32_t code : c.codes) w->SendMessage(code, code == zel::WmUpdate ? 100 : 0, 0);
    EXPECT_EQ(f->IsActive(), c.active) << c.what;
  }
  // Disabled for good, with the window's name in the warning.
  f->OnError(w, u"one or more controls not found");
  EXPECT_FALSE(f->IsActive());
  EXPECT_EQ(CountWarnings("[probe] one or more controls not found"), 1);
}

TEST_F(MenuTest, AWindowThatHasHiddenTellsTheApplicationOnce) {
  Start();
  app_->ShowMessageBox(kIconInfo, kButtonsOk, u"Hello", u"delete=0");
  Steps(20);
  const int32_t before = app_->GetPlayerCount();
  Gui()->CloseWindow(u"messagebox");
  Steps(20);
  EXPECT_FALSE(Gui()->IsWindowShown(u"messagebox"));
  // Closed some other way than by "ok": the answer is "cancel", so the
  // deletion the identifier names never happens.
  EXPECT_EQ(app_->GetMessageBoxWF()->GetResult(), kResultCancel);
  EXPECT_EQ(app_->GetPlayerCount(), before);
}

// --- the message box ----------------------------------------------------------------

TEST_F(MenuTest, TheMessageBoxSplitsItsTextIntoItsLinesOrGivesItWhole) {
  Start();
  cMessageBoxWF* box = app_->GetMessageBoxWF();
  box->SetText(u"one\ntwo", u"Title");
  EXPECT_EQ(Text(u"messagebox", u"title"), "Title");
  EXPECT_EQ(Text(u"messagebox", u"line0"), "one");
  EXPECT_EQ(Text(u"messagebox", u"line1"), "two");
  EXPECT_EQ(Text(u"messagebox", u"line2"), "");
  // Lines past the last label are dropped.
  box->SetText(u"a\nb\nc\nd", u"");
  EXPECT_EQ(Text(u"messagebox", u"line2"), "c");

  // A box with a "text" label gets the whole text there.
  cMessageBoxWF whole;
  zel::cWindow* w = Gui()->CreateWindow(u"box2");
  new zel::cLabelCtrl(w, u"text");
  new zel::cLabelCtrl(w, u"line0");
  whole.OnMessage(w, zel::WmFilled, 0, 0);
  whole.SetText(u"x\ny", u"t");
  EXPECT_EQ(Text(u"box2", u"text"), "x\ny");
  EXPECT_EQ(Text(u"box2", u"line0"), "");
}

TEST_F(MenuTest, TheMessageBoxAnswersByItsButtonsAndHoldsTheScreenWhileUp) {
  Start();
  struct Case {
    int32_t buttons;
    int32_t key;  // 0: a click on `button`
    const char16_t* button;
    int32_t result;
  };
  const std::vector<Case> cases = {
      {kButtonsYesNo, 0, u"ok", kResultOk},
      {kButtonsYesNo, 0, u"cancel", kResultCancel},
      {kButtonsYesNo, kKeyEnter, nullptr, kResultOk},
      {kButtonsYesNo, kKeyEscape, nullptr, kResultCancel},
      // An "Ok" box: its "cancel" is hidden, so Esc answers "ok".
      {kButtonsOk, kKeyEscape, nullptr, kResultOk},
  };
  for (const Case& c : cases) {
    game_->SetPauseCount(0);
    app_->ShowMessageBox(kIconQuestion, c.buttons, u"Sure?", u"probe");
    EXPECT_EQ(game_->GetPauseCount(), 1);
    EXPECT_EQ(Text(u"messagebox", u"ok"), c.buttons == kButtonsOk ? "Ok" : "Yes");
    EXPECT_EQ(Ctrl(u"messagebox", u"cancel")->HasFlag(zel::CtrlVisible),
              c.buttons != kButtonsOk);
    Steps(16);
    if (c.key) {
      EXPECT_EQ(Key(c.key), 1);
    } else {
      Click(u"messagebox", c.button);
    }
    Steps(20);
    EXPECT_FALSE(Gui()->IsWindowShown(u"messagebox"));
    EXPECT_EQ(app_->GetMessageBoxWF()->GetResult(), c.result) << c.buttons << " " << c.key;
    EXPECT_EQ(game_->GetPauseCount(), 0);
  }
  // Shown twice while up, the screen is still held once.
  game_->SetPauseCount(2);
  app_->ShowMessageBox(kIconInfo, kButtonsOk, u"a", u"");
  app_->ShowMessageBox(kIconInfo, kButtonsOk, u"b", u"");
  EXPECT_EQ(game_->GetPauseCount(), 3);
  Gui()->CloseWindow(u"messagebox");
  Steps(20);
  EXPECT_EQ(game_->GetPauseCount(), 2);
}

TEST_F(MenuTest, TheMessageBoxGetsItsIconButtonsAndIdentifier) {
  struct Case {
    int32_t icon;
    int32_t buttons;
    const char* image;
    const char* first;
    const char* second;
  };
  const std::vector<Case> cases = {
      {kIconError, kButtonsOk, "icon_error", "Ok", ""},
      {kIconInfo, kButtonsOkCancel, "icon_info", "Ok", "Cancel"},
      {kIconWarning, kButtonsYesNo, "icon_warning", "Yes", "No"},
      // Unknown buttons keep the captions of the box before.
      {kIconQuestion, 7, "icon_question", "Yes", "No"},
      {9, kButtonsOk, "", "Ok", ""},
  };
  std::vector<std::shared_ptr<zel::cTexture>> icons;
  for (const char16_t* name : {u"icon_error", u"icon_info", u"icon_warning", u"icon_question"}) {
    icons.push_back(zel::CreateTexture(name, zel::cImage(1, zel::ImageRgba8, 4, 4)));
  }
  Start();
  cMessageBoxWF* box = app_->GetMessageBoxWF();
  ASSERT_NE(box, nullptr);
  for (const Case& c : cases) {
    Gui()->HideAllWindows();
    app_->ShowMessageBox(c.icon, c.buttons, u"Leave the game?", u"exit_game");
    for (const char16_t* control : {u"image", u"icon"}) {
      auto* image = dynamic_cast<zel::cImageCtrl*>(Ctrl(u"messagebox", control));
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->GetTexturePtr(), zel::GetTexture(zel::cString::Utf8(c.image))) << c.icon;
    }
    EXPECT_EQ(Text(u"messagebox", u"ok"), c.first) << c.icon;
    const bool second = *c.second != 0;
    EXPECT_EQ(Ctrl(u"messagebox", u"cancel")->HasFlag(zel::CtrlVisible), second) << c.icon;
    if (second) {
      EXPECT_EQ(Text(u"messagebox", u"cancel"), c.second) << c.icon;
    }
    EXPECT_EQ(Text(u"messagebox", u"line0"), "Leave the game?");
    EXPECT_EQ(Text(u"messagebox", u"title"), "");
    EXPECT_EQ(box->GetMessageBoxId(), zel::cString(u"exit_game"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"messagebox"});
  }
  zel::GetTextureRegistry().Clear();
}

// --- the main menu --------------------------------------------------------------------

TEST_F(MenuTest, TheMainMenuShowsThePlayersNameOrAsksForOne) {
  std::filesystem::remove_all(temp_.Os("app/profile/plr000"));
  Start();
  // The first start: an unnamed profile is asked for its name.
  EXPECT_EQ(Shown(), std::vector<std::string>{"profile_new"});
  app_->GetPlayer()->SetName(u"Bob");
  app_->ShowWindow(u"main", kShowFromMenu);
  EXPECT_EQ(Text(u"main", u"lbProfile"), "Player: Bob");
  EXPECT_EQ(Text(u"main", u"btStart"), "Play");
  // The script leaves out the buttons of windows that do not exist.
  EXPECT_EQ(Ctrl(u"main", u"btHelp"), nullptr);
  EXPECT_EQ(Ctrl(u"main", u"btComics"), nullptr);
}

TEST_F(MenuTest, ExitAndEscAskTheExitQuestionOnceAndNeverQuitByThemselves) {
  Start();
  app_->GetPlayer()->SetName(u"Bob");
  for (int32_t key : {0, static_cast<int32_t>(kKeyEscape)}) {
    app_->ShowWindow(u"main", kShowFromMenu);
    Steps(20);
    QuitPosted();
    if (key) {
      EXPECT_EQ(Key(key), 1);
      EXPECT_EQ(Key(key), 1);  // the box takes the second: its "No"
    } else {
      Click(u"main", u"btExit");
    }
    EXPECT_FALSE(QuitPosted());
    EXPECT_EQ(app_->GetMessageBoxWF()->GetId(), zel::cString(u"exit_game"));
    EXPECT_EQ(Text(u"messagebox", u"line0"), "Do you really want to leave the game?");
    Steps(20);
    if (!key) Click(u"messagebox", u"cancel");
    Steps(20);
    // "No": the menu as it was, the screen free again.
    EXPECT_EQ(Shown(), std::vector<std::string>{"main"});
    EXPECT_EQ(game_->GetPauseCount(), 0);
    EXPECT_FALSE(QuitPosted());
  }
  // "Yes" ends the game once the box has hidden.
  Click(u"main", u"btExit");
  Steps(16);
  Click(u"messagebox", u"ok");
  EXPECT_FALSE(QuitPosted());
  Steps(20);
  EXPECT_TRUE(QuitPosted());
}

TEST_F(MenuTest, StartGoesToTheIntroWhilePendingElseToTheMap) {
  Start();
  cPlayer* player = app_->GetPlayer();
  player->SetName(u"Bob");
  for (bool intro : {true, false}) {
    app_->ChangeWidget(u"menu", u"map");
    Steps(20);
    player->introPending = intro;
    Click(u"main", u"btStart");
    EXPECT_EQ(game_->GetFocusName(), zel::cString(intro ? u"comics" : u"map"));
  }
}

TEST_F(MenuTest, AKeyAWindowActsOnNeverReachesTheScreenFocusedAfterIt) {
  auto* map = new RecordingScreen(u"map");  // found before the game's map screen
  Start();
  app_->GetPlayer()->SetName(u"Bob");
  app_->GetPlayer()->introPending = false;
  app_->ChangeWidget(u"menu", u"loading");
  Steps(20);
  for (int32_t key : {static_cast<int32_t>(kKeyEnter), static_cast<int32_t>(kKeySpace)}) {
    app_->ChangeWidget(u"menu", u"map");
    Steps(20);
    EXPECT_EQ(Key(key), 1);
    EXPECT_EQ(game_->GetFocused(), map);
    for (auto [kind, value] : map->inputs) EXPECT_NE(kind, zel::InputKeyDown) << value;
  }
}

// --- options and language ---------------------------------------------------------------

TEST_F(MenuTest, TheOptionsShowAndSetTheVolumesHintsAndReturnByShowMode) {
  Start();
  cPlayer* player = app_->GetPlayer();
  player->SetName(u"Bob");
  zel::cSoundManager* sound = zel::GetSoundManager();
  ASSERT_NE(sound, nullptr);
  sound->SetVolume(1, 0.25f);
  sound->SetVolume(2, 0.75f);
  player->showHints = false;
  app_->ShowWindow(u"options", kShowFromMenu);
  auto* slSound = dynamic_cast<zel::cSliderCtrl*>(Ctrl(u"options", u"slSound"));
  auto* slMusic = dynamic_cast<zel::cSliderCtrl*>(Ctrl(u"options", u"slMusic"));
  auto* hints = dynamic_cast<zel::cCheckBoxSysCtrl*>(Ctrl(u"options", u"cbHints"));
  auto* windowed = dynamic_cast<zel::cCheckBoxSysCtrl*>(Ctrl(u"options", u"cbWindowed"));
  ASSERT_TRUE(slSound && slMusic && hints && windowed);
  EXPECT_FLOAT_EQ(slSound->GetValue(), 0.25f);
  EXPECT_FLOAT_EQ(slMusic->GetValue(), 0.75f);
  EXPECT_FALSE(hints->IsChecked());
  EXPECT_EQ(windowed->IsChecked(), game_->GetFullScreen() == 1);
  EXPECT_EQ(Text(u"options", u"cbWindowed"), "Full screen");
  Steps(16);

  // The volume follows the slider's own value, not the truncated one the
  // message carries.
  zel::cWindow* w = Window(u"options");
  slMusic->SetValue(0.4f);
  EXPECT_EQ(w->SendMessage(zel::NotifySliderMoved, 0, slMusic->GetId()), 1);
  EXPECT_FLOAT_EQ(sound->GetVolume(2), 0.4f);
  slSound->SetValue(0.6f);
  w->SendMessage(zel::NotifySliderMoved, 0, slSound->GetId());
  EXPECT_FLOAT_EQ(sound->GetVolume(1), 0.6f);
  // An index outside the window's controls is nothing.
  EXPECT_EQ(w->SendMessage(zel::NotifySliderMoved, 0, 999), 0);

  w->SendMessage(zel::NotifyCheckToggled, 1, hints->GetId());
  EXPECT_TRUE(player->showHints);

  // Back by show mode: to the main menu, or to the pause window.
  EXPECT_EQ(Key(kKeyEscape), 1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"main"});
  Gui()->HideAllWindows();
  app_->ShowWindow(u"escape", kShowFromEscape);
  app_->ShowWindow(u"options", kShowFromEscape);
  Steps(20);
  Click(u"options", u"btBack");
  Steps(20);
  EXPECT_EQ(Shown(), std::vector<std::string>{"escape"});
}

TEST_F(MenuTest, TheLanguageWindowReturnsToTheOptionsByShowMode) {
  Start();
  app_->GetPlayer()->SetName(u"Bob");
  // From the main menu: every other window closes, the options come back.
  app_->ShowWindow(u"options", kShowFromMenu);
  Steps(20);
  Click(u"options", u"btLanguage");
  Steps(20);
  EXPECT_EQ(Shown(), std::vector<std::string>{"locale"});
  Click(u"locale", u"en");
  Steps(20);
  EXPECT_EQ(Shown(), std::vector<std::string>{"options"});
  EXPECT_EQ(game_->GetLocale(), zel::cString(u"en"));

  // From the pause window: it closes itself and the options open over it.
  app_->ShowWindow(u"escape", kShowFromEscape);
  app_->ShowWindow(u"options", kShowFromEscape);
  Steps(20);
  Click(u"options", u"btLanguage");
  Steps(20);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"escape", "locale", "options"}));
  EXPECT_EQ(Key(kKeyEscape), 1);
  Steps(20);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"escape", "options"}));
}

// --- the pause window -------------------------------------------------------------------

TEST_F(MenuTest, ResumeRestartAndEndEachLeaveThePauseCountAtZero) {
  Start();
  app_->GetPlayer()->SetName(u"Bob");
  struct Case {
    const char16_t* button;  // null: Esc
    const char* focus;
    bool reloaded;
  };
  const std::vector<Case> cases = {
      {u"btResume", "level", false},
      {nullptr, "level", false},
      {u"btRestart", "level", true},
      {u"btEnd", "achieve", false},
  };
  for (const Case& c : cases) {
    app_->ChangeWidget(u"level", u"map");
    cLevelWidget* level = app_->GetLevelWidget();
    level->SetHighlightBeforeStart(false);
    const int32_t loads = level->GetCounters().loads;
    app_->ShowWindow(u"escape", kShowFromMenu);
    EXPECT_EQ(game_->GetPauseCount(), 1);
    Steps(20);
    if (c.button) {
      Click(u"escape", c.button);
    } else {
      EXPECT_EQ(Key(kKeyEscape), 1);
    }
    Steps(20);
    EXPECT_EQ(game_->GetPauseCount(), 0);
    EXPECT_FALSE(Gui()->IsWindowShown(u"escape"));
    EXPECT_EQ(game_->GetFocusName().Utf8String(), c.focus);
    EXPECT_EQ(level->GetCounters().loads - loads, c.reloaded ? 1 : 0);
    EXPECT_EQ(level->IsStartTextShown(), c.reloaded);
  }
}

}  // namespace
}  // namespace gametest
