// The application's services to everything that draws or sounds: sprite
// lookup in the atlas descriptions, the side bars, the progress bar, the
// shadow, the pointer in GUI units, direction sectors and the sound table.
#include <cmath>

#include "engine/core/game.h"
#include "engine/core/log.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/sound/music.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_manager.h"
#include "game/editor_screen.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "gui/widget.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// 2*pi as the single-precision value the sector arithmetic uses.
constexpr double kTwoPi = 6.2831854820251465;

// The sound of each id, in id order.
constexpr const char16_t* kSoundNames[kSoundCount] = {
    u"worker_in",     u"worker_out",  u"build",       u"res_income",  u"bar_stone",
    u"bar_tree",      u"bar_road",    u"take",        u"respawn",     u"start_game",
    u"heli_start",    u"heli_stop",   u"ship_start",  u"ship_stop",   u"task_done",
    u"level_success", u"achieve",     u"counter",     u"bonus_start", u"bonus_stop",
    u"salute00",      u"salute01",    u"salute02",    u"good",        u"stew",
    u"people_joy",    u"explosion00", u"explosion01", u"explosion02", u"alarm",
    u"lighting",      u"storm",       u"doctor_start", u"tremble",    u"meteor",
    u"alert"};

// The order in which a sample's name is compared with the sound names.
constexpr int32_t kMatchOrder[kSoundCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                              12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                              24, 25, 26, 27, 28, 29, 31, 30, 32, 33, 35, 34};

// The GUI's own sounds: loaded beside the game's, never in its table.
bool IsGuiSound(const zel::cString& name) {
  return name == u"click" || name == u"typing" || name == u"mouse_in";
}

}  // namespace

// --- sprite lookup ---------------------------------------------------------------------

SpriteInfo cTolvar::GetSpriteInfo(const zel::cString& texture, const zel::cString& area) {
  if (texture.Empty() && area.Empty()) return SpriteInfo();
  SpriteInfo sprite;
  // Found only with the texture, its description and an area of exactly that
  // name holding at least one frame.
  if (GetGridSprite(texture, area, &sprite) && sprite.texture) return sprite;
  zel::Log(zel::LogWarning, u"cTolvar::GetSpriteInfo", u"Sprite in texture %s with area %s not found",
           texture, area);
  return SpriteInfo();
}

SpriteInfo cTolvar::GetSpriteInfoEx(const zel::cString& name) {
  if (name.Empty()) return SpriteInfo();
  SpriteInfo sprite;
  if (GetExSprite(name, &sprite) && sprite.texture) return sprite;
  zel::Log(zel::LogWarning, u"cTolvar::GetSpriteInfoEx", u"SpriteEx with area %s not found", name);
  return SpriteInfo();
}

int32_t cTolvar::GetNodeCount(const zel::cString& texture) {
  cTextureInfo* info = FindTextureInfo(texture);
  return info ? info->GetNodeCount() : 0;
}

zel::cString cTolvar::GetNodeName(const zel::cString& texture, int32_t index) {
  cTextureInfo* info = FindTextureInfo(texture);
  return info ? info->GetNode(index).name : zel::cString();
}

// --- drawing services ------------------------------------------------------------------

float cTolvar::SideBarWidth(int32_t clientWidth, int32_t clientHeight) {
  const int32_t picture = clientHeight * 4 / 3;
  return static_cast<float>(clientWidth - picture) * 0.5f;
}

void cTolvar::AddSideBarQuads(zel::cBatch& batch, const std::shared_ptr<zel::cTexture>& texture,
                              int32_t clientWidth, int32_t clientHeight) {
  const float bar = SideBarWidth(clientWidth, clientHeight);
  const float picture = static_cast<float>(clientHeight * 4 / 3);
  const float height = static_cast<float>(clientHeight);
  zel::DrawQuad(batch, texture, rect{0.0f, 0.0f, bar, height}, rect{0.0f, 0.0f, 1.0f, 1.0f},
                kWhite);
  zel::DrawQuad(batch, texture, rect{bar + picture, 0.0f, bar, height},
                rect{1.0f, 0.0f, -1.0f, 1.0f}, kWhite);
}

void cTolvar::DrawSideBars(zel::cBatch& batch) {
  cRender* render = ::GetRender();
  cGUI* gui = cGUI::Get();
  if (!render || !gui) return;
  const int32_t width = gui->GetScreenWidth();
  const int32_t height = gui->GetScreenHeight();
  // The whole client area in pixels, then back to the centred 4:3 view.
  render->SetViewport(0, 0, 0, 0);
  render->Begin2D(static_cast<float>(width), static_cast<float>(height), false);
  AddSideBarQuads(batch, sideBars_, width, height);
  render->FlushBatch(batch);
  batch.Clear();
  render->Begin2D(cGame::kVirtualWidth, cGame::kVirtualHeight, true);
}

void cTolvar::DrawProgressBar(vec2 centre, float fraction) {
  zel::cBatch* batch = GetRender();
  if (!progressBar_.texture || !batch || progressBar_.count < 1) return;
  const float w = progressBar_.width;
  const float h = progressBar_.height;
  const float x = centre.x - w * 0.5f;
  const float y = centre.y - h * 0.5f;
  // An area of one frame has no background to draw.
  if (progressBar_.count > 1) {
    zel::DrawQuad(*batch, progressBar_.texture, rect{x, y, w, h}, progressBar_.frames[1], kWhite);
  }
  rect bar = progressBar_.frames[0];
  bar.w *= fraction;  // cut, not squeezed
  zel::DrawQuad(*batch, progressBar_.texture, rect{x, y, w * fraction, h}, bar, kWhite);
}

void cTolvar::DrawShadow(vec2 centre, uint32_t argb) {
  zel::cBatch* batch = GetRender();
  if (!shadow_.texture || !batch || shadow_.count < 1) return;
  const float w = shadow_.width;
  const float h = shadow_.height;
  zel::DrawSprite(*batch, shadow_.texture, rect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h},
                  shadow_.frames[0], argb);
}

vec2 cTolvar::GetMousePos() {
  cGUI* gui = cGUI::Get();
  if (!gui) return vec2{0.0f, 0.0f};
  int32_t x = 0;
  int32_t y = 0;
  gui->GetPointerPos(x, y);
  gui->ScreenToGui(x, y);
  return vec2{static_cast<float>(x), static_cast<float>(y)};
}

int32_t cTolvar::GetDirectionIndex(vec2 direction, int32_t count) {
  if (count <= 0) return 0;
  const double step = kTwoPi / static_cast<double>(count);
  float a = static_cast<float>(std::atan2(direction.y, direction.x) + step * 0.5);
  if (a < 0.0f) a = static_cast<float>(a + kTwoPi);
  const double sector = static_cast<double>(a) / step;
  if (!(sector >= 0.0)) return 0;  // a direction that is no number
  // Just below the positive x axis a + 2*pi rounds up to 2*pi itself: that
  // is still the last sector.
  if (sector >= static_cast<double>(count)) return count - 1;
  return static_cast<int32_t>(sector);
}

// --- sounds ------------------------------------------------------------------------------

void cTolvar::ParseSounds() {
  static constexpr const char16_t* kSender = u"cTolvar";
  zel::cSoundManager* manager = zel::GetSoundManager();
  sounds_.assign(kSoundCount, 0);
  if (!manager) return;
  menuMusic_ = manager->GetMusic(manager->FindMusic(u"music3"));
  if (menuMusic_) {
    menuMusic_->SetLoop();
    menuMusic_->Fade(true, 1.0f);
    menuMusic_->Play();
  }
  for (int32_t index = 1; index < manager->SoundBufferCount(); ++index) {
    const zel::cString& name = manager->GetSoundBuffer(index)->GetName();
    bool known = false;
    for (int32_t id : kMatchOrder) {
      if (name == kSoundNames[id]) {
        sounds_[static_cast<size_t>(id)] = index;
        known = true;
        break;
      }
    }
    if (!known && !IsGuiSound(name)) {
      zel::Log(zel::LogWarning, kSender, u"ParseSounds: unusable sound found: %s", name);
    }
  }
  for (int32_t id = 0; id < kSoundCount; ++id) {
    if (sounds_[static_cast<size_t>(id)] == 0) {
      zel::Log(zel::LogWarning, kSender, u"ParseResources: sound not loaded: %i", id);
    }
  }
}

void cTolvar::PlaySound(int32_t id) {
  if (id < 0 || static_cast<size_t>(id) >= sounds_.size()) return;
  const int32_t sample = sounds_[static_cast<size_t>(id)];
  if (sample == 0) return;
  // A one-shot channel plays on to its end after the sound object is gone.
  zel::cSound sound;
  sound.Init(sample);
  sound.Play();
  sound.Destroy();
}

// --- editors -----------------------------------------------------------------------------

cEditorScreen* cTolvar::GetFocusedEditor() const {
  return dynamic_cast<cEditorScreen*>(GetFocusedBaseWidget());
}

void cTolvar::OnToolbar(int32_t kind, const zel::cString& label, int32_t index) {
  cEditorScreen* screen = GetFocusedEditor();
  if (screen && screen->IsEditorMode()) screen->OnToolbar(kind, label, index);
}
