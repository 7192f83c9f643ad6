/*
 * Drives the script host from the outside: short Lua texts go in through RunBuffer, luafile,
 * CallFunction or a console line. Each test then checks the returned status, the globals the
 * script left behind and the lines a recording log caught. The host is one process-wide Lua state,
 * so most tests use a fixture that creates it before the body and destroys it afterwards. Many
 * bodies end by checking that the Lua stack is empty, which shows that neither the host nor the
 * test left a value on it. Log counts are exact, so a test clears the log before each step whose
 * warnings it counts.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/core/console.h"
#include "engine/core/handles.h"
#include "engine/core/log.h"
#include "engine/core/log_system.h"
#include "engine/files/data_manager.h"
#include "engine/files/path.h"
#include "engine/script/script.h"
#include "tests/support/recording_log.h"

namespace {

namespace fs = std::filesystem;

// A fresh script host for each test, its log lines recorded.
class ScriptTest : public ::testing::Test {
 protected:
  // The log member is already recording when the state is created, so the host's own start-up line
  // is dropped here and tests count from an empty log.
  void SetUp() override {
    ASSERT_TRUE(CreateScript());
    log.Clear();
  }
  // Runs even when SetUp failed, hence the check. A state left alive would make CreateScript
  // return false in the next test's SetUp.
  void TearDown() override {
    if (GetScriptState() != nullptr) DestroyScript();
  }

  // Returns a copy, so a result kept in a variable stays valid after log.Clear(), while a fresh
  // call sees only what was logged since.
  std::vector<testing_log::LogEntry> Warnings() const { return log.WithTag(zel::LogWarning); }

  testing_log::RecordingLog log;
};

// Creates the folder on demand and leaves its files in place between runs; tests overwrite the
// files they use. The last folder name also appears in the error text expected by
// AScriptFilesErrorsNameTheFile.
fs::path TestFolder() {
  fs::path dir = fs::path(MOLVANE_BUILD_DIR) / "test-home" / "services-script";
  fs::create_directories(dir);
  return dir;
}

zel::cPath EnginePath(const fs::path& p) { return zel::cPath(zel::FromOsPath(p.string())); }

}  // namespace

// Works without the fixture, whose SetUp would already have created the state; it needs a process
// in which no state is alive.
TEST(ScriptHost, CreateAndDestroyWarnWhenRepeated) {
  testing_log::RecordingLog log;
  ASSERT_EQ(GetScriptState(), nullptr);
  EXPECT_TRUE(CreateScript());
  EXPECT_NE(GetScriptState(), nullptr);
  // The refused second call leaves the first state in place, which is why the DestroyScript that
  // follows still succeeds.
  EXPECT_FALSE(CreateScript());
  EXPECT_TRUE(DestroyScript());
  EXPECT_EQ(GetScriptState(), nullptr);
  EXPECT_FALSE(DestroyScript());
  EXPECT_EQ(cScript::RunBuffer(u"x = 1"), -1);  // no state: nothing runs

  // Two creations and two destructions give one line each; the RunBuffer without a state adds
  // none, so only its -1 tells the caller.
  ASSERT_EQ(log.Entries().size(), 4u) << log.Dump();
  const auto& e = log.Entries();
  // The successful creation is logged under the class name with the function in the text; the
  // other lines checked here use the function name as sender.
  EXPECT_EQ(e[0].sender, u"cScript");
  EXPECT_EQ(e[0].text, u"CreateScript: Ok");
  EXPECT_EQ(e[0].tag, zel::LogInfo);
  EXPECT_EQ(e[1].sender, u"CreateScript");
  EXPECT_EQ(e[1].text, u"Script system already exists");
  EXPECT_EQ(e[1].tag, zel::LogWarning);
  EXPECT_EQ(e[2].sender, u"DestroyScript");
  EXPECT_EQ(e[2].text, u"Ok");
  EXPECT_EQ(e[3].text, u"Script system does not exist");
  EXPECT_EQ(e[3].tag, zel::LogWarning);
}

TEST_F(ScriptTest, StandardLibrariesAndHooksExist) {
  lua_State* L = GetScriptState();
  for (const char* name : {"string", "table", "math", "io", "os", "debug", "package", "coroutine",
                           "_ALERT", "_ERROR", "_ZEL_PRINT", "print", "tostring"}) {
    // lua_getglobal pushes a value even for an unset name, so each round pops one to keep the
    // stack empty for the check at the end.
    lua_getglobal(L, name);
    EXPECT_FALSE(lua_isnil(L, -1)) << name;
    lua_pop(L, 1);
  }
  // An empty buffer is a valid chunk that does nothing, so it counts as success.
  EXPECT_EQ(cScript::RunBuffer(u""), 0);
  EXPECT_EQ(cScript::RunBuffer(u"y = string.rep('ab', 2) .. '\u00e9'"), 0);
  lua_getglobal(L, "y");
  EXPECT_STREQ(lua_tostring(L, -1), "abab\xC3\xA9");  // UTF-16 in, UTF-8 in Lua
  lua_pop(L, 1);
  EXPECT_EQ(lua_gettop(L), 0);
  EXPECT_TRUE(Warnings().empty()) << log.Dump();
}

TEST_F(ScriptTest, SyntaxErrorLogsTheSourceAndLuasMessage) {
  // The text ends where an expression is due, so compiling fails and nothing is run.
  EXPECT_EQ(cScript::RunBuffer(u"x = "), LUA_ERRSYNTAX);
  auto w = Warnings();
  ASSERT_EQ(w.size(), 1u) << log.Dump();
  EXPECT_EQ(w[0].sender, u"cScript");
  EXPECT_EQ(w[0].format, u"Invalid buffer: %s\n%s");
  EXPECT_EQ(w[0].text.rfind(u"Invalid buffer: x = \n[string \"x = \"]:1:", 0), 0u)
      << zel::cString(w[0].text).Utf8String();
  EXPECT_NE(w[0].text.find(u"near '<eof>'"), std::u16string::npos);
  EXPECT_EQ(lua_gettop(GetScriptState()), 0);
}

TEST_F(ScriptTest, RuntimeErrorLogsLuasMessage) {
  EXPECT_EQ(cScript::RunBuffer(u"noSuchFunction(1)"), LUA_ERRRUN);
  auto w = Warnings();
  ASSERT_EQ(w.size(), 1u) << log.Dump();
  // Lua's message is logged as an argument of "%s", so a percent sign inside it is not read as a
  // format.
  EXPECT_EQ(w[0].format, u"%s");
  EXPECT_NE(w[0].text.find(u"attempt to call global 'noSuchFunction'"), std::u16string::npos)
      << zel::cString(w[0].text).Utf8String();
  EXPECT_EQ(lua_gettop(GetScriptState()), 0);

  log.Clear();
  // The error value is a table without a text form, so the host logs a sentence naming its type
  // instead of Lua's message.
  EXPECT_EQ(cScript::RunBuffer(u"error({})"), LUA_ERRRUN);  // not a string
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0].text, u"(error object is a table value)");

  log.Clear();
  // _ALERT can be called by a script directly: the call succeeds, and its UTF-8 text arrives in
  // the log as a UTF-16 warning.
  EXPECT_EQ(cScript::RunBuffer(u"_ALERT('alert \u00fc')"), 0);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0].text, u"alert \u00fc");
}

TEST_F(ScriptTest, PrintGoesToZelPrintPieceByPiece) {
  // Three arguments make six pieces: three values, two tabs between them and a closing newline.
  EXPECT_EQ(cScript::RunBuffer(u"print('a', 1, nil)"), 0);
  const std::vector<std::u16string> pieces = {u"a", u"\t", u"1", u"\t", u"nil", u"\n"};
  EXPECT_EQ(log.Prints(), pieces);
  log.Clear();
  // "%%" becomes one percent sign and "%s" finds no argument and becomes nothing, which leaves the
  // space before the newline.
  EXPECT_EQ(cScript::RunBuffer(u"print('100%% sure %s')"), 0);
  EXPECT_EQ(log.PrintedText(), u"100% sure \n");  // the text is a format without arguments
  log.Clear();
  // print needs a string from __tostring; a table makes it raise an error, which ends the chunk
  // with a run-time status.
  EXPECT_EQ(cScript::RunBuffer(u"print(setmetatable({}, {__tostring = function() return {} end}))"),
            LUA_ERRRUN);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].text.find(u"'tostring' must return a string to 'print'"),
            std::u16string::npos);
}

TEST_F(ScriptTest, PrintJoinsIntoOneConsoleLine) {
  // Through the real log system: the console joins the pieces.
  fs::path html = TestFolder() / "print.html";
  zel::cLog system(1024, 768, zel::FromOsPath(html.string()));
  zel::cConsole* console = system.GetConsole();
  // The console may hold lines already, so only the growth is checked.
  const size_t before = console->GetOutput().size();
  EXPECT_EQ(cScript::RunBuffer(u"print('x', 2.5, true)"), 0);
  // The six pieces add a single line: the tabs stay in its text, while the newline completes it
  // and is not part of it. An empty pending text shows that nothing waits for a later print.
  ASSERT_EQ(console->GetOutput().size(), before + 1);
  EXPECT_EQ(console->GetOutput().back().Text(), u"x\t2.5\ttrue");
  EXPECT_TRUE(console->GetPending().Empty());
}

TEST_F(ScriptTest, PrintFallsBackToStandardOutput) {
  testing::internal::CaptureStdout();
  // print looks up _ZEL_PRINT when it is called, so the assignment takes effect at once. The
  // number 5 cannot be called, so both prints go to standard output, still with tabs and newlines.
  EXPECT_EQ(cScript::RunBuffer(u"_ZEL_PRINT = 5 print('a', 'b') print(3)"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "a\tb\n3\n");
  EXPECT_TRUE(log.Prints().empty());
  EXPECT_EQ(lua_gettop(GetScriptState()), 0);

  // A script's own print hook.
  EXPECT_EQ(cScript::RunBuffer(u"got = '' _ZEL_PRINT = function(s) got = got .. s end print(1, 2)"),
            0);
  // The hook is called once per piece, and joining "1", tab, "2" and newline restores the whole
  // line.
  lua_getglobal(GetScriptState(), "got");
  EXPECT_STREQ(lua_tostring(GetScriptState(), -1), "1\t2\n");
  lua_pop(GetScriptState(), 1);
}

// The readers do not raise errors or log: GetRunWindowed reports by its result whether the global
// is a boolean, while the number and locale readers return the caller's default for a value they
// cannot use.
TEST_F(ScriptTest, TypedGlobalReaders) {
  bool windowed = false;
  EXPECT_FALSE(GetRunWindowed(&windowed));  // unset
  struct Case {
    const char16_t* script;
    bool isBoolean;
    // Has a meaning only when isBoolean is true; otherwise it just sets the starting value of the
    // flag.
    bool value;
  };
  const Case cases[] = {
      {u"runWindowed = true", true, true},   {u"runWindowed = false", true, false},
      {u"runWindowed = 'true'", false, false}, {u"runWindowed = 1", false, false},
      {u"runWindowed = nil", false, false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(cScript::RunBuffer(c.script), 0);
    // Starting from the opposite value makes a write visible. For "runWindowed = true" the flag
    // goes from false to true; for the string 'true' it starts as true and must still be true
    // afterwards.
    bool flag = !c.value;  // untouched unless a boolean
    EXPECT_EQ(GetRunWindowed(&flag), c.isBoolean) << zel::cString(c.script).Utf8String();
    EXPECT_EQ(flag, c.isBoolean ? c.value : !c.value) << zel::cString(c.script).Utf8String();
  }

  // The string '0.3' converts to a number as Lua itself would do it; 'loud' does not, so the
  // default 0.5 comes back.
  ASSERT_EQ(cScript::RunBuffer(u"soundVolume = '0.3' musicVolume = 0.8 other = 'loud'"), 0);
  EXPECT_DOUBLE_EQ(GetScriptNumber("soundVolume", 0.5), 0.3);
  EXPECT_DOUBLE_EQ(GetScriptNumber("musicVolume", 0.5), 0.8);
  EXPECT_DOUBLE_EQ(GetScriptNumber("other", 0.5), 0.5);
  EXPECT_DOUBLE_EQ(GetScriptNumber("missing", 0.5), 0.5);

  EXPECT_EQ(GetCurrentLocale(u"en"), zel::cString(u"en"));
  ASSERT_EQ(cScript::RunBuffer(u"currentLocale = 'd\u00e9'"), 0);
  EXPECT_EQ(GetCurrentLocale(u"en"), zel::cString(u"d\u00e9"));
  // Lua turns a number into a string on request, so 12 is accepted as "12"; a table has no such
  // conversion and gives the default.
  ASSERT_EQ(cScript::RunBuffer(u"currentLocale = 12"), 0);
  EXPECT_EQ(GetCurrentLocale(u"en"), zel::cString(u"12"));
  ASSERT_EQ(cScript::RunBuffer(u"currentLocale = {}"), 0);
  EXPECT_EQ(GetCurrentLocale(u"en"), zel::cString(u"en"));

  // A globals table whose lookups raise errors cannot break the readers.
  ASSERT_EQ(cScript::RunBuffer(u"setmetatable(_G, {__index = function() error('no') end})"), 0);
  // An absent name now runs __index, which raises an error; the reader catches it and returns the
  // default. The loop above left runWindowed nil, so the next call takes the same path.
  EXPECT_DOUBLE_EQ(GetScriptNumber("absent", 0.25), 0.25);
  EXPECT_FALSE(GetRunWindowed(&windowed));
  EXPECT_EQ(lua_gettop(GetScriptState()), 0);
}

TEST_F(ScriptTest, LuafileRunsUtf16FilesAndReportsUnreadableOnes) {
  fs::path good = TestFolder() / "good.lua";
  ASSERT_EQ(cDataManager::WriteText(EnginePath(good), u"fromFile = '\u00e4' .. 1"), zel::FileOk);
  EXPECT_EQ(luafile(EnginePath(good)), 0);
  lua_getglobal(GetScriptState(), "fromFile");
  // The literal is split because a hex escape takes every hex digit that follows: "\xA41" would be
  // read as one escape, not as the byte A4 and the digit 1.
  EXPECT_STREQ(lua_tostring(GetScriptState(), -1), "\xC3\xA4" "1");
  lua_pop(GetScriptState(), 1);

  fs::path bad = TestFolder() / "bad.lua";
  ASSERT_EQ(cDataManager::WriteText(EnginePath(bad), u"x = = 1"), zel::FileOk);
  EXPECT_EQ(luafile(EnginePath(bad)), LUA_ERRSYNTAX);

  fs::path plain = TestFolder() / "plain.lua";  // UTF-8 without FEFF
  { std::ofstream(plain) << "x = 1\n"; }
  // Drops the syntax warning of bad.lua, so that only the two unreadable files are counted below.
  log.Clear();
  for (const fs::path& p : {TestFolder() / "missing.lua", plain}) {
    // 1 is luafile's result for a file it cannot read as text; it differs from LUA_ERRRUN and
    // LUA_ERRSYNTAX, which are 2 and 3 in Lua 5.1.
    EXPECT_EQ(luafile(EnginePath(p)), 1);
  }
  auto w = Warnings();
  std::vector<std::u16string> own;
  // Keeps the script host's own lines, so a warning from another sender about the same file does
  // not upset the count of two.
  for (const auto& e : w) {
    if (e.sender == u"cScript") own.push_back(e.text);
  }
  ASSERT_EQ(own.size(), 2u) << log.Dump();
  EXPECT_EQ(own[0], u"luafile: error in file " + EnginePath(TestFolder() / "missing.lua").FullPath().Text());
  EXPECT_EQ(own[1], u"luafile: error in file " + EnginePath(plain).FullPath().Text());
}

TEST_F(ScriptTest, CallFunctionPassesArgumentsAndLogsErrors) {
  int target = 0;
  ASSERT_EQ(cScript::RunBuffer(u"function FillWindow(w, s) seen = w; text = s end\n"
                               u"function SetSlideText(s) error('bad slide') end"),
            0);
  // The pointer arrives as light userdata, so lua_touserdata below yields the very address passed
  // in; the UTF-16 text arrives as a UTF-8 Lua string.
  EXPECT_EQ(cScript::CallFunction("FillWindow", {&target, u"t\u00e9xt"}), 0);
  lua_State* L = GetScriptState();
  lua_getglobal(L, "seen");
  EXPECT_EQ(lua_touserdata(L, -1), &target);
  lua_getglobal(L, "text");
  EXPECT_STREQ(lua_tostring(L, -1), "t\xC3\xA9xt");
  lua_pop(L, 2);
  EXPECT_TRUE(Warnings().empty());

  EXPECT_EQ(cScript::CallFunction("SetSlideText", {&target}), LUA_ERRRUN);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].text.find(u"bad slide"), std::u16string::npos);

  log.Clear();
  // Calling an undefined function returns the run-time status but logs nothing, unlike an error
  // raised inside a function that exists.
  EXPECT_EQ(cScript::CallFunction("FillSplash", {&target}), LUA_ERRRUN);  // not defined
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(lua_gettop(L), 0);
}

namespace {

// The value of the last thing touched, after its increment; 11 in the test below.
int gSeenValue = 0;

// A script function of the kind later code registers: it takes a checked
// handle and treats anything else as missing.
int lua_touchThing(lua_State* L) {
  int* thing = zel::ToHandle<int>(L, 1, zel::HandleKind::Control);
  // Returning no results makes the call yield nil when a script assigns it, which is how the tests
  // tell a refused handle from an accepted one.
  if (thing == nullptr) return 0;
  gSeenValue = ++*thing;
  lua_pushboolean(L, 1);
  return 1;
}

}  // namespace

TEST_F(ScriptTest, RegisteredFunctionsSeeOnlyLiveHandles) {
  RegisterScriptFunction("touchThing", lua_touchThing);
  int live = 10;
  int stale = 20;
  {
    // Both handles are live only inside this block; the registrations end with it, while the ints
    // themselves live on, so a wrong access would show in their values.
    zel::cHandleRegistration registration(zel::HandleKind::Control, &live);
    zel::cHandleRegistration gone(zel::HandleKind::Control, &stale);
    ASSERT_EQ(cScript::RunBuffer(u"function FillWindow(a, b) ra = touchThing(a) rb = b end"), 0);
    ASSERT_EQ(cScript::CallFunction("FillWindow", {&live, &stale}), 0);
  }
  // The script kept the second handle; its object is gone now.
  ASSERT_EQ(cScript::RunBuffer(u"r1 = touchThing(rb) r2 = touchThing(12345) r3 = touchThing()"), 0);
  lua_State* L = GetScriptState();
  lua_getglobal(L, "ra");
  EXPECT_TRUE(lua_toboolean(L, -1));
  // r1 comes from the handle whose registration has ended, r2 from a plain number and r3 from no
  // argument; each must be nil.
  for (const char* name : {"r1", "r2", "r3"}) {
    lua_getglobal(L, name);
    EXPECT_TRUE(lua_isnil(L, -1)) << name;
  }
  lua_settop(L, 0);
  // Only the one call made during the registration counts: 10 became 11, and the other int keeps
  // its 20.
  EXPECT_EQ(live, 11);
  EXPECT_EQ(stale, 20);
  EXPECT_EQ(gSeenValue, 11);
}

TEST_F(ScriptTest, ConsoleLinesRunThroughTheHost) {
  zel::cConsole console(1024, 768, 384);
  console.LoadHistory(u"");
  console.SetSlide(384, 0);
  // Execute reports failure as false. The warning has RunBuffer's format, so a console line takes
  // the same way through the host.
  EXPECT_FALSE(console.Execute(u"x = "));
  EXPECT_TRUE(console.Execute(u"x = 1"));
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0].format, u"Invalid buffer: %s\n%s");
}

namespace {

// Three kinds of throw, each with its own text: out of memory, the what() of a standard exception,
// and "unknown failure" for a thrown value that is not an exception object.
int lua_throwsBadAlloc(lua_State*) { throw std::bad_alloc(); }
int lua_throwsRuntimeError(lua_State*) { throw std::runtime_error("the disk is on fire"); }
int lua_throwsAnything(lua_State*) { throw 42; }
int lua_answers(lua_State* L) {
  lua_pushinteger(L, 42);
  return 1;
}

}  // namespace

// A C++ exception thrown by a script function never crosses the interpreter:
// the script sees an error naming the function and the host goes on.
TEST_F(ScriptTest, AnExceptionInAScriptFunctionBecomesAScriptError) {
  // The name given here is the one that prefixes the script's error message.
  RegisterScriptFunction("throwsBadAlloc", lua_throwsBadAlloc);
  RegisterScriptFunction("throwsRuntimeError", lua_throwsRuntimeError);
  RegisterScriptFunction("throwsAnything", lua_throwsAnything);
  const struct {
    const char16_t* line;
    const char16_t* message;
  } kCases[] = {
      {u"throwsBadAlloc()", u"throwsBadAlloc: out of memory"},
      {u"throwsRuntimeError()", u"throwsRuntimeError: the disk is on fire"},
      {u"throwsAnything()", u"throwsAnything: unknown failure"},
  };
  for (const auto& c : kCases) {
    log.Clear();
    EXPECT_EQ(cScript::RunBuffer(c.line), LUA_ERRRUN);
    ASSERT_EQ(Warnings().size(), 1u) << log.Dump();
    EXPECT_NE(Warnings()[0].text.find(c.message), std::u16string::npos) << log.Dump();
  }
  // A script can catch it like any error of its own.
  ASSERT_EQ(cScript::RunBuffer(u"ok, why = pcall(throwsBadAlloc)"), 0);
  EXPECT_EQ(GetScriptNumber("ok", -1.0), -1.0);  // false is no number
  EXPECT_EQ(lua_gettop(GetScriptState()), 0);
}

// A settings script that guards its globals makes registering a function
// fail: a warning naming it, not a panic that ends the process.
TEST_F(ScriptTest, RegisteringUnderGuardedGlobalsWarnsAndGoesOn) {
  // __newindex runs only for keys the table does not have yet, so existing globals can still be
  // changed.
  ASSERT_EQ(cScript::RunBuffer(u"setmetatable(_G, {__newindex = function(t, k) "
                               u"error('no new global ' .. k, 2) end})"),
            0);
  // Registration assigns the global in the ordinary way, so the guard raises an error, which is
  // caught and logged together with Lua's reason.
  RegisterScriptFunction("answers", lua_answers);
  ASSERT_EQ(Warnings().size(), 1u) << log.Dump();
  EXPECT_NE(Warnings()[0].text.find(u"Can't register the script function answers: "),
            std::u16string::npos);
  EXPECT_NE(Warnings()[0].text.find(u"no new global answers"), std::u16string::npos);
  lua_State* L = GetScriptState();
  EXPECT_EQ(lua_gettop(L), 0);
  // Reads the globals table without metamethods, to show that the failed registration stored
  // nothing.
  lua_pushstring(L, "answers");
  lua_rawget(L, LUA_GLOBALSINDEX);
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_pop(L, 1);
  // A global that exists already is assigned without __newindex, so
  // registering over it works.
  log.Clear();
  ASSERT_EQ(cScript::RunBuffer(u"rawset(_G, 'answers', false)"), 0);
  RegisterScriptFunction("answers", lua_answers);
  EXPECT_TRUE(Warnings().empty()) << log.Dump();
  // The guard is still active, so the new global "got" must be created with rawset; a plain
  // assignment would raise an error.
  ASSERT_EQ(cScript::RunBuffer(u"rawset(_G, 'got', answers())"), 0);
  EXPECT_EQ(GetScriptNumber("got", 0.0), 42.0);
}

namespace {

int gQuitChecks = 0;
int gQuitAfter = 0;
// Answers yes from call gQuitAfter + 1 onwards: with gQuitAfter 2, calls one and two say no and
// the third says yes.
bool QuitAfterSomeChecks() { return ++gQuitChecks > gQuitAfter; }

}  // namespace

// A quit request stops a script that would never end, a console line's as
// well; a script that ends on its own is not touched by the checks.
TEST_F(ScriptTest, AQuitRequestStopsARunningScript) {
  gQuitChecks = 0;
  // A limit far above the number of checks expected for this loop, so the script runs to its end.
  gQuitAfter = 1000000;
  SetScriptQuitCheck(QuitAfterSomeChecks);
  EXPECT_EQ(cScript::RunBuffer(u"n = 0 for i = 1, 3000000 do n = n + 1 end"), 0);
  EXPECT_EQ(GetScriptNumber("n", 0.0), 3000000.0);
  // Proves that the check was consulted during the loop; the exact number depends on how often the
  // host asks, so only a lower bound is tested.
  EXPECT_GE(gQuitChecks, 2);

  gQuitChecks = 0;
  gQuitAfter = 2;
  log.Clear();
  EXPECT_EQ(cScript::RunBuffer(u"while true do end"), LUA_ERRRUN);
  // Two checks say no, the third says yes and ends the script; it is not asked again.
  EXPECT_EQ(gQuitChecks, 3);
  ASSERT_EQ(Warnings().size(), 1u) << log.Dump();
  EXPECT_NE(Warnings()[0].text.find(u"script stopped: the game is quitting"),
            std::u16string::npos);

  // Neither pcall nor a function called from the engine keeps it going.
  gQuitChecks = 0;
  // Every check now says yes. The function catches the stop with pcall and starts another endless
  // loop, so the stop has to get past pcall for the call to return.
  gQuitAfter = 0;
  ASSERT_EQ(cScript::RunBuffer(u"function FillWindow() repeat pcall(function() while true do "
                               u"end end) until false end"),
            0);
  EXPECT_EQ(cScript::CallFunction("FillWindow"), LUA_ERRRUN);
  zel::cConsole console(1024, 768, 384);
  console.LoadHistory(u"");
  EXPECT_FALSE(console.Execute(u"while true do end"));
  // The check is set for the whole host, not for this test, so it is taken out again before other
  // scripts run.
  SetScriptQuitCheck(nullptr);
}

// A file's chunk is named by its path: a syntax or run-time error names the
// file and line, and never quotes the file's text.
TEST_F(ScriptTest, AScriptFilesErrorsNameTheFile) {
  const struct {
    const char* name;
    const char16_t* text;
    int status;
    const char16_t* message;  // after the file's path
  } kCases[] = {
      {"unclosed.lua", u"local a = 1\nx = (a b", LUA_ERRSYNTAX, u":2: ')' expected near 'b'"},
      {"raises.lua", u"x = 1\n\nerror('no such screen')", LUA_ERRRUN, u":3: no such screen"},
  };
  for (const auto& c : kCases) {
    const fs::path file = TestFolder() / c.name;
    ASSERT_EQ(cDataManager::WriteText(EnginePath(file), c.text), zel::FileOk);
    log.Clear();
    EXPECT_EQ(luafile(EnginePath(file)), c.status) << c.name;
    ASSERT_EQ(Warnings().size(), 1u) << log.Dump();
    // Lua keeps the end of a long path: the folder and the file name.
    const std::u16string expected =
        u"services-script\\" + zel::cString::Utf8(c.name).Text() + c.message;
    EXPECT_NE(Warnings()[0].text.find(expected), std::u16string::npos) << log.Dump();
    // This is the first line of unclosed.lua. A chunk named by its text, as RunBuffer does it,
    // could quote it in the message.
    EXPECT_EQ(Warnings()[0].text.find(u"local a = 1"), std::u16string::npos) << log.Dump();
  }
}

// A handle of another kind, a stale one or a number: one warning naming the
// function, however often the script calls it.
TEST_F(ScriptTest, ABadHandleWarnsOncePerFunction) {
  // The record of functions already warned about is shared, so it is cleared first, to get both
  // warnings, and again at the end for later tests.
  zel::ForgetHandleWarnings();
  RegisterScriptFunction("touchThing", lua_touchThing);
  // The same C function under a second name: the warning is kept per script name, not per C
  // function.
  RegisterScriptFunction("pokeThing", lua_touchThing);
  int live = 1;
  int stale = 2;
  zel::cHandleRegistration registration(zel::HandleKind::Control, &live);
  // This int is registered, but as a window, so a function asking for a control must refuse it.
  zel::cHandleRegistration otherKind(zel::HandleKind::Window, &stale);
  ASSERT_EQ(cScript::RunBuffer(u"function FillWindow(a, b) good = a wrong = b end"), 0);
  ASSERT_EQ(cScript::CallFunction("FillWindow", {&live, &stale}), 0);
  log.Clear();
  ASSERT_EQ(cScript::RunBuffer(u"touchThing(good) touchThing() touchThing(nil)"), 0);
  EXPECT_TRUE(Warnings().empty()) << log.Dump();  // live, or plainly left out
  ASSERT_EQ(cScript::RunBuffer(u"for i = 1, 100 do touchThing(wrong) touchThing(7) end\n"
                               u"pokeThing('x') pokeThing(wrong)"),
            0);
  // The loop makes 200 bad calls, yet touchThing warns only for the first, a userdata value; the
  // number 7 adds nothing. pokeThing warns for 'x' and stays silent for the wrong handle after it.
  ASSERT_EQ(Warnings().size(), 2u) << log.Dump();
  EXPECT_EQ(Warnings()[0].text, u"touchThing: argument 1 is not a live control handle (a userdata "
                                u"value); the call does nothing");
  EXPECT_EQ(Warnings()[1].text, u"pokeThing: argument 1 is not a live control handle (a string "
                                u"value); the call does nothing");
  // Only touchThing(good) reached an object, raising it from 1 to 2.
  EXPECT_EQ(live, 2);
  zel::ForgetHandleWarnings();
}
