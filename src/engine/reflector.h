// Reflector: the one way a component or a configuration record exposes its
// serialisable fields. A type writes `void Reflect(Reflector& r)` listing
// `r.Field("Name", member)`; the same function then reads blueprints and
// assets (JsonReader), writes them (JsonWriter) and feeds debug tools.
// Supported: bool, integers, float, double, string, Vec2/3/4, Quat (Euler
// degrees in JSON), Color, enums with EnumTraits, Ref<T> (a path to an object
// of the same blueprint or scene), nested records with Reflect, and vectors
// of all of these. A field absent from the input keeps its default.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/color.h"
#include "engine/function.h"
#include "engine/math.h"
#include "engine/object.h"

namespace tt {

class GameObject;

struct EnumEntry {
    int value;
    const char* name;
};

// Specialise for every enum stored by name: static std::span<const EnumEntry> Entries().
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::Entries();
};

template <class E>
const char* EnumName(E v) {
    for (const EnumEntry& e : EnumTraits<E>::Entries())
        if (e.value == static_cast<int>(v)) return e.name;
    return "";
}
// Accepts a member name or decimal digits; false when neither matches a member.
template <class E>
bool EnumParse(std::string_view text, E& out) {
    for (const EnumEntry& e : EnumTraits<E>::Entries())
        if (text == e.name) {
            out = static_cast<E>(e.value);
            return true;
        }
    if (text.empty()) return false;
    bool neg = text[0] == '-';
    std::string_view digits = neg ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 9) return false;
    int v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (neg) v = -v;
    for (const EnumEntry& e : EnumTraits<E>::Entries())
        if (e.value == v) {
            out = static_cast<E>(v);
            return true;
        }
    return false;
}

#define TT_ENUM_NAMES(E, ...)                                 \
    template <>                                               \
    struct EnumTraits<E> {                                    \
        static std::span<const EnumEntry> Entries() {         \
            static const EnumEntry entries[] = {__VA_ARGS__}; \
            return entries;                                   \
        }                                                     \
    }

class Reflector;
template <class T>
concept Reflectable = requires(T& t, Reflector& r) {
    t.Reflect(r);
};

class Reflector {
public:
    virtual ~Reflector() = default;
    virtual bool IsReading() const = 0;

    // A null name addresses the current array element.
    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, std::int64_t& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, double& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vec2& v) = 0;
    virtual void Field(const char* name, Vec3& v) = 0;
    virtual void Field(const char* name, Vec4& v) = 0;
    virtual void Field(const char* name, Quat& v) = 0;
    virtual void Field(const char* name, Color& v) = 0;

    template <NamedEnum E>
    void Field(const char* name, E& v) {
        int value = static_cast<int>(v);
        EnumField(name, value, EnumTraits<E>::Entries());
        v = static_cast<E>(value);
    }
    template <class T>
    void Field(const char* name, Ref<T>& v) {
        GameObject* current = nullptr;
        if (Object* o = v.Get()) current = OwnerObject(o);
        ObjectRefOfType(
            name, current, [&v](GameObject* go) { v = ResolveRef<T>(go); }, &RefMatches<T>);
    }
    template <Reflectable T>
    void Field(const char* name, T& v) {
        if (!EnterObject(name)) return;
        v.Reflect(*this);
        LeaveObject();
    }
    template <class T>
    void Field(const char* name, std::vector<T>& v) {
        int n = EnterArray(name, static_cast<int>(v.size()));
        if (n < 0) return;
        if (IsReading()) v.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            EnterElement(i);
            Field(nullptr, v[static_cast<std::size_t>(i)]);
            LeaveElement();
        }
        LeaveArray();
    }

    // Scopes, implemented by readers and writers.
    virtual bool EnterObject(const char* name) = 0;  // false: absent (reading)
    virtual void LeaveObject() = 0;
    virtual int EnterArray(const char* name, int countWhenWriting) = 0;  // -1: absent
    virtual void EnterElement(int index) = 0;
    virtual void LeaveElement() = 0;
    virtual void LeaveArray() = 0;
    virtual void EnumField(const char* name, int& value, std::span<const EnumEntry> entries) = 0;
    // Reading: resolves the path after the whole tree exists and calls assign.
    virtual void ObjectRef(const char* name, GameObject* current, Func<void(GameObject*)> assign) = 0;
    // The same with a test of whether an object's component can stand behind the
    // Ref, so a reader can reject a path to an object that lacks the type.
    using RefMatcher = bool (*)(const Object*);
    virtual void ObjectRefOfType(const char* name, GameObject* current, Func<void(GameObject*)> assign,
                                 RefMatcher) {
        ObjectRef(name, current, std::move(assign));
    }

    template <class T>
    static T* ResolveRef(GameObject* go);
    // True when o (one component of an object) makes ResolveRef<T> succeed.
    template <class T>
    static bool RefMatches(const Object* o) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return true;
        } else {
            return dynamic_cast<const T*>(o) != nullptr;
        }
    }
    static GameObject* OwnerObject(Object* o);
};

}  // namespace tt

#include "engine/game_object.h"

namespace tt {
template <class T>
T* Reflector::ResolveRef(GameObject* go) {
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return go;
    } else {
        return go->GetComponent<T>();
    }
}
inline GameObject* Reflector::OwnerObject(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
}
}  // namespace tt
