// CollectableObjectService: the catalogue of carried items by id, built from
// CollectableObjectCollection on first use (a later entry with the same id
// replaces an earlier one). Static; main thread, any phase. Lookups by id do
// not allocate.
#pragma once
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
    // Forget the index (tests swapping the catalogue).
    static void ResetForTests();
    // Tests may install a catalogue of their own instead of the asset.
    static void SetCollectionForTests(const CollectableObjectCollection& collection);
};

}  // namespace tt
