#include "game/game_controls.h"

#include <lua.hpp>

#include <cstdint>

#include "engine/app/loading.h"
#include "engine/core/handles.h"
#include "engine/core/log.h"
#include "engine/math/clamp.h"
#include "engine/script/script.h"
#include "engine/script/script_args.h"
#include "game/achieve_ctrl.h"
#include "game/animation_ctrl.h"
#include "game/bonus_ctrl.h"
#include "game/comics_screen.h"
#include "game/cup_ctrl.h"
#include "game/editor_screen.h"
#include "game/editor_toolbar_ctrl.h"
#include "game/sector_ctrl.h"
#include "game/text_area_ctrl.h"
#include "game/tolvar.h"
#include "gui/window.h"

namespace {

using zel::HandleKind;

// The control's name: a string, or the empty name for anything else.
zel::cString ArgName(lua_State* L, int index) {
  return lua_type(L, index) == LUA_TSTRING ? zel::ArgString(L, index) : zel::cString();
}

// A control of the class T in the window given first (the window owns it),
// or nil when that is no live window.
// A control without window would belong to nobody: an omitted window is
// said as a wrong one is.
template <class T>
int CreateGameCtrl(lua_State* L) {
  zel::cWindow* window = zel::ToHandle<zel::cWindow>(L, 1, HandleKind::Window);
  if (!window) {
    zel::WarnBadHandle(L, 1, HandleKind::Window);
    lua_pushnil(L);
    return 1;
  }
  zel::cCtrl* control = new T(window, ArgName(L, 2));
  zel::PushHandle(L, HandleKind::Control, control);
  return 1;
}

int lua_setAnimationCtrlTileset(lua_State* L) {
  zel::cCtrl* control = zel::ToHandle<zel::cCtrl>(L, 1, HandleKind::Control);
  auto* animation = dynamic_cast<cAnimationCtrl*>(control);
  if (!animation) {
    // Another kind of control (a stale or foreign value has been said).
    zel::WarnBadHandle(L, 1, HandleKind::Control);
    return 0;
  }
  double columns = 0.0;
  double rows = 0.0;
  double fps = 0.0;
  // All three numbers are required.
  if (!zel::ArgNumber(L, 2, &columns) || !zel::ArgNumber(L, 3, &rows) ||
      !zel::ArgNumber(L, 4, &fps)) {
    return 0;
  }
  animation->SetTileset(zel::ClampToInt<int32_t>(columns), zel::ClampToInt<int32_t>(rows),
                        zel::ToFloat(fps));
  return 0;
}

// A number field of the table at the stack slot; 0 when the slot is no
// table or the field is no number.
float TableNumber(lua_State* L, int index, const char* field) {
  if (!lua_istable(L, index)) return 0.0f;
  lua_getfield(L, index, field);
  const float value = zel::ArgFloat(L, -1);
  lua_pop(L, 1);
  return value;
}

// addSlideText(slide, textKey, startFrame, endFrame, {x = ..., y = ...}):
// a timed text of a comic slide. Only a slide handed to a comic's
// SetSlideText is taken; 0 when the text was added, else 1.
int lua_addSlideText(lua_State* L) {
  const void* slide = zel::ToHandle(L, 1, HandleKind::ComicSlide);
  if (!slide || lua_type(L, 2) != LUA_TSTRING) {
    if (!slide) zel::WarnBadHandle(L, 1, HandleKind::ComicSlide);
    lua_pushinteger(L, 1);
    return 1;
  }
  const int32_t result = AddComicsSlideText(slide, zel::ArgString(L, 2), zel::ArgInt(L, 3), zel::ArgInt(L, 4),
                                            TableNumber(L, 5, "x"), TableNumber(L, 5, "y"));
  lua_pushinteger(L, result);
  return 1;
}

// setEditorMode([on]): the focused level, map or achievements screen in
// (on, the default) or out of (false) editor mode, with its windows. true
// when such a screen is focused; false (with a warning) otherwise.
int lua_setEditorMode(lua_State* L) {
  const bool on = lua_isnoneornil(L, 1) || lua_toboolean(L, 1) != 0;
  cTolvar* app = GetTolvar();
  cEditorScreen* screen = app ? app->GetFocusedEditor() : nullptr;
  if (!screen) {
    zel::Log(zel::LogWarning, u"setEditorMode", u"The focused screen has no editor");
    lua_pushboolean(L, 0);
    return 1;
  }
  screen->SetEditorMode(on);
  lua_pushboolean(L, 1);
  return 1;
}

struct Entry {
  const char* name;
  int (*function)(lua_State*);
};

// In registration order.
const Entry kFunctions[] = {
    {"addSlideText", lua_addSlideText},
    {"createAnimationCtrl", CreateGameCtrl<cAnimationCtrl>},
    {"setAnimationCtrlTileset", lua_setAnimationCtrlTileset},
    {"createEditorToolbarCtrl", CreateGameCtrl<cEditorToolbarCtrl>},
    {"createTextAreaCtrl", CreateGameCtrl<cTextAreaCtrl>},
    {"createSectorCtrl", CreateGameCtrl<cSectorCtrl>},
    {"createAchieveCtrl", CreateGameCtrl<cAchieveCtrl>},
    {"createBonusCtrl", CreateGameCtrl<cBonusCtrl>},
    {"createCupCtrl", CreateGameCtrl<cCupCtrl>},
    {"setEditorMode", lua_setEditorMode},
};
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 10);

}  // namespace

void RegisterGameControls() {
  RegisterEngineScriptFunctions();
  for (const Entry& e : kFunctions) RegisterScriptFunction(e.name, e.function);
}
