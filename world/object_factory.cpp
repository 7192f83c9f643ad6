/*
 * Finds the function that creates the object class of a type bit. A constant table pairs each bit
 * with one instance of a template function, and the lookup returns that function without calling
 * it, so the caller chooses the owner and the moment of creation.
 */
#include "world/object_factory.h"

#include <array>
#include <utility>

#include "world/achieve.h"
#include "world/back.h"
#include "world/barrier.h"
#include "world/barrier_dyn.h"
#include "world/base.h"
#include "world/boat.h"
#include "world/boat_item.h"
#include "world/boat_node.h"
#include "world/build.h"
#include "world/decor.h"
#include "world/decor_ex.h"
#include "world/finish_man.h"
#include "world/helicopter.h"
#include "world/helicopter_item.h"
#include "world/heliport.h"
#include "world/hospital.h"
#include "world/item.h"
#include "world/medic.h"
#include "world/medic_item.h"
#include "world/node.h"
#include "world/point.h"
#include "world/object_types.h"
#include "world/person.h"
#include "world/road.h"
#include "world/seaport.h"
#include "world/tunnel_build.h"
#include "world/worker.h"

namespace {

// A constructor has no address to store, so this wrapper gives each class the one signature the
// table needs. T must derive from cObject and be constructible from the owner. The object comes
// from plain new, so whoever calls the maker must see to its deletion.
template <class T>
cObject* Make(cBaseWidget* owner) {
  return new T(owner);
}

// One row per type bit; a class that has not landed yet has no maker.
const std::array<std::pair<uint32_t, ObjectMaker>, 26> kMakers{{
    {kTypeRoad, &Make<cRoad>},
    {kTypeWorker, &Make<cWorker>},
    {kTypeBarrier, &Make<cBarrier>},
    {kTypeBuild, &Make<cBuild>},
    {kTypeDecor, &Make<cDecor>},
    {kTypeItem, &Make<cItem>},
    {kTypeBase, &Make<cBase>},
    {kTypeNode, &Make<cNode>},
    {kTypeBarrierDyn, &Make<cBarrierDyn>},
    {kTypePoint, &Make<cPoint>},
    {kTypeHelicopter, &Make<cHelicopter>},
    {kTypeHeliport, &Make<cHeliport>},
    {kTypeHelicopterItem, &Make<cHelicopterItem>},
    {kTypePerson, &Make<cPerson>},
    {kTypeBack, &Make<cBack>},
    {kTypeAchieve, &Make<cAchieve>},
    {kTypeBoat, &Make<cBoat>},
    {kTypeSeaport, &Make<cSeaport>},
    {kTypeBoatItem, &Make<cBoatItem>},
    {kTypeBoatNode, &Make<cBoatNode>},
    {kTypeDecorEx, &Make<cDecorEx>},
    {kTypeTunnelBuild, &Make<cTunnelBuild>},
    {kTypeFinishMan, &Make<cFinishMan>},
    {kTypeMedic, &Make<cMedic>},
    {kTypeHospital, &Make<cHospital>},
    {kTypeMedicItem, &Make<cMedicItem>},
}};

}  // namespace

// The comparison is for equality, not a mask test: two type bits combined match no row and give
// null, which callers must check before calling.
ObjectMaker FindObjectMaker(uint32_t type) {
  for (const auto& [bit, maker] : kMakers) {
    if (bit == type) return maker;
  }
  return nullptr;
}
