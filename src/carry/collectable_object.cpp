/*
 * Resolves an item's catalogue entry through the service on each call, so the item itself holds
 * only the id.
 */
#include "carry/collectable_object.h"

#include "carry/collectable_object_service.h"

namespace tt {

const CollectableObjectData* CollectableObject::GetCollectableObjectData() const {
    return CollectableObjectService::GetCollectableObjectData(CollectableObjectId);
}

PoolType CollectableObject::GetStrogeType(PoolType storageType) const {
    const CollectableObjectData* d = GetCollectableObjectData();
    // An id without an entry yields Undefined, as does a pool belonging to another item.
    if (!d) return PoolType::Undefined;
    if (storageType == d->CarryType || storageType == d->FoldedType) return storageType;
    if (storageType == d->HangedType) return d->HangedType;
    return PoolType::Undefined;
}

}  // namespace tt
