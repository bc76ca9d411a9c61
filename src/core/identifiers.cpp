/*
 * Builds the dotted id; its uniqueness rests wholly on the caller's values.
 */
#include "core/identifiers.h"

#include <fmt/format.h>

namespace tt {

std::string InventoryItemUniqueId(int itemId, std::int64_t timestamp, int random) {
    return fmt::format("{}.{}.{}", itemId, timestamp, random);
}

}  // namespace tt
