// StaffRemoteData: the remote "StaffList" document that may re-price workers
// after release. Only the prices are taken from it; read once per level load
// and dropped.
#pragma once
#include <string>
#include <vector>

#include "economy/unlock_cost.h"
#include "engine/reflector.h"

namespace tt {

struct StaffRemoteItem {
    int Id = 0;
    std::string Name;
    int Level = 1;
    // Absent prices read as -1 so a half-typed sheet cannot make a worker free.
    UnlockCost Cost{-1, -1};
    void Reflect(Reflector& r) {
        r.Field("Id", Id);
        r.Field("Name", Name);
        r.Field("Level", Level);
        r.Field("UnlockCost", Cost);
    }
};

struct StaffRemoteData {
    std::vector<StaffRemoteItem> List;
    void Reflect(Reflector& r) { r.Field("List", List); }
};

}  // namespace tt
