/*
 * Turns the fields a record reports into a JSON tree. Each Field call asks Slot for a place in the
 * innermost open object or array and stores its value there; floats, vectors, rotations and
 * colours go through static converters first. EnterObject and EnterArray push a frame, and the
 * matching Leave call must pop it.
 */
#include "engine/json_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/game_object.h"
#include "engine/transform.h"

namespace tt {

Vec3 EulerDegrees(const Quat& q) {
    // math::Euler builds Ry * Rx * Rz; read the angles back from that matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&m](int row, int col) { return m[col][row]; };
    // Element (1, 2) is -sin x; rounding can push it just past 1, where asin gives NaN.
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Near x = ±90 the y and z turns share one axis, so only their combination is known. All
        // of it goes into y: (90, 30, 10) reads back as (90, 20, 0), the same rotation.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return Vec3(x, y, z) * math::RAD2DEG;
}

Json JsonWriter::Number(float v) {
    if (!std::isfinite(v)) return Json(static_cast<double>(v));
    // The shortest text that reads back to the same float, so 0.1f is written as 0.1
    // (std::to_chars for float is missing from the web toolchain's library).
    char buf[32];
    // Nine significant digits identify any float, so the last pass always fits. For 0.1f the first
    // pass gives "0.1", which already reads back equal.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return Json(std::strtod(buf, nullptr));
}

Json JsonWriter::VecJson(const float* v, int count) {
    Json a = Json::array();
    for (int i = 0; i < count; ++i) a.push_back(Number(v[i]));
    return a;
}

// Rounds to thousandths of a degree: 29.99998 becomes 30 and 12.3456 becomes 12.346.
Json JsonWriter::EulerJson(const Quat& q) {
    Vec3 e = EulerDegrees(q);
    for (int i = 0; i < 3; ++i) {
        // Angles that are whole up to float noise read better as whole numbers.
        float r = std::round(e[i] * 1000.0f) / 1000.0f;
        if (std::fabs(r - e[i]) < 1e-3f) e[i] = r;
        if (e[i] == 0.0f) e[i] = 0.0f;  // no "-0"
    }
    return VecJson(&e.x, 3);
}

Json JsonWriter::ColorJson(const Color& c) {
    const float ch[4] = {c.r, c.g, c.b, c.a};
    int bytes[4];
    bool exact = true;
    for (int i = 0; i < 4; ++i) {
        float scaled = ch[i] * 255.0f;
        bytes[i] = static_cast<int>(std::lround(scaled));
        // Hex needs every channel to be exactly n/255. 0.5 scales to 127.5 and rounds to 128, but
        // 128/255 is not 0.5, so that colour is written as four floats.
        if (bytes[i] < 0 || bytes[i] > 255 || static_cast<float>(bytes[i]) / 255.0f != ch[i]) exact = false;
    }
    if (!exact) return VecJson(ch, 4);
    char buf[16];
    if (bytes[3] == 255)
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", bytes[0], bytes[1], bytes[2]);
    else
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", bytes[0], bytes[1], bytes[2], bytes[3]);
    return Json(buf);
}

std::string JsonWriter::PathFrom(const Transform* root, const Transform* target) {
    if (!root || !target || !target->IsChildOf(root)) return {};
    if (target == root) return ".";
    std::string out;
    // Climbs from target, putting each parent's name in front: "B", then "A/B". The IsChildOf test
    // ensures the climb meets root, whose own name is left out.
    for (const Transform* t = target; t != root; t = t->parent())
        out = out.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + out;
    return out;
}

// Without a name, each call on an array appends an element, so callers ask once per value. The
// reference lasts until the container grows; open frames stay valid because writes go to the
// innermost one.
Json& JsonWriter::Slot(const char* name) {
    Frame& top = frames.back();
    if (!name) {
        if (top.isArray) {
            top.node->push_back(nullptr);
            return top.node->back();
        }
        return *top.node;
    }
    return (*top.node)[name];
}

void JsonWriter::Field(const char* name, bool& v) {
    Slot(name) = v;
}
void JsonWriter::Field(const char* name, int& v) {
    Slot(name) = v;
}
void JsonWriter::Field(const char* name, std::int64_t& v) {
    Slot(name) = v;
}
void JsonWriter::Field(const char* name, float& v) {
    Slot(name) = Number(v);
}
void JsonWriter::Field(const char* name, double& v) {
    Slot(name) = v;
}
void JsonWriter::Field(const char* name, std::string& v) {
    Slot(name) = v;
}
void JsonWriter::Field(const char* name, Vec2& v) {
    Slot(name) = VecJson(&v.x, 2);
}
void JsonWriter::Field(const char* name, Vec3& v) {
    Slot(name) = VecJson(&v.x, 3);
}
void JsonWriter::Field(const char* name, Vec4& v) {
    Slot(name) = VecJson(&v.x, 4);
}
void JsonWriter::Field(const char* name, Quat& v) {
    Slot(name) = EulerJson(v);
}
void JsonWriter::Field(const char* name, Color& v) {
    Slot(name) = ColorJson(v);
}

bool JsonWriter::EnterObject(const char* name) {
    Json& slot = Slot(name);
    slot = Json::object();
    frames.push_back({&slot, false});
    return true;
}

void JsonWriter::LeaveObject() {
    frames.pop_back();
}

int JsonWriter::EnterArray(const char* name, int countWhenWriting) {
    Json& slot = Slot(name);
    slot = Json::array();
    frames.push_back({&slot, true});
    return countWhenWriting;
}

void JsonWriter::LeaveArray() {
    frames.pop_back();
}

void JsonWriter::EnumField(const char* name, int& value, std::span<const EnumEntry> entries) {
    if (!options.enumsAsNumbers)
        for (const EnumEntry& e : entries)
            if (e.value == value) {
                Slot(name) = e.name;
                return;
            }
    // Also reached when no entry has this value, so an unlisted number is kept.
    Slot(name) = value;
}

void JsonWriter::ObjectRef(const char* name, GameObject* current, Func<void(GameObject*)>) {
    Json& slot = Slot(name);
    slot = nullptr;
    if (!current) return;
    // The path is empty for a null refRoot or an object outside it. Such a ref becomes a handle
    // like "@12:3" with instanceRefs, and otherwise stays null.
    std::string p = PathFrom(options.refRoot, current->transform());
    if (!p.empty()) {
        slot = p;
    } else if (options.instanceRefs) {
        std::string handle = "@";
        handle += std::to_string(current->HandleIndex());
        handle += ':';
        handle += std::to_string(current->HandleGeneration());
        slot = handle;
    }
}

}  // namespace tt
