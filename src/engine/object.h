// Object: the base of every scene object and component. Each object owns a
// slot in the engine's handle table; Ref<T> holds (slot, generation) and reads
// as null once the object has been destroyed, so references kept across frames
// never dangle. Objects are created and destroyed by the World only.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tt {

class World;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Deferred: the object goes away at the end of the current frame.
    static void Destroy(Object* obj);
    bool IsDestroyPending() const { return destroyPending; }

    std::uint32_t HandleIndex() const { return handleIndex; }
    std::uint32_t HandleGeneration() const { return handleGeneration; }
    std::uint32_t InstanceId() const { return handleIndex; }

    // Handle table lookup used by Ref<T>.
    static Object* Resolve(std::uint32_t index, std::uint32_t generation);

protected:
    virtual void RequestDestroy() = 0;

private:
    friend class World;
    struct Slot {
        Object* ptr = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeSlots();

    std::uint32_t handleIndex = 0;
    std::uint32_t handleGeneration = 0;

protected:
    bool destroyPending = false;
};

// Weak handle. Works for any T that is an Object or is implemented by one
// (interfaces such as IInteractor): the Object part is found at construction.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Assign(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        if (U* u = o.Get()) Assign(static_cast<T*>(u));
    }

    T* Get() const {
        if (!ptr) return nullptr;
        return Object::Resolve(index, generation) ? ptr : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Get() == o.Get();
    }
    void Reset() {
        ptr = nullptr;
        index = generation = 0;
    }

private:
    void Assign(T* p) {
        if (!p) return;
        const Object* obj;
        if constexpr (std::is_base_of_v<Object, T>) {
            obj = p;
        } else {
            obj = dynamic_cast<const Object*>(p);
        }
        if (!obj) return;
        ptr = p;
        index = obj->HandleIndex();
        generation = obj->HandleGeneration();
    }
    T* ptr = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

// True when a raw pointer refers to an object that is alive and not about to be destroyed.
inline bool IsAlive(const Object* o) {
    return o && !o->IsDestroyPending();
}

}  // namespace tt
