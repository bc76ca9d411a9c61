// Component: behaviour attached to a GameObject. The World calls the hooks:
// Awake once when the object is first active, OnEnable/OnDisable on every
// change of "active and enabled", Start before the first FixedUpdate/Update,
// then FixedUpdate (fixed step), Update, LateUpdate each frame, and OnDestroy
// when the deferred destruction runs. Routines started by a component stop
// when its object is deactivated or the component is destroyed. Listen()
// subscriptions are dropped on disable and destroy.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace tt {

class GameObject;
class Transform;
class Collider;
class Reflector;
class Component;

namespace detail {
// Per-frame hooks a component type overrides, one bit each. The World calls a
// hook only on components whose type has it, so a world full of props costs
// nothing per frame. A type whose override is not public reads as having it.
enum FrameHook : std::uint8_t { FIXED_UPDATE = 1, UPDATE = 2, LATE_UPDATE = 4, ALL_FRAME_HOOKS = 7 };

template <class T>
constexpr std::uint8_t FrameHooksOf() {
    std::uint8_t mask = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= FIXED_UPDATE;
    } else {
        mask |= FIXED_UPDATE;
    }
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= UPDATE;
    } else {
        mask |= UPDATE;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= LATE_UPDATE;
    } else {
        mask |= LATE_UPDATE;
    }
    return mask;
}
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner; }
    // Kept from the moment the component joins its object: a GameObject keeps its Transform for life.
    Transform* transform() const { return ownerTransform; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    // Behaviour enabled flag (own, not the object's).
    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return running; }

    // Component lookups on the owner's object (shortcuts).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Serialisable fields for blueprints and the inspector-like debug tools.
    virtual void Reflect(Reflector&) {}
    // Type name the factory registered this component under ("" for unregistered types).
    virtual const char* TypeName() const { return ""; }

    // Subscribe for as long as this component is enabled and alive.
    template <class... A, class F>
    void Listen(Event<A...>& e, F&& fn) {
        subscriptions.push_back(e.SubscribeTracked(this, std::forward<F>(fn)));
    }
    void DropSubscriptions();

    // Timed routines owned by this component. The body runs up to its first
    // wait inside StartCoroutine. Refused (error logged, null handle) while the
    // object is inactive or the component is being destroyed. Disabling the
    // component alone does not stop its routines; deactivating the object does.
    Coroutine StartCoroutine(Routine routine);
    // Only routines started by this component; a finished or null handle is ignored.
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Called by whoever constructs a component knowing its concrete type
    // (AddComponent, the factory) before it is attached. A component attached
    // without it gets every per-frame hook called, as before.
    template <class T>
    void DetectFrameHooks() {
        frameHooks = detail::FrameHooksOf<T>();
    }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

protected:
    void RequestDestroy() override;

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    static constexpr std::uint32_t NOT_LISTED = 0xFFFFFFFFu;
    GameObject* owner = nullptr;
    Transform* ownerTransform = nullptr;
    // Positions in the World's registry and per-hook lists, so leaving them costs nothing.
    std::uint32_t registryIndex = NOT_LISTED;
    std::uint32_t hookIndex[3] = {NOT_LISTED, NOT_LISTED, NOT_LISTED};
    // This component's routines (scheduler slots, in start order).
    std::uint32_t firstRoutine = NOT_LISTED;
    std::uint32_t lastRoutine = NOT_LISTED;
    std::uint8_t frameHooks = detail::ALL_FRAME_HOOKS;
    bool startQueued = false;
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool running = false;  // OnEnable has been called and OnDisable not yet
    std::vector<EventSubscription> subscriptions;
};

}  // namespace tt

#include "engine/game_object.h"
