/*
 * Collects the running game's settings, turns them into script text and writes it out. Volumes
 * become whole numbers when they are read from the sound manager and fractions again in the text.
 */
#include "game/settings.h"

#include <cmath>

#include "engine/core/game.h"
#include "engine/files/data_manager.h"
#include "engine/math/format.h"
#include "engine/sound/sound_manager.h"

namespace {

constexpr uint32_t kVolumeScale = 10000;

// A 0..1 volume as the audio output's setting, rounded.
uint32_t ToSetting(float volume) {
  // NaN and both infinities become 0 here, because lround has no usable result for them.
  if (!std::isfinite(volume) || volume <= 0.0f) return 0;
  if (volume >= 1.0f) return kVolumeScale;
  return static_cast<uint32_t>(std::lround(volume * static_cast<float>(kVolumeScale)));
}

double FromSetting(uint32_t setting) {
  return setting > kVolumeScale ? 0.0 : static_cast<double>(setting) / kVolumeScale;
}

}  // namespace

GameSettings CurrentSettings() {
  // Without a game or a sound manager the matching fields keep the struct's defaults: full screen,
  // an empty locale and 5000 for each volume.
  GameSettings settings;
  if (cGame* game = cGame::Get()) {
    settings.fullScreen = game->GetFullScreen() == 1;
    settings.locale = game->GetLocale();
  }
  if (zel::cSoundManager* sound = zel::GetSoundManager()) {
    settings.soundVolume = ToSetting(sound->GetVolume(1));
    settings.musicVolume = ToSetting(sound->GetVolume(2));
  }
  return settings;
}

zel::cString FormatSettings(const GameSettings& settings) {
  zel::cString text;
  // runWindowed is the inverse of fullScreen, and showHints has no field behind it.
  zel::Format(text,
              u"runWindowed=%s\nsoundVolume=%f\nmusicVolume=%f\nshowHints=%s\n"
              u"currentLocale='%s'\n",
              settings.fullScreen ? u"false" : u"true", FromSetting(settings.soundVolume),
              FromSetting(settings.musicVolume), u"true", settings.locale);
  return text;
}

bool WriteSettings(const GameSettings& settings) {
  return cDataManager::WriteText(zel::cPath(u"{AppPath}/conf/settings.lua"),
                                 FormatSettings(settings)) == zel::FileOk;
}
