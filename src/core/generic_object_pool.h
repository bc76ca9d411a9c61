// GenericObjectPool<T, Template>: a stack-based pool for code that owns its
// own pool (the game's shared pools are PoolingSystem's). Built from a
// template, an initial size and a growth step; the last object returned is
// the first taken. The concrete pool defines how an object is made, taken and
// returned (GOPool, ComponentPool<T>). Owned by value by whoever keeps it;
// main thread, any phase.
#pragma once
#include <algorithm>
#include <cassert>
#include <vector>

namespace tt {

template <class T, class Template = T>
class GenericObjectPool {
public:
    virtual ~GenericObjectPool() = default;
    GenericObjectPool(const GenericObjectPool&) = delete;
    GenericObjectPool& operator=(const GenericObjectPool&) = delete;

    // The most recently returned object; an empty pool first makes `growth`
    // more. A default T when nothing can be made.
    T RequestObject() {
        Initialize();
        for (;;) {
            if (stack.empty()) Grow(std::max(growth, 1));
            if (stack.empty()) return T{};
            T obj = std::move(stack.back());
            stack.pop_back();
            if (!IsUsable(obj)) continue;
            OnRequest(obj);
            return obj;
        }
    }
    // Returning an object twice would hand it out twice.
    void ReturnObject(T obj) {
        Initialize();
        if (!IsUsable(obj)) return;
        assert(std::find(stack.begin(), stack.end(), obj) == stack.end() && "object returned twice");
        OnReturn(obj);
        stack.push_back(std::move(obj));
    }

    std::size_t Available() const { return stack.size(); }
    const Template& pooledObject() const { return templateObject; }

protected:
    GenericObjectPool(Template pooledObject, int initialPoolSize, int growthStep)
        : templateObject(std::move(pooledObject)),
          initialSize(std::max(initialPoolSize, 0)),
          growth(growthStep) {}

    // The concrete pool's constructor ends with this: a base constructor
    // cannot reach the hooks below. Runs once (a pool used before it ran
    // initialises on first use).
    void Initialize() {
        if (initialized) return;
        initialized = true;
        OnPoolInit();
        stack.reserve(static_cast<std::size_t>(initialSize));
        Grow(initialSize);
    }

    virtual void OnPoolInit() {}
    virtual T CreateObject() = 0;
    virtual void OnRequest(T&) {}
    virtual void OnReturn(T&) {}
    // False for an object that cannot be handed out any more (a destroyed scene object).
    virtual bool IsUsable(const T&) const { return true; }

    Template templateObject;

private:
    void Grow(int count) {
        for (int i = 0; i < count; ++i) {
            T obj = CreateObject();
            if (!IsUsable(obj)) return;  // the template cannot be built; the caller sees an empty pool
            stack.push_back(std::move(obj));
        }
    }

    int initialSize = 0;
    int growth = 1;
    bool initialized = false;
    std::vector<T> stack;
};

}  // namespace tt
