// UnlockManager: the permanent records of things done once - tiles bought,
// staff hired, tutorial steps finished, recording events reported - as
// integer lists per InventoryType in the saved game's Unlock map (changes
// are in the saved game at once). A persistent manager; main thread only.
#pragma once
#include <vector>

#include "core/data_types.h"
#include "core/singleton.h"
#include "engine/event.h"

namespace tt {

class UnlockManager : public Singleton<UnlockManager> {
public:
    TT_SINGLETON(UnlockManager)

    // Records an id once; a second unlock of the same id does nothing.
    void Unlock(InventoryType type, int itemId);
    bool IsUnlocked(InventoryType type, int itemId) const;
    // The stored list, or an empty list (not stored) when the type has none.
    std::vector<int> GetUnlocks(InventoryType type) const;
    // Empties the type's list if it has one (not saved by itself).
    void RemoveUnlocks(InventoryType type);

    Event<InventoryType, int> OnUnlock;
};

}  // namespace tt
