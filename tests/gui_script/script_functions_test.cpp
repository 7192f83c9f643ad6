// The GUI and font script functions: argument conventions, the handles a
// script passes (checked against the live objects), the create functions
// and the font functions.
#include <lua.hpp>

#include <array>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/handles.h"
#include "engine/core/text.h"
#include "engine/platform/shell.h"
#include "engine/render/font.h"
#include "engine/script/script.h"
#include "gui/frame_ctrl.h"
#include "gui/gui.h"
#include "gui/gui_functions.h"
#include "gui/image_ctrl.h"
#include "gui/label_ctrl.h"
#include "gui/sys_button.h"
#include "gui/sys_edit.h"
#include "gui/sys_list.h"
#include "gui/sys_slider.h"
#include "gui/window.h"

namespace {

// Gives each test its own Lua state, a 1024 x 768 GUI with one window, and a font of known
// metrics. Tests run Lua chunks that reach the window through the global wnd, then read the
// results back either from Lua globals or from the C++ controls themselves. The helpers below
// leave the Lua stack as they found it.
class ScriptFunctions : public ::testing::Test {
 protected:
  ScriptFunctions() : gui(1024.0f, 768.0f) {
    // The state has to exist before it is fetched and before the functions are registered in it.
    // EXPECT is used because a gtest ASSERT returns from its function, which a constructor does
    // not allow.
    EXPECT_TRUE(CreateScript());
    L = GetScriptState();
    RegisterGuiFunctions();
    window = gui.CreateWindow(u"win");
    // The handle is pushed with its kind, so that a script function can tell a window from a
    // control or a font.
    SetGlobal("wnd", zel::HandleKind::Window, window);
    // A font of fixed metrics for the labels: advance 10, width 10, line
    // height 20.
    font = zel::GetFont(u"script_fixed");
    font->SetLineHeight(20.0f);
    // Glyphs exist for a to z alone, so label texts that are measured must stay within these
    // letters. The text 'ab' is 2 * 10 = 20 wide and one line of 20 high.
    for (char16_t c = u'a'; c <= u'z'; ++c) {
      const char16_t t[2] = {c, 0};
      font->AddGlyph(zel::cString(t), 0, 0, 1, 1, 10, 0, 10);
    }
  }
  // The destructor body runs before the members are destroyed, so the Lua state is torn down while
  // the GUI, its window and the font still exist.
  ~ScriptFunctions() override { DestroyScript(); }

  // lua_setglobal pops the value that PushHandle left on the stack, so the stack ends balanced. An
  // earlier global of the same name is overwritten.
  void SetGlobal(const char* name, zel::HandleKind kind, const void* object) {
    zel::PushHandle(L, kind, object);
    lua_setglobal(L, name);
  }
  // Runs the chunk; it must run without a Lua error.
  void Run(const std::string& chunk) {
    // A failing ASSERT leaves this helper but not the calling test, which goes on with its next
    // statement. The chunk is printed because many tests build it from pieces.
    ASSERT_EQ(cScript::RunBuffer(zel::cString::Utf8(chunk)), 0) << chunk;
  }
  // lua_tonumber converts numeric strings and gives 0 for nil or any other value that is no
  // number. An unset global therefore reads as 0, and Type tells the two apart.
  double Number(const char* global) {
    lua_getglobal(L, global);
    const double v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return v;
  }
  int Type(const char* global) {
    lua_getglobal(L, global);
    const int t = lua_type(L, -1);
    lua_pop(L, 1);
    return t;
  }
  // For light userdata this is the stored address itself, which lets tests compare a handle
  // directly with an object's pointer. Values that are not userdata give null.
  void* Pointer(const char* global) {
    lua_getglobal(L, global);
    void* p = lua_touserdata(L, -1);
    lua_pop(L, 1);
    return p;
  }
  // Relies on controls being kept in creation order: with three controls this asks for index 2. An
  // empty window would be asked for index -1, so create a control first.
  zel::cCtrl* Last() {
    return window->GetControl(static_cast<int32_t>(window->GetControlCount()) - 1);
  }

  cGUI gui;
  lua_State* L = nullptr;
  // Not owned here: the GUI releases a window when another of the same name is created. A test
  // must therefore not create a second window called win while it still uses this pointer.
  zel::cWindow* window = nullptr;
  std::shared_ptr<zel::cFont> font;
};

TEST_F(ScriptFunctions, AlignTableAndTheFunctionsAreGlobals) {
  Run("n = align.None l = align.Left c = align.Center r = align.Right "
      "t = align.Top m = align.Middle b = align.Bottom cm = align.Center + align.Middle");
  // Each flag is a separate bit, so adding a horizontal and a vertical one equals combining them:
  // 2 + 0x10 = 0x12. Adding a flag to itself would not work, since Left + Left gives Center.
  const std::pair<const char*, double> values[] = {{"n", 0},    {"l", 1},    {"c", 2},
                                                   {"r", 4},    {"t", 8},    {"m", 0x10},
                                                   {"b", 0x20}, {"cm", 0x12}};
  for (const auto& [name, value] : values) EXPECT_EQ(Number(name), value) << name;
  const char* names[] = {
      "setWindowTitle", "setLocale", "changeLocale", "createFont", "initFont",
      "setFontTexture", "setFontTransform", "fillFont", "setWndActive", "setWndModal",
      "createCtrl", "setCtrlRect", "setCtrlUVRect", "setCtrlFrame", "setCtrlUVFrame",
      "showCtrl", "enableCtrl", "ignoreCtrl", "setCtrlTexture", "setCtrlColor",
      "setCtrlText", "setCtrlFont", "setCtrlAlign", "createImageCtrl", "createLabelCtrl",
      "createFrameCtrl", "drawFrameCtrlInnerRect", "createProgressBarSysCtrl",
      "createTextBoxSysCtrl", "createSliderSysCtrl", "setSliderCtrlMinMax",
      "setSliderCtrlVertical", "createButtonSysCtrl", "setButtonSingleFrame",
      "createLinkSysCtrl", "createEditSysCtrl", "setEditCtrlMaxLength",
      "createCheckBoxSysCtrl", "createListSysCtrl", "setListSysCtrlMultiselect",
      "createToolbarSysCtrl"};
  // Guards the list above against a name lost in editing. A new script function needs its name
  // added there and this number raised.
  EXPECT_EQ(sizeof(names) / sizeof(names[0]), 41u);
  for (const char* name : names) EXPECT_EQ(Type(name), LUA_TFUNCTION) << name;
}

TEST_F(ScriptFunctions, CreateFunctionsMakeTheirClassesInTheWindow) {
  const std::pair<const char*, std::u16string> cases[] = {
      {"createCtrl", u"cCtrl"},
      {"createImageCtrl", u"cImageCtrl"},
      {"createLabelCtrl", u"cLabelCtrl"},
      {"createFrameCtrl", u"cFrameCtrl"},
      {"createProgressBarSysCtrl", u"cProgressBarSysCtrl"},
      {"createTextBoxSysCtrl", u"cTextBoxSysCtrl"},
      {"createSliderSysCtrl", u"cSliderSysCtrl"},
      {"createButtonSysCtrl", u"cButtonSysCtrl"},
      {"createLinkSysCtrl", u"cLinkSysCtrl"},
      {"createEditSysCtrl", u"cEditSysCtrl"},
      {"createCheckBoxSysCtrl", u"cCheckBoxSysCtrl"},
      {"createListSysCtrl", u"cListSysCtrl"},
      {"createToolbarSysCtrl", u"cToolbarSysCtrl"},
  };
  // Follows the ids the window hands out. All the controls go into the same window, so the first
  // gets 0 and the thirteenth 12, and the names c0 to c12 are built from the same number.
  int32_t id = 0;
  for (const auto& [function, className] : cases) {
    Run(std::string("h = ") + function + "(wnd, \"c" + std::to_string(id) + "\")");
    zel::cCtrl* c = Last();
    ASSERT_NE(c, nullptr);
    // The handle a create function returns is the address of the new control, so it must match the
    // pointer the window holds.
    EXPECT_EQ(Pointer("h"), static_cast<void*>(c)) << function;
    EXPECT_EQ(std::u16string(c->GetClassName()), className);
    EXPECT_EQ(c->GetId(), id);
    EXPECT_EQ(c->GetName().Utf8String(), "c" + std::to_string(id));
    ++id;
  }
}

TEST_F(ScriptFunctions, TwoLabelsTakeConsecutiveIdsInCallOrder) {
  Run("img = createImageCtrl(wnd, 'back') first = createLabelCtrl(wnd, 'one') "
      "second = createLabelCtrl(wnd, 'two')");
  EXPECT_EQ(window->GetControlCount(), 3u);
  EXPECT_EQ(window->GetControl(1), Pointer("first"));
  EXPECT_EQ(window->GetControl(2), Pointer("second"));
  // The image took id 0, so the labels get 1 and 2: ids count across all kinds of control in the
  // window, not per kind.
  EXPECT_EQ(window->FindControl(u"one")->GetId(), 1);
  EXPECT_EQ(window->FindControl(u"two")->GetId(), 2);
}

TEST_F(ScriptFunctions, RectsBordersAndAlignFromTables) {
  Run("img = createImageCtrl(wnd, 'img') setCtrlRect(img, { x = 10, w = 50 }) "
      "setCtrlUVRect(img, { x = 0.5, y = 'x', w = '0.25', h = 0.5 })");
  // The cast is unchecked and rests on creation order, here and in the tests below. Creating
  // another control earlier in the chunk would shift the indices and make these casts wrong.
  auto* img = static_cast<zel::cImageCtrl*>(window->GetControl(0));
  const rect r = img->GetRect();
  EXPECT_EQ((std::array<float, 4>{r.x, r.y, r.w, r.h}), (std::array<float, 4>{10, 0, 50, 0}));
  // A numeric string counts; any other value is 0.
  const rect uv = img->GetUVRect();
  EXPECT_EQ((std::array<float, 4>{uv.x, uv.y, uv.w, uv.h}),
            (std::array<float, 4>{0.5f, 0, 0.25f, 0.5f}));

  Run("fr = createFrameCtrl(wnd, 'fr') setCtrlFrame(fr, { x = 1, y = 2, w = 3, h = 4 }, { y = 5 }) "
      "setCtrlUVFrame(fr, 7, { x = 0.1 })");
  auto* fr = static_cast<zel::cFrameCtrl*>(window->GetControl(1));
  EXPECT_EQ(fr->GetRect().h, 4.0f);
  // The second table carries the borders. It names only y, so the x border falls back to 0 just as
  // a missing rect field does.
  EXPECT_EQ(fr->GetBorderX(), 0.0f);
  EXPECT_EQ(fr->GetBorderY(), 5.0f);
  EXPECT_EQ(fr->GetUVRect().w, 0.0f);  // not a table: (0, 0, 0, 0)
  EXPECT_FLOAT_EQ(fr->GetBorderU(), 0.1f);

  Run("lb = createLabelCtrl(wnd, 'lb') setCtrlFont(lb, 'script_fixed') "
      "setCtrlRect(lb, { x = 0, y = 0, w = 100, h = 50 }) setCtrlText(lb, 'ab') "
      "setCtrlAlign(lb, align.Center + align.Middle)");
  auto* lb = static_cast<zel::cLabelCtrl*>(window->GetControl(2));
  const rect t = lb->GetTextRect();
  // Centring the 20 x 20 text in the 100 x 50 rect gives x = (100 - 20) / 2 = 40 and y = (50 - 20)
  // / 2 = 15.
  EXPECT_EQ((std::array<float, 4>{t.x, t.y, t.w, t.h}), (std::array<float, 4>{40, 15, 20, 20}));
  EXPECT_EQ(lb->GetAlign(), 0x12u);
}

TEST_F(ScriptFunctions, WrongArgumentTypesCountAsEmptyZeroOrFalse) {
  Run("lb = createLabelCtrl(wnd, 'lb') setCtrlText(lb, 'first') setCtrlText(lb, {}) "
      "setCtrlColor(lb, '0.5', nil, true) showCtrl(lb, 1) "
      "num = createLabelCtrl(wnd, 12) setCtrlText(num, 3.5)");
  auto* lb = static_cast<zel::cLabelCtrl*>(window->GetControl(0));
  EXPECT_TRUE(lb->GetLabelText().Empty());
  // The table passed as text counts as an empty string and clears the label text, while GetText
  // still returns the earlier one. The two getters can differ, so check the label text to see what
  // the last call set.
  EXPECT_EQ(lb->GetText(), u"first");
  // The string '0.5' counts as a number, while nil and true count as 0. Red is 0.5 * 255 = 127.5,
  // cut to 127 = 0x7F, and alpha is full.
  EXPECT_EQ(lb->GetColor(), 0xFF7F0000u);
  EXPECT_FALSE(lb->HasFlag(zel::CtrlVisible));  // 1 is not a boolean
  auto* num = static_cast<zel::cLabelCtrl*>(window->GetControl(1));
  EXPECT_EQ(num->GetName(), u"12");
  EXPECT_EQ(num->GetLabelText(), u"3.5");
  Run("showCtrl(lb, true) enableCtrl(lb, false) ignoreCtrl(lb, true)");
  EXPECT_TRUE(lb->HasFlag(zel::CtrlVisible));
  EXPECT_TRUE(lb->HasFlag(zel::CtrlDisabled));
  EXPECT_TRUE(lb->HasFlag(zel::CtrlIgnored));
  // UTF-8 in, UTF-16 in the control.
  Run("setCtrlText(num, 'Gr\xC3\xBC\xC3\x9F')");
  EXPECT_EQ(num->GetLabelText(), u"Gr\u00FC\u00DF");
  // A table with a metatable is read raw: its __index never runs.
  Run("local t = setmetatable({ x = 3 }, { __index = function() error('no') end }) "
      "setCtrlRect(num, t)");
  EXPECT_EQ(num->GetRect().x, 3.0f);
  // Numbers beyond the float range become infinities.
  Run("setCtrlRect(num, { x = 1e300, y = -1e300 })");
  EXPECT_EQ(num->GetRect().x, std::numeric_limits<float>::infinity());
  EXPECT_EQ(num->GetRect().y, -std::numeric_limits<float>::infinity());
}

TEST_F(ScriptFunctions, KindSpecificSettersActOnlyOnTheirKinds) {
  Run("fr = createFrameCtrl(wnd, 'fr') bt = createButtonSysCtrl(wnd, 'bt') "
      "sl = createSliderSysCtrl(wnd, 'sl') ed = createEditSysCtrl(wnd, 'ed') "
      "li = createListSysCtrl(wnd, 'li') lb = createLabelCtrl(wnd, 'lb')");
  auto* fr = static_cast<zel::cFrameCtrl*>(window->GetControl(0));
  auto* bt = static_cast<zel::cButtonSysCtrl*>(window->GetControl(1));
  auto* sl = static_cast<zel::cSliderSysCtrl*>(window->GetControl(2));
  auto* ed = static_cast<zel::cEditSysCtrl*>(window->GetControl(3));
  auto* li = static_cast<zel::cListSysCtrl*>(window->GetControl(4));
  // Every setter on the wrong kind first: nothing changes.
  Run("drawFrameCtrlInnerRect(bt, false) drawFrameCtrlInnerRect(li, false) "
      "setButtonSingleFrame(fr, true) setButtonSingleFrame(lb, true) "
      "setSliderCtrlMinMax(lb, 5, 6) setSliderCtrlVertical(ed, true) "
      "setEditCtrlMaxLength(sl, 3) setListSysCtrlMultiselect(bt, true)");
  EXPECT_TRUE(fr->IsDrawInner());
  EXPECT_FALSE(bt->IsSingleFrame());
  // 256 is the limit an edit has before its own setter is called. The 3 in the chunk above was
  // aimed at the slider and must not show up here.
  EXPECT_EQ(ed->GetMaxLength(), 256);
  EXPECT_FALSE(li->IsMultiselect());
  Run("drawFrameCtrlInnerRect(fr, false) setButtonSingleFrame(bt, true) "
      "setSliderCtrlMinMax(sl, 10, 20.5) setSliderCtrlVertical(sl, true) "
      "setEditCtrlMaxLength(ed, 12.9) setListSysCtrlMultiselect(li, true)");
  EXPECT_FALSE(fr->IsDrawInner());
  EXPECT_TRUE(bt->IsSingleFrame());
  EXPECT_EQ(sl->GetMin(), 10.0f);
  EXPECT_EQ(sl->GetMax(), 20.5f);
  EXPECT_TRUE(sl->IsVertical());
  // The length is a whole number, so 12.9 is cut to 12, whereas the slider's 20.5 keeps its
  // fraction.
  EXPECT_EQ(ed->GetMaxLength(), 12);
  EXPECT_TRUE(li->IsMultiselect());
  // Omitted numbers are 0.
  Run("setSliderCtrlMinMax(sl) setEditCtrlMaxLength(ed)");
  EXPECT_EQ(sl->GetMax(), 0.0f);
  EXPECT_EQ(ed->GetMaxLength(), 0);
}

TEST_F(ScriptFunctions, BadHandlesOfEveryKindAreIgnored) {
  Run("lb = createLabelCtrl(wnd, 'lb') fnt = createFont('script_bad')");
  ASSERT_EQ(window->GetControlCount(), 1u);
  // A window that has been released leaves a stale handle behind.
  zel::cWindow* old = gui.CreateWindow(u"gone");
  SetGlobal("stale", zel::HandleKind::Window, old);
  // Confirms that a handle is plain light userdata, so the bare address pushed next has the same
  // form as a real handle.
  ASSERT_EQ(Type("stale"), LUA_TLIGHTUSERDATA);
  // The address has to be taken while the window is still alive. After the replacement below it
  // may only be compared with live objects, never followed.
  lua_pushlightuserdata(L, old);
  lua_setglobal(L, "stale");
  gui.CreateWindow(u"gone");  // replaces (and releases) the old one
  lua_pushlightuserdata(L, reinterpret_cast<void*>(0x1234));
  lua_setglobal(L, "foreign");

  // These are Lua expressions pasted into the chunks, which is why the text value carries its own
  // quotes. lb and fnt are live handles of the wrong kind, so being alive is not enough to be
  // accepted.
  const char* bad[] = {"nil", "12", "'text'", "{}", "true", "lb", "fnt", "stale", "foreign"};
  const char* creators[] = {"createCtrl", "createImageCtrl", "createLabelCtrl",
                            "createFrameCtrl", "createProgressBarSysCtrl",
                            "createTextBoxSysCtrl", "createSliderSysCtrl",
                            "createButtonSysCtrl", "createLinkSysCtrl", "createEditSysCtrl",
                            "createCheckBoxSysCtrl", "createListSysCtrl",
                            "createToolbarSysCtrl"};
  for (const char* b : bad) {
    for (const char* c : creators) {
      Run(std::string("r = ") + c + "(" + b + ", 'x')");
      EXPECT_EQ(Type("r"), LUA_TNIL) << c << " " << b;
    }
    Run(std::string("setWndActive(") + b + ", true) setWndModal(" + b + ", true)");
  }
  // Nine bad values times thirteen create functions make 117 calls, and the window still holds
  // just the label made at the start.
  EXPECT_EQ(window->GetControlCount(), 1u);
  EXPECT_FALSE(window->IsActive());
  EXPECT_FALSE(window->IsModal());

  // Control setters given anything but a live control.
  const char* notControls[] = {"nil", "12", "'text'", "{}", "wnd", "fnt", "stale", "foreign"};
  for (const char* b : notControls) {
    const std::string a(b);
    // All eighteen setters share one chunk, and Run demands that it ends without a Lua error. A
    // setter that raised one for a bad handle would fail the test and keep the later setters from
    // running.
    Run("setCtrlRect(" + a + ", { x = 1 }) setCtrlUVRect(" + a + ", {}) setCtrlFrame(" + a +
        ", {}, {}) setCtrlUVFrame(" + a + ", {}, {}) showCtrl(" + a + ", false) enableCtrl(" + a +
        ", false) ignoreCtrl(" + a + ", true) setCtrlTexture(" + a + ", 't') setCtrlColor(" + a +
        ", 1, 0, 0) setCtrlText(" + a + ", 'x') setCtrlFont(" + a + ", 'f') setCtrlAlign(" + a +
        ", 2) drawFrameCtrlInnerRect(" + a + ", true) setSliderCtrlMinMax(" + a +
        ", 1, 2) setSliderCtrlVertical(" + a + ", true) setButtonSingleFrame(" + a +
        ", true) setEditCtrlMaxLength(" + a + ", 3) setListSysCtrlMultiselect(" + a + ", true)");
  }
  // Font functions given anything but a live font.
  const char* notFonts[] = {"nil", "12", "'text'", "{}", "wnd", "lb", "stale", "foreign"};
  for (const char* b : notFonts) {
    const std::string a(b);
    Run("initFont(" + a + ", 'a', 'b', 1, 30) setFontTexture(" + a + ", 't', 8, 8) " +
        "setFontTransform(" + a + ", 4, 1, 1) r = fillFont(" + a + ", { { ch = 'q', dx = 1 } })");
    // fillFont reports a refused font with 1 and success with 0, so scripts can notice a bad
    // handle here, while the setters ignore it silently.
    EXPECT_EQ(Number("r"), 1.0) << b;
  }
  // The real font never received the line height of 30 passed to initFont with the bad handles.
  EXPECT_EQ(zel::FindFont(u"script_bad")->GetLineHeight(), 0.0f);
  EXPECT_TRUE(window->GetControl(0)->HasFlag(zel::CtrlVisible));
  EXPECT_FALSE(window->GetControl(0)->HasFlag(zel::CtrlIgnored));
  EXPECT_TRUE(window->GetControl(0)->GetText().Empty());
}

TEST_F(ScriptFunctions, FontFunctionsFillTheRegistryFont) {
  Run("f = createFont('script_font') initFont(f, 'Family', 'Book', 12, 18) "
      "setFontTexture(f, 'script_font_texture', 256, 128) setFontTransform(f, 2, 0.5, 0.25) "
      "r = fillFont(f, { { ch = 'A', fWidth = 9, u = 64, v = 32, cu = 9, cv = 16, "
      "fBearingX = 1, dx = 10 }, { ch = 'A', fWidth = 99, dx = 99 }, 'skip', "
      "{ ch = 'BC', fWidth = 3.5, u = 1.9, v = -1.9, dx = 4 }, { fWidth = 1 } })");
  // Entries that cannot be used do not make the call fail: the repeated A, the plain string and
  // the table without ch are passed over, and the result is still 0.
  EXPECT_EQ(Number("r"), 0.0);
  std::shared_ptr<zel::cFont> f = zel::FindFont(u"script_font");
  ASSERT_TRUE(f);
  EXPECT_EQ(Pointer("f"), f.get());
  EXPECT_EQ(f->GetInfoFirst(), u"Family");
  EXPECT_EQ(f->GetInfoSecond(), u"Book");
  EXPECT_EQ(f->GetInfoNumber(), 12);
  EXPECT_EQ(f->GetLineHeight(), 18.0f);
  EXPECT_EQ(f->GetSpacing(), 2.0f);
  EXPECT_EQ(f->GetTransformA(), 0.5f);
  EXPECT_EQ(f->GetNormWidth(), 256u);
  EXPECT_EQ(f->GetNormHeight(), 128u);
  // The first definition of a character wins.
  ASSERT_TRUE(f->HasGlyph(u'A'));
  EXPECT_EQ(f->GetGlyph(u'A').width, 9.0f);
  EXPECT_EQ(f->GetGlyph(u'A').advance, 10.0f);
  EXPECT_FLOAT_EQ(f->GetGlyph(u'A').u, 64.0f / 256.0f);
  // The script counts pixel rows from the top, while the stored v runs upwards and marks the
  // glyph's lower edge: 1 - 32/128 - 16/128 = 0.625.
  EXPECT_FLOAT_EQ(f->GetGlyph(u'A').v, 1.0f - 32.0f / 128.0f - 16.0f / 128.0f);
  // The first unit of "ch"; pixel values are integers, truncated.
  ASSERT_TRUE(f->HasGlyph(u'B'));
  EXPECT_FALSE(f->HasGlyph(u'C'));
  EXPECT_EQ(f->GetGlyph(u'B').width, 3.5f);
  // u = 1.9 is cut to pixel 1 before the division by the texture width of 256, while fWidth above
  // keeps its 3.5.
  EXPECT_FLOAT_EQ(f->GetGlyph(u'B').u, 1.0f / 256.0f);

  // The same name again: the same font, emptied, and filled anew.
  Run("g = createFont('script_font') "
      "r2 = fillFont(g, { { ch = 'A', fWidth = 5, dx = 6 } }) r3 = fillFont(g, 7)");
  // createFont empties an existing font in place instead of making a new object, so handles and
  // shared pointers taken earlier stay valid but see the new contents.
  EXPECT_EQ(Pointer("g"), f.get());
  EXPECT_EQ(f->GetLineHeight(), 0.0f);
  EXPECT_EQ(f->GetGlyph(u'A').width, 5.0f);
  EXPECT_FALSE(f->HasGlyph(u'B'));
  EXPECT_EQ(Number("r2"), 0.0);
  EXPECT_EQ(Number("r3"), 0.0);  // not a table: no glyphs
  // Once the registry is emptied the handle is no longer a font.
  zel::ClearFonts();
  Run("r4 = fillFont(g, {})");
  // The local f still keeps the font object alive at this point. The handle is refused because the
  // registry no longer lists the font, not because the object is gone.
  EXPECT_EQ(Number("r4"), 1.0);
}

TEST_F(ScriptFunctions, TitleAndTextsWithoutTheCore) {
  // The title is compared with what it was before the call rather than with a fixed text, so the
  // test does not depend on an initial title.
  const zel::cString before = zel::GetTitle();
  Run("t = setWindowTitle('Another title') l = setLocale('ScriptTestId', 'Hallo') "
      "c = changeLocale('de')");
  // Only the type of the three results is checked: each function answers with a boolean even when
  // no game is running, whichever value it has.
  EXPECT_EQ(Type("t"), LUA_TBOOLEAN);
  EXPECT_EQ(Type("l"), LUA_TBOOLEAN);
  EXPECT_EQ(Type("c"), LUA_TBOOLEAN);
  EXPECT_EQ(zel::GetTitle(), before);
  // The text set by setLocale can be read from C++ without a running game, and the changeLocale
  // call after it in the chunk has not removed it.
  EXPECT_EQ(zel::GetText(u"ScriptTestId"), u"Hallo");
}

}  // namespace
