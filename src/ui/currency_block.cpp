/*
 * Keeps a number label equal to one currency's balance. OnEnable copies the enlarge settings,
 * reads the current balance and, the first time only, subscribes to exchanges; both it and the
 * exchange handler end in Refresh, which writes the text and may switch the object on or off. The
 * enlarge effect is separate and touches only the scales of the icon and the text.
 */
#include "ui/currency_block.h"

#include <charconv>

#include "core/configuration_service.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tt {

TT_REGISTER_COMPONENT(CurrencyBlock)

void CurrencyBlock::Reflect(Reflector& r) {
    r.Field("HideOnZero", hideOnZero);
    r.Field("CurrencyType", CurrencyType);
    r.Field("CoinImage", coinImage);
    r.Field("CoinText", coinText);
}

Transform* CurrencyBlock::IncomeImageTr() const {
    Image* icon = coinImage.Get();
    return icon ? icon->transform() : nullptr;
}

Vec2 CurrencyBlock::IconScreenPosition() const {
    Image* icon = coinImage.Get();
    RectTransform* rt = icon ? icon->GetComponent<RectTransform>() : GetComponent<RectTransform>();
    return rt ? rt->ScreenRect().Center() : Vec2(0, 0);
}

void CurrencyBlock::OnEnable() {
    const GameConfigurations& config = ConfigurationService::Configurations();
    uIEnlargeRatio = config.UIEnlargeRatio;
    uIEnlargeTime = config.UIEnlargeTime;
    const int balance = ExchangeService::GetValue(CurrencyType, 0);
    // OnEnable runs again whenever the block is shown after being hidden, so the flag keeps one
    // subscription instead of adding one per showing.
    if (!subscribed) {
        // Kept while hidden, so a block hidden at 0 comes back with the first coin.
        subscribed = true;
        ExchangeService::OnDoExchange(CurrencyType).Subscribe(this, [this](tt::CurrencyType, int, int after) {
            Refresh(after);
        });
    }
    Refresh(balance);
}

void CurrencyBlock::Refresh(int balance) {
    if (Text* t = coinText.Get()) {
        // The longest 32-bit value, -2147483648, takes 11 characters, so the buffer cannot run
        // out. to_chars writes no terminator, hence the length taken from res.ptr.
        char buf[16];
        auto res = std::to_chars(buf, buf + sizeof buf, balance);
        t->SetText(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
    }
    // Without hideOnZero the active state is left alone, so code elsewhere may control it.
    if (hideOnZero) gameObject()->SetActive(balance != 0);
}

void CurrencyBlock::ShowEnlargeEffect() {
    // A ratio of 0.1 gives a scale of 1.1. HideEnlargeEffect goes back to exactly 1, so the icon
    // and text are expected to rest at that scale.
    const float s = 1.0f + uIEnlargeRatio;
    if (Image* icon = coinImage.Get()) Tween::Scale(icon->transform(), s, uIEnlargeTime);
    if (Text* t = coinText.Get()) Tween::Scale(t->transform(), s, uIEnlargeTime);
}

void CurrencyBlock::HideEnlargeEffect() {
    if (Image* icon = coinImage.Get()) Tween::Scale(icon->transform(), 1.0f, uIEnlargeTime);
    if (Text* t = coinText.Get()) Tween::Scale(t->transform(), 1.0f, uIEnlargeTime);
}

}  // namespace tt
