/*
 * Reads a parsed document into typed fields, driven by the calls a Reflect() makes. A stack of
 * frames follows the Enter and Leave calls, and one path string grows and shrinks with it, so an
 * error can name its place. Each field goes through Lookup; if it is missing or has the wrong
 * shape, the caller's variable keeps its value, and a wrong shape also adds to errors, so one pass
 * can report several problems. Object references are only queued in refs. An Enter that succeeded
 * needs its Leave, innermost first; one that failed pushed no frame and must not be left.
 */
#include "engine/json_reader.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace tt {

namespace {

std::string EntryList(std::span<const EnumEntry> entries) {
    std::string out;
    for (const EnumEntry& e : entries) {
        if (!out.empty()) out += ", ";
        out += e.name;
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Decides by the ending alone and with case: spawnCount and poolCapacity match, plain count does
// not.
bool IsCountName(std::string_view name) {
    return EndsWith(name, "Count") || EndsWith(name, "Capacity");
}

std::string Got(const Json& v) {
    return std::string(", got ") + JsonKindName(v);
}

}  // namespace

// out is written only on success and reason only on failure. For a float, 1e39 is a fine double
// but lies above the float maximum of about 3.4e38, so it is refused.
template <class T>
bool JsonToNumber(const Json& n, T& out, std::string& reason) {
    if (!n.is_number()) {
        reason = "expected a number" + Got(n);
        return false;
    }
    if constexpr (std::is_floating_point_v<T>) {
        // The parser refuses infinities, but a double still overflows a float.
        const double d = n.get<double>();
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            reason = n.dump() + " is out of range";
            return false;
        }
        out = static_cast<T>(d);
        return true;
    } else {
        static_assert(std::is_signed_v<T>, "saved and authored integers are signed");
        constexpr auto lo = std::numeric_limits<T>::min();
        constexpr auto hi = std::numeric_limits<T>::max();
        // Has to be tested before is_number_integer(), which is true for unsigned values as well.
        // The parser stores non-negative integers as unsigned, so this is the usual branch; for an
        // int, 4294967295 is above 2147483647 and is refused.
        if (n.is_number_unsigned()) {
            // Read as unsigned: a huge value must not wrap into a small negative one.
            const auto u = n.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(hi)) {
                reason = n.dump() + " is out of range";
                return false;
            }
            out = static_cast<T>(u);
        } else if (n.is_number_integer()) {
            const auto i = n.get<std::int64_t>();
            if (i < static_cast<std::int64_t>(lo) || i > static_cast<std::int64_t>(hi)) {
                reason = n.dump() + " is out of range";
                return false;
            }
            out = static_cast<T>(i);
        } else {
            // A number written as a float is accepted for an integer when it is whole: 1e3 reads
            // as 1000, while 2.5 is refused.
            const double d = n.get<double>();
            if (std::floor(d) != d) {
                reason = "expected a whole number, got " + n.dump();
                return false;
            }
            // lo is -2^(bits-1), exact in a double; so is -lo, one past hi. Converting
            // a double outside [lo, -lo) to T is undefined, so test before the cast.
            if (!(d >= static_cast<double>(lo) && d < -static_cast<double>(lo))) {
                reason = n.dump() + " is out of range";
                return false;
            }
            out = static_cast<T>(d);
        }
        return true;
    }
}

// The template body lives in this source file, so other files can link only to the types listed
// here; a new number type needs its own line.
template bool JsonToNumber<int>(const Json&, int&, std::string&);
template bool JsonToNumber<std::int64_t>(const Json&, std::int64_t&, std::string&);
template bool JsonToNumber<float>(const Json&, float&, std::string&);
template bool JsonToNumber<double>(const Json&, double&, std::string&);

JsonReader::JsonReader(const Json& value, std::string basePath, JsonReadOptions opts)
    : rootValue(value), path(std::move(basePath)), options(opts) {}

// Shows the first error in full and counts the others: three errors end in "(and 2 more)". Empty
// when nothing failed.
std::string JsonReader::Summary() const {
    if (errors.empty()) return {};
    std::string s = errors.front().path + ": " + errors.front().reason;
    if (errors.size() > 1) s += " (and " + std::to_string(errors.size() - 1) + " more)";
    return s;
}

// Drops frames left from an earlier read but keeps errors and refs, which go on collecting. Frames
// hold pointers into the document, so it must not change until EndRoot.
void JsonReader::BeginRoot() {
    frames.clear();
    Frame f;
    f.kind = FrameKind::Value;
    f.node = &rootValue;
    f.pathLength = path.size();
    f.root = true;
    frames.push_back(std::move(f));
}

void JsonReader::EndRoot() {
    assert(frames.size() == 1 && "unbalanced Enter/Leave in a Reflect()");
    frames.clear();
}

std::string JsonReader::PathOf(const char* name) const {
    return name ? path + "." + name : path;
}

void JsonReader::Fail(const char* name, std::string reason) {
    errors.push_back({PathOf(name), std::move(reason)});
}

// Null means the key is missing, which callers treat as "keep the current value", not as an error.
// A null name asks for the frame's own value, as for an array element that is a plain number.
const Json* JsonReader::Lookup(const char* name) {
    Frame& top = frames.back();
    if (!name) {
        assert(top.kind == FrameKind::Value && "a nameless field outside an array element");
        return top.node;
    }
    assert(top.kind == FrameKind::Object && "a named field outside an object");
    // Noted before the search, so that a field the file leaves out still appears in the list of
    // known names.
    top.visited.emplace_back(name);
    auto it = top.node->find(name);
    return it == top.node->end() ? nullptr : &*it;
}

// Compares the keys in the file with the names asked for, so it is right only after the object's
// last field was read. For a misspelt key the reason reads like: unknown field 'sped' (known:
// speed, range).
void JsonReader::CheckUnknownKeys(const Frame& f) {
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
        const std::string& key = it.key();
        if (IsJsonCommentKey(key)) continue;
        bool known = false;
        for (std::string_view v : f.visited)
            if (v == key) {
                known = true;
                break;
            }
        // skippedKeys excuses keys in the document's outermost object only; the same key deeper
        // down is still reported.
        if (!known && f.root)
            for (const std::string& s : skippedKeys)
                if (s == key) {
                    known = true;
                    break;
                }
        if (known) continue;
        std::string reason = "unknown field '" + key + "'";
        if (!f.visited.empty()) {
            reason += " (known: ";
            for (std::size_t i = 0; i < f.visited.size(); ++i) {
                if (i) reason += ", ";
                reason += f.visited[i];
            }
            reason += ")";
        }
        errors.push_back({path + "." + key, std::move(reason)});
    }
}

void JsonReader::Field(const char* name, bool& v) {
    const Json* n = Lookup(name);
    if (!n) return;
    if (!n->is_boolean()) return Fail(name, "expected true or false" + Got(*n));
    v = n->get<bool>();
}

template <class T>
void JsonReader::ReadNumber(const char* name, T& v) {
    const Json* n = Lookup(name);
    if (!n) return;
    if (!n->is_number()) return Fail(name, "expected a number" + Got(*n));
    std::string reason;
    T read{};
    if (!JsonToNumber(*n, read, reason)) return Fail(name, std::move(reason));
    // The limit covers integer fields whose name marks them as a count; a maxCount of 0 or less
    // turns it off. With a limit of 1000, a spawnCount of 5000 is refused and v stays as it was.
    // Nameless array elements are not limited.
    if constexpr (std::is_integral_v<T>) {
        if (options.maxCount > 0 && name && IsCountName(name) && read > options.maxCount)
            return Fail(name, n->dump() + " is above the limit of " + std::to_string(options.maxCount) +
                                  " for a count");
    }
    v = read;
}

void JsonReader::Field(const char* name, int& v) {
    ReadNumber(name, v);
}
void JsonReader::Field(const char* name, std::int64_t& v) {
    ReadNumber(name, v);
}
void JsonReader::Field(const char* name, float& v) {
    ReadNumber(name, v);
}
void JsonReader::Field(const char* name, double& v) {
    ReadNumber(name, v);
}

void JsonReader::Field(const char* name, std::string& v) {
    const Json* n = Lookup(name);
    if (!n) return;
    if (!n->is_string()) return Fail(name, "expected a string" + Got(*n));
    v = n->get_ref<const std::string&>();
}

// count indexes shapes, so it may not exceed 4. On failure out may already hold the first
// elements, so callers pass a temporary. Given [1, 2] for a count of 3, the reason is "expected
// [x, y, z], got an array of 2".
bool JsonReader::ParseVec(const Json& v, float* out, int count, std::string& reason) {
    static const char* const shapes[] = {"", "[x]", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
    if (!v.is_array() || static_cast<int>(v.size()) != count) {
        reason = std::string("expected ") + shapes[count] + Got(v);
        if (v.is_array()) reason += " of " + std::to_string(v.size());
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const Json& e = v[static_cast<std::size_t>(i)];
        if (!e.is_number()) {
            reason = std::string("expected ") + shapes[count] + ", element " + std::to_string(i) + " is " +
                     JsonKindName(e);
            return false;
        }
        // reason comes back with the number's own complaint, which is then wrapped with the
        // expected shape and the element index.
        if (!JsonToNumber(e, out[i], reason)) {
            reason =
                std::string("expected ") + shapes[count] + ", element " + std::to_string(i) + ": " + reason;
            return false;
        }
    }
    return true;
}

bool JsonReader::ParseEuler(const Json& v, Quat& out, std::string& reason) {
    float e[3] = {0, 0, 0};
    if (!ParseVec(v, e, 3, reason)) {
        reason += " (Euler angles in degrees)";
        return false;
    }
    out = math::Euler(e[0], e[1], e[2]);
    return true;
}

bool JsonReader::ParseColor(const Json& v, Color& out, std::string& reason) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // i steps over digit pairs while k steps over channels. In "#FF8000", FF gives 255/255
            // = 1, 80 gives 128/255, about 0.502, and 00 gives 0; alpha keeps its 1. A bad digit
            // leaves a meaningless number in c, but ok then keeps it from being used.
            for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) ok = false;
                c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = Color(c[0], c[1], c[2], c[3]);
                return true;
            }
        }
        reason = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"";
        return false;
    }
    // Three numbers leave alpha at 1. Components are taken as written, with no clamping to 0..1.
    // If an element is not a number, its detail is dropped for the general message below.
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        std::string ignored;
        if (ParseVec(v, c, static_cast<int>(v.size()), ignored)) {
            out = Color(c[0], c[1], c[2], c[3]);
            return true;
        }
    }
    reason = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]" + Got(v);
    return false;
}

template <int N, class V>
void JsonReader::ReadVec(const char* name, V& v) {
    const Json* n = Lookup(name);
    if (!n) return;
    // Parsed into a temporary so that a bad third element cannot leave v half changed.
    float tmp[N];
    std::string reason;
    if (!ParseVec(*n, tmp, N, reason)) return Fail(name, std::move(reason));
    for (int i = 0; i < N; ++i) v[i] = tmp[i];
}

void JsonReader::Field(const char* name, Vec2& v) {
    ReadVec<2>(name, v);
}
void JsonReader::Field(const char* name, Vec3& v) {
    ReadVec<3>(name, v);
}
void JsonReader::Field(const char* name, Vec4& v) {
    ReadVec<4>(name, v);
}

void JsonReader::Field(const char* name, Quat& v) {
    const Json* n = Lookup(name);
    if (!n) return;
    std::string reason;
    if (!ParseEuler(*n, v, reason)) Fail(name, std::move(reason));
}

void JsonReader::Field(const char* name, Color& v) {
    const Json* n = Lookup(name);
    if (!n) return;
    std::string reason;
    if (!ParseColor(*n, v, reason)) Fail(name, std::move(reason));
}

bool JsonReader::EnterObject(const char* name) {
    // Only a nameless object entered directly from the root frame is the document's outermost one;
    // it inherits the root mark that lets skippedKeys apply. A named object never gets it.
    bool fromRoot = frames.back().root && frames.back().kind == FrameKind::Value;
    const Json* n = Lookup(name);
    if (!n) return false;
    if (!n->is_object()) {
        Fail(name, "expected an object" + Got(*n));
        return false;
    }
    Frame f;
    f.kind = FrameKind::Object;
    f.node = n;
    // The length before the name is appended, so that leaving the object cuts the path back to its
    // parent.
    f.pathLength = path.size();
    f.root = fromRoot && !name;
    if (name) path += std::string(".") + name;
    frames.push_back(std::move(f));
    return true;
}

void JsonReader::LeaveObject() {
    assert(frames.back().kind == FrameKind::Object);
    // Has to run before the path is cut back, because the errors it adds are built on this
    // object's path.
    if (options.rejectUnknownKeys) CheckUnknownKeys(frames.back());
    path.resize(frames.back().pathLength);
    frames.pop_back();
}

// Returns -1 when the key is missing or is no array; no frame is pushed then. A null counts as an
// empty array: it returns 0 but does push a frame, so LeaveArray is still due. Callers must tell
// the two apart.
int JsonReader::EnterArray(const char* name, int) {
    const Json* n = Lookup(name);
    if (!n) return -1;
    if (!n->is_array() && !n->is_null()) {
        Fail(name, "expected an array" + Got(*n));
        return -1;
    }
    Frame f;
    f.kind = FrameKind::Array;
    f.node = n;
    f.pathLength = path.size();
    if (name) path += std::string(".") + name;
    frames.push_back(std::move(f));
    return n->is_null() ? 0 : static_cast<int>(n->size());
}

// index must lie below the count EnterArray returned, since the element access does not check it.
// Element 2 of "$.items" reads under "$.items[2]". arr refers into frames, so it must not be used
// once the new frame is pushed.
void JsonReader::EnterElement(int index) {
    const Frame& arr = frames.back();
    assert(arr.kind == FrameKind::Array);
    Frame f;
    f.kind = FrameKind::Value;
    f.node = &(*arr.node)[static_cast<std::size_t>(index)];
    f.pathLength = path.size();
    path += '[';
    path += std::to_string(index);
    path += ']';
    frames.push_back(std::move(f));
}

void JsonReader::LeaveElement() {
    path.resize(frames.back().pathLength);
    frames.pop_back();
}

void JsonReader::LeaveArray() {
    assert(frames.back().kind == FrameKind::Array);
    path.resize(frames.back().pathLength);
    frames.pop_back();
}

// Accepts an exact, case-sensitive member name or the member's integer value; a float is refused
// even when whole, so 2.0 does not stand for member 2.
void JsonReader::EnumField(const char* name, int& value, std::span<const EnumEntry> entries) {
    const Json* n = Lookup(name);
    if (!n) return;
    if (n->is_string()) {
        const std::string& s = n->get_ref<const std::string&>();
        for (const EnumEntry& e : entries)
            if (s == e.name) {
                value = e.value;
                return;
            }
        return Fail(name, "unknown member '" + s + "' (one of " + EntryList(entries) + ")");
    }
    if (n->is_number_integer()) {
        int i = 0;
        std::string reason;
        // An integer too large for int cannot equal a member's value, so it gets the same message
        // as one that is merely not listed.
        if (!JsonToNumber(*n, i, reason))
            return Fail(name, n->dump() + " is no member (one of " + EntryList(entries) + ")");
        for (const EnumEntry& e : entries)
            if (i == e.value) {
                value = e.value;
                return;
            }
        return Fail(name, n->dump() + " is no member (one of " + EntryList(entries) + ")");
    }
    Fail(name, "expected a member name or number" + Got(*n));
}

void JsonReader::ObjectRef(const char* name, GameObject* current, Func<void(GameObject*)> assign) {
    ObjectRefOfType(name, current, std::move(assign), nullptr);
}

// Checks the shape and queues a request; assign is not called here, so the field does not change
// during the read. A JSON null is queued too, with target left at its default, while a missing key
// queues nothing.
void JsonReader::ObjectRefOfType(const char* name, GameObject*, Func<void(GameObject*)> assign,
                                 RefMatcher matches) {
    const Json* n = Lookup(name);
    if (!n) return;
    if (!n->is_null() && !n->is_string())
        return Fail(name, "expected an object path string or null" + Got(*n));
    JsonRefRequest r;
    if (n->is_string()) r.target = n->get_ref<const std::string&>();
    // Stored as text now, because path will have moved on by the time the request is handled.
    r.jsonPath = PathOf(name);
    r.assign = std::move(assign);
    r.matches = matches;
    refs.push_back(std::move(r));
}

}  // namespace tt
