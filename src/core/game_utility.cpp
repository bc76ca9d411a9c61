/*
 * Works out how high an object should jump and lowers that height when the flight would climb too
 * far up the screen. Both GetJumpPower variants build a wished power from the higher end and the
 * configured AnimJumpPower, then pass world positions to FitJumpOnScreen. That samples the arc
 * through the main camera and bisects for a lower power if needed.
 */
#include "core/game_utility.h"

#include <algorithm>

#include "core/configuration_service.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt {

float GameUtility::GetJumpPower(const Transform* obj, const Vec3& targetPos) {
    float height = std::min(std::max(obj->Position().y, targetPos.y), 3.0f);
    // The length of the scale vector, not one axis: an unscaled object already contributes about
    // 1.73 times AnimJumpPower.
    const float power =
        height + glm::length(obj->LocalScale()) * ConfigurationService::Configurations().AnimJumpPower;
    return FitJumpOnScreen(obj->Position(), targetPos, power);
}

float GameUtility::GetJumpPowerLocal(const Transform* obj, const Vec3& targetPos) {
    float height = std::min(std::max(obj->Position().y, targetPos.y), 2.0f);
    const float power = height + ConfigurationService::Configurations().AnimJumpPower;
    // A local jump rises along its parent's up, which stays the world's up for carriers.
    const Transform* parent = obj->parent();
    // targetPos is in the parent's space, but the screen test needs world points. The height above
    // still uses the local y.
    const Vec3 to = parent ? parent->TransformPoint(targetPos) : targetPos;
    return FitJumpOnScreen(obj->Position(), to, power);
}

namespace {
constexpr float ARC_SAMPLE_STEP = 0.0625f;
// The highest screen row (share of the height) the arc reaches, sampled along it.
float ArcTop(const Camera& cam, Vec2 screen, const Vec3& from, const Vec3& to, float power) {
    // Stays 0 when every sample is behind the camera, which counts as fitting.
    float top = 0.0f;
    for (float u = ARC_SAMPLE_STEP; u < 1.0f; u += ARC_SAMPLE_STEP) {
        // 4u(1-u) is 0 at both ends and 1 halfway, so power is the rise above the straight line;
        // at u = 0.25 it is three quarters of that.
        const Vec3 p = from + (to - from) * u + Vec3(0.0f, power * 4.0f * u * (1.0f - u), 0.0f);
        const Vec3 s = cam.WorldToScreenPoint(p, screen);
        if (s.z > 0.0f) top = std::max(top, s.y / screen.y);
    }
    return top;
}
// Each step halves the interval, so 12 leave 1/4096 of it: under 0.002 for a power of 6.
constexpr int FIT_STEPS = 12;
}  // namespace

float GameUtility::FitJumpOnScreen(const Vec3& from, const Vec3& to, float power) {
    const Camera* cam = Camera::main();
    const InputState& in = World::Current().Input();
    // A power already at or below the minimum is returned as it is, not raised.
    if (!cam || in.ScreenWidth() <= 0 || in.ScreenHeight() <= 0 || power <= MIN_JUMP_POWER) return power;
    const Vec2 screen(static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight()));
    // Keeps a fitting power exact and establishes that hi does not fit before the search.
    if (ArcTop(*cam, screen, from, to, power) <= TOP_SCREEN_SHARE) return power;
    float lo = MIN_JUMP_POWER, hi = power;
    for (int i = 0; i < FIT_STEPS; ++i) {
        const float mid = 0.5f * (lo + hi);
        (ArcTop(*cam, screen, from, to, mid) <= TOP_SCREEN_SHARE ? lo : hi) = mid;
    }
    // The highest power tested to fit, or MIN_JUMP_POWER, itself untested, if no midpoint did.
    return lo;
}

}  // namespace tt
