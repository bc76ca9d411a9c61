/*
 * Gives the HR rows their price texts, balance tint and rewarded advertisement requests. A request
 * is tracked by a pending flag and a running number, which let a closed panel drop its wait while
 * the old answer can still arrive.
 */
#include "ui/hr_tab.h"

#include <fmt/format.h>

#include <memory>

#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "services/ad_manager.h"
#include "ui/reward_warnings.h"
#include "ui/warning_text.h"

namespace tt {

std::string HRTab::PriceText(int price) {
    return price > 0 ? fmt::format("${}", price) : std::string("FREE");
}

std::string HRTab::AdPriceText(int price) {
    return price > 0 ? fmt::format("${}", price) : std::string();
}

void HRTab::TintByBalance(Button* button, int price) {
    if (!button) return;
    // The button's own image; its press tint may sit on another graphic.
    Graphic* image = button->GetComponent<Graphic>();
    if (!image) return;
    // A balance equal to the price counts as covered. Only the colour changes here: the button
    // still takes presses, so the click handler has to check the balance itself.
    const bool covered = ExchangeService::GetValue(CurrencyType::Coin, 0) >= price;
    image->SetColor(covered ? button->normalColor() : button->disabledColor());
}

void HRTab::ShowNotEnoughMoney() {
    RewardWarnings::Show(WarningType::NotEnoughCoin);
}

void HRTab::OnDisable() {
    WarningText::StopTextMove(WarningTextType::DefaultWarning);
}

bool HRTab::RequestAd(std::string_view placement, Action onWatched) {
    if (adPending) return false;
    adPending = true;
    const int request = ++adRequest;
    Ref<HRTab> self(this);
    // One shared flag: whichever outcome comes first settles it, a second changes nothing.
    auto settled = std::make_shared<bool>(false);
    auto finish = [self, request, settled]() -> bool {
        if (*settled) return false;
        *settled = true;
        // If request 1 is forgotten and request 2 asked, a late answer to 1 finds adRequest at 2
        // and leaves the flag set, yet its onWatched still runs.
        if (HRTab* row = self.Get(); row && row->adRequest == request) row->adPending = false;
        return true;
    };
    AdManager::ShowRewarded(
        placement,
        [finish, onWatched]() mutable {
            if (finish() && onWatched) onWatched();
        },
        [finish]() mutable { finish(); }, [finish]() mutable { finish(); });
    return true;
}

}  // namespace tt
