/*
 * Pools scene objects instantiated from a blueprint, parked inactive under a container object of
 * the pool's own. Construction creates the container first, then fills it; requests activate an
 * object, and returns bring it back under the container and deactivate it.
 */
#include "core/go_pool.h"

#include "core/object_lifetime.h"
#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/transform.h"

namespace tt {

std::string PoolContainerName(const Blueprint* blueprint) {
    if (!blueprint) return "Pool";
    const Json& doc = blueprint->Document();
    if (auto it = doc.find("name"); it != doc.end() && it->is_string())
        return it->get<std::string>() + " Pool";
    // Without a name in the document, the last path segment serves: "items/Coin" gives "Coin
    // Pool".
    const std::string& path = blueprint->Path();
    const std::size_t slash = path.find_last_of('/');
    return (slash == std::string::npos ? path : path.substr(slash + 1)) + " Pool";
}

GOPool::GOPool(const Blueprint* blueprint, int initialPoolSize, int growth)
    : GenericObjectPool(blueprint, initialPoolSize, growth) {
    Initialize();
}

void GOPool::OnPoolInit() {
    containerObject = GameObject::Create(PoolContainerName(templateObject));
}

Ref<GameObject> GOPool::CreateObject() {
    GameObject* container = containerObject.Get();
    // A null result makes the base's Grow stop instead of retrying.
    if (!templateObject || !IsLasting(container)) return nullptr;
    GameObject* go = Instantiate(*templateObject, container->transform());
    if (go) go->SetActive(false);
    return go;
}

void GOPool::OnRequest(Ref<GameObject>& obj) {
    obj->SetActive(true);
}

void GOPool::OnReturn(Ref<GameObject>& obj) {
    // Leaves the borrower's hierarchy; if the container is gone, the object is still deactivated.
    if (GameObject* container = containerObject.Get())
        obj->transform()->SetParent(container->transform(), true);
    obj->SetActive(false);
}

// Lets RequestObject skip objects destroyed while parked.
bool GOPool::IsUsable(const Ref<GameObject>& obj) const {
    return IsLasting(obj.Get());
}

}  // namespace tt
