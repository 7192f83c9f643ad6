// The level's weather: a layer of turning light, a storm (the scene tinted
// grey, rain, lightning every 20 to 40 s) or falling flakes, and the tint
// of the scene.
#include "game/particles.h"
#include "level/level_widget.h"
#include "world/object.h"
#include "world/random.h"

void cLevelWidget::SetTint(uint8_t r, uint8_t g, uint8_t b) {
  const uint32_t argb = 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | uint32_t{b};
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    if (layer == 1) continue;  // the additive layer keeps its own colours
    for (cObject* object : GetLayer(layer)) object->SetColour(argb);
  }
}

void cLevelWidget::SetWeather(int32_t weather) {
  weather_ = weather;
  // The emitters of an earlier weather go: a restarted level never rains
  // twice.
  for (cEmitterHandle& handle : weatherEmitters_) handle.Stop();
  weatherEmitters_.clear();
  cParticleSystem* particles = Particles();
  switch (weather) {
    case 1:
      if (particles) weatherEmitters_.push_back(particles->AddSpinEmitter(870.0f, {1024.0f, 1024.0f}));
      break;
    case 2:
      SetTint(220, 220, 220);
      if (particles) weatherEmitters_.push_back(particles->AddEmitterP5());
      lightning_.strikeCountdown = 20.0f + 20.0f * static_cast<float>(RandomRange(0, 0x7FFF)) / 32768.0f;
      break;
    case 4:
      if (particles) weatherEmitters_.push_back(particles->AddEmitterP6());
      break;
    default:
      break;
  }
}
