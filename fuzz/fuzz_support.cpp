/*
 * Gives the fuzz targets their shared surroundings: a quiet log, input files on disk, audio
 * without a device and a Lua state with limits. MakeBoundedScript installs the counting allocator
 * once per state, while Bounded sets the instruction hook around each chunk. Both limits keep
 * their counts in file-level globals, so one bounded state is meant to be in use at a time.
 */
#include "fuzz/fuzz_support.h"

#include <lua.hpp>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backend/audio.h"
#include "engine/core/log.h"
#include "engine/math/format.h"
#include "engine/script/script.h"

namespace fuzz {

namespace {

class DiscardingSink : public zel::cLogSink {
 public:
  void WriteLog(const char16_t* /*tag*/, const char16_t* /*sender*/, const char16_t* format,
                const zel::FormatArg& a1, const zel::FormatArg& a2) override {
    zel::cString line;
    zel::Format(line, format, a1, a2);
  }
  void WritePrint(const char16_t* /*format*/) override {}
};

std::string& ScratchOs() {
  static std::string folder;
  if (folder.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/molvane-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    // Registered after the static string is constructed, so at exit the handler runs before that
    // string is destroyed.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchOs(), ignored);
    });
  }
  return folder;
}

constexpr size_t kScriptMemory = 64u << 20;
constexpr int kHookEvery = 1000;
constexpr int kMaxHooks = 5000;  // five million instructions a chunk

size_t g_used = 0;
int g_hooks = 0;

void* BoundedAlloc(void* /*ud*/, void* ptr, size_t old_size, size_t new_size) {
  if (new_size == 0) {
    // With a null ptr, old_size is no block size (some Lua versions pass an object kind there), so
    // it counts as 0.
    g_used -= ptr ? old_size : 0;
    std::free(ptr);
    return nullptr;
  }
  const size_t old_bytes = ptr ? old_size : 0;
  // Only growth can be refused, since Lua expects shrinking to succeed. With 60 MB in use, growing
  // a block from 4 to 10 MB would make 66 and returns null.
  if (new_size > old_bytes && g_used - old_bytes + new_size > kScriptMemory) return nullptr;
  void* p = std::realloc(ptr, new_size);
  if (p) g_used = g_used - old_bytes + new_size;
  return p;
}

void CountHook(lua_State* L, lua_Debug* /*ar*/) {
  // The count is not reset by the error, so a script that catches it with pcall meets it again at
  // the next hook.
  if (++g_hooks > kMaxHooks) luaL_error(L, "fuzz: instruction limit");
}

}  // namespace

void QuietLog() {
  static DiscardingSink sink;
  if (zel::GetLogSink() != &sink) zel::InstallLogSink(&sink);
}

zel::cPath WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = ScratchOs() + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Truncating matters because targets reuse one name: a shorter input must not keep the tail of
  // the previous one.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  return zel::cPath(zel::FromOsPath(path));
}

zel::cPath ScratchFolder() { return zel::cPath(zel::FromOsPath(ScratchOs())); }

bool SilentAudio() {
  static const bool ready = [] {
    // Has to come before Init, which opens the output.
    backend::audio::ForceNoDevice(true);
    return backend::audio::Init(backend::audio::kNoDevice, 44100);
  }();
  return ready;
}

lua_State* MakeBoundedScript() {
  if (!CreateScript()) return nullptr;
  lua_State* L = GetScriptState();
  // The state was made with the default allocator: the bound counts what is
  // allocated from now on, and frees of older blocks never take it below 0.
  g_used = kScriptMemory / 2;
  lua_setallocf(L, BoundedAlloc, nullptr);
  for (const char* name : {"os", "io", "package", "debug", "require", "module", "dofile",
                           "loadfile"}) {
    // Setting a global to nil does nothing if this Lua version lacks the name.
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
  return L;
}

namespace {

template <class Run>
void Bounded(lua_State* L, Run run) {
  // Each chunk gets the full instruction allowance, but memory use carries over within the state.
  g_hooks = 0;
  lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookEvery);
  run();
  lua_settop(L, 0);
  // With the hook removed, later Lua work such as closing the state is not counted.
  lua_sethook(L, nullptr, 0, 0);
}

}  // namespace

void RunBounded(lua_State* L, const uint8_t* data, size_t size) {
  Bounded(L, [&] {
    // The size goes along because the input has no terminating zero.
    cScript::RunBuffer(
        zel::cString::Utf8(std::string_view(reinterpret_cast<const char*>(data), size)));
  });
}

void RunBoundedFile(lua_State* L, const zel::cPath& path) {
  Bounded(L, [&] { luafile(path); });
}

}  // namespace fuzz
