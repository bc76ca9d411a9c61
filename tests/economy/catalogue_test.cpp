/*
 * Checks that catalogue entries are found by type and by id, and that an owned item keeps its data
 * through writing and reading the save until it is removed.
 */
#include "core/core_fixture.h"
#include "economy/currency_service.h"
#include "economy/inventory_manager.h"

namespace tt::test {
namespace {

class CatalogueTest : public CoreTest {};

TEST_F(CatalogueTest, CurrencyItemsByIdAndType) {
    const CurrencyItem* coin = CurrencyService::GetCurrencyItem(CurrencyType::Coin);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name, "Coins");
    // Both lookups must return the same entry, so the pointers are compared, not the contents.
    EXPECT_EQ(CurrencyService::GetCurrencyItem(coin->ItemId), coin);
    EXPECT_EQ(CurrencyService::GetCurrencyItem(CurrencyType::None), nullptr);
    EXPECT_EQ(CurrencyService::GetCurrencyItem(999), nullptr);
}

TEST_F(CatalogueTest, OwnedItemsGetAUniqueIdAndSurviveTheSaveFormat) {
    Timestamp::SetOverride(1'700'000'000);
    auto* inv = InventoryManager::Instance();
    ItemData shirt;
    shirt.Inventory = InventoryType::Staff;
    shirt.ItemId = 12;
    shirt.Name = "Shirt";
    inv->AddItem(shirt);
    auto items = inv->GetItems(InventoryType::Staff);
    ASSERT_EQ(items.size(), 1u);
    // rfind with position 0 is a starts-with test. The id begins with the item id and the
    // overridden time; what follows is left open.
    EXPECT_EQ(items[0].UniqueId.rfind("12.1700000000.", 0), 0u) << items[0].UniqueId;
    EXPECT_TRUE(inv->HasItem(12));
    EXPECT_TRUE(inv->HasItem(InventoryType::Staff));

    // Through the saved document and back.
    std::string text = GameDataSerializer::Write(DataService::GetData());
    GameData back;
    std::string err;
    ASSERT_TRUE(GameDataSerializer::Read(text, back, err)) << err;
    // Comparing the whole document also catches a field that the writer or the reader drops.
    EXPECT_EQ(back, DataService::GetData());

    inv->RemoveItem(InventoryType::Staff, items[0].UniqueId);
    EXPECT_FALSE(inv->HasItem(12));
    EXPECT_FALSE(inv->GetItem(12).has_value());
    EXPECT_FALSE(inv->AddItem(4242)) << "not in the catalogue";
}

}  // namespace
}  // namespace tt::test
