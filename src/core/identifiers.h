// Identifier conventions shared by several subsystems: the offline-income key
// of a station (level id x 100 + OfflineData), the tile id that is always
// open, and the unique id given to an inventory item. Pure functions, usable
// from anywhere.
#pragma once
#include <cstdint>
#include <string>

#include "core/data_types.h"

namespace tt {

// An expansion tile with this id is open from the start and never sold.
constexpr int ALWAYS_OPEN_TILE_ID = -1;

// Key of the OfflineData collectable map: level 3's cash register is 301.
constexpr int OfflineIncomeKey(int levelId, OfflineData station) {
    return levelId * 100 + static_cast<int>(station);
}

// Tiles with the always-open id count as open without an unlock entry.
constexpr bool IsTileOpenWithoutUnlock(int tileId) {
    return tileId == ALWAYS_OPEN_TILE_ID;
}

// "ItemId.timestamp.random", e.g. "12.1700000000.4821".
std::string InventoryItemUniqueId(int itemId, std::int64_t timestamp, int random);

}  // namespace tt
