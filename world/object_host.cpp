#include "world/object_host.h"

#include "engine/app/loading.h"
#include "engine/core/game.h"
#include "engine/files/path.h"
#include "engine/render/texture.h"
#include "game/services.h"

cGameServices* cObjectHost::Services() { return GetServices(); }

zel::cBatch* cObjectHost::Batch() {
  cGame* game = cGame::Get();
  return game != nullptr ? game->GetBatch() : nullptr;
}

std::shared_ptr<zel::cTexture> cObjectHost::LoadTextureAs(const zel::cString& path,
                                                          const zel::cString& name) {
  if (::LoadTextureAs(zel::cPath(path), name) == 0) return nullptr;
  return zel::GetTexture(name);
}

cObjectHost& DetachedObjectHost() {
  static cObjectHost host;
  return host;
}
