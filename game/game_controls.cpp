#include "game/game_controls.h"

#include <lua.hpp>

#include <cstdint>

#include "engine/app/loading.h"
#include "engine/core/handles.h"
#include "engine/math/clamp.h"
#include "engine/script/script.h"
#include "engine/script/script_args.h"
#include "game/achieve_ctrl.h"
#include "game/animation_ctrl.h"
#include "game/bonus_ctrl.h"
#include "game/cup_ctrl.h"
#include "game/editor_toolbar_ctrl.h"
#include "game/sector_ctrl.h"
#include "game/text_area_ctrl.h"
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

// STAND-IN: the comics screen's slide texts (AddComicsSlideText) take this
// over. Until then no comics screen takes a text: 1, as without one.
int lua_addSlideText(lua_State* L) {
  if (!zel::ToHandle(L, 1, HandleKind::ComicSlide)) zel::WarnBadHandle(L, 1, HandleKind::ComicSlide);
  lua_pushinteger(L, 1);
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
};
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 9);

}  // namespace

void RegisterGameControls() {
  RegisterEngineScriptFunctions();
  for (const Entry& e : kFunctions) RegisterScriptFunction(e.name, e.function);
}
