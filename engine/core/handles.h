// The registry of live engine objects by kind. Engine objects cross into Lua
// as light userdata holding their address; a script (a data file or a
// console line) may pass back any value, so a script function never trusts a
// handle: it asks the registry whether the address is a live object of the
// kind it expects and otherwise treats the argument as missing.
//
// An object registers itself while it lives (in its constructor, or where it
// is made reachable from scripts) and unregisters before it dies:
//
//   cWindow::cWindow(...) { zel::RegisterHandle(zel::HandleKind::Window, this); }
//   cWindow::~cWindow() { zel::UnregisterHandle(zel::HandleKind::Window, this); }
//
//   int lua_showWnd(lua_State* L) {
//     auto* w = zel::ToHandle<zel::cWindow>(L, 1, zel::HandleKind::Window);
//     if (w == nullptr) return 0;  // not a live window: argument missing
//     ...
//   }
//
// The registry compares addresses: register the pointer as the type the
// script functions read it back as (a control as its zel::cCtrl* base, so a
// class with several bases gives the same address both ways). Use
// cHandleRegistration as a member to tie the registration to an object's
// lifetime.
#pragma once

#include <cstdint>

struct lua_State;

namespace zel {

// The kinds of objects that cross into Lua. Values are below 64.
enum class HandleKind : int32_t {
  Window = 0,        // zel::cWindow
  Control = 1,       // zel::cCtrl (any control, as its base)
  Font = 2,          // zel::cFont held by the font registry
  Atlas = 3,         // texture atlas grid description (cTextureInfo)
  SplashWidget = 4,  // the splash screen passed to "FillSplash"
  SplashPage = 5,    // a page returned by addSplashNode
  ComicSlide = 6,    // a comic slide passed to "SetSlideText"
  Widget = 7,        // a screen (zel::cWidget)
  AtlasEx = 8,       // extended atlas description (cTextureInfoEx)
};

// Marks the object live as a handle of that kind. An object may be
// registered under several kinds; registering it again under the same kind
// changes nothing. A null object is ignored.
void RegisterHandle(HandleKind kind, const void* object);
// Removes the object from that kind (nothing when it is not registered).
void UnregisterHandle(HandleKind kind, const void* object);
// Removes the object from every kind.
void UnregisterHandleAll(const void* object);
// The object is live as a handle of that kind (false for null).
bool IsLiveHandle(HandleKind kind, const void* object);
// Live objects of a kind (tests and diagnostics).
int32_t CountHandles(HandleKind kind);

// The pointer itself when it is a live handle of the kind, else null.
void* CheckHandle(HandleKind kind, const void* object);
template <class T>
T* CheckHandle(HandleKind kind, const void* object) {
  return static_cast<T*>(CheckHandle(kind, object));
}

// Pushes the object as light userdata when it is a live handle of the kind,
// otherwise nil (a script never receives a handle the registry rejects).
void PushHandle(lua_State* L, HandleKind kind, const void* object);
// The object at the stack slot when the slot holds light userdata that is a
// live handle of the kind; null for anything else (nil, numbers, strings,
// stale or foreign addresses, a handle of another kind). Anything but nil
// or an omitted argument also warns through WarnBadHandle.
void* ToHandle(lua_State* L, int index, HandleKind kind);

// Logs that the running script function was given something that is not a
// live handle of the kind at that argument: one warning per function name
// for the run, so a loop cannot flood the log.
void WarnBadHandle(lua_State* L, int index, HandleKind kind);
// Lets every function warn again (tests).
void ForgetHandleWarnings();
template <class T>
T* ToHandle(lua_State* L, int index, HandleKind kind) {
  return static_cast<T*>(ToHandle(L, index, kind));
}

// Registers an object for its own lifetime (a member of the object, or of
// its owner).
class cHandleRegistration {
 public:
  cHandleRegistration(HandleKind kind, const void* object) : kind_(kind), object_(object) {
    RegisterHandle(kind_, object_);
  }
  ~cHandleRegistration() { UnregisterHandle(kind_, object_); }
  cHandleRegistration(const cHandleRegistration&) = delete;
  cHandleRegistration& operator=(const cHandleRegistration&) = delete;

 private:
  HandleKind kind_;
  const void* object_;
};

}  // namespace zel
