// GameObject: a named node of the scene with a tag, a layer, an own active
// flag, a Transform (always its first component) and its other components.
// Created through GameObject::Create or a blueprint, destroyed (deferred to
// the end of the frame) through Object::Destroy. Owned by the World.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/world.h"

namespace tt {

class Component;
class Transform;

class GameObject : public Object {
public:
    static constexpr int PERSISTENT_SCENE = 0;
    static constexpr std::uint32_t NOT_LISTED = 0xFFFFFFFFu;

    static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);
    // First active object with this name (searches every loaded scene).
    static GameObject* Find(std::string_view name);
    static void DontDestroyOnLoad(GameObject* obj);

    const std::string& name() const { return objectName; }
    void SetName(std::string_view n) { objectName = n; }
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string_view t) { objectTag = t; }
    bool CompareTag(std::string_view t) const { return objectTag == t; }
    int layer() const { return objectLayer; }
    void SetLayer(int l) { objectLayer = l; }

    Transform* transform() const { return transformComponent; }
    bool activeSelf() const { return activeSelfFlag; }
    bool activeInHierarchy() const { return hierarchyActive; }
    void SetActive(bool value);
    // Scene this object belongs to (its root's); PERSISTENT_SCENE survives scene loads.
    int Scene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->template DetectFrameHooks<T>();
        Attach(std::move(c));
        return raw;
    }
    // Adds an already constructed component (used by the component factory).
    Component* AddComponentInstance(std::unique_ptr<Component> c) {
        Component* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Object::Destroy on a GameObject destroys it and its whole subtree.
protected:
    void RequestDestroy() override;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject() = default;
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);

    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    int sceneId = 1;
    bool activeSelfFlag = true;
    bool hierarchyActive = true;
    bool doomed = false;                       // set while the deferred destruction runs
    std::uint32_t registryIndex = NOT_LISTED;  // position in the World's object list
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

// Hierarchy access for the templates below without needing Transform complete.
const std::vector<Transform*>& ChildrenOf(const Transform* t);
Transform* ParentOf(const Transform* t);
GameObject* OwnerOf(const Transform* t);

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !hierarchyActive) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : ChildrenOf(transformComponent))
        if (T* t = OwnerOf(child)->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !hierarchyActive) return;
    GetComponents<T>(out);
    for (Transform* child : ChildrenOf(transformComponent))
        OwnerOf(child)->template CollectInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transformComponent; t; t = ParentOf(t))
        if (T* c = OwnerOf(t)->template GetComponent<T>()) return c;
    return nullptr;
}

// All live components of type T in loaded scenes, in creation order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : World::Current().AllComponents()) {
        if (!c || c->IsDestroyPending()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : World::Current().AllComponents()) {
        if (!c || c->IsDestroyPending()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

}  // namespace tt
