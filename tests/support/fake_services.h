// A stand-in for the game application's services (game/services.h): sprites
// come from a table the test fills, else from the real atlas descriptions of
// the loaded textures (so a test that loaded generated art sees its areas);
// drawing services and sounds are recorded, and the shared seed is a plain
// number the test sets and reads. Installs itself as the current services
// for its lifetime.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/texture_info.h"
#include "engine/math/rect.h"
#include "game/services.h"

namespace testing_services {

// A sprite of count frames of w x h pixels at fps, on a texture of its own
// (outside the registry, no device); with extended, per-frame offsets
// (w/2, h/2) and sizes (w, h). The frame arrays live as long as the sprite's
// owner (FakeServices keeps them).
struct FakeSprite {
  std::shared_ptr<zel::cTexture> texture;
  std::vector<rect> frames;
  std::vector<vec2> offsets;
  std::vector<vec2> sizes;
  float width = 0.0f;
  float height = 0.0f;
  float fps = 30.0f;
  bool extended = false;
  SpriteInfo Info() const;
};

class FakeServices : public cGameServices {
 public:
  FakeServices();
  ~FakeServices() override;
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;

  // Adds the area of a texture (grid sprite) or an extended sprite.
  void AddSprite(const zel::cString& texture, const zel::cString& area, int32_t count, float w,
                 float h, float fps = 30.0f);
  void AddSpriteEx(const zel::cString& name, int32_t count, float w, float h, float fps = 30.0f);
  // Adds the area as the given sprite, whose texture and frame arrays the
  // test keeps alive.
  void AddSprite(const zel::cString& texture, const zel::cString& area, const SpriteInfo& sprite);

  SpriteInfo GetSpriteInfo(const zel::cString& texture, const zel::cString& area) override;
  SpriteInfo GetSpriteInfoEx(const zel::cString& name) override;
  int32_t GetNodeCount(const zel::cString& texture) override;
  zel::cString GetNodeName(const zel::cString& texture, int32_t index) override;
  void DrawSideBars(zel::cBatch& batch) override { (void)batch; }
  void DrawProgressBar(vec2 centre, float fraction) override {
    progressBars.push_back({centre, fraction});
  }
  void DrawShadow(vec2 centre, uint32_t argb) override { shadows.push_back({centre, argb}); }
  vec2 GetMousePos() override { return mouse; }
  // Sector 0 centred on +x, counting counter-clockwise.
  int32_t GetDirectionIndex(vec2 direction, int32_t count) override;
  void PlaySound(int32_t id) override { sounds.push_back(id); }
  int32_t& RandomSeed() override { return seed; }
  cParticleSystem* GetParticleSystem() const override { return particles; }
  void OnToolbar(int32_t kind, const zel::cString& label, int32_t index) override {
    toolbarPresses.push_back({kind, label, index});
  }

  int32_t seed = 0;
  vec2 mouse;
  // The particle system effects burst into (none by default).
  cParticleSystem* particles = nullptr;
  struct ToolbarPress {
    int32_t kind;
    zel::cString label;
    int32_t index;
  };
  std::vector<ToolbarPress> toolbarPresses;
  std::vector<int32_t> sounds;
  std::vector<std::pair<vec2, float>> progressBars;
  std::vector<std::pair<vec2, uint32_t>> shadows;
  // Every lookup, texture and area ("" and the name for extended sprites).
  std::vector<std::pair<zel::cString, zel::cString>> lookups;
  // The lookups that found nothing (the application warns about these).
  std::vector<std::pair<zel::cString, zel::cString>> misses;

 private:
  cGameServices* previous_;
  std::map<std::pair<zel::cString, zel::cString>, std::unique_ptr<FakeSprite>> sprites_;
  std::map<std::pair<zel::cString, zel::cString>, SpriteInfo> given_;
};

}  // namespace testing_services
