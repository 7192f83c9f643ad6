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
#include "game/cup_ctrl.h"
#include "game/editor_toolbar_ctrl.h"
#include "game/sector_ctrl.h"
#include "game/text_area_ctrl.h"
#include "gui/window.h"

namespace {

using zel::HandleKind;

// The game's script functions, in registration order.
enum GameFunction : int32_t {
  kAddSlideText = 0,
  kCreateAnimationCtrl,
  kSetAnimationCtrlTileset,
  kCreateEditorToolbarCtrl,
  kCreateTextAreaCtrl,
  kCreateSectorCtrl,
  kCreateAchieveCtrl,
  kCreateBonusCtrl,
  kCreateCupCtrl,
  kGameFunctionCount,
};

constexpr const char* kNames[kGameFunctionCount] = {
    "addSlideText",       "createAnimationCtrl", "setAnimationCtrlTileset",
    "createEditorToolbarCtrl", "createTextAreaCtrl", "createSectorCtrl",
    "createAchieveCtrl",  "createBonusCtrl",     "createCupCtrl",
};

// Whether each function has said that it refused a call.
bool gWarned[kGameFunctionCount] = {};

// A refused call: said the first time for each function, so that a script
// that repeats its mistake every frame does not flood the log.
void Refuse(GameFunction function, const char16_t* what) {
  if (gWarned[function]) return;
  gWarned[function] = true;
  zel::Log(zel::LogWarning, u"RegisterGameControls", u"%s: %s",
           zel::cString::Utf8(kNames[function]), what);
}

// The control's name: a string, or the empty name for anything else.
zel::cString ArgName(lua_State* L, int index) {
  return lua_type(L, index) == LUA_TSTRING ? zel::ArgString(L, index) : zel::cString();
}

// A control of the class T in the window given first (the window owns it),
// or nil when that is no live window.
template <class T, GameFunction F>
int CreateGameCtrl(lua_State* L) {
  zel::cWindow* window = zel::ToHandle<zel::cWindow>(L, 1, HandleKind::Window);
  if (!window) {
    Refuse(F, u"no window given; the control is not made");
    lua_pushnil(L);
    return 1;
  }
  zel::cCtrl* control = new T(window, ArgName(L, 2));
  zel::PushHandle(L, HandleKind::Control, control);
  return 1;
}

int lua_setAnimationCtrlTileset(lua_State* L) {
  auto* animation =
      dynamic_cast<cAnimationCtrl*>(zel::ToHandle<zel::cCtrl>(L, 1, HandleKind::Control));
  if (!animation) {
    Refuse(kSetAnimationCtrlTileset, u"the first argument is no animation control");
    return 0;
  }
  double columns = 0.0;
  double rows = 0.0;
  double fps = 0.0;
  if (!zel::ArgNumber(L, 2, &columns) || !zel::ArgNumber(L, 3, &rows) ||
      !zel::ArgNumber(L, 4, &fps)) {
    Refuse(kSetAnimationCtrlTileset, u"columns, rows and frames per second are required");
    return 0;
  }
  animation->SetTileset(zel::ClampToInt<int32_t>(columns), zel::ClampToInt<int32_t>(rows),
                        zel::ToFloat(fps));
  return 0;
}

// STAND-IN: the comics screen's slide texts (AddComicsSlideText) take this
// over. Until then no comics screen takes a text: 1, as without one.
int lua_addSlideText(lua_State* L) {
  if (!zel::ToHandle(L, 1, HandleKind::ComicSlide)) {
    Refuse(kAddSlideText, u"the first argument is no comic slide");
  }
  lua_pushinteger(L, 1);
  return 1;
}

using Function = int (*)(lua_State*);
constexpr Function kFunctions[kGameFunctionCount] = {
    lua_addSlideText,
    CreateGameCtrl<cAnimationCtrl, kCreateAnimationCtrl>,
    lua_setAnimationCtrlTileset,
    CreateGameCtrl<cEditorToolbarCtrl, kCreateEditorToolbarCtrl>,
    CreateGameCtrl<cTextAreaCtrl, kCreateTextAreaCtrl>,
    CreateGameCtrl<cSectorCtrl, kCreateSectorCtrl>,
    CreateGameCtrl<cAchieveCtrl, kCreateAchieveCtrl>,
    CreateGameCtrl<cBonusCtrl, kCreateBonusCtrl>,
    CreateGameCtrl<cCupCtrl, kCreateCupCtrl>,
};

}  // namespace

void RegisterGameControls() {
  RegisterEngineScriptFunctions();
  for (bool& warned : gWarned) warned = false;
  for (int32_t i = 0; i < kGameFunctionCount; ++i) RegisterScriptFunction(kNames[i], kFunctions[i]);
}
