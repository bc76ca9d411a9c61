/*
 * Registers the layout component and exposes its slot list to reflection.
 */
#include "ai/wish_list.h"

#include "engine/reflector.h"

namespace tt {

TT_REGISTER_COMPONENT(WishList)

void WishList::Reflect(Reflector& r) {
    r.Field("Wishes", wishes);
}

}  // namespace tt
