/*
 * Gathers the expansion tile ids from the scenes of the level collection and clears a saved tile
 * list of ids that none of them has. Build walks the levels, and AddFloor plans one scene and
 * collects its tiles. Get keeps the result and builds it again when the asset root or the cache
 * generation changes. A subscription to the event for enabled managers runs DropUnknownFromSave,
 * which hands the saved list to DropUnknown.
 */
#include "expansion/known_tile_ids.h"

#include <algorithm>
#include <unordered_set>

#include "core/data_service.h"
#include "core/game_starter.h"
#include "core/level_collection.h"
#include "engine/blueprint.h"
#include "engine/blueprint_builder.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "expansion/expendable.h"

namespace tt {

namespace {

// The asset root and generation are those the set was built from. Get compares both to tell
// whether the set still holds.
struct Cache {
    std::string assetRoot;
    int generation = -1;
    KnownTileIdSet set;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

void AddFloor(const Level& level, KnownTileIdSet& out) {
    const std::string path = "Scenes/" + level.SceneName;
    // Tested before loading, so that the reason given tells a missing scene from one that cannot
    // be read.
    if (!LevelCollection::HasScene(level)) {
        out.incomplete =
            "level " + std::to_string(level.LevelId) + " has no scene " + Resources::FileNameOf(path);
        return;
    }
    const Blueprint* scene = Resources::Load<Blueprint>(path);
    BlueprintBuilder builder;
    if (!scene || !builder.PlanScene(*scene)) {
        out.incomplete = Resources::FileNameOf(path) + " could not be read";
        return;
    }
    // The cast also matches types derived from Expendable, such as InteractionExpendable, so their
    // ids are collected too.
    builder.ForEachPlannedComponent([&out](const Component& c) {
        if (const auto* tile = dynamic_cast<const Expendable*>(&c);
            tile && tile->Id != Expendable::ALWAYS_OPEN_ID)
            out.ids.push_back(tile->Id);
    });
}

KnownTileIdSet Build() {
    KnownTileIdSet set;
    LevelCollection* levels = Resources::Load<LevelCollection>(LevelCollection::PATH);
    if (!levels) {
        set.incomplete = Resources::FileNameOf(LevelCollection::PATH) + " could not be read";
        return set;
    }
    for (const Level& level : levels->Levels) {
        AddFloor(level, set);
        // The ids are neither sorted nor unique on this path, so Has gives no reliable answer for
        // a partial set. Callers must look at incomplete first, as DropUnknown does.
        if (!set.incomplete.empty()) return set;
    }
    // std::unique removes only neighbouring repeats, hence the sort: 3, 1, 3 becomes 1, 3, 3 and
    // then 1, 3. Has relies on the same order.
    std::sort(set.ids.begin(), set.ids.end());
    set.ids.erase(std::unique(set.ids.begin(), set.ids.end()), set.ids.end());
    return set;
}

std::string NameIds(const std::vector<int>& ids) {
    std::string out;
    // Ten ids give the first eight followed by "and 2 more".
    const int named = std::min<int>(static_cast<int>(ids.size()), KnownTileIds::MAX_IDS_NAMED);
    for (int i = 0; i < named; ++i) out += (i ? ", " : "") + std::to_string(ids[static_cast<std::size_t>(i)]);
    if (static_cast<int>(ids.size()) > named)
        out += " and " + std::to_string(ids.size() - static_cast<std::size_t>(named)) + " more";
    return out;
}

// The boot's check: the saved list is read before any floor counts its tiles.
[[maybe_unused]] const bool hooked =
    (GameStarter::OnManagersEnabled().Subscribe([] { KnownTileIds::DropUnknownFromSave(); }), true);

}  // namespace

bool KnownTileIdSet::Has(int id) const {
    return std::binary_search(ids.begin(), ids.end(), id);
}

const KnownTileIdSet& KnownTileIds::Get() {
    // The reference handed out stays valid, but its contents change when a later call rebuilds the
    // set.
    Cache& cache = TheCache();
    if (cache.assetRoot != Resources::AssetRoot() || cache.generation != Resources::CacheGeneration()) {
        cache.set = Build();
        cache.assetRoot = Resources::AssetRoot();
        cache.generation = Resources::CacheGeneration();
    }
    return cache.set;
}

int KnownTileIds::DropUnknown(std::vector<int>& tileIds) {
    // A new game has nothing to check: the floors' scenes are not read for it.
    if (tileIds.empty()) return 0;
    const KnownTileIdSet& known = Get();
    std::unordered_set<int> seen;
    seen.reserve(tileIds.size());
    std::vector<int> unknown;
    std::size_t kept = 0, repeated = 0;
    for (int id : tileIds) {
        // Repeats are tested first, so an unknown id saved twice counts once as unknown and once
        // as repeated. They are dropped even when the set is partial.
        if (!seen.insert(id).second) {
            ++repeated;
        } else if (known.incomplete.empty() && !known.Has(id)) {
            unknown.push_back(id);
        } else {
            // Compacts the list in place; kept never runs ahead of the id being read. With 9
            // unknown, 5, 9, 5, 7 becomes 5, 7 and the answer is 2.
            tileIds[kept++] = id;
        }
    }
    tileIds.resize(kept);
    if (!unknown.empty())
        Log::Warning("DataSave: Unlock.ExpendTile holds tile id{} {} that no floor has; dropped",
                     unknown.size() == 1 ? "" : "s", NameIds(unknown));
    if (repeated > 0)
        Log::Warning("DataSave: Unlock.ExpendTile holds {} repeated id{}; dropped", repeated,
                     repeated == 1 ? "" : "s");
    if (!known.incomplete.empty() && !tileIds.empty())
        Log::Info("DataSave: saved tile ids are kept unchecked: {}", known.incomplete);
    return static_cast<int>(unknown.size() + repeated);
}

int KnownTileIds::DropUnknownFromSave() {
    UnlockMap& unlocks = DataService::Dictionary<UnlockMap>();
    // Points into the saved data itself, so DropUnknown changes the saved list directly.
    std::vector<int>* tiles = unlocks.Find(InventoryType::ExpendTile);
    return tiles ? DropUnknown(*tiles) : 0;
}

}  // namespace tt
