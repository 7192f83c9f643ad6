#include "world/object_factory.h"

#include <array>
#include <utility>

#include "world/node.h"
#include "world/object_types.h"

namespace {

template <class T>
cObject* Make(cBaseWidget* owner) {
  return new T(owner);
}

// One row per type bit; a class that has not landed yet has no maker.
const std::array<std::pair<uint32_t, ObjectMaker>, 26> kMakers{{
    {kTypeRoad, nullptr},
    {kTypeWorker, nullptr},
    {kTypeBarrier, nullptr},
    {kTypeBuild, nullptr},
    {kTypeDecor, nullptr},
    {kTypeItem, nullptr},
    {kTypeBase, nullptr},
    {kTypeNode, &Make<cNode>},
    {kTypeBarrierDyn, nullptr},
    {kTypePoint, nullptr},
    {kTypeHelicopter, nullptr},
    {kTypeHeliport, nullptr},
    {kTypeHelicopterItem, nullptr},
    {kTypePerson, nullptr},
    {kTypeBack, nullptr},
    {kTypeAchieve, nullptr},
    {kTypeBoat, nullptr},
    {kTypeSeaport, nullptr},
    {kTypeBoatItem, nullptr},
    {kTypeBoatNode, nullptr},
    {kTypeDecorEx, nullptr},
    {kTypeTunnelBuild, nullptr},
    {kTypeFinishMan, nullptr},
    {kTypeMedic, nullptr},
    {kTypeHospital, nullptr},
    {kTypeMedicItem, nullptr},
}};

}  // namespace

ObjectMaker FindObjectMaker(uint32_t type) {
  for (const auto& [bit, maker] : kMakers) {
    if (bit == type) return maker;
  }
  return nullptr;
}
