/*
 * Ties the row's labels and button to the stock held by SupplyManager. Init subscribes to the
 * changes of one colour and to the general change event; both lead to Refresh, which reads the
 * current values again and ignores the event's argument. A press runs Fill, which checks for room,
 * takes the cash and only then adds the stock. The click subscription lasts from Awake to
 * OnDestroy, the stock subscriptions from Init to Detach.
 */
#include "ui/supply_tab.h"

#include <fmt/format.h>

#include "core/autosave.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "interactables/interaction_manager.h"
#include "interactables/supply_manager.h"
#include "ui/reward_warnings.h"

namespace tt {

TT_REGISTER_COMPONENT(SupplyTab)

void SupplyTab::Reflect(Reflector& r) {
    r.Field("SupplyType", supplyType);
    r.Field("SupplyImage", supplyImage);
    r.Field("NameText", nameText);
    r.Field("FillButton", fillButton);
    r.Field("QuantityText", quantityText);
    r.Field("CostText", costText);
}

void SupplyTab::Awake() {
    if (Button* b = fillButton.Get()) clickSubscription = b->OnClick.Subscribe(this, [this] { Fill(); });
}

void SupplyTab::OnDestroy() {
    Detach();
    if (Button* b = fillButton.Get(); b && clickSubscription) b->OnClick.Unsubscribe(clickSubscription);
    clickSubscription = 0;
}

Transform* SupplyTab::ButtonTr() const {
    Button* b = fillButton.Get();
    return b ? b->transform() : nullptr;
}

void SupplyTab::Init(tt::SupplyType type) {
    // Must come first: new ids would overwrite the old ones, and the earlier subscriptions could
    // then no longer be removed.
    Detach();
    supplyType = type;
    subscribedType = type;
    changedSubscription = SupplyManager::OnSupplyChanged(type).Subscribe(this, [this](int) { Refresh(); });
    anySubscription = SupplyManager::OnAnySupplyChanged().Subscribe(this, [this] { Refresh(); });
    if (Text* t = nameText.Get()) t->SetText(SupplyManager::GetName(type));
    if (Image* i = supplyImage.Get()) i->SetSprite(SupplyManager::GetIcon(type));
    Refresh();
}

void SupplyTab::Detach() {
    // Uses subscribedType because supplyType is public and may have changed since Init, while the
    // id belongs to the colour it was made on. An id of 0 means not subscribed, so a repeated call
    // does nothing.
    if (changedSubscription) SupplyManager::OnSupplyChanged(subscribedType).Unsubscribe(changedSubscription);
    if (anySubscription) SupplyManager::OnAnySupplyChanged().Unsubscribe(anySubscription);
    changedSubscription = 0;
    anySubscription = 0;
}

void SupplyTab::Refresh() {
    if (Text* t = quantityText.Get())
        t->SetText(fmt::format("{}/{}", SupplyManager::GetStock(supplyType),
                               SupplyManager::GetCapacity(supplyType)));
    if (Text* t = costText.Get()) {
        const int cost = SupplyManager::GetFillCost(supplyType);
        // A cost of 0 reads "FREE", a cost of 40 reads "$40".
        t->SetText(cost == 0 ? std::string("FREE") : fmt::format("${}", cost));
    }
}

bool SupplyTab::Fill() {
    // Asked before anything is taken: a full colour would buy nothing.
    if (!SupplyManager::CanFill(supplyType)) {
        RewardWarnings::Show(WarningType::StorageFull);
        return false;
    }
    const int cost = SupplyManager::GetFillCost(supplyType);
    InteractionManager* manager = InteractionManager::Instance();
    // A missing manager ends like a refused payment: the coin warning shows and no stock is added.
    if (!manager || !manager->RemoveCashFromMainInteractor(cost, SpendKind::Supply)) {
        RewardWarnings::Show(WarningType::NotEnoughCoin);
        return false;
    }
    const bool filled = SupplyManager::FillSupplyStock(supplyType);
    Refresh();
    if (filled) Autosave::PurchaseCompleted();
    return filled;
}

}  // namespace tt
