/*
 * Connects game objects to the current World and the Transform tree. Creation, destruction and
 * component registration are passed to the World, while scene membership is read from the root
 * transform. Active state combines an object's own flag with its parent's state: SetActive changes
 * the flag, and PropagateActive carries the result through components and then children.
 */
#include "engine/game_object.h"

#include "engine/component.h"
#include "engine/transform.h"

namespace tt {

const std::vector<Transform*>& ChildrenOf(const Transform* t) {
    return t->Children();
}
Transform* ParentOf(const Transform* t) {
    return t->parent();
}
GameObject* OwnerOf(const Transform* t) {
    return t->gameObject();
}

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    return World::Current().CreateGameObject(name, parent);
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* go : World::Current().AllObjects())
        if (go && !go->doomed && !go->destroyPending && go->hierarchyActive && go->objectName == name)
            return go;
    return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Marks the root, because Scene reads the id there; passing a child therefore keeps its whole
    // tree.
    obj->transformComponent->root()->gameObject()->sceneId = PERSISTENT_SCENE;
}

int GameObject::Scene() const {
    const Transform* t = transformComponent;
    while (t->parent()) t = t->parent();
    return t->gameObject()->sceneId;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner links are set before registration, so the World receives a component that already
    // knows its object.
    raw->owner = this;
    raw->ownerTransform = transformComponent;
    components.push_back(std::move(c));
    World::Current().RegisterComponent(raw);
}

void GameObject::SetActive(bool value) {
    if (activeSelfFlag == value || doomed) return;
    activeSelfFlag = value;
    Transform* p = transformComponent->parent();
    bool parentActive = p ? p->gameObject()->hierarchyActive : true;
    // Under an inactive parent only the flag changes; it takes effect when the parent is activated
    // and reaches this child.
    if (parentActive) PropagateActive(value);
}

void GameObject::PropagateActive(bool nowActive) {
    if (hierarchyActive == nowActive) return;
    hierarchyActive = nowActive;
    World& w = World::Current();
    // Indexed, with the size read again on each pass, because a hook that adds a component can
    // reallocate the vector.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyPending()) continue;
        if (nowActive) {
            w.ActivateComponent(c);
        } else {
            w.DeactivateComponent(c, true);
        }
        // A hook may have flipped this object back; stop propagating a stale state.
        if (hierarchyActive != nowActive) return;
    }
    auto& kids = transformComponent->children;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        GameObject* child = kids[i]->gameObject();
        // A child switched off by itself is already inactive, so its subtree is left alone in both
        // directions.
        if (child->activeSelfFlag) child->PropagateActive(nowActive);
    }
}

void GameObject::RequestDestroy() {
    World::Current().QueueDestroy(this);
}

}  // namespace tt
