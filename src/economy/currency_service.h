// CurrencyService: the read-only catalogue of currency descriptions (names,
// icons) from "Configurations/CurrencyCollection". Static; maps built on first
// use, a later entry with the same id or type replaces an earlier one.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/currency_types.h"
#include "engine/reflector.h"

namespace tt {

struct CurrencyItem {
    int ItemId = 0;
    CurrencyType Type = CurrencyType::Coin;
    std::string Name;
    std::string Description;
    std::string Sprite;
    std::string IconSprite;
    std::string BGSprite;
    void Reflect(Reflector& r) {
        r.Field("ItemId", ItemId);
        r.Field("CurrencyType", Type);
        r.Field("Name", Name);
        r.Field("Description", Description);
        r.Field("Sprite", Sprite);
        r.Field("IconSprite", IconSprite);
        r.Field("BGSprite", BGSprite);
    }
};

struct CurrencyCollection {
    static constexpr const char* PATH = "Configurations/CurrencyCollection";
    std::vector<CurrencyItem> CurrencyItems;
    void Reflect(Reflector& r) { r.Field("CurrencyItems", CurrencyItems); }
};

class CurrencyService {
public:
    // Null when the id or type is not in the catalogue.
    static const CurrencyItem* GetCurrencyItem(int itemId);
    static const CurrencyItem* GetCurrencyItem(CurrencyType type);
};

}  // namespace tt
