/*
 * Fills a font by running its script in a Lua state that lives for one load and offers five
 * registered functions but no standard library. The script gets a font from createFont as a light
 * userdata and hands it back as the first argument of the other four, which look it up in the font
 * registry before touching it. The font stays in the registry after the state is closed. A script
 * has to set the texture before it adds glyphs, because glyphs are normalised as they are added.
 */
#include "tests/batch/font_loader.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "engine/files/data_manager.h"
#include "engine/files/image.h"
#include "engine/files/path.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace batchtest {

namespace {

zel::cString Text(lua_State* L, int index) {
  size_t n = 0;
  const char* s = lua_tolstring(L, index, &n);
  // A value that is neither string nor number gives a null pointer and so an empty text.
  return s ? zel::cString::Utf8(std::string_view(s, n)) : zel::cString();
}

// Only fonts of the registry are accepted as handles.
zel::cFont* FontArg(lua_State* L, int index) {
  // The pointer is only compared, not followed, so an outdated handle simply matches nothing.
  // Anything but a userdata reads as null.
  void* p = lua_touserdata(L, index);
  for (auto& entry : zel::GetFontRegistry()) {
    if (entry.second.get() == p) return entry.second.get();
  }
  return nullptr;
}

float Field(lua_State* L, int table, const char* name) {
  lua_getfield(L, table, name);
  // A missing field is nil and reads as 0.
  const float v = static_cast<float>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return v;
}

int CreateFont(lua_State* L) {
  // The registry keeps the font alive once the temporary pointer is gone. An existing name gives
  // the same object, emptied, so loading a font twice refills it.
  lua_pushlightuserdata(L, zel::GetFont(Text(L, 1)).get());
  return 1;
}

int InitFont(lua_State* L) {
  if (zel::cFont* f = FontArg(L, 1)) {
    f->SetInfo(Text(L, 2), Text(L, 3), static_cast<int32_t>(lua_tonumber(L, 4)));
    f->SetLineHeight(static_cast<float>(lua_tonumber(L, 5)));
  }
  return 0;
}

int SetFontTexture(lua_State* L) {
  if (zel::cFont* f = FontArg(L, 1)) {
    f->SetTexture(Text(L, 2), static_cast<uint32_t>(lua_tonumber(L, 3)),
                  static_cast<uint32_t>(lua_tonumber(L, 4)));
  }
  return 0;
}

int SetFontTransform(lua_State* L) {
  if (zel::cFont* f = FontArg(L, 1)) {
    f->SetTransform(static_cast<float>(lua_tonumber(L, 2)), static_cast<float>(lua_tonumber(L, 3)),
                    static_cast<float>(lua_tonumber(L, 4)));
  }
  return 0;
}

int FillFont(lua_State* L) {
  zel::cFont* f = FontArg(L, 1);
  if (!f) {
    // The script sees 1 for an unknown handle and 0 otherwise, even when the second argument is no
    // table.
    lua_pushnumber(L, 1);
    return 1;
  }
  if (lua_istable(L, 2)) {
    const int n = static_cast<int>(lua_objlen(L, 2));
    for (int i = 1; i <= n; ++i) {
      lua_rawgeti(L, 2, i);
      // An absolute index, so it still names the entry while fields are pushed above it.
      const int t = lua_gettop(L);
      if (lua_istable(L, t)) {
        lua_getfield(L, t, "ch");
        const zel::cString ch = Text(L, -1);
        lua_pop(L, 1);
        // Atlas positions and sizes are cut to whole texels (12.7 becomes 12), while width,
        // bearing and advance keep their fractions.
        f->AddGlyph(ch, static_cast<float>(static_cast<int32_t>(Field(L, t, "u"))),
                    static_cast<float>(static_cast<int32_t>(Field(L, t, "v"))),
                    static_cast<float>(static_cast<int32_t>(Field(L, t, "cu"))),
                    static_cast<float>(static_cast<int32_t>(Field(L, t, "cv"))),
                    Field(L, t, "fWidth"), Field(L, t, "fBearingX"), Field(L, t, "dx"));
      }
      // Drops the entry whether or not it was a table, so the stack does not grow with the number
      // of glyphs.
      lua_settop(L, t - 1);
    }
  }
  lua_pushnumber(L, 0);
  return 1;
}

}  // namespace

std::string LoadDataFont(const std::string& name, bool withTexture) {
  const zel::cString base = zel::cString(u"{StaticPath}\\font\\en\\") + zel::cString::Utf8(name);
  if (withTexture) {
    zel::cImage image;
    if (cDataManager::ReadImage(&image, zel::cPath(base + u".png")) != zel::FileOk) {
      return "cannot read the atlas of " + name;
    }
    // Registered before the script runs, so that setFontTexture finds the atlas by name and
    // normalises by its real size.
    zel::CreateTexture(zel::cString::Utf8(name), image);
  }
  zel::cString script;
  if (cDataManager::ReadText(zel::cPath(base + u".lua"), &script) != zel::FileOk) {
    return "cannot read the script of " + name;
  }
  const std::string chunk = script.Utf8String();
  lua_State* L = luaL_newstate();
  lua_register(L, "createFont", CreateFont);
  lua_register(L, "initFont", InitFont);
  lua_register(L, "setFontTexture", SetFontTexture);
  lua_register(L, "setFontTransform", SetFontTransform);
  lua_register(L, "fillFont", FillFont);
  std::string error;
  // When loading fails the chunk is not run. Either failure leaves its message on top of the
  // stack.
  if (luaL_loadbuffer(L, chunk.data(), chunk.size(), name.c_str()) != 0 ||
      lua_pcall(L, 0, 0, 0) != 0) {
    const char* e = lua_tostring(L, -1);
    // Copied before lua_close frees the Lua string. An error value that is no string or number has
    // no text, hence the fallback.
    error = e ? e : "script error";
  }
  lua_close(L);
  return error;
}

}  // namespace batchtest
