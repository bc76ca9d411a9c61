// ContainerRecord: the saved stock of a container station - one
// {Id, MatColorGroup, MatType} entry per held item, the top of the pile last,
// stored under the station's id. A pile that counts its rest ends with one
// entry carrying "Count": the number of items of that kind it stands for
// (records without the field hold one item per entry). Written straight into one string on every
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
    int Count = 1;  // items this entry stands for
    bool operator==(const ContainerSaveData&) const = default;
};

// Whether two items are of one kind as the record keeps it: id and look.
bool SameKind(const CollectableObject& a, const CollectableObject& b);

// The held items as the record's compact JSON text (what a JSON dump gives).
// The buffer is made room for `room` items at once; growsByDoubling reserves
// twice that, for a pile without a capacity.
// Then `rest` more items of restKind as one counted entry, when rest > 0.
void WriteContainerRecord(const std::vector<CollectableObject>& items, std::size_t room, bool growsByDoubling,
                          std::string& out, int rest = 0, const CollectableObject& restKind = {});
// The record's entries, or nothing with the reason when it is not an array of
// {Id, MatColorGroup, MatType} (optionally with a positive "Count") with known
// ids and looks, holding at most INT_MAX items in all. Linear in the text.
std::optional<std::vector<ContainerSaveData>> ParseContainerRecord(const std::string& text,
                                                                   std::string& reason);

}  // namespace tt
