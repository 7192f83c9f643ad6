// An atlas description (the script companion of a texture) run with the
// atlas functions, then its sprites looked up the way drawing code does.
#include <cstddef>
#include <cstdint>

#include "engine/app/texture_info.h"
#include "engine/script/script.h"
#include "fuzz/fuzz_support.h"

// The last frame of each sprite is read, so a count beyond its arrays shows.
volatile float sink = 0.0f;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  lua_State* L = fuzz::MakeBoundedScript();
  if (!L) return 0;
  RegisterTextureInfoFunctions();
  fuzz::RunBounded(L, data, size);
  SpriteInfo sprite;
  for (const auto& [name, info] : gTextureInfos) {
    for (int32_t i = 0; i <= info->GetNodeCount(); ++i) {
      const TextureInfoNode& node = info->GetNode(i);
      if (GetGridSprite(name, node.name, &sprite) && sprite.count > 0) {
        sink = sprite.frames[sprite.count - 1].w;
      }
    }
  }
  for (const auto& [name, info] : gTextureInfosEx) {
    if (GetExSprite(name, &sprite) && sprite.count > 0) {
      sink = sprite.frames[sprite.count - 1].w + sprite.offsets[sprite.count - 1].x +
             sprite.sizes[sprite.count - 1].y;
    }
  }
  DestroyScript();
  ClearTextureInfos();
  return 0;
}
