// JsonReader: fills any Reflect()-able record or component from a JSON value.
// Made on the stack by whoever loads content (Resources, the blueprint
// builder, saved-record helpers) and dropped after the read; load time only,
// never per frame. Every problem is kept as (JSON path, reason) and reading
// goes on, so one pass reports all broken fields of a document. Missing keys
// keep the field's default; keys the record does not reflect are errors
// unless the options allow them. Ref fields are not resolved here: they are
// handed to the caller as requests, to be resolved once the whole tree exists.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "engine/reflector.h"

namespace tt {

struct JsonError {
    std::string path;    // "$.children[1].components[0].Size"
    std::string reason;  // "expected a number, got a string"
};

// A Ref field seen while reading. target is the path text as written ("" = none).
struct JsonRefRequest {
    std::string target;
    std::string jsonPath;
    Func<void(GameObject*)> assign;
    Reflector::RefMatcher matches = nullptr;  // null: any object will do
};

// Authored counts and capacities above this are content errors.
constexpr int MAX_AUTHORED_COUNT = 10000;

struct JsonReadOptions {
    // Keys that no field reads are errors (authored content); off for saved
    // records, which must load after fields were removed.
    bool rejectUnknownKeys = true;
    // Integer fields named "...Count" or "...Capacity" above this are errors: a
    // stray digit in content would otherwise have a component allocate
    // billions of slots at start. 0: no limit (saved records).
    int maxCount = MAX_AUTHORED_COUNT;
};

// A JSON number as T, with range checks: a value T cannot hold (or a fraction
// for an integer) is refused with reason set, never wrapped or cast out of
// range. Instantiated for int, std::int64_t, float and double.
template <class T>
bool JsonToNumber(const Json& value, T& out, std::string& reason);

class JsonReader final : public Reflector {
public:
    // value must outlive the reader (it is read in place).
    explicit JsonReader(const Json& value, std::string basePath = "$", JsonReadOptions options = {});
    JsonReader(const Json&& value, std::string basePath = "$", JsonReadOptions options = {}) = delete;

    // Keys of the top object that the caller reads itself ("type", "enabled").
    void SkipKey(std::string key) { skippedKeys.push_back(std::move(key)); }

    // Reads the value into v (a record, a component, a vector, a number...).
    // True when no error was found; v may be partly filled otherwise.
    template <class T>
    bool Read(T& v) {
        BeginRoot();
        Field(nullptr, v);
        EndRoot();
        return errors.empty();
    }

    bool Ok() const { return errors.empty(); }
    const std::vector<JsonError>& Errors() const { return errors; }
    // "<path>: <reason>" of the first error, with " (and N more)" when there are more.
    std::string Summary() const;
    std::vector<JsonRefRequest>& RefRequests() { return refs; }

    using Reflector::Field;
    bool IsReading() const override { return true; }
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
    void EnterElement(int index) override;
    void LeaveElement() override;
    void LeaveArray() override;
    void EnumField(const char* name, int& value, std::span<const EnumEntry> entries) override;
    void ObjectRef(const char* name, GameObject* current, Func<void(GameObject*)> assign) override;
    void ObjectRefOfType(const char* name, GameObject* current, Func<void(GameObject*)> assign,
                         RefMatcher matches) override;

    // Value parsers shared with the blueprint builder, which reads node keys
    // (position, rotation, scale) without a record. False with reason set.
    static bool ParseVec(const Json& v, float* out, int count, std::string& reason);
    static bool ParseEuler(const Json& v, Quat& out, std::string& reason);
    static bool ParseColor(const Json& v, Color& out, std::string& reason);

private:
    enum class FrameKind { Value, Object, Array };
    struct Frame {
        FrameKind kind = FrameKind::Value;
        const Json* node = nullptr;
        std::size_t pathLength = 0;
        std::vector<std::string_view> visited;  // object frames: keys that a field read
        bool root = false;
    };

    void BeginRoot();
    void EndRoot();
    // The value a field names: the current element for a null name, else a key
    // of the current object (marked as read). Null when absent.
    const Json* Lookup(const char* name);
    std::string PathOf(const char* name) const;
    void Fail(const char* name, std::string reason);
    void CheckUnknownKeys(const Frame& f);
    template <class T>
    void ReadNumber(const char* name, T& v);
    template <int N, class V>
    void ReadVec(const char* name, V& v);

    const Json& rootValue;
    std::string path;
    JsonReadOptions options;
    std::vector<Frame> frames;
    std::vector<std::string> skippedKeys;
    std::vector<JsonError> errors;
    std::vector<JsonRefRequest> refs;
};

}  // namespace tt
