// ContainerRecord: the saved stock of a container station - one
// {Id, MatColorGroup, MatType} entry per held item, the top of the pile last,
// stored under the station's id. Written straight into one string on every
// hand-over (no JSON tree is built); read back item by item when the station
// loads, where any malformed entry keeps the authored stock and the record is
// kept aside in the saved game (nothing of it is lost). Plain functions;
// game logic, main thread.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "carry/collectable_object.h"
#include "core/presentation_types.h"

namespace tt {

// One saved item of a container record.
struct ContainerSaveData {
    int Id = 0;
    MatColorGroup matColorGroup = MatColorGroup::UNDEFINED;
    MatType matType = MatType::Normal;
    bool operator==(const ContainerSaveData&) const = default;
};

// The held items as the record's compact JSON text (what a JSON dump gives).
// The buffer is made room for `room` items at once; growsByDoubling reserves
// twice that, for a pile without a capacity.
void WriteContainerRecord(const std::vector<CollectableObject>& items, std::size_t room, bool growsByDoubling,
                          std::string& out);
// The record's items, or nothing with the reason when it is not an array of
// {Id, MatColorGroup, MatType} with known ids and looks. Linear in the text.
std::optional<std::vector<ContainerSaveData>> ParseContainerRecord(const std::string& text,
                                                                   std::string& reason);

}  // namespace tt
