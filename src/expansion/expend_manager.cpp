/*
 * Keeps the level's tiles in a bought and a closed list, next to the unlock list that decides what
 * counts as bought. A tile enters one list through the Add methods, and Expend carries it from
 * closed to bought. Entries are references that may turn null, so the id lookup skips such entries
 * and removal sweeps them out.
 */
#include "expansion/expend_manager.h"

#include <algorithm>

#include "economy/unlock_manager.h"
#include "engine/log.h"
#include "expansion/expendable.h"
#include "services/analytics_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(ExpendManager)

bool ExpendManager::IsExpended(const Expendable* expendable) {
    // A null entry counts as not bought, so one missing requirement keeps a whole list from
    // passing.
    if (!expendable) return false;
    if (expendable->Id == Expendable::ALWAYS_OPEN_ID) return true;
    return UnlockManager::Instance()->IsUnlocked(InventoryType::ExpendTile, expendable->Id);
}

bool ExpendManager::IsAllExpended(const std::vector<Ref<Expendable>>& expendables) {
    return std::all_of(expendables.begin(), expendables.end(),
                       [](const Ref<Expendable>& e) { return IsExpended(e.Get()); });
}

void ExpendManager::Expend(Expendable* expendable) {
    // Being in the bought list is what makes a repeated call harmless: no second unlock, analytics
    // event or announcement.
    if (!expendable || Contains(allExpensions, expendable)) return;
    AddToExpensions(expendable);
    UnlockManager::Instance()->Unlock(InventoryType::ExpendTile, expendable->Id);
    AnalyticsManager::Instance()->CustomEvent("TileUnlock", "TileId", static_cast<float>(expendable->Id));
    std::erase_if(allCloseExpensions,
                  [expendable](const Ref<Expendable>& e) { return e.Get() == expendable; });
    // Announced last, because listeners ask IsExpended and must find this purchase recorded.
    OnNewTileExpend.Invoke(expendable->Id);
}

bool ExpendManager::Contains(const std::vector<Ref<Expendable>>& list, const Expendable* expendable) {
    return std::any_of(list.begin(), list.end(),
                       [expendable](const Ref<Expendable>& e) { return e.Get() == expendable; });
}

void ExpendManager::AddToExpensions(Expendable* expendable) {
    if (expendable && !Contains(allExpensions, expendable)) allExpensions.emplace_back(expendable);
}

void ExpendManager::AddCloseExpension(Expendable* expendable) {
    if (expendable && !Contains(allCloseExpensions, expendable)) allCloseExpensions.emplace_back(expendable);
}

void ExpendManager::RemoveFromAllExpensionLists(Expendable* expendable) {
    auto same = [expendable](const Ref<Expendable>& e) { return !e || e.Get() == expendable; };
    std::erase_if(allExpensions, same);
    std::erase_if(allCloseExpensions, same);
}

bool ExpendManager::IsOpenedExpension(const Expendable* expendable) const {
    // Means only "not in the closed list", so a tile that was never added counts as opened too.
    return !Contains(allCloseExpensions, expendable);
}

Expendable* ExpendManager::GetCloseExpendableWithId(int id) {
    for (const Ref<Expendable>& e : allCloseExpensions)
        if (e && e->Id == id) return e.Get();
    // A tile that is already bought gives null without a warning.
    const bool known = std::any_of(allExpensions.begin(), allExpensions.end(),
                                   [id](const Ref<Expendable>& e) { return e && e->Id == id; });
    if (!known) unknownIdLog.Warning("ExpendManager: the level has no expansion tile with id {}", id);
    return nullptr;
}

}  // namespace tt
