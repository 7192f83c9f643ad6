#include "world/object_factory.h"

#include <array>
#include <utility>

#include "world/barrier.h"
#include "world/barrier_dyn.h"
#include "world/item.h"
#include "world/node.h"
#include "world/object_types.h"
#include "world/road.h"
#include "world/worker.h"

namespace {

template <class T>
cObject* Make(cBaseWidget* owner) {
  return new T(owner);
}

// One row per type bit; a class that has not landed yet has no maker.
const std::array<std::pair<uint32_t, ObjectMaker>, 26> kMakers{{
    {kTypeRoad, &Make<cRoad>},
    {kTypeWorker, &Make<cWorker>},
    {kTypeBarrier, &Make<cBarrier>},
    {kTypeBuild, nullptr},
    {kTypeDecor, nullptr},
    {kTypeItem, &Make<cItem>},
    {kTypeBase, nullptr},
    {kTypeNode, &Make<cNode>},
    {kTypeBarrierDyn, &Make<cBarrierDyn>},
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
