/*
 * Registers the upgrade collection under its resource path and indexes its active items by id on
 * the first request.
 */
#include "economy/upgrade_item.h"

#include "engine/resources.h"

namespace tt {

TT_REGISTER_ASSET(UpgradeCollection, "Configurations/UpgradeCollection");

const std::map<int, UpgradeItem*>& UpgradeCollection::Map() {
    if (!mapBuilt) {
        mapBuilt = true;
        for (UpgradeItem& item : Items)
            if (item.IsActive) byId[item.Id] = &item;
    }
    return byId;
}

}  // namespace tt
