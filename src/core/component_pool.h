// ComponentPool<T>: a GenericObjectPool of components of type T, each on its
// own scene object made from one blueprint (an object without a T is logged
// and destroyed). Spare objects wait, inactive, under a container named after
// the blueprint with " Pool" appended, a root of the current scene. Owned by
// the component that uses it; main thread.
#pragma once
#include <typeinfo>

#include "core/go_pool.h"
#include "core/object_lifetime.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace tt {

template <class T>
class ComponentPool final : public GenericObjectPool<Ref<T>, const Blueprint*> {
    using Base = GenericObjectPool<Ref<T>, const Blueprint*>;

public:
    ComponentPool(const Blueprint* blueprint, int initialPoolSize, int growth)
        : Base(blueprint, initialPoolSize, growth) {
        Base::Initialize();
    }

    GameObject* container() const { return containerObject.Get(); }

protected:
    void OnPoolInit() override {
        containerObject = GameObject::Create(PoolContainerName(this->templateObject));
    }
    Ref<T> CreateObject() override {
        GameObject* container = containerObject.Get();
        if (!this->templateObject || !IsLasting(container)) return nullptr;
        GameObject* go = Instantiate(*this->templateObject, container->transform());
        if (!go) return nullptr;
        go->SetActive(false);
        if (T* component = go->GetComponent<T>()) return component;
        Log::Error("ComponentPool: '{}' has no {} component; it is destroyed", go->name(), typeid(T).name());
        Object::Destroy(go);
        return nullptr;
    }
    void OnRequest(Ref<T>& c) override { c->gameObject()->SetActive(true); }
    void OnReturn(Ref<T>& c) override {
        if (GameObject* container = containerObject.Get())
            c->transform()->SetParent(container->transform(), true);
        c->gameObject()->SetActive(false);
    }
    bool IsUsable(const Ref<T>& c) const override { return IsLasting(c.Get()); }

private:
    Ref<GameObject> containerObject;
};

}  // namespace tt
