/*
 * Fills the strip with one promotion and shows or hides it through its game object's active flag.
 * IsShowing reads that same flag, so there is no second state to keep in step.
 */
#include "services/house_ad_banner.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/house_ads.h"

namespace tt {

TT_REGISTER_COMPONENT(HouseAdBanner)

void HouseAdBanner::Reflect(Reflector& r) {
    r.Field("Title", title);
    r.Field("IconImage", icon);
}

void HouseAdBanner::Show(const HousePromotion& promotion) {
    // An unset title or icon reference is skipped, and the strip still appears.
    if (Text* t = title.Get()) t->SetText(promotion.Title);
    if (Image* i = icon.Get()) i->SetSprite(promotion.Sprite);
    // Beneath the panels: the joystick ring and any popup draw over it.
    gameObject()->transform()->SetAsFirstSibling();
    gameObject()->SetActive(true);
}

void HouseAdBanner::Hide() {
    gameObject()->SetActive(false);
}

bool HouseAdBanner::IsShowing() const {
    return gameObject()->activeSelf();
}

}  // namespace tt
