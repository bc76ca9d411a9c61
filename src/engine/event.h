// Event<Args...>: a multicast callback list. A listener may be bound to an
// owner object; it is skipped and dropped once that owner is destroyed, so an
// event never calls into a dead component. Components normally subscribe with
// Component::Listen, which also drops the subscription when the component is
// disabled. Listeners added during Invoke run from the next Invoke on;
// listeners removed during Invoke are not called again.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/function.h"
#include "engine/object.h"

namespace tt {

namespace detail {
struct EventCoreBase {
    virtual ~EventCoreBase() = default;
    virtual void Remove(std::uint32_t id) = 0;
};
}  // namespace detail

// What a component keeps to drop its subscription later, even if the event died first.
struct EventSubscription {
    std::weak_ptr<detail::EventCoreBase> core;
    std::uint32_t id = 0;
    void Drop() {
        if (auto c = core.lock()) c->Remove(id);
        core.reset();
        id = 0;
    }
};

template <class... A>
class Event {
public:
    using Callback = Func<void(A...)>;

    Event() : core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns an id for Unsubscribe (never 0).
    std::uint32_t Subscribe(Callback fn) { return core->Add(nullptr, std::move(fn)); }
    std::uint32_t Subscribe(Object* owner, Callback fn) { return core->Add(owner, std::move(fn)); }
    EventSubscription SubscribeTracked(Object* owner, Callback fn) {
        return EventSubscription{core, core->Add(owner, std::move(fn))};
    }
    void Unsubscribe(std::uint32_t id) { core->Remove(id); }
    void Clear() { core->ClearAll(); }
    std::size_t ListenerCount() const { return core->Count(); }

    void Invoke(A... args) const {
        // Keep the core alive even if a listener destroys the event's owner.
        std::shared_ptr<Core> keep = core;
        keep->Invoke(args...);
    }
    void operator()(A... args) const { Invoke(args...); }

private:
    struct Listener {
        std::uint32_t id = 0;
        bool hasOwner = false;
        Ref<Object> owner;
        Callback fn;
    };
    struct Core : detail::EventCoreBase {
        std::vector<Listener> listeners;
        std::uint32_t nextId = 1;
        int depth = 0;
        bool dirty = false;

        std::uint32_t Add(Object* owner, Callback fn) {
            Listener l;
            l.id = nextId++;
            if (nextId == 0) nextId = 1;
            l.hasOwner = owner != nullptr;
            l.owner = owner;
            l.fn = std::move(fn);
            listeners.push_back(std::move(l));
            return listeners.back().id;
        }
        void Remove(std::uint32_t id) override {
            for (auto& l : listeners)
                if (l.id == id) {
                    l.id = 0;
                    dirty = true;
                }
            Compact();
        }
        void ClearAll() {
            for (auto& l : listeners) l.id = 0;
            dirty = true;
            Compact();
        }
        std::size_t Count() const {
            std::size_t n = 0;
            for (auto& l : listeners)
                if (l.id != 0 && (!l.hasOwner || l.owner)) ++n;
            return n;
        }
        void Compact() {
            if (depth > 0 || !dirty) return;
            std::erase_if(listeners, [](const Listener& l) { return l.id == 0; });
            dirty = false;
        }
        void Invoke(A... args) {
            ++depth;
            const std::size_t n = listeners.size();
            for (std::size_t i = 0; i < n; ++i) {
                if (listeners[i].id == 0) continue;
                if (listeners[i].hasOwner && !listeners[i].owner) {
                    listeners[i].id = 0;
                    dirty = true;
                    continue;
                }
                // Copy: the callback may remove itself (or add listeners) while running.
                Callback fn = listeners[i].fn;
                fn(args...);
            }
            --depth;
            Compact();
        }
    };
    std::shared_ptr<Core> core;
};

}  // namespace tt
