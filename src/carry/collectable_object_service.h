// CollectableObjectService: the catalogue of carried items by id, built from
// CollectableObjectCollection on first use (a later entry with the same id
// replaces an earlier one). Static; main thread, any phase. Lookups by id do
// not allocate.
#pragma once
#include <string>
#include <vector>

#include "carry/collectable_object_data.h"

namespace tt {

class CollectableObjectService {
public:
    // The game relies on these two catalogue ids.
    static constexpr int SUPPLY_ID = 0;
    static constexpr int MONEY_BALE_ID = 2;

    // Null when the catalogue has no entry for the id.
    static const CollectableObjectData* GetCollectableObjectData(int itemId);
    // Entries of one family, in list order.
    static std::vector<const CollectableObjectData*> GetCollectableObjectData(CollectableObjectType type);
    // The first entry of one family in list order, or null; allocates nothing.
    static const CollectableObjectData* GetFirstOfType(CollectableObjectType type);
    // False (with the file, the entry's path and the reason) when an entry
    // carries a value the hand-over rules divide by: itemOnAir must be above 0.
    static bool Validate(std::string& reason);
    // Forget the index (tests swapping the catalogue).
    static void ResetForTests();
    // Tests may install a catalogue of their own instead of the asset.
    static void SetCollectionForTests(const CollectableObjectCollection& collection);
};

}  // namespace tt
