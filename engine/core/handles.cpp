/*
 * Keeps one process-wide map from object address to a mask of the kinds it is live as, and tests
 * values coming back from scripts against it. An address stays in the map only while at least one
 * kind bit is set. ToHandle and PushHandle both rest on IsLiveHandle, which compares the bare
 * address and never follows it, so a stale pointer can be tested. ToHandle reports refusals
 * through WarnBadHandle, which remembers function names to log once for each.
 */
#include "engine/core/handles.h"

#include <lua.hpp>

#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace zel {

namespace {

// Live objects: address -> one bit per kind.
std::unordered_map<const void*, uint64_t>& Registry() {
  static std::unordered_map<const void*, uint64_t> registry;
  return registry;
}

// Functions that have warned about a bad handle already: one line each, so
// a script calling one in a loop cannot flood the log.
std::set<std::string>& WarnedFunctions() {
  static std::set<std::string> warned;
  return warned;
}

const char16_t* KindName(HandleKind kind) {
  switch (kind) {
    case HandleKind::Window: return u"window";
    case HandleKind::Control: return u"control";
    case HandleKind::Font: return u"font";
    case HandleKind::Atlas: return u"atlas description";
    case HandleKind::SplashWidget: return u"splash screen";
    case HandleKind::SplashPage: return u"splash page";
    case HandleKind::ComicSlide: return u"comic slide";
    case HandleKind::Widget: return u"screen";
    case HandleKind::AtlasEx: return u"extended atlas description";
  }
  return u"engine object";
}

uint64_t Bit(HandleKind kind) {
  // Window (0) gives 1 and AtlasEx (8) gives 256. The unsigned cast turns a negative kind into a
  // huge one, and 64 or more yields 0 because shifting that far is undefined; a zero mask
  // registers and matches nothing.
  const auto k = static_cast<uint32_t>(kind);
  return k < 64 ? uint64_t{1} << k : 0;
}

}  // namespace

void RegisterHandle(HandleKind kind, const void* object) {
  if (object == nullptr || Bit(kind) == 0) return;
  Registry()[object] |= Bit(kind);
}

void UnregisterHandle(HandleKind kind, const void* object) {
  auto& registry = Registry();
  auto it = registry.find(object);
  if (it == registry.end()) return;
  // An object held as Window and Control has mask 3; dropping Window leaves 2, so the entry stays
  // until Control goes too.
  it->second &= ~Bit(kind);
  if (it->second == 0) registry.erase(it);
}

void UnregisterHandleAll(const void* object) { Registry().erase(object); }

bool IsLiveHandle(HandleKind kind, const void* object) {
  if (object == nullptr) return false;
  const auto& registry = Registry();
  auto it = registry.find(object);
  return it != registry.end() && (it->second & Bit(kind)) != 0;
}

int32_t CountHandles(HandleKind kind) {
  int32_t count = 0;
  for (const auto& entry : Registry()) {
    if ((entry.second & Bit(kind)) != 0) ++count;
  }
  return count;
}

void* CheckHandle(HandleKind kind, const void* object) {
  return IsLiveHandle(kind, object) ? const_cast<void*>(object) : nullptr;
}

void PushHandle(lua_State* L, HandleKind kind, const void* object) {
  if (IsLiveHandle(kind, object)) {
    lua_pushlightuserdata(L, const_cast<void*>(object));
  } else {
    lua_pushnil(L);
  }
}

void* ToHandle(lua_State* L, int index, HandleKind kind) {
  if (L == nullptr || lua_isnoneornil(L, index)) return nullptr;
  // The type is tested first because lua_touserdata also returns an address for full userdata.
  void* object = lua_type(L, index) == LUA_TLIGHTUSERDATA
                     ? CheckHandle(kind, lua_touserdata(L, index))
                     : nullptr;
  if (object == nullptr) WarnBadHandle(L, index, kind);
  return object;
}

void WarnBadHandle(lua_State* L, int index, HandleKind kind) {
  if (L == nullptr) return;
  // The name the running function was called by, as Lua knows it.
  lua_Debug ar;
  const char* name = nullptr;
  // Level 0 is the running function. Lua may find no name for it, and all such functions then
  // share the one warning kept under "?".
  if (lua_getstack(L, 0, &ar) != 0 && lua_getinfo(L, "n", &ar) != 0) name = ar.name;
  const std::string function = name != nullptr ? name : "?";
  // The name is entered before logging, so the warning is used up even when no sink is installed.
  if (!WarnedFunctions().insert(function).second) return;
  cString text;
  Format(text, u"%s: argument %d is not a live %s handle (a %s value); the call does nothing",
         cString::Utf8(function), index, KindName(kind), cString::Utf8(luaL_typename(L, index)));
  Log(LogWarning, u"cScript", u"%s", text);
}

void ForgetHandleWarnings() { WarnedFunctions().clear(); }

}  // namespace zel
