// CurrencyBlock: one balance on the gameplay panel (icon + number). Shows the
// balance as a plain integer, follows every exchange of its currency, and can
// hide itself while the balance is 0. Its icon is where flying money icons
// land. Lives inside the gameplay panel for the run; updated from exchange
// events (any phase, main thread).
#pragma once
#include "core/currency_types.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/object.h"

namespace tt {

class Image;
class Text;
class Transform;

class CurrencyBlock : public Component {
public:
    TT_COMPONENT(CurrencyBlock)
    void Reflect(Reflector& r) override;

    tt::CurrencyType CurrencyType = tt::CurrencyType::Coin;

    // The icon's transform: the target of flying money icons.
    Transform* IncomeImageTr() const;
    // Window pixels of the icon's centre (bottom-left origin); the block's own centre without an icon.
    Vec2 IconScreenPosition() const;
    Text* CoinText() const { return coinText.Get(); }
    void ShowEnlargeEffect();
    void HideEnlargeEffect();

    void OnEnable() override;

private:
    void Refresh(int balance);

    bool hideOnZero = false;
    Ref<Image> coinImage;
    Ref<Text> coinText;
    float uIEnlargeRatio = 0.1f;
    float uIEnlargeTime = 0.1f;  // seconds
    bool subscribed = false;
};

}  // namespace tt
