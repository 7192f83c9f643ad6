// The shared vocabulary of world objects: one type bit per object class, the
// state every object keeps, the level designer's flags, and the codes that
// objects hand to their screen (task kinds, bonus kinds, level state; the
// event codes, LevelEvent, are the services' in game/services.h).
#pragma once

#include <cstdint>

// One bit per concrete object class. The level object files store it in
// front of every record, and every query over a container takes a mask of
// these bits. A plain cObject has type 0.
enum ObjectType : uint32_t {
  kTypeRoad = 0x1,
  kTypeWorker = 0x2,
  kTypeBarrier = 0x4,
  kTypeBuild = 0x8,
  kTypeDecor = 0x10,
  kTypeItem = 0x20,
  kTypeBase = 0x40,
  kTypeNode = 0x80,
  kTypeBarrierDyn = 0x100,
  kTypePoint = 0x200,
  kTypeHelicopter = 0x400,
  kTypeHeliport = 0x800,
  kTypeHelicopterItem = 0x1000,
  kTypePerson = 0x2000,
  kTypeBack = 0x4000,
  kTypeAchieve = 0x8000,
  kTypeBoat = 0x10000,
  kTypeSeaport = 0x20000,
  kTypeBoatItem = 0x40000,
  kTypeBoatNode = 0x80000,
  kTypeDecorEx = 0x100000,
  kTypeTunnelBuild = 0x200000,
  kTypeFinishMan = 0x400000,
  kTypeMedic = 0x800000,
  kTypeHospital = 0x1000000,
  kTypeMedicItem = 0x2000000,
};

// Every class bit at once (a mask for "all objects").
inline constexpr uint32_t kAllObjectTypes = 0x3FFFFFF;

// True for exactly one of the 26 class bits.
constexpr bool IsObjectTypeBit(uint32_t type) {
  return type != 0 && (type & (type - 1)) == 0 && (type & kAllObjectTypes) != 0;
}

// The state every object keeps; what each value means for a class is the
// class's own business.
enum ObjectState : int32_t {
  kStateNew = 0,       // also the state of a deleted object
  kStateWaiting = 1,
  kStateActive = 2,
  kStateFinished = 3,  // finished or gone
};

// The modes of the crew: a worker, and a medic, which keeps the same
// numbers (a medic is never stepping back or hidden).
enum WorkerMode : int32_t {
  kModeInBase = 1,        // not drawn, free for a job
  kModeTrapped = 2,       // waits for a road home, fidgeting
  kModeRunning = 3,       // walks its path forwards
  kModeWorking = 4,       // works at the target
  kModeSteppingBack = 5,  // walks the last path segment backwards
  kModeHidden = 6,        // not drawn
};

// The level designer's flags, stored in the object record.
enum ObjectFlags : uint32_t {
  kFlagTremble = 1,
  kFlagMeteor = 2,
  kFlagReady = 4,
  kFlagTarget = 8,
};

// The parameter of kEventTaskProgress.
enum TaskKind : int32_t {
  kTaskBuilding = 1,
  kTaskRescue = 2,
  kTaskItem = 3,
  kTaskFire = 4,
};

// The timed bonuses of a level; each runs 30 s.
enum BonusKind : int32_t {
  kBonusNone = 0,
  kBonusRun = 1,
  kBonusFood = 2,
  kBonusWood = 3,
  kBonusMoney = 4,
  kBonusHelicopter = 5,
  kBonusBoat = 6,
};

// Where the level screen stands.
enum LevelState : int32_t {
  kLevelNone = 0,     // before the first level
  kLevelWaiting = 1,  // waiting for the first key or click
  kLevelPlaying = 2,
  kLevelComplete = 3,
};

// The number of draw layers of a container (0 drawn first).
inline constexpr int32_t kLayerCount = 10;
