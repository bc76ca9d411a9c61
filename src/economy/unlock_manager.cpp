/*
 * Works directly on the id lists inside the saved map, so there is no second copy to keep in step.
 * The queries go through Find, so asking about a type creates no entry for it.
 */
#include "economy/unlock_manager.h"

#include <algorithm>

#include "core/data_service.h"

namespace tt {

TT_REGISTER_COMPONENT(UnlockManager)

namespace {
// The saved game's own map; a document that said null gets an empty one.
UnlockMap& Unlocks() {
    return DataService::Dictionary<UnlockMap>();
}
}  // namespace

void UnlockManager::Unlock(InventoryType type, int itemId) {
    std::vector<int>& list = Unlocks()[type];
    if (std::find(list.begin(), list.end(), itemId) != list.end()) return;
    list.push_back(itemId);
    // Raised after the id is stored, so a listener that asks IsUnlocked gets true.
    OnUnlock.Invoke(type, itemId);
}

bool UnlockManager::IsUnlocked(InventoryType type, int itemId) const {
    const std::vector<int>* list = Unlocks().Find(type);
    return list && std::find(list->begin(), list->end(), itemId) != list->end();
}

std::vector<int> UnlockManager::GetUnlocks(InventoryType type) const {
    const std::vector<int>* list = Unlocks().Find(type);
    return list ? *list : std::vector<int>{};
}

void UnlockManager::RemoveUnlocks(InventoryType type) {
    if (std::vector<int>* list = Unlocks().Find(type)) list->clear();
}

}  // namespace tt
