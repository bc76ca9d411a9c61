/*
 * Looks through one floor's containers for products that a character can be given but has nowhere
 * to bring. For each giver it takes the product and each getter type, then searches the other
 * stations for one that accepts that pair, and reports each pair without a taker. The scene entry
 * point only gathers the stations, so the same check also works on a list made by hand.
 */
#include "interactables/goods_flow_rule.h"

#include <fmt/format.h>

#include <vector>

#include "carry/collectable_object_service.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "interactables/container_interactable.h"

namespace tt {

namespace {

void CheckGoodsFlow(const std::string& file, const World& world, ContentReport& report) {
    GoodsFlowRule::CheckScene(file, world, report);
}
TT_REGISTER_SCENE_RULE(CheckGoodsFlow);

int ProductOf(const ContainerInteractable& station) {
    // A station without interaction data answers -1, which then goes through the same catalogue
    // lookup as a real id.
    const InteractionData* data = station.interactionData();
    return data ? data->CollectableObjectId : -1;
}

// Balances, not goods: they leave a character through payments.
bool IsSpentNotStocked(const CollectableObjectData& item) {
    return item.collectableObjectType == CollectableObjectType::Money ||
           item.collectableObjectType == CollectableObjectType::Currency;
}

bool Takes(const ContainerInteractable& station, int item, CharacterType from) {
    // The character type is tested first, so even a till counts only for its own fillers. A
    // till-like station that reports itself as a Container doesn't get the till's exception and
    // must match by item.
    if (!station.IsFiller(from)) return false;
    // A till's fillers pay there for whatever they carry.
    if (station.interactableType() == InteractableType::CashRegister) return true;
    return station.FillItemId() == item;
}

std::string NameOf(const ContainerInteractable& station) {
    return station.InteractionId.empty() ? "'" + station.gameObject()->name() + "' (no station id)"
                                         : station.InteractionId;
}

}  // namespace

void GoodsFlowRule::CheckScene(const std::string& file, const World& world, ContentReport& report) {
    std::vector<ContainerInteractable*> stations;
    for (GameObject* go : world.AllObjects())
        if (go) go->GetComponents<ContainerInteractable>(stations);
    Check(file, stations, report);
}

void GoodsFlowRule::Check(const std::string& file, std::span<ContainerInteractable* const> stations,
                          ContentReport& report) {
    for (const ContainerInteractable* giver : stations) {
        if (!giver) continue;
        const int item = ProductOf(*giver);
        const CollectableObjectData* data = CollectableObjectService::GetCollectableObjectData(item);
        // An unknown product is reported where the station's record is read.
        if (!data || IsSpentNotStocked(*data)) continue;
        for (CharacterType who : giver->GetterCharacterTypes()) {
            bool taken = false;
            // The giver itself doesn't count as a taker, so a station that both gives and accepts
            // a product still needs another one. If a product goes to two getter types and only
            // one has a taker, one problem is reported.
            for (const ContainerInteractable* taker : stations)
                if (taker && taker != giver && Takes(*taker, item, who)) taken = true;
            if (taken) continue;
            report.problems.push_back(
                {file, "$",
                 fmt::format("station {} gives product {} ({}) to {}, but no station on this floor takes it "
                             "from {}",
                             NameOf(*giver), item, data->Icon, EnumName(who), EnumName(who))});
        }
    }
}

}  // namespace tt
