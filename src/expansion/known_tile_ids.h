// KnownTileIds: the expansion tile ids of every floor of the level collection,
// read from each floor's scene as it is planned (never built) and kept for the
// run; and the check that drops saved tile ids no floor has. The saved game
// holds one tile list for all floors, so a tile of a floor that is not loaded
// is known. The check runs once per boot, when the start-up managers are on
// and before the first floor loads; main thread.
#pragma once
#include <string>
#include <vector>

namespace tt {

struct KnownTileIdSet {
    std::vector<int> ids;  // sorted, each once; never the always-open id
    // Empty when every floor's scene was read; otherwise why the set is partial.
    std::string incomplete;
    bool Has(int id) const;
};

class KnownTileIds {
public:
    // The set for the current asset root, built on first need.
    static const KnownTileIdSet& Get();
    // Removes repeated ids and ids no floor has from a saved tile list, with one
    // line naming them; keeps the order of the rest. A list is left whole when
    // some floor's scene could not be read (its tiles would look unknown).
    // Answers how many ids were dropped.
    static int DropUnknown(std::vector<int>& tileIds);
    // The saved game's own list (Unlock.ExpendTile), as the boot checks it.
    static int DropUnknownFromSave();

    static constexpr int MAX_IDS_NAMED = 8;  // a line names this many ids, then counts the rest
};

}  // namespace tt
