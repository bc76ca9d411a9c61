// PriorityEvent: an event whose listeners run by priority, highest level
// first, in the order added within a level. Part of the shared Ostravine
// library; the game itself raises plain engine Events. Listeners are free
// functions or member functions bound to their object, so that a listener
// can be named again to remove it. Owned by whoever declares it; main thread.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/enum_entry.h"
#include "engine/event.h"

namespace tt::Ostravine {

enum class PriorityLevel : std::int32_t {
    ExtremelyLow = 0,
    VeryLow = 1,
    Low = 2,
    Default = 3,
    High = 4,
    VeryHigh = 5,
    ExtremelyHigh = 6,
};

// A listener that compares equal to the same function (and object) given again.
template <class... A>
class PriorityCall {
public:
    PriorityCall() = default;
    PriorityCall(void (*function)(A...)) : freeFunction(function) {
        if (function) thunk = &CallFree;
    }
    template <class T>
    PriorityCall(T* target, void (T::*method)(A...)) {
        using Method = void (T::*)(A...);
        static_assert(sizeof(Method) <= sizeof(methodBytes), "member function pointer larger than expected");
        if (!target || !method) return;
        object = target;
        std::memcpy(methodBytes, &method, sizeof(Method));
        thunk = &CallMember<T>;
    }

    explicit operator bool() const { return thunk != nullptr; }
    bool operator==(const PriorityCall& o) const {
        return thunk == o.thunk && object == o.object && freeFunction == o.freeFunction &&
               std::memcmp(methodBytes, o.methodBytes, sizeof(methodBytes)) == 0;
    }
    void operator()(A... args) const {
        if (thunk) thunk(*this, std::forward<A>(args)...);
    }

private:
    using Thunk = void (*)(const PriorityCall&, A&&...);
    static void CallFree(const PriorityCall& c, A&&... args) { c.freeFunction(std::forward<A>(args)...); }
    template <class T>
    static void CallMember(const PriorityCall& c, A&&... args) {
        void (T::*method)(A...);
        std::memcpy(&method, c.methodBytes, sizeof(method));
        (static_cast<T*>(c.object)->*method)(std::forward<A>(args)...);
    }

    void* object = nullptr;
    void (*freeFunction)(A...) = nullptr;
    unsigned char methodBytes[2 * sizeof(void*)] = {};
    Thunk thunk = nullptr;
};

template <class... A>
class PriorityEvent {
    static_assert(sizeof...(A) <= 2, "priority events carry no, one or two arguments");

public:
    using Call = PriorityCall<A...>;

    PriorityEvent() = default;
    PriorityEvent(const PriorityEvent&) = delete;
    PriorityEvent& operator=(const PriorityEvent&) = delete;

    void AddListener(Call call, PriorityLevel level = PriorityLevel::Default) {
        if (!call) return;
        Level& l = levels[Index(level)];
        l.calls.push_back({call, l.event.Subscribe([call](A... args) { call(std::forward<A>(args)...); })});
    }

    // Removes call from the lowest level that holds it, and from no other.
    void RemoveListener(Call call) {
        for (Level& l : levels) {
            const std::size_t before = l.event.ListenerCount();
            for (std::size_t i = l.calls.size(); i-- > 0;)
                if (l.calls[i].call == call) {
                    l.event.Unsubscribe(l.calls[i].id);
                    l.calls.erase(l.calls.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            if (l.event.ListenerCount() != before) return;
        }
    }

    void Invoke(A... args) const {
        for (std::size_t i = levelsCount; i-- > 0;) levels[i].event.Invoke(args...);
    }

    void Clear() {
        for (Level& l : levels) {
            l.event.Clear();
            l.calls.clear();
        }
    }

    // The plain event behind one level.
    const Event<A...>& LevelEvent(PriorityLevel level) const { return levels[Index(level)].event; }

private:
    static constexpr std::size_t levelsCount = 7;
    static std::size_t Index(PriorityLevel level) {
        const auto i = static_cast<std::size_t>(level);
        return i < levelsCount ? i : static_cast<std::size_t>(PriorityLevel::Default);
    }
    struct Entry {
        Call call;
        std::uint32_t id = 0;
    };
    struct Level {
        Event<A...> event;
        std::vector<Entry> calls;
    };
    std::array<Level, levelsCount> levels;
};

}  // namespace tt::Ostravine

namespace tt {
TT_ENUM_NAMES(Ostravine::PriorityLevel, TT_ENUM_ENTRY(Ostravine::PriorityLevel, ExtremelyLow),
              TT_ENUM_ENTRY(Ostravine::PriorityLevel, VeryLow), TT_ENUM_ENTRY(Ostravine::PriorityLevel, Low),
              TT_ENUM_ENTRY(Ostravine::PriorityLevel, Default), TT_ENUM_ENTRY(Ostravine::PriorityLevel, High),
              TT_ENUM_ENTRY(Ostravine::PriorityLevel, VeryHigh),
              TT_ENUM_ENTRY(Ostravine::PriorityLevel, ExtremelyHigh));
}  // namespace tt
