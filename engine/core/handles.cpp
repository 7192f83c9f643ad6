#include "engine/core/handles.h"

#include <lua.hpp>

#include <unordered_map>

namespace zel {

namespace {

// Live objects: address -> one bit per kind.
std::unordered_map<const void*, uint64_t>& Registry() {
  static std::unordered_map<const void*, uint64_t> registry;
  return registry;
}

uint64_t Bit(HandleKind kind) {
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
  if (L == nullptr || lua_type(L, index) != LUA_TLIGHTUSERDATA) return nullptr;
  return CheckHandle(kind, lua_touserdata(L, index));
}

}  // namespace zel
