// CollectableObject: one item a character can carry - a catalogue id, the
// look it is shown with and, while it sits on a carry point, the pooled scene
// object that shows it. A plain value: carry points hold copies in their
// lists; whoever receives one from a removal owns it and shows it its own way.
#pragma once
#include "carry/collectable_object_data.h"
#include "engine/object.h"
#include "presentation/g_mat.h"

namespace tt {

class GameObject;

struct CollectableObject {
    int CollectableObjectId = 0;
    GMat ObjectMat;
    Ref<GameObject> ActiveGameObject;

    CollectableObject() = default;
    CollectableObject(int id, const GMat& mat) : CollectableObjectId(id), ObjectMat(mat) {}
    CollectableObject(int id, const GMat& mat, GameObject* go)
        : CollectableObjectId(id), ObjectMat(mat), ActiveGameObject(go) {}

    // Null when the catalogue lacks the id.
    const CollectableObjectData* GetCollectableObjectData() const;
    // storageType when it is the entry's carry or folded pool, the hanging pool
    // when it is that one, else PoolType::Undefined.
    PoolType GetStrogeType(PoolType storageType) const;
};

}  // namespace tt
