/*
 * Shows the splash images page by page and then starts the loading stage. The constructor loads
 * the textures and lets "splash.lua" build the pages through the script functions at the end.
 * FixedUpdate counts down the current page and drives the fade that Draw turns into the opacity of
 * the images. Once index_ has passed the last page, the application is told through OnSplashEnd.
 */
#include "engine/app/splash.h"

#include <lua.hpp>

#include <cmath>

#include "engine/app/loading.h"
#include "engine/app/middle.h"
#include "engine/core/game.h"
#include "engine/core/handles.h"
#include "engine/files/file_system.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/script/script_args.h"
#include "gui/gui.h"

namespace {

// A thirtieth of a second. Page times match real seconds only if FixedUpdate is called 30 times a
// second.
constexpr float kStep = 0.033333335f;

uint32_t WhiteWithAlpha(float alpha) {
  // Written as a negation so that NaN also becomes 0. An alpha of 0.5 gives 128 after rounding,
  // hence 0x80FFFFFF.
  if (!(alpha > 0.0f)) alpha = 0.0f;
  if (alpha > 1.0f) alpha = 1.0f;
  const uint32_t a = static_cast<uint32_t>(alpha * 255.0f + 0.5f);
  return (a << 24) | 0x00FFFFFFu;
}

}  // namespace

cSplashWidget::cSplashWidget(cMiddle* application)
    : zel::cWidget(u"splash"), application_(application) {
  // Must come before the script runs, because the script functions accept this object only as a
  // registered handle.
  zel::RegisterHandle(zel::HandleKind::SplashWidget, this);
  // Only the images themselves: an "alpha" or "lua" companion in the folder
  // is read by LoadTexture along with its image.
  cFileSystem search;
  for (zel::cPath entry = search.FindFirst(zel::cPath(u"{StaticPath}/texture/splash/"));
       !entry.Empty(); entry = search.FindNext()) {
    const zel::cString& ext = entry.Extension();
    if (cFileSystem::IsFolder(entry)) continue;
    if (ext == u"png" || ext == u"jpg" || ext == u"pvr") LoadTexture(entry);
  }
  // Runs after the images are loaded: addSplashNodeImage looks up its texture at once, and one
  // registered later would not be found.
  if (luafile(zel::cPath(u"{StaticPath}/conf/splash.lua")) == 0) {
    cScript::CallFunction("FillSplash", {static_cast<const void*>(this)});
  }
  fade_.Start(1.0f);
}

cSplashWidget::~cSplashWidget() {
  // The script may still hold these addresses; once unregistered they no longer resolve to a page.
  for (SplashNode& page : pages_) zel::UnregisterHandle(zel::HandleKind::SplashPage, &page);
  zel::UnregisterHandle(zel::HandleKind::SplashWidget, this);
}

SplashNode* cSplashWidget::GetCurrentPage() {
  if (index_ < 0 || static_cast<size_t>(index_) >= pages_.size()) return nullptr;
  return &pages_[static_cast<size_t>(index_)];
}

void cSplashWidget::SetBackColor(float r, float g, float b) {
  if (application_) application_->SetBackColor(r, g, b, 1.0f);
}

// The address of the page serves as its script handle, so pages_ must not move its elements when
// it grows.
SplashNode* cSplashWidget::AddNode(float seconds) {
  pages_.emplace_back();
  SplashNode* page = &pages_.back();
  page->seconds = seconds;
  zel::RegisterHandle(zel::HandleKind::SplashPage, page);
  return page;
}

int32_t cSplashWidget::OnInput(int32_t kind, int32_t value) {
  (void)value;
  if (kind == zel::InputKeyDown || kind == zel::InputButtonDown) {
    // Only ends the countdown; the next FixedUpdate moves on to the following page, without a
    // visible fade-out.
    if (SplashNode* page = GetCurrentPage()) page->seconds = 0.0f;
  }
  return 0;
}

// A page of 2 seconds begins to fade out after about 1.5; one of half a second or less does so on
// its first step. Without any pages the first call ends the splash.
void cSplashWidget::FixedUpdate() {
  SplashNode* page = GetCurrentPage();
  if (!page) {
    // Once: the end of the splash creates the loading screen.
    if (!ended_) {
      // Set before the call, so that a nested update cannot create a second loading screen.
      ended_ = true;
      if (application_) application_->OnSplashEnd();
    }
    return;
  }
  fade_.Step(kStep);
  page->seconds -= kStep;
  if (!fadingOut_ && page->seconds <= 0.5f) {
    fade_.Start(0.0f);
    fadingOut_ = true;
  }
  if (page->seconds <= 0.0f) {
    ++index_;
    fade_.Start(1.0f);
    fadingOut_ = false;
  }
}

void cSplashWidget::Draw() {
  cRender* render = GetRender();
  if (render) {
    const float* c = application_ ? application_->GetBackColor() : nullptr;
    // Clearing happens even without a page, so the background colour stays on screen after the
    // last one.
    render->SetClearColor(c ? c[0] : 0.0f, c ? c[1] : 0.0f, c ? c[2] : 0.0f, 1.0f);
    render->Clear();
  }
  SplashNode* page = GetCurrentPage();
  cGUI* gui = cGUI::Get();
  zel::cBatch* batch = gui ? gui->GetBatch() : nullptr;
  if (render && page && batch) {
    render->Begin2D(kWidth, kHeight, true);
    render->SetBlend(zel::BlendSrcAlpha, zel::BlendInvSrcAlpha);
    render->SetAlphaTest(0, 0.0f);
    batch->Clear();
    const uint32_t colour = WhiteWithAlpha(fade_.value);
    for (size_t i = 0; i < page->textures.size() && i < page->rects.size(); ++i) {
      // An image whose texture is not registered is left out.
      if (!page->textures[i]) continue;
      zel::DrawQuad(*batch, page->textures[i], page->rects[i], rect{0.0f, 0.0f, 1.0f, 1.0f},
                    colour);
    }
    // The quads must be flushed while blending is still on; resetting it first would lose the
    // fade.
    render->FlushBatch(*batch);
    batch->Clear();
    render->SetBlend(0, 0);
    render->SetAlphaTest(0, 0.0f);
    render->End2D();
  }
  zel::cWidget::Draw();
}

// --- script functions -----------------------------------------------------------------

namespace {

using zel::ArgFloat;

cSplashWidget* ArgSplash(lua_State* L, int index) {
  return zel::ToHandle<cSplashWidget>(L, index, zel::HandleKind::SplashWidget);
}

int lua_setSplashBackColor(lua_State* L) {
  cSplashWidget* splash = ArgSplash(L, 1);
  float r = 0.0f, g = 0.0f, b = 0.0f;
  if (!splash || !ArgFloat(L, 2, &r) || !ArgFloat(L, 3, &g) || !ArgFloat(L, 4, &b)) return 0;
  splash->SetBackColor(r, g, b);
  return 0;
}

int lua_addSplashNode(lua_State* L) {
  cSplashWidget* splash = ArgSplash(L, 1);
  float seconds = 0.0f;
  // A time of NaN or plus infinity would never count down to 0, and the page would not end by
  // itself.
  if (!splash || !ArgFloat(L, 2, &seconds) || !std::isfinite(seconds)) return 0;
  lua_pushlightuserdata(L, splash->AddNode(seconds));
  return 1;
}

int lua_addSplashNodeImage(lua_State* L) {
  auto* page = zel::ToHandle<SplashNode>(L, 1, zel::HandleKind::SplashPage);
  rect r;
  if (!page || !ArgFloat(L, 3, &r.x) || !ArgFloat(L, 4, &r.y) || !ArgFloat(L, 5, &r.w) ||
      !ArgFloat(L, 6, &r.h)) {
    return 0;
  }
  const zel::cString name = zel::ArgString(L, 2);
  // Both lists grow together, and only after all arguments were read, because Draw pairs them by
  // index. A texture that was not found is kept as null to hold its place.
  page->textures.push_back(zel::GetTexture(name));
  page->rects.push_back(r);
  return 0;
}

}  // namespace

// Has to run before a cSplashWidget is constructed, since the constructor already runs the script
// that calls these functions.
void RegisterSplashFunctions() {
  RegisterScriptFunction("setSplashBackColor", lua_setSplashBackColor);
  RegisterScriptFunction("addSplashNode", lua_addSplashNode);
  RegisterScriptFunction("addSplashNodeImage", lua_addSplashNodeImage);
}
