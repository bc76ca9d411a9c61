/*
 * Keeps two sets of items: a catalogue read from a resource asset and the player's owned items,
 * which live as JSON records directly in the save data. Awake fills the catalogue once, and
 * lookups by id or pool search it from the back. Adding encodes an item into the list for its
 * InventoryType, and reading decodes it again, so callers receive copies and changing one leaves
 * the save as it was.
 */
#include "economy/inventory_manager.h"

#include "core/data_service.h"
#include "core/identifiers.h"
#include "core/timestamp.h"
#include "engine/json_reader.h"
#include "engine/json_writer.h"
#include "engine/random.h"
#include "engine/resources.h"

namespace tt {

TT_REGISTER_COMPONENT(InventoryManager)
TT_REGISTER_ASSET(ItemCollection, "Configurations/ItemCollection");

namespace {
InventoryMap& Owned() {
    return DataService::Dictionary<InventoryMap>();
}

std::optional<ItemData> Decode(const Json& record) {
    ItemData item;
    JsonReader r(record, "$", {.rejectUnknownKeys = false, .maxCount = 0});
    // A record that fails to read is logged and left out of the result, but it stays in the save.
    if (!r.Read(item)) {
        Log::Error("Inventory: an owned item could not be read: {}", r.Summary());
        return std::nullopt;
    }
    return item;
}

Json Encode(ItemData& item) {
    JsonWriter w({.enumsAsNumbers = true});
    return w.Write(item);
}
}  // namespace

void InventoryManager::Awake() {
    Catalogue();
}

void InventoryManager::Catalogue() {
    if (isLoaded) return;
    // Set before the load, so a missing collection is not tried again and the catalogue stays
    // empty.
    isLoaded = true;
    if (const ItemCollection* c = Resources::Load<ItemCollection>(ItemCollection::PATH))
        for (const ItemData& item : c->items)
            if (item.IsActive) catalogue.push_back(item);
}

std::vector<ItemData> InventoryManager::GetItemDataList(InventoryType type) const {
    std::vector<ItemData> out;
    for (const ItemData& item : catalogue)
        if (item.Inventory == type) out.push_back(item);
    return out;
}

std::optional<ItemData> InventoryManager::GetItemData(int itemId) const {
    // A later entry with the same id replaces an earlier one.
    for (auto it = catalogue.rbegin(); it != catalogue.rend(); ++it)
        if (it->ItemId == itemId) return *it;
    return std::nullopt;
}

std::optional<ItemData> InventoryManager::ItemByPoolTypeToCollection(PoolType poolType) const {
    for (auto it = catalogue.rbegin(); it != catalogue.rend(); ++it)
        if (it->Pool == poolType) return *it;
    return std::nullopt;
}

void InventoryManager::AddItem(ItemData item) {
    // Only an empty UniqueId is filled in, and only on this by-value copy, so the caller never
    // sees the generated id.
    if (item.UniqueId.empty())
        item.UniqueId = InventoryItemUniqueId(item.ItemId, Timestamp::Now(), Random::Range(1000, 10000));
    Owned()[item.Inventory].push_back(Encode(item));
}

bool InventoryManager::AddItem(int itemId) {
    auto item = GetItemData(itemId);
    // Inactive items never enter the catalogue, so their ids fail here just as unknown ones do.
    if (!item) return false;
    AddItem(*item);
    return true;
}

void InventoryManager::RemoveItem(InventoryType type, const std::string& uniqueId) {
    auto* list = Owned().Find(type);
    if (!list) return;
    for (auto it = list->begin(); it != list->end(); ++it) {
        auto id = it->find("UniqueId");
        // Compares the raw JSON, so a record that Decode would reject can still be removed. The
        // type check comes before get, which throws on a value that is not a string.
        if (id != it->end() && id->is_string() && id->get<std::string>() == uniqueId) {
            list->erase(it);
            return;
        }
    }
}

void InventoryManager::ResetByType(InventoryType type) {
    if (auto* list = Owned().Find(type)) list->clear();
}

void InventoryManager::ResetInventory() {
    Owned().Clear();
}

// Counts stored records without decoding them, so this can be true while GetItems returns an empty
// list.
bool InventoryManager::HasItem(InventoryType type) const {
    const auto* list = Owned().Find(type);
    return list && !list->empty();
}

bool InventoryManager::HasItem(int itemId) const {
    return GetItem(itemId).has_value();
}

std::vector<ItemData> InventoryManager::GetItems(InventoryType type) const {
    std::vector<ItemData> out;
    if (const auto* list = Owned().Find(type))
        for (const Json& record : *list)
            if (auto item = Decode(record)) out.push_back(std::move(*item));
    return out;
}

std::optional<ItemData> InventoryManager::GetItem(int itemId) const {
    for (auto& [type, list] : Owned())
        for (const Json& record : list) {
            auto id = record.find("ItemId");
            // The search ends at the first record with this id, in whichever type's list it lies,
            // even if that record then fails to decode.
            if (id != record.end() && id->is_number_integer() && id->get<int>() == itemId)
                return Decode(record);
        }
    return std::nullopt;
}

}  // namespace tt
