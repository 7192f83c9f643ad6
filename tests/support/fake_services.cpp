/*
 * Answers sprite lookups from the test's own tables first and from the real atlas descriptions
 * after that, noting each lookup and those that found nothing. Installing the fake replaces the
 * current services and destroying it puts the former ones back, so nested fakes must end in
 * reverse order.
 */
#include "tests/support/fake_services.h"

#include <cmath>
#include <numbers>

#include "engine/files/image.h"
#include "engine/render/texture.h"

namespace testing_services {

SpriteInfo FakeSprite::Info() const {
  SpriteInfo info;
  info.texture = texture;
  // The pointers lead into this sprite's own vectors and hold only while it lives and its vectors
  // are unchanged.
  info.frames = frames.data();
  info.count = static_cast<int32_t>(frames.size());
  info.width = width;
  info.height = height;
  info.fps = fps;
  // Offsets and sizes are filled for every made sprite, but only an extended one shows them.
  if (extended) {
    info.offsets = offsets.data();
    info.sizes = sizes.data();
  }
  return info;
}

FakeServices::FakeServices() : previous_(GetServices()) { SetServices(this); }

FakeServices::~FakeServices() { SetServices(previous_); }

namespace {

std::unique_ptr<FakeSprite> MakeSprite(const zel::cString& name, int32_t count, float w, float h,
                                       float fps, bool extended) {
  auto sprite = std::make_unique<FakeSprite>();
  zel::cImage image(1, zel::ImageRgba8, 4, 4);
  sprite->texture = std::make_shared<zel::cTexture>(name, image);
  for (int32_t i = 0; i < count; ++i) {
    // Frames lie side by side, each 0.1 wide: frame 3 starts at 0.3.
    sprite->frames.push_back({0.1f * static_cast<float>(i), 0.0f, 0.1f, 0.5f});
    sprite->offsets.push_back({w * 0.5f, h * 0.5f});
    sprite->sizes.push_back({w, h});
  }
  sprite->width = w;
  sprite->height = h;
  sprite->fps = fps;
  sprite->extended = extended;
  return sprite;
}

}  // namespace

void FakeServices::AddSprite(const zel::cString& texture, const zel::cString& area,
                             int32_t count, float w, float h, float fps) {
  // Adding the same key again destroys the former sprite, and frame pointers from earlier lookups
  // end with it.
  sprites_[{texture, area}] = MakeSprite(texture, count, w, h, fps, false);
}

void FakeServices::AddSpriteEx(const zel::cString& name, int32_t count, float w, float h,
                               float fps) {
  // Extended sprites share the map under an empty texture name, which keeps them apart from the
  // areas of named textures.
  sprites_[{zel::cString(), name}] = MakeSprite(name, count, w, h, fps, true);
}

void FakeServices::AddSprite(const zel::cString& texture, const zel::cString& area,
                             const SpriteInfo& sprite) {
  given_[{texture, area}] = sprite;
}

SpriteInfo FakeServices::GetSpriteInfo(const zel::cString& texture, const zel::cString& area) {
  lookups.push_back({texture, area});
  // Made sprites win over given ones, and both win over the real atlas.
  if (auto it = sprites_.find({texture, area}); it != sprites_.end()) return it->second->Info();
  if (auto it = given_.find({texture, area}); it != given_.end()) return it->second;
  SpriteInfo real;
  if (zel::GetTexture(texture) && GetGridSprite(texture, area, &real) && real.texture) return real;
  misses.push_back({texture, area});
  return {};
}

SpriteInfo FakeServices::GetSpriteInfoEx(const zel::cString& name) {
  lookups.push_back({zel::cString(), name});
  if (auto it = sprites_.find({zel::cString(), name}); it != sprites_.end()) return it->second->Info();
  SpriteInfo real;
  if (GetExSprite(name, &real) && real.texture) return real;
  misses.push_back({zel::cString(), name});
  return {};
}

int32_t FakeServices::GetNodeCount(const zel::cString& texture) {
  int32_t count = 0;
  // The empty name is left out because it marks the extended sprites. Given sprites are not
  // counted.
  for (const auto& [key, sprite] : sprites_) count += key.first == texture && !texture.Text().empty();
  return count;
}

zel::cString FakeServices::GetNodeName(const zel::cString& texture, int32_t index) {
  for (const auto& [key, sprite] : sprites_) {
    // index goes down only on a matching texture. The map is sorted, so nodes come in key order
    // and not in the order they were added.
    if (key.first == texture && index-- == 0) return key.second;
  }
  return {};
}

int32_t FakeServices::GetDirectionIndex(vec2 direction, int32_t count) {
  if (count <= 0) return 0;
  const float sector = 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
  // Half a sector is added so that sector 0 lies on both sides of +x. With a count of 4, direction
  // (0, 1) gives 135 degrees over 90, hence 1; (0, -1) gives -45, wrapped to 315, hence 3.
  float angle = std::atan2(direction.y, direction.x) + sector * 0.5f;
  if (angle < 0.0f) angle += 2.0f * std::numbers::pi_v<float>;
  const int32_t index = static_cast<int32_t>(angle / sector);
  // A full turn wraps to 0: with a count of 1, direction (-1, 0) gives 360 degrees over 360, which
  // would be index 1.
  return index >= count ? 0 : index;
}

}  // namespace testing_services
