/*
 * Keeps a sorted index of pointers into the catalogue, so finding an id is a binary search. The
 * public queries go through Ensure, which loads and indexes the asset on first use and again once
 * the resource cache has changed generation. Family queries walk the source list instead, to keep
 * its order, and ask the index which entry of a repeated id counts. An installed test catalogue
 * bypasses the loading until the state is reset.
 */
#include "carry/collectable_object_service.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/resources.h"

namespace tt {

TT_REGISTER_ASSET(CollectableObjectCollection, "Configurations/CollectableObjectCollection");

namespace {
// The pointers lead either into own or into the resource cache, so the index is usable only while
// that storage stays put.
struct Index {
    bool ready = false;
    bool overridden = false;
    CollectableObjectCollection own;  // test catalogue
    // Sorted by id for binary search; each entry points into the collection.
    std::vector<const CollectableObjectData*> byId;
    const CollectableObjectCollection* source = nullptr;
    int cacheGeneration = 0;  // of the resource cache the index points into
};

Index& State() {
    static Index s;
    return s;
}

void Build(Index& s, const CollectableObjectCollection* c) {
    s.source = c;
    s.byId.clear();
    // Without a catalogue the index stays empty, and lookups then return null rather than fail.
    if (!c) return;
    for (const CollectableObjectData& d : c->CollectableObjects) {
        auto it = std::lower_bound(s.byId.begin(), s.byId.end(), d.Id,
                                   [](const CollectableObjectData* e, int id) { return e->Id < id; });
        // A repeated id overwrites the pointer in place, keeping ids unique: entries with ids 3,
        // 1, 3 leave two pointers, to the 1 and to the second 3.
        if (it != s.byId.end() && (*it)->Id == d.Id)
            *it = &d;
        else
            s.byId.insert(it, &d);
    }
}

Index& Ensure() {
    Index& s = State();
    // A cleared resource cache took the loaded catalogue with it.
    if (s.ready && (s.overridden || s.cacheGeneration == Resources::CacheGeneration())) return s;
    // Set before the load, so a failed load is logged once and not retried until the cache
    // generation changes.
    s.ready = true;
    s.cacheGeneration = Resources::CacheGeneration();
    const auto* c = Resources::Load<CollectableObjectCollection>(CollectableObjectCollection::PATH);
    if (!c) Log::Error("CollectableObjectService: {} could not be loaded", CollectableObjectCollection::PATH);
    Build(s, c);
    return s;
}
}  // namespace

const CollectableObjectData* CollectableObjectService::GetCollectableObjectData(int itemId) {
    Index& s = Ensure();
    auto it = std::lower_bound(s.byId.begin(), s.byId.end(), itemId,
                               [](const CollectableObjectData* e, int id) { return e->Id < id; });
    return it != s.byId.end() && (*it)->Id == itemId ? *it : nullptr;
}

std::vector<const CollectableObjectData*> CollectableObjectService::GetCollectableObjectData(
    CollectableObjectType type) {
    Index& s = Ensure();
    std::vector<const CollectableObjectData*> out;
    if (!s.source) return out;
    for (const CollectableObjectData& d : s.source->CollectableObjects)
        if (d.collectableObjectType == type && GetCollectableObjectData(d.Id) == &d) out.push_back(&d);
    return out;
}

const CollectableObjectData* CollectableObjectService::GetFirstOfType(CollectableObjectType type) {
    Index& s = Ensure();
    if (!s.source) return nullptr;
    for (const CollectableObjectData& d : s.source->CollectableObjects)
        if (d.collectableObjectType == type && GetCollectableObjectData(d.Id) == &d) return &d;
    return nullptr;
}

bool CollectableObjectService::Validate(std::string& reason) {
    Index& s = Ensure();
    if (!s.source) return true;  // a missing catalogue is reported where it is loaded
    const auto& entries = s.source->CollectableObjects;
    // Stops at the first bad entry and checks replaced duplicates too; reason is left untouched on
    // success.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Items leave a station every TransportTime / itemOnAir seconds.
        if (entries[i].itemOnAir > 0.0f) continue;
        reason = fmt::format("{}: $.CollectableObjects[{}].itemOnAir: must be above 0 (is {}) for item {}",
                             Resources::FileNameOf(CollectableObjectCollection::PATH), i,
                             entries[i].itemOnAir, entries[i].Id);
        return false;
    }
    return true;
}

void CollectableObjectService::ResetForTests() {
    State() = Index{};
}

void CollectableObjectService::SetCollectionForTests(const CollectableObjectCollection& collection) {
    Index& s = State();
    s = Index{};
    // The copy comes before Build, which must index s.own: pointers into the caller's collection
    // would dangle once that went away.
    s.own = collection;
    s.ready = true;
    s.overridden = true;
    Build(s, &s.own);
}

}  // namespace tt
