// CollectableObjectData: one authored entry of the carried-item catalogue
// (price, family, the pools of its folded, hanging and carried looks, which
// carry points take it). CollectableObjectCollection is the catalogue asset
// "Configurations/CollectableObjectCollection"; CollectableObjectService
// indexes it. Plain records, read-only after load.
#pragma once
#include <string>
#include <vector>

#include "core/character_types.h"
#include "core/collectable_types.h"
#include "core/currency_types.h"
#include "core/pool_type.h"
#include "core/presentation_types.h"
#include "engine/reflector.h"

namespace tt {

struct CollectableObjectData {
    int Id = 0;
    int Cost = 0;
    CollectableObjectType collectableObjectType = CollectableObjectType::Products;
    PoolType FoldedType = PoolType::Undefined;
    PoolType HangedType = PoolType::Undefined;
    PoolType CarryType = PoolType::Undefined;
    CarryPointType CarryPointsType = CarryPointType::Back;
    std::string Icon;  // sprite names of the procedural atlas
    std::string BagIcon;
    float itemOnAir = 5.0f;
    CurrencyType currencyType = CurrencyType::None;

    PoolType GetShowPoolType(CollectableShowType show) const {
        if (show == CollectableShowType::Hanged) return HangedType;
        if (show == CollectableShowType::Folded) return FoldedType;
        return CarryType;
    }
    // Every colour shares one icon.
    const std::string& GetIcon(MatColorGroup) const { return Icon; }
    const std::string& GetBagIcon(MatColorGroup) const { return BagIcon; }

    void Reflect(Reflector& r) {
        r.Field("Id", Id);
        r.Field("Cost", Cost);
        r.Field("CollectableObjectType", collectableObjectType);
        r.Field("FoldedType", FoldedType);
        r.Field("HangedType", HangedType);
        r.Field("CarryType", CarryType);
        r.Field("CarryPointsType", CarryPointsType);
        r.Field("Icon", Icon);
        r.Field("BagIcon", BagIcon);
        r.Field("itemOnAir", itemOnAir);
        r.Field("CurrencyType", currencyType);
    }
};

struct CollectableObjectCollection {
    static constexpr const char* PATH = "Configurations/CollectableObjectCollection";
    std::vector<CollectableObjectData> CollectableObjects;
    void Reflect(Reflector& r) { r.Field("CollectableObjects", CollectableObjects); }
};

}  // namespace tt
