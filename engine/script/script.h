// The Lua script host: one global Lua 5.1 state (all standard libraries)
// that lives as long as the engine core, running engine strings and UTF-16
// script files as chunks, reading the global settings the engine needs, and
// a print whose output goes to the console and the HTML log.
//
// Lua strings are UTF-8, engine strings UTF-16: every text crossing the
// boundary is converted. Engine objects cross as light userdata checked by
// the handle registry (engine/core/handles.h).
#pragma once

#include <initializer_list>

#include "engine/math/string.h"

struct lua_State;

namespace zel {
class cPath;

// One output piece of print: to the global _ZEL_PRINT when it is a function,
// else to the standard output. A null text raises the Lua error
// "'input parameter' must be a string to 'zel_print'". Leaves the stack as
// it was.
void PrintPiece(lua_State* L, const char* text);
}  // namespace zel

// Creates the state: all standard libraries, the hooks _ALERT, _ERROR and
// _ZEL_PRINT, and the replaced print. False (with a warning) when a state
// exists already or cannot be made.
bool CreateScript();
// Closes the state. False (with a warning) when there is none.
bool DestroyScript();
// The state, or null before CreateScript and after DestroyScript.
lua_State* GetScriptState();

// Registers a C function as a global of the state (nothing without a state).
// The function runs guarded: a C++ exception it throws becomes a script
// error "name: reason" instead of crossing the interpreter. The global is
// set in protected mode: when the globals table refuses it (a script
// guarding its globals), a warning names the function and it stays
// unregistered.
void RegisterScriptFunction(const char* name, int (*function)(lua_State*));

// The question a running script asks every million instructions: true when
// a quit request (the window's close, SIGTERM) is waiting. The script then
// ends with the error "script stopped: the game is quitting", so an endless
// loop cannot hold the game. Null (the default) never stops a script.
void SetScriptQuitCheck(bool (*check)());

// An argument of a call of a script's global function: a handle (light
// userdata) or a text (converted to UTF-8).
struct ScriptArg {
  ScriptArg(const void* handle) : handle(handle) {}  // NOLINT
  ScriptArg(const zel::cString& text) : handle(nullptr), isText(true), text(text) {}  // NOLINT
  ScriptArg(const char16_t* text) : handle(nullptr), isText(true), text(text) {}      // NOLINT

  const void* handle;
  bool isText = false;
  zel::cString text;
};

class cScript {
 public:
  cScript() = delete;

  // Runs the text as a chunk named by the text itself. An empty text gives 0.
  // A syntax error logs the warning "Invalid buffer: %s" with the source and
  // Lua's message; a run-time error logs Lua's message as a warning. The Lua
  // status (0 success); without a state nothing runs and the result is -1.
  static int RunBuffer(const zel::cString& text);
  // Runs the text as a chunk; with a file, the chunk is named by the file's
  // path and a syntax error logs "Invalid file: %s" with Lua's message
  // (which names the file and line) instead of the source.
  static int RunChunk(const zel::cString& text, const zel::cPath* file);

  // Calls the script's global function of that name in protected mode with
  // the arguments and no results ("FillWindow", "FillSplash",
  // "SetSlideText"). An error raised inside it is logged as a warning with
  // Lua's message and popped. A global that is not a function is not called
  // and gives LUA_ERRRUN without a log line; without a state -1.
  static int CallFunction(const char* name, std::initializer_list<ScriptArg> args = {});

  // _ALERT and _ERROR: logs the message (one argument) as a warning.
  static int OnError(lua_State* L);
  // _ZEL_PRINT: the text (the last argument) as a format without arguments
  // to the console and the HTML log.
  static int OnPrint(lua_State* L);
  // The replacement of the base library's print.
  static int Print(lua_State* L);
};

// Reads a UTF-16 script file (cDataManager::ReadText) and runs it. A file
// that cannot be read (missing, no FEFF, empty) logs the warning
// "luafile: error in file %s" and gives 1; else the status of RunBuffer.
int luafile(const zel::cPath& path);

// True with the value when the global of that name is a boolean; false and
// the flag untouched otherwise.
bool GetScriptFlag(const char* name, bool* flag);
// GetScriptFlag of the global runWindowed.
bool GetRunWindowed(bool* flag);
// The global's value when Lua can read it as a number (numeric strings
// included), else the default.
double GetScriptNumber(const char* name, double defaultValue);
// The global currentLocale when Lua can read it as a string (numbers
// included), else the default.
zel::cString GetCurrentLocale(const zel::cString& defaultValue);
