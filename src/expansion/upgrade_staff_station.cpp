/*
 * Fills in the offer steps of a floor station for the levels of a single upgrade, known by its id.
 * LoadOffer dresses the sign and answers the price, OfferStillValid repeats its test without
 * touching the sign, and GrantOffer books the level. UpgradeManager owns the levels, so each step
 * looks the item up anew and keeps no pointer to it.
 */
#include "expansion/upgrade_staff_station.h"

#include "economy/upgrade_manager.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/warning_text.h"

namespace tt {

TT_REGISTER_COMPONENT(UpgradeStaffStation)

void UpgradeStaffStation::Reflect(Reflector& r) {
    InteractableStaffStation::Reflect(r);
    r.Field("UpgradeImage", upgradeImage);
    r.Field("StaffUpgradeId", staffUpgradeId);
}

void UpgradeStaffStation::OnEnable() {
    InteractableStaffStation::OnEnable();
    Listen(UpgradeManager::Instance()->OnUpgraded, [this](const UpgradeItem& item, int, int) {
        if (item.Id == staffUpgradeId) RefreshOffer();
    });
}

std::optional<int> UpgradeStaffStation::LoadOffer() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    const UpgradeItem* item = upgrades->GetUpgradeItemById(staffUpgradeId);
    if (!item) {
        Log::Error("{}: no upgrade {} to sell", InteractionId, staffUpgradeId);
        return std::nullopt;
    }
    // Tested before the sign is touched: with nothing left to buy, the old picture and name stay
    // as they were.
    if (!upgrades->CheckCanUpgrade(*item)) return std::nullopt;
    // An item without a sprite name leaves the authored or previous picture in place.
    if (Image* sign = expendImage.Get(); sign && !item->PersonelSprite.empty())
        sign->SetSprite(item->PersonelSprite);
    if (Image* icon = upgradeImage.Get(); icon && !item->UpgradeIconSprite.empty())
        icon->SetSprite(item->UpgradeIconSprite);
    if (Text* name = staffText.Get()) name->SetText(item->Name);
    return upgrades->GetPrice(*item).PricesWitoutAd;
}

bool UpgradeStaffStation::OfferStillValid() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    const UpgradeItem* item = upgrades->GetUpgradeItemById(staffUpgradeId);
    return item && upgrades->CheckCanUpgrade(*item);
}

// Books the level and answers whether it was sold; the message appears only after a sale. The
// price passed on is capped at 0: a cost of 0 gives 0, an overpaid -3 stays -3, and a leftover 5
// would also give 0.
bool UpgradeStaffStation::GrantOffer() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    const UpgradeItem* item = upgrades->GetUpgradeItemById(staffUpgradeId);
    // Past the last level the manager would still count a purchase.
    if (!item || !upgrades->CheckCanUpgrade(*item)) return false;
    // The coins have all landed: what is left (0 or less) takes nothing more.
    if (!upgrades->Upgrade(staffUpgradeId, std::min(cost, 0))) return false;
    if (!item->UpgradeMessage.empty())
        WarningText::ShowWarning(WarningTextType::UpgradeWarningText, item->UpgradeMessage,
                                 MESSAGE_START_HEIGHT, true, MESSAGE_MOVE_DISTANCE, MESSAGE_MOVE_UP_SECONDS,
                                 MESSAGE_HIDE_DELAY);
    return true;
}

}  // namespace tt
