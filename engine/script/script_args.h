// The one reader of script function arguments. A script (a data file or a
// console line) may pass any value in any slot, so every registered
// function reads its arguments through these readers: none raises a Lua
// error, none converts a number without bounds, and all agree on what a
// missing or mistyped argument is.
//
//   int lua_setAlpha(lua_State* L) {
//     float alpha = 0.0f;
//     if (!zel::ArgFloat(L, 2, &alpha)) return 0;  // a required number
//     ...
//   }
#pragma once

#include <cstdint>

#include "engine/math/string.h"

struct lua_State;

namespace zel {

// A string or a number as UTF-16; anything else is the empty string.
cString ArgString(lua_State* L, int index);

// Optional numbers: a number or a numeric string; anything else (an
// omitted one too) is 0.
double ArgNumber(lua_State* L, int index);
float ArgFloat(lua_State* L, int index);
int32_t ArgInt(lua_State* L, int index);

// Required numbers: false, with the value untouched, when the argument is
// not a number.
bool ArgNumber(lua_State* L, int index, double* value);
bool ArgFloat(lua_State* L, int index, float* value);
bool ArgInt(lua_State* L, int index, int32_t* value);

// A boolean; anything else is false.
bool ArgFlag(lua_State* L, int index);

// A double as a float; beyond the float range it becomes an infinity
// instead of an undefined conversion.
float ToFloat(double value);

}  // namespace zel
