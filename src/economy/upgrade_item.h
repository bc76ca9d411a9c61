// UpgradeItem and UpgradeCollection: the staff upgrades the player can buy
// ("Configurations/UpgradeCollection"), each a multiplier and an addition per
// purchase for one value of one kind of character, with a price per purchase.
// The collection is a loaded asset shared for the run; UpgradeManager reads it.
// UpgradeRemoteData is the remote "Upgrades" document that may re-price items.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/character_types.h"
#include "core/pool_type.h"
#include "core/station_types.h"
#include "engine/reflector.h"

namespace tt {

struct UpgradePrices {
    int PricesWithAd = 0;
    int PricesWitoutAd = 0;
    void Reflect(Reflector& r) {
        r.Field("PricesWithAd", PricesWithAd);
        r.Field("PricesWitoutAd", PricesWitoutAd);
    }
    bool operator==(const UpgradePrices&) const = default;
};

struct UpgradeItem {
    int Id = 0;
    std::string Name;
    int Level = 1;  // LevelId where it is offered; -1 every level
    bool IsActive = true;
    PoolType Pool = PoolType::Undefined;
    std::string PersonelSprite;
    std::string UpgradeIconSprite;
    CharacterDataType DataType = CharacterDataType::MoveSpeed;
    StationType Station = StationType::None;
    std::string UpgradeMessage;
    float Multiplier = 1.0f;
    float Addition = 0.0f;
    std::vector<UpgradePrices> Prices;  // price of the 1st, 2nd, ... purchase

    void Reflect(Reflector& r) {
        r.Field("Id", Id);
        r.Field("Name", Name);
        r.Field("Level", Level);
        r.Field("IsActive", IsActive);
        r.Field("PoolType", Pool);
        r.Field("PersonelSprite", PersonelSprite);
        r.Field("UpgradeIconSprite", UpgradeIconSprite);
        r.Field("CharacterDataType", DataType);
        r.Field("StationType", Station);
        r.Field("UpgradeMessage", UpgradeMessage);
        r.Field("Multiplier", Multiplier);
        r.Field("Addition", Addition);
        r.Field("UpgradePrices", Prices);
    }
};

struct UpgradeCollection {
    static constexpr const char* PATH = "Configurations/UpgradeCollection";

    std::vector<UpgradeItem> Items;

    // Active items by id; a later item with the same id replaces an earlier one.
    // Built on first use; pointers stay valid while the collection lives.
    const std::map<int, UpgradeItem*>& Map();

    void Reflect(Reflector& r) { r.Field("Items", Items); }

private:
    std::map<int, UpgradeItem*> byId;
    bool mapBuilt = false;
};

struct UpgradeRemoteItem {
    int Id = 0;
    std::string Name;
    int Level = 1;
    std::vector<UpgradePrices> Prices;
    void Reflect(Reflector& r) {
        r.Field("Id", Id);
        r.Field("Name", Name);
        r.Field("Level", Level);
        r.Field("UpgradePrices", Prices);
    }
};

struct UpgradeRemoteData {
    std::vector<UpgradeRemoteItem> List;
    void Reflect(Reflector& r) { r.Field("List", List); }
};

}  // namespace tt
