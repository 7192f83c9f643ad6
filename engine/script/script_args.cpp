/*
 * The float and integer readers fetch a double through the matching ArgNumber overload, then
 * narrow it with ToFloat or ClampToInt. Overloads returning the value accept whatever lua_isnumber
 * does, so the string "12" reads as 12; those with an output pointer test the exact type and
 * reject it.
 */
#include "engine/script/script_args.h"

#include <lua.hpp>

#include <cmath>
#include <string_view>

#include "engine/math/clamp.h"

namespace zel {

cString ArgString(lua_State* L, int index) {
  const int type = lua_type(L, index);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) return cString();
  size_t length = 0;
  // On a number, lua_tolstring converts the stack slot itself to a string, so a later
  // required-number read of this index fails.
  const char* bytes = lua_tolstring(L, index, &length);
  return bytes ? cString::Utf8(std::string_view(bytes, length)) : cString();
}

double ArgNumber(lua_State* L, int index) {
  return lua_isnumber(L, index) ? static_cast<double>(lua_tonumber(L, index)) : 0.0;
}

float ArgFloat(lua_State* L, int index) { return ToFloat(ArgNumber(L, index)); }

int32_t ArgInt(lua_State* L, int index) { return ClampToInt<int32_t>(ArgNumber(L, index)); }

bool ArgNumber(lua_State* L, int index, double* value) {
  if (lua_type(L, index) != LUA_TNUMBER) return false;
  *value = static_cast<double>(lua_tonumber(L, index));
  return true;
}

bool ArgFloat(lua_State* L, int index, float* value) {
  double d = 0.0;
  if (!ArgNumber(L, index, &d)) return false;
  *value = ToFloat(d);
  return true;
}

bool ArgInt(lua_State* L, int index, int32_t* value) {
  double d = 0.0;
  if (!ArgNumber(L, index, &d)) return false;
  *value = ClampToInt<int32_t>(d);
  return true;
}

bool ArgFlag(lua_State* L, int index) {
  return lua_type(L, index) == LUA_TBOOLEAN && lua_toboolean(L, index) != 0;
}

float ToFloat(double value) {
  // 1e39 becomes infinity; NaN fails both comparisons and stays NaN.
  if (value > 3.4028234663852886e38) return HUGE_VALF;
  if (value < -3.4028234663852886e38) return -HUGE_VALF;
  return static_cast<float>(value);
}

}  // namespace zel
