// Vector, quaternion and scalar helpers shared by the engine and the game.
// Conventions: Y is up, a transform's forward is its local +Z, angles passed
// in degrees where a name says so (Euler, AngleAxis), radians otherwise.
#pragma once
#define GLM_ENABLE_EXPERIMENTAL
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace tt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;
constexpr float EPSILON = 1e-5f;

inline Vec3 Forward() {
    return {0, 0, 1};
}
inline Vec3 Up() {
    return {0, 1, 0};
}
inline Vec3 Right() {
    return {1, 0, 0};
}
inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline Vec3 MoveTowards(const Vec3& cur, const Vec3& target, float maxDelta) {
    Vec3 d = target - cur;
    float len = glm::length(d);
    if (len <= maxDelta || len < EPSILON) return target;
    return cur + d / len * maxDelta;
}
inline float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
inline float SqrDistance(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return glm::dot(d, d);
}
inline float Magnitude(const Vec3& v) {
    return glm::length(v);
}
inline Vec3 Normalized(const Vec3& v) {
    float len = glm::length(v);
    return len < EPSILON ? Vec3(0) : v / len;
}
inline Vec3 Flat(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}
inline Vec3 ClampMagnitude(const Vec3& v, float maxLen) {
    float len = glm::length(v);
    return len > maxLen && len > 0 ? v * (maxLen / len) : v;
}
inline Vec2 ClampMagnitude(const Vec2& v, float maxLen) {
    float len = glm::length(v);
    return len > maxLen && len > 0 ? v * (maxLen / len) : v;
}

// Rotation from Euler angles in degrees (applied Z, then X, then Y, like the editor shows them).
inline Quat Euler(float xDeg, float yDeg, float zDeg) {
    return glm::angleAxis(yDeg * DEG2RAD, Up()) * glm::angleAxis(xDeg * DEG2RAD, Right()) *
           glm::angleAxis(zDeg * DEG2RAD, Forward());
}
inline Quat Euler(const Vec3& deg) {
    return Euler(deg.x, deg.y, deg.z);
}
inline Quat AngleAxis(float deg, const Vec3& axis) {
    return glm::angleAxis(deg * DEG2RAD, Normalized(axis));
}
// Rotation whose forward (+Z) looks along dir with the given up.
inline Quat LookRotation(const Vec3& dir, const Vec3& up = Up()) {
    Vec3 f = Normalized(dir);
    if (glm::length(f) < EPSILON) return Identity();
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < EPSILON) r = Right();
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}
inline float Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * RAD2DEG;
}
inline Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}
inline Quat RotateTowards(const Quat& from, const Quat& to, float maxDeg) {
    float angle = Angle(from, to);
    if (angle < EPSILON) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDeg / angle));
}
// Signed yaw in degrees of a direction on the ground plane (0 = +Z, 90 = +X).
inline float Yaw(const Vec3& dir) {
    return std::atan2(dir.x, dir.z) * RAD2DEG;
}

}  // namespace math
}  // namespace tt
