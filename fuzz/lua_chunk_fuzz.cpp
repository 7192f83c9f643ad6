// A Lua chunk (a console line or a script file) run with every script
// function of the engine and the GUI registered, without a running game: a
// function must refuse what it cannot act on, never crash.
#include <cstddef>
#include <cstdint>

#include "engine/app/loading.h"
#include "engine/app/splash.h"
#include "engine/app/texture_info.h"
#include "engine/script/script.h"
#include "fuzz/fuzz_support.h"
#include "gui/gui_functions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  lua_State* L = fuzz::MakeBoundedScript();
  if (!L) return 0;
  RegisterEngineScriptFunctions();
  RegisterTextureInfoFunctions();
  RegisterSplashFunctions();
  RegisterGuiFunctions();
  fuzz::RunBounded(L, data, size);
  DestroyScript();
  ClearTextureInfos();
  return 0;
}
