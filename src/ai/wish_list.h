// WishList: one layout of a wish bubble, with as many Wish slots as the wish
// lists it shows have products (the canvas keeps one layout per length).
// Component inside a customer's WishCanvas; lives with the customer.
#pragma once
#include <vector>

#include "ai/wish.h"

namespace tt {

class WishList : public Component {
public:
    TT_COMPONENT(WishList)
    void Reflect(Reflector& r) override;

    std::vector<Ref<Wish>> wishes;
};

}  // namespace tt
