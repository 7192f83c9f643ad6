/*
 * Checks the registry that tells live engine objects from stale or foreign addresses, first
 * directly and then through a Lua stack. An entry is a pair of kind and address: both must match
 * for a check to pass, and the same address may stand under several kinds. PushHandle turns
 * anything that fails the check into nil, and ToHandle turns it into null. The registry is shared
 * by the process, so each test removes what it registers, by hand or through a
 * cHandleRegistration.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "engine/core/handles.h"

namespace {

using zel::HandleKind;

// The registry deals in addresses and kinds, so any object can stand in for a window or a font.
struct Thing {
  int value = 0;
};

// A Lua state of its own: the registry does not need the engine's host.
class HandleLuaTest : public ::testing::Test {
 protected:
  HandleLuaTest() : L(luaL_newstate()) {}
  ~HandleLuaTest() override { lua_close(L); }
  lua_State* L;
};

}  // namespace

TEST(HandleRegistry, OnlyLiveObjectsOfTheirKindPass) {
  Thing window;
  Thing control;
  EXPECT_FALSE(zel::IsLiveHandle(HandleKind::Window, &window));
  zel::RegisterHandle(HandleKind::Window, &window);
  zel::RegisterHandle(HandleKind::Window, &window);  // again: no change
  zel::RegisterHandle(HandleKind::Control, &control);
  zel::RegisterHandle(HandleKind::Font, nullptr);  // ignored

  EXPECT_TRUE(zel::IsLiveHandle(HandleKind::Window, &window));
  EXPECT_FALSE(zel::IsLiveHandle(HandleKind::Control, &window));  // wrong kind
  EXPECT_FALSE(zel::IsLiveHandle(HandleKind::Window, &control));
  EXPECT_FALSE(zel::IsLiveHandle(HandleKind::Font, nullptr));
  EXPECT_EQ(zel::CheckHandle<Thing>(HandleKind::Window, &window), &window);
  EXPECT_EQ(zel::CheckHandle<Thing>(HandleKind::Control, &window), nullptr);
  // Registering twice leaves one entry and keeps no count of uses, so a single UnregisterHandle
  // below ends it.
  EXPECT_EQ(zel::CountHandles(HandleKind::Window), 1);

  // One address under two kinds; each kind goes separately.
  zel::RegisterHandle(HandleKind::Widget, &window);
  zel::UnregisterHandle(HandleKind::Window, &window);
  EXPECT_FALSE(zel::IsLiveHandle(HandleKind::Window, &window));
  EXPECT_TRUE(zel::IsLiveHandle(HandleKind::Widget, &window));
  // Removes the address under whatever kinds are left, here Widget.
  zel::UnregisterHandleAll(&window);
  EXPECT_FALSE(zel::IsLiveHandle(HandleKind::Widget, &window));
  zel::UnregisterHandle(HandleKind::Control, &control);
  zel::UnregisterHandle(HandleKind::Control, &control);  // not registered: nothing
  EXPECT_EQ(zel::CountHandles(HandleKind::Control), 0);
}

TEST(HandleRegistry, RegistrationEndsWithItsOwner) {
  Thing* seen = nullptr;
  {
    Thing slide;
    // Declared after the object it names, so it is destroyed first and the entry is gone before
    // the address becomes invalid.
    zel::cHandleRegistration registration(HandleKind::ComicSlide, &slide);
    seen = &slide;
    EXPECT_TRUE(zel::IsLiveHandle(HandleKind::ComicSlide, seen));
  }
  // The pointer dangles by now. It is only looked up as an address and not read through.
  EXPECT_FALSE(zel::IsLiveHandle(HandleKind::ComicSlide, seen));  // stale
}

TEST_F(HandleLuaTest, PushAndReadOnlyCheckedHandles) {
  Thing font;
  Thing stale;
  zel::cHandleRegistration registration(HandleKind::Font, &font);

  zel::PushHandle(L, HandleKind::Font, &font);
  zel::PushHandle(L, HandleKind::Font, &stale);   // never registered: nil
  zel::PushHandle(L, HandleKind::Window, &font);  // wrong kind: nil
  EXPECT_EQ(lua_type(L, 1), LUA_TLIGHTUSERDATA);
  EXPECT_EQ(lua_type(L, 2), LUA_TNIL);
  EXPECT_EQ(lua_type(L, 3), LUA_TNIL);
  EXPECT_EQ(zel::ToHandle<Thing>(L, 1, HandleKind::Font), &font);
  EXPECT_EQ(zel::ToHandle<Thing>(L, 1, HandleKind::Atlas), nullptr);
  EXPECT_EQ(zel::ToHandle<Thing>(L, 2, HandleKind::Font), nullptr);
  EXPECT_EQ(zel::ToHandle<Thing>(L, 9, HandleKind::Font), nullptr);  // empty slot

  // What a script could pass instead: foreign addresses, numbers, strings,
  // full userdata holding the right address.
  lua_settop(L, 0);
  lua_pushlightuserdata(L, &stale);
  lua_pushnumber(L, static_cast<lua_Number>(reinterpret_cast<uintptr_t>(&font)));
  lua_pushstring(L, "font");
  *static_cast<Thing**>(lua_newuserdata(L, sizeof(Thing*))) = &font;
  // Slot 1 is light userdata with an unregistered address, and slots 2 and 3 are no userdata at
  // all. Slot 4 is a full userdata block: it contains the right address, but its own address is a
  // different one.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(zel::ToHandle(L, i, HandleKind::Font), nullptr) << "slot " << i;
  }
  // With four values on the stack, -4 is slot 1 again.
  EXPECT_EQ(zel::ToHandle(L, -4, HandleKind::Font), nullptr);
  lua_settop(L, 0);
  lua_pushlightuserdata(L, &font);
  EXPECT_EQ(zel::ToHandle(L, -1, HandleKind::Font), &font);  // relative index
  EXPECT_EQ(lua_gettop(L), 1);                                  // reading leaves the stack
}
