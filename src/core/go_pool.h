// GOPool: a GenericObjectPool of scene objects made from one blueprint. The
// spare objects wait, inactive, under a container object named after the
// blueprint with " Pool" appended (a root of the current scene, so it and its
// objects go with the level); taking activates an object, returning parks it
// back under the container. Owned by the component that uses it; main thread.
#pragma once
#include <string>

#include "core/generic_object_pool.h"
#include "engine/object.h"

namespace tt {

class Blueprint;
class GameObject;
class Transform;

// "<blueprint name> Pool"; null blueprint: "Pool".
std::string PoolContainerName(const Blueprint* blueprint);

class GOPool final : public GenericObjectPool<Ref<GameObject>, const Blueprint*> {
public:
    // blueprint: usually Resources::Load<Blueprint>(...), which outlives the pool.
    GOPool(const Blueprint* blueprint, int initialPoolSize, int growth);

    GameObject* container() const { return containerObject.Get(); }

protected:
    void OnPoolInit() override;
    Ref<GameObject> CreateObject() override;
    void OnRequest(Ref<GameObject>& obj) override;
    void OnReturn(Ref<GameObject>& obj) override;
    bool IsUsable(const Ref<GameObject>& obj) const override;

private:
    Ref<GameObject> containerObject;
};

}  // namespace tt
