// WishData: what one slot of a customer's wish bubble shows - the product's
// icon, its catalogue id and the progress text ("0/2"). Built by WishCanvas
// when a wish list is shown; a plain value, short-lived.
#pragma once
#include <string>

namespace tt {

struct WishData {
    std::string WishSprite;
    int WishCollectableId = -1;
    std::string WishProductCount;
};

}  // namespace tt
