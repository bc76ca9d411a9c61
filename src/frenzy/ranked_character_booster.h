// RankedCharacterBooster: a character booster that also grants the boosts of
// its inventory item's rank (rank r grants the item's first r - 1 rank-boost
// entries) before the live boosts apply. Component on the character; the
// item is authored or given by the spawner; call from any phase.
#pragma once
#include "economy/item_data.h"
#include "engine/object.h"
#include "frenzy/character_booster.h"

namespace tt {

class ICharacterController;

class RankedCharacterBooster : public CharacterBooster {
public:
    TT_COMPONENT(RankedCharacterBooster)

    float ApplyBoost(CharacterDataType type, float value) override;
    void SetItemData(const ItemData& item) {
        itemData = item;
        hasItemData = true;
    }
    void ClearItemData() { hasItemData = false; }
    ICharacterController* CharacterController();
    void Reflect(Reflector& r) override;

private:
    Ref<ICharacterController> characterController;
    ItemData itemData;
    bool hasItemData = false;
};

}  // namespace tt
