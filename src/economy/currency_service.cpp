/*
 * Copies the loaded currency collection into two maps and answers lookups from them. A lookup by
 * type finds an id first, then the item under that id.
 */
#include "economy/currency_service.h"

#include "engine/resources.h"

namespace tt {

TT_REGISTER_ASSET(CurrencyCollection, "Configurations/CurrencyCollection");

namespace {
struct Catalogue {
    bool built = false;
    std::map<int, CurrencyItem> byId;  // copies: the asset cache may be cleared
    std::map<CurrencyType, int> byType;
};
Catalogue& C() {
    static Catalogue c;
    CurrencyCollection* collection = Resources::Load<CurrencyCollection>(CurrencyCollection::PATH);
    // built is set only once the collection has loaded, so a lookup that comes too early returns
    // null and a later one tries again. After that the maps stay unchanged, which keeps returned
    // pointers valid.
    if (!c.built && collection) {
        c.built = true;
        for (const CurrencyItem& item : collection->CurrencyItems) {
            c.byId[item.ItemId] = item;
            c.byType[item.Type] = item.ItemId;
        }
    }
    return c;
}
}  // namespace

const CurrencyItem* CurrencyService::GetCurrencyItem(int itemId) {
    auto& byId = C().byId;
    auto it = byId.find(itemId);
    return it == byId.end() ? nullptr : &it->second;
}

const CurrencyItem* CurrencyService::GetCurrencyItem(CurrencyType type) {
    auto& byType = C().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : GetCurrencyItem(it->second);
}

}  // namespace tt
