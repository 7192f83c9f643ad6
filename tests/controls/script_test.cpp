// The game's script functions as a window script calls them: what they make,
// and what they refuse (wrong kinds, stale handles, missing arguments)
// without a script error, without an effect and with one warning per
// function.
#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handles.h"
#include "engine/script/script.h"
#include "game/achieve_ctrl.h"
#include "game/animation_ctrl.h"
#include "game/bonus_ctrl.h"
#include "game/cup_ctrl.h"
#include "game/editor_toolbar_ctrl.h"
#include "game/game_controls.h"
#include "game/sector_ctrl.h"
#include "game/text_area_ctrl.h"
#include "gui/label_ctrl.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/recording_log.h"

namespace controlstest {
namespace {

// Gives the chunks three live handles as globals, wnd, label and font, each registered under its
// own kind, so a test can pass a right or a wrong kind by name. The window, the gui and the font
// come from ControlsTest.
class ScriptTest : public ControlsTest {
 protected:
  ScriptTest() {
    EXPECT_TRUE(CreateScript());
    // Warnings are given once per function, so those used up by an earlier test must be forgotten,
    // or the counts here would depend on the order of the tests.
    zel::ForgetHandleWarnings();
    L = GetScriptState();
    RegisterGameControls();
    Global("wnd", zel::HandleKind::Window, window);
    label = new zel::cLabelCtrl(window, u"label");
    Global("label", zel::HandleKind::Control, label);
    Global("font", zel::HandleKind::Font, font.get());
    // The recorder starts after the setup, so Warnings() holds what the test body causes and
    // nothing from the setup.
    log = std::make_unique<testing_log::RecordingLog>();
  }
  ~ScriptTest() override {
    // The recorder goes before the script state is closed, so anything logged by the closing lands
    // in the sink that was there before.
    log.reset();
    DestroyScript();
  }

  void Global(const char* name, zel::HandleKind kind, const void* object) {
    // Registration comes first because PushHandle pushes nil for an object that is not registered
    // under that kind.
    zel::RegisterHandle(kind, object);
    zel::PushHandle(L, kind, object);
    lua_setglobal(L, name);
  }
  // Runs the chunk; it must run without a script error.
  void Run(const std::string& chunk) {
    // A failed ASSERT leaves only this helper. The calling test runs on with the globals as they
    // were.
    ASSERT_EQ(cScript::RunBuffer(zel::cString::Utf8(chunk)), 0) << chunk;
  }
  // A global that was never set and one that was set to nil both give "nil".
  std::string Type(const char* global) {
    lua_getglobal(L, global);
    const std::string t = lua_typename(L, lua_type(L, -1));
    lua_pop(L, 1);
    return t;
  }
  // Gives null when the global holds no userdata, or an address that is no longer registered as a
  // control. The pointer is borrowed, not owned.
  zel::cCtrl* Control(const char* global) {
    lua_getglobal(L, global);
    // Read without the script functions' warning: the test only looks.
    auto* c = zel::CheckHandle<zel::cCtrl>(zel::HandleKind::Control, lua_touserdata(L, -1));
    lua_pop(L, 1);
    return c;
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const auto& e : log->WithTag(zel::LogWarning)) out.push_back(zel::cString(e.text).Utf8String());
    return out;
  }

  lua_State* L = nullptr;
  zel::cLabelCtrl* label = nullptr;
  std::unique_ptr<testing_log::RecordingLog> log;
};

TEST_F(ScriptTest, TheEngineFunctionsAndTheNineGameFunctionsAreRegistered) {
  for (const char* name : {"createLabelCtrl", "setCtrlRect", "createFont", "loadTextures", "loadSound",
                           "createTextureInfo", "addSplashNode", "addSlideText", "createAnimationCtrl",
                           "setAnimationCtrlTileset", "createEditorToolbarCtrl", "createTextAreaCtrl",
                           "createSectorCtrl", "createAchieveCtrl", "createBonusCtrl", "createCupCtrl"}) {
    lua_getglobal(L, name);
    EXPECT_TRUE(lua_isfunction(L, -1)) << name;
    lua_pop(L, 1);
  }
}

TEST_F(ScriptTest, EachCreateFunctionMakesItsControlInTheWindowUnderItsName) {
  struct Case {
    const char* function;
    const char16_t* className;
  };
  // The control made by createSectorCtrl reports cImageCtrl as its class, so its row differs in
  // pattern from the others.
  const Case cases[] = {
      {"createAnimationCtrl", u"cAnimationCtrl"},   {"createEditorToolbarCtrl", u"cEditorToolbarCtrl"},
      {"createTextAreaCtrl", u"cTextAreaCtrl"},     {"createSectorCtrl", u"cImageCtrl"},
      {"createAchieveCtrl", u"cAchieveCtrl"},       {"createBonusCtrl", u"cBonusCtrl"},
      {"createCupCtrl", u"cCupCtrl"},
  };
  for (const Case& c : cases) {
    // Counted anew for each function, because every round leaves two more controls in the window.
    const size_t before = window->GetControlCount();
    Run(std::string("made = ") + c.function + "(wnd, 'thing')");
    zel::cCtrl* made = Control("made");
    ASSERT_NE(made, nullptr) << c.function;
    EXPECT_EQ(std::u16string(made->GetClassName()), c.className);
    EXPECT_EQ(made->GetName().Utf8String(), "thing");
    EXPECT_EQ(made->GetWindow(), window);
    EXPECT_EQ(window->GetControlCount(), before + 1);
    // A name that is no string is the empty name.
    Run(std::string("made = ") + c.function + "(wnd, 12)");
    // The number 12 would pass lua_isstring, which accepts numbers, so this case shows that a
    // number is not turned into the name "12".
    ASSERT_NE(Control("made"), nullptr);
    EXPECT_TRUE(Control("made")->GetName().Empty()) << c.function;
  }
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(ScriptTest, AControlWithoutAWindowIsNotMadeAndEachFunctionSaysSoOnce) {
  const char* functions[] = {"createAnimationCtrl", "createEditorToolbarCtrl", "createTextAreaCtrl",
                             "createSectorCtrl",    "createAchieveCtrl",       "createBonusCtrl",
                             "createCupCtrl"};
  // Both the window's controls and the registered handles are counted, so a control made and then
  // dropped without its handle being removed would show as well.
  const size_t controls = window->GetControlCount();
  const int32_t handles = zel::CountHandles(zel::HandleKind::Control);
  for (const char* f : functions) {
    // Nothing, a number, a string, a control, a font: none is a window.
    for (const char* arg : {"", "nil, 'x'", "5, 'x'", "'wnd', 'x'", "label, 'x'", "font, 'x'", "{}, 'x'"}) {
      Run(std::string("made = ") + f + "(" + arg + ")");
      EXPECT_EQ(Type("made"), "nil") << f << "(" << arg << ")";
    }
  }
  EXPECT_EQ(window->GetControlCount(), controls);
  EXPECT_EQ(zel::CountHandles(zel::HandleKind::Control), handles);
  // Seven functions with seven argument lists make 49 refused calls, but one warning per function
  // leaves seven.
  EXPECT_EQ(Warnings().size(), std::size(functions));
  // rfind with position 0 can match only at the start, so this compares the beginning and leaves
  // the rest of the wording open.
  EXPECT_EQ(Warnings()[0].rfind("createAnimationCtrl: argument 1 is not a live", 0), 0u) << Warnings()[0];
}

TEST_F(ScriptTest, TheTilesetIsSetOnlyOnALiveAnimationWithAllItsNumbers) {
  Run("anim = createAnimationCtrl(wnd, 'anim')");
  auto* anim = dynamic_cast<cAnimationCtrl*>(Control("anim"));
  ASSERT_NE(anim, nullptr);
  Run("setAnimationCtrlTileset(anim, 4.9, 2.2, 12)");  // truncated
  EXPECT_EQ(anim->GetColumns(), 4);
  EXPECT_EQ(anim->GetRows(), 2);
  EXPECT_FLOAT_EQ(anim->GetCounter().fps, 12.0f);

  // A sector control is a live handle of kind Control, just as the label is. The registry alone
  // would let both pass, so the function also has to tell that they are no animations.
  Run("sector = createSectorCtrl(wnd, 's')");
  // Every other kind of handle, every missing number: no effect.
  const char* refused[] = {
      "setAnimationCtrlTileset(label, 3, 3, 3)", "setAnimationCtrlTileset(sector, 3, 3, 3)",
      "setAnimationCtrlTileset(wnd, 3, 3, 3)",   "setAnimationCtrlTileset(font, 3, 3, 3)",
      "setAnimationCtrlTileset(nil, 3, 3, 3)",   "setAnimationCtrlTileset('anim', 3, 3, 3)",
      "setAnimationCtrlTileset(anim, 3, 3)",     "setAnimationCtrlTileset(anim, 'x', 3, 3)",
      "setAnimationCtrlTileset(anim, 3, {}, 3)", "setAnimationCtrlTileset(anim)",
      "setAnimationCtrlTileset()",
  };
  // The refused calls all ask for 3 where the grid is 4 by 2, so a call that took effect in part
  // would show. Seven of the eleven have a wrong first argument and the other four lack a usable
  // number.
  for (const char* call : refused) {
    Run(call);
    EXPECT_EQ(anim->GetColumns(), 4) << call;
    EXPECT_EQ(anim->GetRows(), 2) << call;
  }
  // A wrong handle is said once for the function; missing numbers are
  // simply not acted on.
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0].rfind("setAnimationCtrlTileset: argument 1 is not a live", 0), 0u) << Warnings()[0];
  // A rate of 0 plays at 30, huge numbers stay within the grid's bounds.
  Run("setAnimationCtrlTileset(anim, 4, 2, 0)");
  EXPECT_FLOAT_EQ(anim->GetCounter().fps, 30.0f);
  // In Lua 1/0 is infinity. Casting a double outside the range of int is undefined in C++, so the
  // bounds have to be applied before the cast: 1e300 becomes 65536 columns and -1e300 becomes 1
  // row.
  Run("setAnimationCtrlTileset(anim, 1e300, -1e300, 1/0)");
  EXPECT_EQ(anim->GetColumns(), 65536);
  EXPECT_EQ(anim->GetRows(), 1);
}

TEST_F(ScriptTest, AStaleAnimationHandleDoesNothing) {
  Run("anim = createAnimationCtrl(wnd, 'anim')");
  ASSERT_NE(Control("anim"), nullptr);
  // The window is made again under its name: the old one and its controls go.
  gui.CreateWindow(u"hud");
  // The old pointer dangles from here on, so it is cleared. The Lua globals wnd and anim still
  // hold the old addresses, which is what the calls below rely on.
  window = nullptr;
  EXPECT_EQ(Control("anim"), nullptr);
  Run("setAnimationCtrlTileset(anim, 3, 3, 3)");
  Run("made = createCupCtrl(wnd, 'cup')");
  EXPECT_EQ(Type("made"), "nil");
  // One warning comes from setAnimationCtrlTileset and one from createCupCtrl, each for its stale
  // first argument.
  EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(ScriptTest, AddSlideTextAnswersOneWhileNoComicsScreenTakesTexts) {
  Run("r = addSlideText(nil, 'Intro1', 0, 10, { x = 1, y = 2 })");
  lua_getglobal(L, "r");
  // lua_tonumber gives 0 for nil, so a call that returned nothing could not pass as 1.
  EXPECT_EQ(lua_tonumber(L, -1), 1.0);
  lua_pop(L, 1);
}

}  // namespace
}  // namespace controlstest
