/*
 * Connects the options window's controls to the sound manager, the display and the current
 * profile. Controls are looked up once at WmFilled, loaded from the current settings each time the
 * window is shown, and changes are applied as soon as the sliders or boxes report them, so there
 * is no separate confirm step. The game's version handles its hint box and language button first
 * and hands everything else to the general version.
 */
#include "game/options_wf.h"

#include "engine/core/game.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_manager.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/slider_ctrl.h"
#include "gui/sys_check.h"
#include "gui/window.h"

namespace {

// The volume of a group as the slider shows it (0 for a setting outside
// 0..1).
float VolumeOf(int32_t kind) {
  zel::cSoundManager* sound = zel::GetSoundManager();
  const float volume = sound ? sound->GetVolume(kind) : 0.0f;
  // NaN fails both comparisons and so also becomes 0, as does a missing sound manager.
  return volume >= 0.0f && volume <= 1.0f ? volume : 0.0f;
}

void SetVolume(int32_t kind, float volume) {
  if (zel::cSoundManager* sound = zel::GetSoundManager()) sound->SetVolume(kind, volume);
}

bool IsFullScreen() {
  cGame* game = cGame::Get();
  return game && game->GetFullScreen() == 1;
}

}  // namespace

// --- the general options -----------------------------------------------------------

cOptionsWF::cOptionsWF() = default;
// Defined here, where cSound is a complete type: the header only declares it, and destroying the
// unique_ptr needs the full definition.
cOptionsWF::~cOptionsWF() = default;

int32_t cOptionsWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    switch (code) {
      case zel::WmKeyDown:
        if (p1 == kKeyEscape && PressControl(window, u"btBack")) return 1;
        break;
      case zel::WmFilled:
        sound_ = dynamic_cast<zel::cSliderCtrl*>(GetControl(u"slSound", window));
        music_ = dynamic_cast<zel::cSliderCtrl*>(GetControl(u"slMusic", window));
        windowed_ = dynamic_cast<zel::cCheckBoxSysCtrl*>(GetControl(u"cbWindowed", window));
        // A control of the wrong type counts as missing, since dynamic_cast then gives null. The
        // two sliders are required, while "cbWindowed" may be absent and is checked at each use.
        if (!sound_ || !music_) return OnError(window, u"one or more controls not found");
        // Filling the window again keeps the existing test sound; it is released at WmDestroyed.
        if (!testSound_) testSound_ = std::make_unique<zel::cSound>(zel::cString(u"typing"));
        break;
      case zel::WmDestroyed:
        testSound_.reset();
        break;
      case zel::WmShown:
        if (windowed_) windowed_->SetChecked(IsFullScreen());
        // Group 1 belongs to the sound slider and group 2 to the music slider; the slider handler
        // below must use the same numbers.
        sound_->SetValue(VolumeOf(1));
        music_->SetValue(VolumeOf(2));
        break;
      case zel::NotifyClick: {
        if (ControlName(window, p2) != u"btBack") break;
        cTolvar* app = GetTolvar();
        if (!app) break;
        const int32_t mode = app->GetShowMode();
        if (mode == kShowFromMenu) app->ShowWindow(u"main", kShowFromMenu);
        if (mode == kShowFromEscape) app->ShowWindow(u"escape", kShowFromEscape);
        return 1;
      }
      case zel::NotifyCheckToggled:
        if (windowed_ && ControlName(window, p2) == u"cbWindowed") {
          const bool fullScreen = p1 != 0;
          // The display is rebuilt only when the box differs from the current mode, so a toggle
          // that changes nothing does not cost a new window.
          if (fullScreen != IsFullScreen()) SwitchDisplay(fullScreen ? 1 : 0);
          return 1;
        }
        break;
      case zel::NotifySliderMoved: {
        // The message carries the value truncated (0 or 1 on these
        // sliders): the volume follows the slider's own value.
        const zel::cString name = ControlName(window, p2);
        if (name == u"slSound") {
          // Dragging sends many moves; starting the sound only when it is silent keeps them from
          // restarting it each time.
          if (testSound_ && !testSound_->IsPlaying()) testSound_->Play();
          SetVolume(1, sound_->GetValue());
          return 1;
        }
        if (name == u"slMusic") {
          SetVolume(2, music_->GetValue());
          return 1;
        }
        break;
      }
      default:
        break;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}

void cOptionsWF::SwitchDisplay(int32_t fullScreen) {
  cGame* game = cGame::Get();
  if (!game) return;
  // The old window has to go before the new one is made in the other mode.
  game->DestroyWindow();
  game->CreateWindow(fullScreen);
}

// --- the game's options ----------------------------------------------------------------

int32_t cOptionsTLWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    cTolvar* app = GetTolvar();
    cPlayer* player = app ? app->GetPlayer() : nullptr;
    switch (code) {
      case zel::WmFilled:
        hints_ = dynamic_cast<zel::cCheckBoxSysCtrl*>(GetControl(u"cbHints", window));
        // Breaks rather than returns, so cOptionsWF also gets WmFilled and finds its sliders;
        // WmShown below relies on the same.
        break;
      case zel::WmShown:
        if (hints_) hints_->SetChecked(player && player->showHints);
        break;
      case zel::NotifyCheckToggled:
        if (hints_ && ControlName(window, p2) == u"cbHints") {
          // Without a player the toggle is still reported as handled, but nothing is stored.
          if (player) player->showHints = p1 == 1;
          return 1;
        }
        break;
      case zel::NotifyClick:
        if (app && ControlName(window, p2) == u"btLanguage") {
          // The current mode travels to the language window, which hands it back when it reopens
          // the options.
          app->ShowWindow(u"locale", app->GetShowMode());
          return 1;
        }
        break;
      default:
        break;
    }
  }
  return cOptionsWF::OnMessage(window, code, p1, p2);
}
