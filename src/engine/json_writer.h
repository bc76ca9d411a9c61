// JsonWriter: turns any Reflect()-able record or component into JSON, with
// keys in Reflect() order (the saved-game records depend on that order).
// Made on the stack by whoever saves or clones and dropped afterwards; not
// for per-frame use. Numbers are written in their shortest form that reads
// back to the same float, colours as "#RRGGBB(AA)" when exact, rotations as
// Euler degrees, Ref fields as paths relative to a root object.
#pragma once
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/reflector.h"

namespace tt {

class Transform;

struct JsonWriteOptions {
    // Saved records carry enums as numbers; authored content uses member names.
    bool enumsAsNumbers = false;
    // Ref fields to objects at or below this root become "A/B" paths ("." for
    // the root itself); anything else is written as null unless instanceRefs.
    const Transform* refRoot = nullptr;
    // Refs outside refRoot written as "@<handle>:<generation>" (cloning only).
    bool instanceRefs = false;
};

class JsonWriter final : public Reflector {
public:
    explicit JsonWriter(JsonWriteOptions options = {}) : options(options) {}

    // Reflect is not const, but a writer never assigns to what it reads.
    template <class T>
    Json Write(T& v) {
        Json out;
        frames.clear();
        frames.push_back({&out, false});
        Field(nullptr, v);
        frames.clear();
        return out;
    }

    using Reflector::Field;
    bool IsReading() const override { return false; }
    void Field(const char* name, bool& v) override;
    void Field(const char* name, int& v) override;
    void Field(const char* name, std::int64_t& v) override;
    void Field(const char* name, float& v) override;
    void Field(const char* name, double& v) override;
    void Field(const char* name, std::string& v) override;
    void Field(const char* name, Vec2& v) override;
    void Field(const char* name, Vec3& v) override;
    void Field(const char* name, Vec4& v) override;
    void Field(const char* name, Quat& v) override;
    void Field(const char* name, Color& v) override;

    bool EnterObject(const char* name) override;
    void LeaveObject() override;
    int EnterArray(const char* name, int countWhenWriting) override;
    void EnterElement(int) override {}
    void LeaveElement() override {}
    void LeaveArray() override;
    void EnumField(const char* name, int& value, std::span<const EnumEntry> entries) override;
    void ObjectRef(const char* name, GameObject* current, Func<void(GameObject*)> assign) override;

    // Shared with the blueprint writer for node keys.
    static Json Number(float v);
    static Json VecJson(const float* v, int count);
    static Json EulerJson(const Quat& q);
    static Json ColorJson(const Color& c);
    // Path of target relative to root ("" when target is not at or below root).
    static std::string PathFrom(const Transform* root, const Transform* target);

private:
    struct Frame {
        Json* node = nullptr;
        bool isArray = false;
    };
    Json& Slot(const char* name);

    JsonWriteOptions options;
    std::vector<Frame> frames;
};

// Euler angles in degrees (x, y, z) of a rotation, in the order math::Euler applies them.
Vec3 EulerDegrees(const Quat& q);

}  // namespace tt
