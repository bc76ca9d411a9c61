// WishDictionary: a customer's wishes, product (catalogue) id -> wanted
// quantity, in the order they were made (the bubble shows them so). Owned by
// the customer's brain and shown by its WishCanvas; cleared, not freed,
// between customers, so a pooled customer allocates nothing once warm.
#pragma once
#include "core/ordered_map.h"

namespace tt {

using WishDictionary = OrderedMap<int, int>;

}  // namespace tt
