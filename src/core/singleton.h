// Singleton<T>: the base of every manager component and its one accessor.
// Instance() takes the live component of type T, else adds T to a scene
// object named T::TYPE_NAME (marked to survive scene loads), else creates
// such an object. A manager found in a scene is not made persistent: the scene
// decides how long it lives. A destroyed (or destroying) instance counts as
// none. Call from any frame phase while a World is current; main thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "core/object_lifetime.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/world.h"

// In the class body of a manager: its factory type name and the object name
// Singleton<T> looks for and creates.
#define TT_SINGLETON(Type) \
    TT_COMPONENT(Type)     \
    static constexpr const char* TYPE_NAME = #Type;

namespace tt {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* live = Live()) return live;
        static_assert(
            requires { T::TYPE_NAME; }, "a manager declares TT_SINGLETON(Type) in its class body");
        Ref<T>& shared = Shared();
        if (T* found = FindLive()) {
            shared = found;
            return found;
        }
        GameObject* host = GameObject::Find(T::TYPE_NAME);
        // An object on its way out would take the new manager with it.
        if (!host || !IsLasting(host)) host = GameObject::Create(T::TYPE_NAME);
        GameObject::DontDestroyOnLoad(host);
        T* made = host->AddComponent<T>();
        // Awake of the new component may already have asked for the instance and found it.
        if (!Live()) shared = made;
        return Live();
    }

    // Whether an instance exists now, without creating one.
    static bool IsAvailable() {
        if (Live()) return true;
        Shared() = FindLive();
        return Live() != nullptr;
    }

protected:
    // Every instance of T joins its type's own short list, so looking for one
    // (found or not) never walks the world's components.
    Singleton() : worldId(World::CurrentOrNull() ? World::CurrentOrNull()->Id() : 0) {
        Instances().push_back(this);
    }
    ~Singleton() override { std::erase(Instances(), this); }

private:
    static std::vector<Singleton*>& Instances() {
        static std::vector<Singleton*> all;
        return all;
    }
    static Ref<T>& Shared() {
        static Ref<T> instance;
        return instance;
    }
    static T* Live() {
        T* t = Shared().Get();
        return t && IsLasting(t) ? t : nullptr;
    }
    static T* FindLive() {
        const std::uint64_t world = World::Current().Id();
        for (Singleton* s : Instances()) {
            if (s->worldId != world || !s->gameObject() || !s->gameObject()->activeInHierarchy()) continue;
            if (auto* t = static_cast<T*>(s); IsLasting(t)) return t;
        }
        return nullptr;
    }
    std::uint64_t worldId = 0;
};

}  // namespace tt
