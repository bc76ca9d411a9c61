// StaffData: one worker the player can hire, as authored in the staff
// collection: the floor (LevelId) and area it works in, the pool its
// character comes from, the station it serves and its price. Owned by the
// loaded StaffCollection; StaffService keeps its own copies per run.
#pragma once
#include <string>

#include "core/pool_type.h"
#include "core/station_types.h"
#include "economy/unlock_cost.h"
#include "engine/reflector.h"

namespace tt {

struct StaffData {
    int Level = 1;
    PoolType Type = PoolType::Undefined;
    StationType Station = StationType::None;
    int Id = 0;
    std::string Name;
    std::string Sprite;
    // Station id of the station the worker serves (a cashier's register).
    std::string InteractableObjectId;
    UnlockCost Cost;

    void Reflect(Reflector& r) {
        r.Field("Level", Level);
        r.Field("PoolType", Type);
        r.Field("StationType", Station);
        r.Field("Id", Id);
        r.Field("Name", Name);
        r.Field("Sprite", Sprite);
        r.Field("InteractableObjectId", InteractableObjectId);
        r.Field("UnlockCost", Cost);
    }
};

}  // namespace tt
