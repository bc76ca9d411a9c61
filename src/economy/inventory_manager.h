// InventoryManager: owned items per InventoryType (the saved game's
// Inventory map, items kept as their JSON records) backed by the item
// catalogue. The game puts no items in it; it keeps what a save holds.
// Persistent manager; main thread.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "economy/item_data.h"

namespace tt {

class InventoryManager : public Singleton<InventoryManager> {
public:
    TT_SINGLETON(InventoryManager)

    void Awake() override;

    std::vector<ItemData> GetItemDataList(InventoryType type) const;
    std::optional<ItemData> GetItemData(int itemId) const;
    std::optional<ItemData> ItemByPoolTypeToCollection(PoolType poolType) const;

    void AddItem(ItemData item);
    bool AddItem(int itemId);
    void RemoveItem(const ItemData& item) { RemoveItem(item.Inventory, item.UniqueId); }
    void RemoveItem(InventoryType type, const std::string& uniqueId);
    void ResetByType(InventoryType type);
    void ResetInventory();
    bool HasItem(InventoryType type) const;
    bool HasItem(int itemId) const;
    std::vector<ItemData> GetItems(InventoryType type) const;
    std::optional<ItemData> GetItem(int itemId) const;

private:
    void Catalogue();
    std::vector<ItemData> catalogue;
    bool isLoaded = false;
};

}  // namespace tt
