/*
 * Holds a static list of weak references to tables, stamped with the World and scene it was built
 * for. Access goes through Current(), which empties the list when that stamp no longer matches.
 * Adding and removing also sweep out references to destroyed tables, while the queries merely skip
 * them. Counting, listing and random choice of free tables share IsAvailableTable, so they agree
 * on what is free.
 */
#include "ai/reading_table_manager.h"

#include <algorithm>
#include <cstdint>

#include "ai/reading_table.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"

namespace tt {

namespace {

struct Registry {
    std::vector<Ref<ReadingTable>> tables;
    std::uint64_t worldId = 0;
    int scene = 0;
};

// The list belongs to one level: the first use under another scene (or World) starts it afresh.
Registry& Current() {
    // With no World the stamp is id 0 and scene 0. Moving from scene 1 to scene 2 in the same
    // World clears the list on the next call, so callers should not keep a reference to it across
    // a level change.
    static Registry registry;
    World* world = World::CurrentOrNull();
    const std::uint64_t id = world ? world->Id() : 0;
    const int scene = world ? world->currentScene : 0;
    if (registry.worldId != id || registry.scene != scene) {
        registry.tables.clear();
        registry.worldId = id;
        registry.scene = scene;
    }
    return registry;
}

}  // namespace

// The duplicate check matters to the random pick: a table listed twice would be counted twice and
// drawn twice as often.
void ReadingTableManager::AddReadingTable(ReadingTable* table) {
    if (!table) return;
    auto& tables = Current().tables;
    std::erase_if(tables, [](const Ref<ReadingTable>& t) { return !t; });
    if (std::none_of(tables.begin(), tables.end(), [&](const Ref<ReadingTable>& t) { return t == table; }))
        tables.emplace_back(table);
}

void ReadingTableManager::RemoveReadingTable(ReadingTable* table) {
    std::erase_if(Current().tables, [&](const Ref<ReadingTable>& t) { return !t || t == table; });
}

bool ReadingTableManager::IsAvailableTable(const ReadingTable* table) {
    return table && table->gameObject()->activeInHierarchy() && !table->IsOccupied() && table->HasBook();
}

std::vector<ReadingTable*> ReadingTableManager::GetAllActiveReadingTables() {
    std::vector<ReadingTable*> out;
    for (const auto& t : Current().tables)
        if (ReadingTable* table = t.Get(); table && table->gameObject()->activeInHierarchy())
            out.push_back(table);
    return out;
}

std::vector<ReadingTable*> ReadingTableManager::GetAllAvailableReadingTables() {
    std::vector<ReadingTable*> out;
    for (const auto& t : Current().tables)
        if (IsAvailableTable(t.Get())) out.push_back(t.Get());
    return out;
}

int ReadingTableManager::CountAvailableReadingTables() {
    int count = 0;
    for (const auto& t : Current().tables)
        if (IsAvailableTable(t.Get())) ++count;
    return count;
}

// Two passes replace a temporary list. The && lowers pick only at available tables: with three
// free and pick 2, the first two bring it to 0 and the third is returned. Availability must not
// change between the passes.
ReadingTable* ReadingTableManager::GetRandomAvailableReadingTable() {
    const int count = CountAvailableReadingTables();
    if (count <= 0) return nullptr;
    int pick = Random::Range(0, count);
    for (const auto& t : Current().tables)
        if (IsAvailableTable(t.Get()) && pick-- == 0) return t.Get();
    return nullptr;
}

// Counts living tables whether or not they are active, occupied or stocked, so it can exceed the
// available count.
int ReadingTableManager::RegisteredCount() {
    int count = 0;
    for (const auto& t : Current().tables)
        if (t) ++count;
    return count;
}

}  // namespace tt
