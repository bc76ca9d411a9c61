// Optional<T>: a value with an Enabled flag, for authored fields that may be
// left unset (a station's optional haptic, say). Setting the value enables it.
#pragma once
#include <utility>

namespace tt {

template <class T>
struct Optional {
    bool Enabled = false;
    T Value{};

    Optional() = default;
    Optional(T v) : Enabled(true), Value(std::move(v)) {}
    void Set(T v) {
        Value = std::move(v);
        Enabled = true;
    }
    template <class R>
    void Reflect(R& r) {
        r.Field("Enabled", Enabled);
        r.Field("Value", Value);
    }
};

}  // namespace tt
