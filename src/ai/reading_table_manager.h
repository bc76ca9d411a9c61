// ReadingTableManager: the registry of the reading tables of the level being
// played. Tables add themselves once they are ready and remove themselves
// when disabled; a level change (a new scene or World) starts an empty list,
// and a destroyed table is never answered. Static; main thread. The counting
// query allocates nothing, for the spawn points that ask every frame.
#pragma once
#include <vector>

namespace tt {

class ReadingTable;

class ReadingTableManager {
public:
    static void AddReadingTable(ReadingTable* table);
    static void RemoveReadingTable(ReadingTable* table);
    // Tables whose object is active.
    static std::vector<ReadingTable*> GetAllActiveReadingTables();
    // Active, free and holding books.
    static std::vector<ReadingTable*> GetAllAvailableReadingTables();
    static int CountAvailableReadingTables();
    // A uniformly random available table (one draw), or null; allocates nothing.
    static ReadingTable* GetRandomAvailableReadingTable();
    static int RegisteredCount();
    static bool IsAvailableTable(const ReadingTable* table);
};

}  // namespace tt
