#include "engine/script/script.h"

#include <lua.hpp>

#include <cstdio>
#include <deque>
#include <exception>
#include <new>
#include <string>

#include "engine/core/log.h"
#include "engine/files/data_manager.h"
#include "engine/files/path.h"

namespace {

lua_State* gState = nullptr;

// Asked by the instruction hook whether the player wants the game to end.
bool (*gQuitCheck)() = nullptr;

// Instructions between two looks at a quit request: a few milliseconds of
// pure Lua, so a loop that never ends is stopped at once and ordinary
// scripts do not notice the hook.
constexpr int kQuitCheckInstructions = 1000000;

// A registered C function and the name it was registered under. Entries are
// never removed: closures of a closed state may still point at them until
// the state is gone, and the list is a few dozen entries for the process.
struct RegisteredFunction {
  std::string name;
  int (*function)(lua_State*);
};

std::deque<RegisteredFunction>& RegisteredFunctions() {
  static std::deque<RegisteredFunction> functions;
  return functions;
}

// Every registered function runs through this: a C++ exception must not
// unwind through the Lua interpreter's C frames, so it becomes a script
// error naming the function. The error is raised after the handler has
// finished, never from inside it.
int GuardedCall(lua_State* L) {
  const auto* entry = static_cast<const RegisteredFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
  char reason[160] = {0};
  try {
    return entry->function(L);
  } catch (const std::bad_alloc&) {
    std::snprintf(reason, sizeof(reason), "out of memory");
  } catch (const std::exception& e) {
    std::snprintf(reason, sizeof(reason), "%s", e.what());
  } catch (...) {
    std::snprintf(reason, sizeof(reason), "unknown failure");
  }
  return luaL_error(L, "%s: %s", entry->name.c_str(), reason);
}

// Sets the global inside a protected call: the globals table may carry
// metamethods of a script that raise errors.
int SetGuardedGlobal(lua_State* L) {
  auto* entry = static_cast<RegisteredFunction*>(lua_touserdata(L, 1));
  lua_pushlightuserdata(L, entry);
  lua_pushcclosure(L, GuardedCall, 1);
  lua_setglobal(L, entry->name.c_str());
  return 0;
}

// Set once a quit request was seen in the running script: from then on
// every instruction raises the error, so a pcall inside the script cannot
// catch it and carry on.
bool gStopping = false;

void QuitHook(lua_State* L, lua_Debug* ar);

// Each run from the engine starts with the ordinary, sparse check.
void ArmQuitHook(lua_State* L) {
  gStopping = false;
  lua_sethook(L, QuitHook, LUA_MASKCOUNT, kQuitCheckInstructions);
}

// The count hook: a quit request ends the running script with an error.
void QuitHook(lua_State* L, lua_Debug* /*ar*/) {
  if (!gStopping && (gQuitCheck == nullptr || !gQuitCheck())) return;
  gStopping = true;
  lua_sethook(L, QuitHook, LUA_MASKCOUNT, 1);
  if (gState != nullptr && gState != L) lua_sethook(gState, QuitHook, LUA_MASKCOUNT, 1);
  luaL_error(L, "script stopped: the game is quitting");
}

// The error object on top of the stack as an engine string.
zel::cString ErrorMessage(lua_State* L) {
  size_t length = 0;
  const char* message = lua_tolstring(L, -1, &length);
  if (message == nullptr) {
    zel::cString text;
    zel::Format(text, u"(error object is a %s value)",
                zel::cString::Utf8(luaL_typename(L, -1)));
    return text;
  }
  return zel::cString::Utf8(std::string_view(message, length));
}

// Pushes the global of that name without running metamethods of the globals
// table: reading a setting or fetching a function from outside any Lua call
// must not raise an error the host could not catch.
void PushRawGlobal(lua_State* L, const char* name) {
  lua_pushstring(L, name);
  lua_rawget(L, LUA_GLOBALSINDEX);
}

}  // namespace

namespace zel {

void PrintPiece(lua_State* L, const char* text) {
  if (text == nullptr) {
    luaL_error(L, "'input parameter' must be a string to 'zel_print'");
    return;
  }
  lua_getglobal(L, "_ZEL_PRINT");
  if (lua_isfunction(L, -1)) {
    lua_pushstring(L, text);
    lua_call(L, 1, 0);
  } else {
    std::fputs(text, stdout);
    std::fflush(stdout);
    lua_pop(L, 1);
  }
}

}  // namespace zel

bool CreateScript() {
  if (gState != nullptr) {
    zel::Log(zel::LogWarning, u"CreateScript", u"Script system already exists");
    return false;
  }
  lua_State* L = luaL_newstate();
  if (L == nullptr) {
    zel::Log(zel::LogWarning, u"CreateScript", u"Can't open Lua core.");
    return false;
  }
  luaL_openlibs(L);
  ArmQuitHook(L);
  gState = L;
  RegisterScriptFunction("_ALERT", cScript::OnError);
  RegisterScriptFunction("_ERROR", cScript::OnError);
  RegisterScriptFunction("_ZEL_PRINT", cScript::OnPrint);
  RegisterScriptFunction("print", cScript::Print);
  zel::Log(zel::LogInfo, u"cScript", u"CreateScript: Ok");
  return true;
}

bool DestroyScript() {
  if (gState == nullptr) {
    zel::Log(zel::LogWarning, u"DestroyScript", u"Script system does not exist");
    return false;
  }
  lua_State* L = gState;
  gState = nullptr;
  lua_close(L);
  zel::Log(zel::LogInfo, u"DestroyScript", u"Ok");
  return true;
}

lua_State* GetScriptState() { return gState; }

void RegisterScriptFunction(const char* name, int (*function)(lua_State*)) {
  if (gState == nullptr || name == nullptr || function == nullptr) return;
  RegisteredFunctions().push_back(RegisteredFunction{name, function});
  if (lua_cpcall(gState, SetGuardedGlobal, &RegisteredFunctions().back()) != 0) {
    zel::cString message = ErrorMessage(gState);
    lua_pop(gState, 1);
    zel::Log(zel::LogWarning, u"cScript", u"Can't register the script function %s: %s",
             zel::cString::Utf8(name), message);
  }
}

void SetScriptQuitCheck(bool (*check)()) { gQuitCheck = check; }

int cScript::RunBuffer(const zel::cString& text) { return RunChunk(text, nullptr); }

int cScript::RunChunk(const zel::cString& text, const zel::cPath* file) {
  if (text.Empty()) return 0;
  lua_State* L = gState;
  if (L == nullptr) return -1;

  const std::string source = text.Utf8String();
  // A file's chunk is named by its path ("@" makes Lua print the name as
  // is), so its messages say "data\conf\loading.lua:2: ..." instead of
  // quoting the text.
  const std::string chunkName =
      file != nullptr ? "@" + file->FullPath().Utf8String() : source;
  ArmQuitHook(L);
  int status = luaL_loadbuffer(L, source.data(), source.size(), chunkName.c_str());
  if (status != 0) {
    zel::cString message = ErrorMessage(L);
    lua_pop(L, 1);
    if (file != nullptr) {
      zel::Log(zel::LogWarning, u"cScript", u"Invalid file: %s", message);
    } else {
      zel::Log(zel::LogWarning, u"cScript", u"Invalid buffer: %s\n%s", text, message);
    }
    return status;
  }
  status = lua_pcall(L, 0, 0, 0);
  if (status != 0) {
    zel::cString message = ErrorMessage(L);
    lua_pop(L, 1);
    zel::Log(zel::LogWarning, u"cScript", u"%s", message);
  }
  return status;
}

int cScript::CallFunction(const char* name, std::initializer_list<ScriptArg> args) {
  lua_State* L = gState;
  if (L == nullptr || name == nullptr) return -1;
  if (!lua_checkstack(L, static_cast<int>(args.size()) + 2)) return LUA_ERRMEM;

  ArmQuitHook(L);
  PushRawGlobal(L, name);
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return LUA_ERRRUN;
  }
  for (const ScriptArg& arg : args) {
    if (arg.isText) {
      const std::string bytes = arg.text.Utf8String();
      lua_pushlstring(L, bytes.data(), bytes.size());
    } else if (arg.handle != nullptr) {
      lua_pushlightuserdata(L, const_cast<void*>(arg.handle));
    } else {
      lua_pushnil(L);
    }
  }
  const int status = lua_pcall(L, static_cast<int>(args.size()), 0, 0);
  if (status != 0) {
    zel::cString message = ErrorMessage(L);
    lua_pop(L, 1);
    zel::Log(zel::LogWarning, u"cScript", u"%s", message);
  }
  return status;
}

int cScript::OnError(lua_State* L) {
  size_t length = 0;
  const char* message = lua_tolstring(L, 1, &length);
  zel::cString text;
  if (message != nullptr) text = zel::cString::Utf8(std::string_view(message, length));
  zel::Log(zel::LogWarning, u"cScript", u"%s", text);
  return 0;
}

int cScript::OnPrint(lua_State* L) {
  const int n = lua_gettop(L);
  if (n < 1) return 0;
  size_t length = 0;
  const char* text = lua_tolstring(L, n, &length);
  if (text == nullptr) return 0;
  zel::cString format = zel::cString::Utf8(std::string_view(text, length));
  zel::LogPrint(format.c_str());
  return 0;
}

int cScript::Print(lua_State* L) {
  const int n = lua_gettop(L);
  lua_getglobal(L, "tostring");
  for (int i = 1; i <= n; ++i) {
    lua_pushvalue(L, -1);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    const char* s = lua_tostring(L, -1);
    if (s == nullptr) return luaL_error(L, "'tostring' must return a string to 'print'");
    if (i > 1) zel::PrintPiece(L, "\t");
    zel::PrintPiece(L, s);
    lua_pop(L, 1);
  }
  zel::PrintPiece(L, "\n");
  return 0;
}

int luafile(const zel::cPath& path) {
  zel::cString text;
  if (cDataManager::ReadText(path, &text) != zel::FileOk) {
    zel::Log(zel::LogWarning, u"cScript", u"luafile: error in file %s", path.FullPath());
    return 1;
  }
  return cScript::RunChunk(text, &path);
}

bool GetScriptFlag(const char* name, bool* flag) {
  lua_State* L = gState;
  if (L == nullptr || name == nullptr) return false;
  PushRawGlobal(L, name);
  const bool isBoolean = lua_isboolean(L, -1);
  if (isBoolean && flag != nullptr) *flag = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return isBoolean;
}

bool GetRunWindowed(bool* flag) { return GetScriptFlag("runWindowed", flag); }

double GetScriptNumber(const char* name, double defaultValue) {
  lua_State* L = gState;
  if (L == nullptr || name == nullptr) return defaultValue;
  PushRawGlobal(L, name);
  double value = defaultValue;
  if (lua_isnumber(L, -1)) value = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return value;
}

zel::cString GetCurrentLocale(const zel::cString& defaultValue) {
  lua_State* L = gState;
  if (L == nullptr) return defaultValue;
  PushRawGlobal(L, "currentLocale");
  zel::cString value = defaultValue;
  if (lua_isstring(L, -1)) {
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    value = zel::cString::Utf8(std::string_view(text, length));
  }
  lua_pop(L, 1);
  return value;
}
