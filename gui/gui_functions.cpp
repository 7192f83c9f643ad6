/*
 * Lets Lua scripts build and set up windows' controls and fonts. RegisterGuiFunctions defines the
 * align constants, then registers each entry of kFunctions. Scripts hold windows, controls and
 * fonts as handles, which every call resolves again through the Arg helpers; when that gives null
 * the call changes nothing and returns no value, nil or an error number. Setters common to all
 * controls go through cCtrl's virtual methods, while those of one class go through ArgCtrlOf.
 * Title changes and locale switches are passed to the host given to SetGuiScriptHost.
 */
#include "gui/gui_functions.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/handles.h"
#include "engine/core/text.h"
#include "engine/math/clamp.h"
#include "engine/math/rect.h"
#include "engine/math/string.h"
#include "engine/render/font.h"
#include "engine/script/script.h"
#include "engine/script/script_args.h"
#include "gui/ctrl.h"
#include "gui/frame_ctrl.h"
#include "gui/image_ctrl.h"
#include "gui/label_ctrl.h"
#include "gui/sys_button.h"
#include "gui/sys_check.h"
#include "gui/sys_edit.h"
#include "gui/sys_image_list.h"
#include "gui/sys_link.h"
#include "gui/sys_list.h"
#include "gui/sys_progress.h"
#include "gui/sys_slider.h"
#include "gui/text_box.h"
#include "gui/window.h"

namespace {

using zel::cString;
using zel::HandleKind;

// --- Arguments ------------------------------------------------------------------------
// Lua values are read without metamethods (raw table access), so that no
// argument can raise an error inside a function.

using zel::ArgFlag;
using zel::ArgFloat;
using zel::ArgInt;
using zel::ArgNumber;
using zel::ArgString;
using zel::ToFloat;

// A numeric field of the table at index (raw access), else 0.
double Field(lua_State* L, int index, const char* name) {
  // The index must be absolute: the push moves the stack top, so a negative index would then point
  // at another value.
  lua_pushstring(L, name);
  lua_rawget(L, index);
  // lua_isnumber also accepts strings that convert to a number, so "10" is read as 10.
  const double value = lua_isnumber(L, -1) ? static_cast<double>(lua_tonumber(L, -1)) : 0.0;
  lua_pop(L, 1);
  return value;
}

rect ArgRect(lua_State* L, int index) {
  if (!lua_istable(L, index)) return rect{};
  // Fields that are missing or not numeric become 0, so { x = 10, w = 50 } gives x 10, y 0, w 50,
  // h 0.
  return rect{ToFloat(Field(L, index, "x")), ToFloat(Field(L, index, "y")),
              ToFloat(Field(L, index, "w")), ToFloat(Field(L, index, "h"))};
}

// Serves both calls that take a border: sizes for SetFrame and texture coordinates for SetUVFrame.
struct Border {
  float x = 0.0f;
  float y = 0.0f;
};

Border ArgBorder(lua_State* L, int index) {
  if (!lua_istable(L, index)) return Border{};
  return Border{ToFloat(Field(L, index, "x")), ToFloat(Field(L, index, "y"))};
}

zel::cWindow* ArgWindow(lua_State* L, int index) {
  return zel::ToHandle<zel::cWindow>(L, index, HandleKind::Window);
}

zel::cCtrl* ArgCtrl(lua_State* L, int index) {
  return zel::ToHandle<zel::cCtrl>(L, index, HandleKind::Control);
}

// A live control of the class T (or derived from it), else null.
template <class T>
T* ArgCtrlOf(lua_State* L, int index) {
  zel::cCtrl* ctrl = ArgCtrl(L, index);
  T* typed = dynamic_cast<T*>(ctrl);
  // Only a live control of another class is reported here. When ArgCtrl itself gave null, the cast
  // gives null too and this line stays silent.
  if (ctrl != nullptr && typed == nullptr) zel::WarnBadHandle(L, index, HandleKind::Control);
  return typed;
}

// A live font handle that the font registry still holds, else null.
zel::cFont* ArgFont(lua_State* L, int index) {
  auto* font = zel::ToHandle<zel::cFont>(L, index, HandleKind::Font);
  if (!font) return nullptr;
  // The handle carries a plain pointer, so it is compared by address with the fonts the registry
  // owns and is not dereferenced before a match. The search is linear in the number of fonts.
  for (const auto& entry : zel::GetFontRegistry()) {
    if (entry.second.get() == font) return font;
  }
  return nullptr;
}

// --- Title and texts ----------------------------------------------------------------------

cGuiScriptHost* gHost = nullptr;

int lua_setWindowTitle(lua_State* L) {
  // Without a host the title is left alone, yet the script still receives true.
  if (gHost) gHost->SetWindowTitle(ArgString(L, 1));
  lua_pushboolean(L, 1);
  return 1;
}

int lua_setLocale(lua_State* L) {
  // Goes straight to the text table and needs no host, unlike changeLocale.
  zel::SetText(ArgString(L, 1), ArgString(L, 2));
  lua_pushboolean(L, 1);
  return 1;
}

int lua_changeLocale(lua_State* L) {
  if (gHost) gHost->ChangeLocale(ArgString(L, 1));
  lua_pushboolean(L, 1);
  return 1;
}

// --- Fonts ----------------------------------------------------------------------------------

int lua_createFont(lua_State* L) {
  const std::shared_ptr<zel::cFont> font = zel::GetFont(ArgString(L, 1));
  // The handle does not share ownership, and the local shared_ptr ends with this call. That is why
  // ArgFont looks the font up in the registry on each later use.
  zel::RegisterHandle(HandleKind::Font, font.get());
  zel::PushHandle(L, HandleKind::Font, font.get());
  return 1;
}

int lua_initFont(lua_State* L) {
  zel::cFont* font = ArgFont(L, 1);
  if (!font) return 0;
  font->SetInfo(ArgString(L, 2), ArgString(L, 3), ArgInt(L, 4));
  font->SetLineHeight(ArgFloat(L, 5));
  return 0;
}

int lua_setFontTexture(lua_State* L) {
  zel::cFont* font = ArgFont(L, 1);
  if (!font) return 0;
  const int32_t w = ArgInt(L, 3);
  const int32_t h = ArgInt(L, 4);
  // Negative sizes become 0, because a plain cast would turn -1 into 4294967295.
  font->SetTexture(ArgString(L, 2), static_cast<uint32_t>(w < 0 ? 0 : w),
                   static_cast<uint32_t>(h < 0 ? 0 : h));
  return 0;
}

int lua_setFontTransform(lua_State* L) {
  zel::cFont* font = ArgFont(L, 1);
  if (!font) return 0;
  font->SetTransform(ArgFloat(L, 2), ArgFloat(L, 3), ArgFloat(L, 4));
  return 0;
}

int lua_fillFont(lua_State* L) {
  zel::cFont* font = ArgFont(L, 1);
  // Here the script gets a number: 1 when the font handle is not usable, else 0. A second argument
  // that is not a table adds no glyphs and still gives 0.
  if (!font) {
    lua_pushinteger(L, 1);
    return 1;
  }
  if (lua_istable(L, 2)) {
    // The raw length, which runs no metamethod. Entries that are not tables are skipped without
    // ending the loop.
    const size_t count = lua_objlen(L, 2);
    for (size_t i = 1; i <= count; ++i) {
      lua_rawgeti(L, 2, static_cast<int>(i));
      // An absolute index, so it stays right while Field and the "ch" lookup push and pop above
      // it.
      const int glyph = lua_gettop(L);
      if (lua_istable(L, glyph)) {
        lua_pushstring(L, "ch");
        lua_rawget(L, glyph);
        const cString ch = ArgString(L, -1);
        lua_pop(L, 1);
        // The four texture values are cut to whole numbers, so u = 12.7 is passed as 12, while the
        // width, bearing and dx keep their fractions.
        font->AddGlyph(ch, static_cast<float>(zel::ClampToInt<int32_t>(Field(L, glyph, "u"))),
                       static_cast<float>(zel::ClampToInt<int32_t>(Field(L, glyph, "v"))),
                       static_cast<float>(zel::ClampToInt<int32_t>(Field(L, glyph, "cu"))),
                       static_cast<float>(zel::ClampToInt<int32_t>(Field(L, glyph, "cv"))),
                       ToFloat(Field(L, glyph, "fWidth")), ToFloat(Field(L, glyph, "fBearingX")),
                       ToFloat(Field(L, glyph, "dx")));
      }
      // Removes the entry in every round, skipped ones included; otherwise a long glyph table
      // would pile up on the Lua stack.
      lua_pop(L, 1);
    }
  }
  lua_pushinteger(L, 0);
  return 1;
}

// --- Windows ----------------------------------------------------------------------------------

int lua_setWndActive(lua_State* L) {
  if (zel::cWindow* w = ArgWindow(L, 1)) w->SetActive(ArgFlag(L, 2));
  return 0;
}

int lua_setWndModal(lua_State* L) {
  if (zel::cWindow* w = ArgWindow(L, 1)) w->SetModal(ArgFlag(L, 2));
  return 0;
}

// --- Controls ----------------------------------------------------------------------------------

// A control of the class T in the window (which owns it), or nil when the
// first argument is not a live window.
template <class T>
int CreateCtrl(lua_State* L) {
  zel::cWindow* w = ArgWindow(L, 1);
  if (!w) {
    lua_pushnil(L);
    return 1;
  }
  // T must have a constructor taking the window and a name. The window owns the result, so it must
  // not be deleted here; the script gets only a handle.
  zel::cCtrl* control = new T(w, ArgString(L, 2));
  zel::PushHandle(L, HandleKind::Control, control);
  return 1;
}

int lua_setCtrlRect(lua_State* L) {
  if (zel::cCtrl* c = ArgCtrl(L, 1)) {
    const rect r = ArgRect(L, 2);
    // A virtual call, so the meaning of the last argument, parts, depends on the control's class;
    // cFrameCtrl, for one, ignores it.
    c->SetRect(r.x, r.y, r.w, r.h, ArgInt(L, 3));
  }
  return 0;
}

int lua_setCtrlUVRect(lua_State* L) {
  if (zel::cCtrl* c = ArgCtrl(L, 1)) {
    const rect r = ArgRect(L, 2);
    c->SetUVRect(r.x, r.y, r.w, r.h, ArgInt(L, 3));
  }
  return 0;
}

int lua_setCtrlFrame(lua_State* L) {
  if (zel::cCtrl* c = ArgCtrl(L, 1)) {
    const rect r = ArgRect(L, 2);
    const Border b = ArgBorder(L, 3);
    // The tables { x = 0, y = 0, w = 200, h = 40 } and { x = 8, y = 8 } arrive as SetFrame(0, 0,
    // 200, 40, 8, 8, parts).
    c->SetFrame(r.x, r.y, r.w, r.h, b.x, b.y, ArgInt(L, 4));
  }
  return 0;
}

int lua_setCtrlUVFrame(lua_State* L) {
  if (zel::cCtrl* c = ArgCtrl(L, 1)) {
    const rect r = ArgRect(L, 2);
    const Border b = ArgBorder(L, 3);
    c->SetUVFrame(r.x, r.y, r.w, r.h, b.x, b.y, ArgInt(L, 4));
  }
  return 0;
}

int lua_showCtrl(lua_State* L) {
  if (zel::cCtrl* c = ArgCtrl(L, 1)) c->Show(ArgFlag(L, 2));
  return 0;
}

int lua_enableCtrl(lua_State* L) {
  if (zel::cCtrl* c = ArgCtrl(L, 1)) c->Enable(ArgFlag(L, 2));
  return 0;
}

int lua_ignoreCtrl(lua_State* L) {
  if (zel::cCtrl* c = ArgCtrl(L, 1)) c->Ignore(ArgFlag(L, 2));
  return 0;
}

int lua_setCtrlTexture(lua_State* L) {
  if (zel::cCtrl* c = ArgCtrl(L, 1)) c->SetTexture(ArgString(L, 2), ArgInt(L, 3));
  return 0;
}

int lua_setCtrlColor(lua_State* L) {
  if (zel::cCtrl* c = ArgCtrl(L, 1)) {
    // Three colour components and no alpha; the fifth argument is parts.
    c->SetColor(ArgFloat(L, 2), ArgFloat(L, 3), ArgFloat(L, 4), ArgInt(L, 5));
  }
  return 0;
}

int lua_setCtrlText(lua_State* L) {
  if (zel::cCtrl* c = ArgCtrl(L, 1)) c->SetText(ArgString(L, 2), ArgInt(L, 3));
  return 0;
}

int lua_setCtrlFont(lua_State* L) {
  if (zel::cCtrl* c = ArgCtrl(L, 1)) c->SetFont(ArgString(L, 2), ArgInt(L, 3));
  return 0;
}

int lua_setCtrlAlign(lua_State* L) {
  if (zel::cCtrl* c = ArgCtrl(L, 1)) {
    // The bits come from the script's align table and can be added: align.Right + align.Top is 4 +
    // 8 = 12.
    c->SetAlign(static_cast<uint32_t>(ArgInt(L, 2)), ArgInt(L, 3));
  }
  return 0;
}

int lua_drawFrameCtrlInnerRect(lua_State* L) {
  // Accepts controls that are themselves a cFrameCtrl. A skinned control that merely holds a frame
  // part, such as cButtonSysCtrl, fails the cast and is reported.
  if (auto* c = ArgCtrlOf<zel::cFrameCtrl>(L, 1)) c->SetDrawInner(ArgFlag(L, 2));
  return 0;
}

int lua_setSliderCtrlMinMax(lua_State* L) {
  // The cast is to the base slider class, so controls derived from it are accepted as well.
  if (auto* c = ArgCtrlOf<zel::cSliderCtrl>(L, 1)) c->SetMinMax(ArgFloat(L, 2), ArgFloat(L, 3));
  return 0;
}

int lua_setSliderCtrlVertical(lua_State* L) {
  if (auto* c = ArgCtrlOf<zel::cSliderCtrl>(L, 1)) c->SetVertical(ArgFlag(L, 2));
  return 0;
}

int lua_setButtonSingleFrame(lua_State* L) {
  if (auto* c = ArgCtrlOf<zel::cButtonSysCtrl>(L, 1)) c->SetSingleFrame(ArgFlag(L, 2));
  return 0;
}

int lua_setEditCtrlMaxLength(lua_State* L) {
  // In cEditCtrl the limit is tested only when a character is typed: lowering it does not shorten
  // the present text, and 0 or less refuses every character.
  if (auto* c = ArgCtrlOf<zel::cEditCtrl>(L, 1)) c->SetMaxLength(ArgInt(L, 2));
  return 0;
}

int lua_setListSysCtrlMultiselect(lua_State* L) {
  if (auto* c = ArgCtrlOf<zel::cListCtrl>(L, 1)) c->SetMultiselect(ArgFlag(L, 2));
  return 0;
}

// The name is kept as a bare pointer, so it must outlive the table, as the string literals below
// do.
struct Entry {
  const char* name;
  int (*function)(lua_State*);
};

// In registration order.
const Entry kFunctions[] = {
    {"setWindowTitle", lua_setWindowTitle},
    {"setLocale", lua_setLocale},
    {"changeLocale", lua_changeLocale},
    {"createFont", lua_createFont},
    {"initFont", lua_initFont},
    {"setFontTexture", lua_setFontTexture},
    {"setFontTransform", lua_setFontTransform},
    {"fillFont", lua_fillFont},
    {"setWndActive", lua_setWndActive},
    {"setWndModal", lua_setWndModal},
    {"createCtrl", CreateCtrl<zel::cCtrl>},
    {"setCtrlRect", lua_setCtrlRect},
    {"setCtrlUVRect", lua_setCtrlUVRect},
    {"setCtrlFrame", lua_setCtrlFrame},
    {"setCtrlUVFrame", lua_setCtrlUVFrame},
    {"showCtrl", lua_showCtrl},
    {"enableCtrl", lua_enableCtrl},
    {"ignoreCtrl", lua_ignoreCtrl},
    {"setCtrlTexture", lua_setCtrlTexture},
    {"setCtrlColor", lua_setCtrlColor},
    {"setCtrlText", lua_setCtrlText},
    {"setCtrlFont", lua_setCtrlFont},
    {"setCtrlAlign", lua_setCtrlAlign},
    {"createImageCtrl", CreateCtrl<zel::cImageCtrl>},
    {"createLabelCtrl", CreateCtrl<zel::cLabelCtrl>},
    {"createFrameCtrl", CreateCtrl<zel::cFrameCtrl>},
    {"drawFrameCtrlInnerRect", lua_drawFrameCtrlInnerRect},
    {"createProgressBarSysCtrl", CreateCtrl<zel::cProgressBarSysCtrl>},
    {"createTextBoxSysCtrl", CreateCtrl<zel::cTextBoxSysCtrl>},
    {"createSliderSysCtrl", CreateCtrl<zel::cSliderSysCtrl>},
    {"setSliderCtrlMinMax", lua_setSliderCtrlMinMax},
    {"setSliderCtrlVertical", lua_setSliderCtrlVertical},
    {"createButtonSysCtrl", CreateCtrl<zel::cButtonSysCtrl>},
    {"setButtonSingleFrame", lua_setButtonSingleFrame},
    {"createLinkSysCtrl", CreateCtrl<zel::cLinkSysCtrl>},
    {"createEditSysCtrl", CreateCtrl<zel::cEditSysCtrl>},
    {"setEditCtrlMaxLength", lua_setEditCtrlMaxLength},
    {"createCheckBoxSysCtrl", CreateCtrl<zel::cCheckBoxSysCtrl>},
    {"createListSysCtrl", CreateCtrl<zel::cListSysCtrl>},
    {"setListSysCtrlMultiselect", lua_setListSysCtrlMultiselect},
    {"createToolbarSysCtrl", CreateCtrl<zel::cToolbarSysCtrl>},
};
// Stops the build when an entry is added or removed without changing this count.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 41);

}  // namespace

// The host is borrowed, not owned, and is read anew on each script call. Its owner must pass null
// here, or another host, before destroying it.
void SetGuiScriptHost(cGuiScriptHost* host) { gHost = host; }

cGuiScriptHost* GetGuiScriptHost() { return gHost; }

void RegisterGuiFunctions() {
  // Creates the global align table that scripts use with setCtrlAlign. Its values must stay equal
  // to the align bits tested in C++, such as those of the cursor's anchor.
  cScript::RunBuffer(
      u"align = { None = 0x00, Left = 0x01, Center = 0x02, Right = 0x04, Top = 0x08, Middle = "
      u"0x10, Bottom = 0x20 }");
  for (const Entry& e : kFunctions) RegisterScriptFunction(e.name, e.function);
}
