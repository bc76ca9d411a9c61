// StaffCollection: every worker of every floor, in the order the roster
// offers them ("Configurations/StaffCollection"). A loaded asset shared for
// the run; StaffService copies its entries on each level load.
#pragma once
#include <string>
#include <vector>

#include "expansion/staff_data.h"

namespace tt {

struct StaffCollection {
    static constexpr const char* PATH = "Configurations/StaffCollection";
    std::vector<StaffData> StaffDatas;
    void Reflect(Reflector& r) { r.Field("StaffDatas", StaffDatas); }
    // Each id once (a hire is saved by id) and no negative price.
    bool CheckContent(std::string& error) const;
};

}  // namespace tt
