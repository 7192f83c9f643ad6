/*
 * Supplies the default answers objects get from their surroundings by passing each request to the
 * installed game services. The services are fetched anew on each call, so installing or removing
 * them takes effect at once.
 */
#include "world/object_host.h"

#include "engine/app/loading.h"
#include "engine/files/path.h"
#include "engine/render/texture.h"
#include "game/services.h"

cGameServices* cObjectHost::Services() { return GetServices(); }

zel::cBatch* cObjectHost::Batch() {
  cGameServices* services = Services();
  return services != nullptr ? services->GetRender() : nullptr;
}

void cObjectHost::PlaySound(int32_t id) {
  if (cGameServices* services = Services()) services->PlaySound(id);
}

int32_t cObjectHost::DirectionIndex(vec2 direction, int32_t count) {
  cGameServices* services = Services();
  if (services == nullptr || count <= 0) return 0;
  // Whatever the services answer, the index names one of the count sectors.
  const int32_t sector = services->GetDirectionIndex(direction, count) % count;
  return sector < 0 ? sector + count : sector;
}

void cObjectHost::PostEvent(cObject* object, LevelEvent code, int32_t parameter) {
  if (cGameServices* services = Services()) services->PostEvent(object, code, parameter);
}

ResourceVector cObjectHost::GetResources() {
  cGameServices* services = Services();
  ResourceVector* stock = services != nullptr ? services->GetResources() : nullptr;
  // Returned by value, so changing the result does not touch the stock; that goes through Spend()
  // and Earn().
  return stock != nullptr ? *stock : ResourceVector{};
}

bool cObjectHost::CanAfford(const ResourceVector& price) {
  cGameServices* services = Services();
  return services != nullptr ? services->CanAfford(price) : IsZeroResources(price);
}

bool cObjectHost::Spend(const ResourceVector& price) {
  cGameServices* services = Services();
  // Agrees with CanAfford() without services: a zero price succeeds, so free actions still go
  // through.
  return services != nullptr ? services->Spend(price) : IsZeroResources(price);
}

void cObjectHost::Earn(const ResourceVector& amount) {
  if (cGameServices* services = Services()) services->Earn(amount);
}

int32_t cObjectHost::GetBank() {
  cGameServices* services = Services();
  return services != nullptr ? services->GetBank() : 0;
}

std::shared_ptr<zel::cTexture> cObjectHost::LoadTextureAs(const zel::cString& path,
                                                          const zel::cString& name) {
  // The leading :: is needed because the member of the same name hides the global function.
  if (::LoadTextureAs(zel::cPath(path), name) != 0) return nullptr;
  return zel::GetTexture(name);
}

cObjectHost& DetachedObjectHost() {
  static cObjectHost host;
  return host;
}
