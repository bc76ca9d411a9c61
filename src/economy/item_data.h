// ItemData: one entry of the item catalogue ("Configurations/ItemCollection")
// and the record of an owned inventory item. The game adds no items to the
// inventory, so the catalogue may be empty; the record is complete so saves
// that carry items keep them.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/boost_block.h"
#include "core/data_types.h"
#include "core/pool_type.h"
#include "engine/reflector.h"

namespace tt {

enum class RarityType : std::int32_t { Undefined = 0, Common = 10, Rare = 20, Epic = 30, Legendary = 40 };
TT_ENUM_NAMES(RarityType, TT_ENUM_ENTRY(RarityType, Undefined), TT_ENUM_ENTRY(RarityType, Common),
              TT_ENUM_ENTRY(RarityType, Rare), TT_ENUM_ENTRY(RarityType, Epic),
              TT_ENUM_ENTRY(RarityType, Legendary));

struct SpecialAbility {
    std::string SpecialAbilitySprite;
    std::string SpecialAbilityTitle;
    std::string SpecialAbilityDescription;
    void Reflect(Reflector& r) {
        r.Field("SpecialAbilitySprite", SpecialAbilitySprite);
        r.Field("SpecialAbilityTitle", SpecialAbilityTitle);
        r.Field("SpecialAbilityDescription", SpecialAbilityDescription);
    }
};

// The boosts of one value kind (an entry of an item's boost dictionary).
struct TypedBoostList {
    CharacterDataType DataType = CharacterDataType::MoveSpeed;
    std::vector<BoostBlock> Boosts;
    void Reflect(Reflector& r) {
        r.Field("DataType", DataType);
        r.Field("Boosts", Boosts);
    }
};

struct ItemData {
    InventoryType Inventory = InventoryType::ExpendTile;
    int ItemId = 0;
    std::string UniqueId;
    bool IsActive = true;
    int UnlockWorld = 0;
    PoolType Pool = PoolType::Undefined;
    int CurrentLevel = 0;
    std::string Name;
    std::string Sprite;
    float Cooldown = 0;
    int ManaCost = 0;
    float CurrentHealth = 0;
    int Rank = 0;
    RarityType Rarity = RarityType::Undefined;
    std::string UnlockInfo;
    std::vector<SpecialAbility> SpecialAbilities;
    std::vector<TypedBoostList> BoostDictionary;
    std::vector<BoostBlockList> RankBoosts;

    void Reflect(Reflector& r) {
        r.Field("InventoryType", Inventory);
        r.Field("ItemId", ItemId);
        r.Field("UniqueId", UniqueId);
        r.Field("IsActive", IsActive);
        r.Field("UnlockWorld", UnlockWorld);
        r.Field("PoolType", Pool);
        r.Field("CurrentLevel", CurrentLevel);
        r.Field("Name", Name);
        r.Field("Sprite", Sprite);
        r.Field("Cooldown", Cooldown);
        r.Field("ManaCost", ManaCost);
        r.Field("CurrentHealth", CurrentHealth);
        r.Field("Rank", Rank);
        r.Field("RarityType", Rarity);
        r.Field("UnlockInfo", UnlockInfo);
        r.Field("SpecialAbilities", SpecialAbilities);
        r.Field("BoostDictionary", BoostDictionary);
        r.Field("RankBoosts", RankBoosts);
    }
};

struct ItemCollection {
    static constexpr const char* PATH = "Configurations/ItemCollection";
    std::vector<ItemData> items;
    void Reflect(Reflector& r) { r.Field("items", items); }
};

}  // namespace tt
