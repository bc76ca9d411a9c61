// ExpendManager: knows which expansion tiles of the loaded level are bought
// and which are still closed, records purchases in the ExpendTile unlock
// list and announces each one (OnNewTileExpend), so that tiles waiting for it
// show their price sign. Tiles add and remove themselves. One per run
// (Singleton); main thread, any frame phase.
#pragma once
#include <vector>

#include "core/singleton.h"
#include "engine/event.h"
#include "engine/log_once.h"
#include "engine/object.h"

namespace tt {

class Expendable;

class ExpendManager : public Singleton<ExpendManager> {
public:
    TT_SINGLETON(ExpendManager)

    // The id of a tile just bought.
    Event<int> OnNewTileExpend;

    // True for an always-open tile (Id -1) or one recorded in the ExpendTile list.
    static bool IsExpended(const Expendable* expendable);
    // True when every tile of the list passes IsExpended (an empty list too).
    static bool IsAllExpended(const std::vector<Ref<Expendable>>& expendables);

    // Records the purchase and announces it; a tile bought already is ignored.
    void Expend(Expendable* expendable);

    void AddToExpensions(Expendable* expendable);
    void AddCloseExpension(Expendable* expendable);
    void RemoveFromAllExpensionLists(Expendable* expendable);
    bool IsOpenedExpension(const Expendable* expendable) const;
    const std::vector<Ref<Expendable>>& GetAllCloseExpension() const { return allCloseExpensions; }
    const std::vector<Ref<Expendable>>& GetAllExpensions() const { return allExpensions; }
    // The first closed tile with that id; null (logged once) when the level has no tile of that id.
    Expendable* GetCloseExpendableWithId(int id);

private:
    static bool Contains(const std::vector<Ref<Expendable>>& list, const Expendable* expendable);

    std::vector<Ref<Expendable>> allExpensions;
    std::vector<Ref<Expendable>> allCloseExpensions;
    LogOnce unknownIdLog;
};

}  // namespace tt
