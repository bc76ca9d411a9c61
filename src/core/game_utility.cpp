#include "core/game_utility.h"

#include <algorithm>

#include "core/configuration_service.h"
#include "core/flight_ceiling.h"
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
constexpr int ARC_SAMPLES = 15;  // u = 1/16 ... 15/16
constexpr float ARC_SAMPLE_STEP = 1.0f / (ARC_SAMPLES + 1);

Vec3 ArcPoint(const Vec3& from, const Vec3& to, float power, float u) {
    return from + (to - from) * u + Vec3(0.0f, power * 4.0f * u * (1.0f - u), 0.0f);
}
// Screen row (share of the height) of a world point; -1 behind the camera.
float Row(const Camera& cam, Vec2 screen, const Vec3& p) {
    const Vec3 s = cam.WorldToScreenPoint(p, screen);
    return s.z > 0.0f ? s.y / screen.y : -1.0f;
}
// Whether every sampled point of the arc stays at or below its row limit.
bool ArcFits(const Camera& cam, Vec2 screen, const Vec3& from, const Vec3& to, float power,
             const float (&limit)[ARC_SAMPLES]) {
    for (int i = 0; i < ARC_SAMPLES; ++i)
        if (Row(cam, screen, ArcPoint(from, to, power, (i + 1) * ARC_SAMPLE_STEP)) > limit[i]) return false;
    return true;
}
constexpr int FIT_STEPS = 12;
}  // namespace

float GameUtility::FitJumpOnScreen(const Vec3& from, const Vec3& to, float power) {
    const Camera* cam = Camera::main();
    const InputState& in = World::Current().Input();
    if (!cam || in.ScreenWidth() <= 0 || in.ScreenHeight() <= 0 || power <= MIN_JUMP_POWER) return power;
    const Vec2 screen(static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight()));
    float limit[ARC_SAMPLES];
    for (float& l : limit) l = TOP_SCREEN_SHARE;
    if (FlightCeiling::IsAvailable() && FlightCeiling::Instance()->HasLine()) {
        // Under the back wall's top edge as the camera sees it above the same
        // spot, or under the flight's higher end where that is already above it.
        const FlightCeiling* ceiling = FlightCeiling::Instance();
        const float ends = std::max(Row(*cam, screen, from), Row(*cam, screen, to));
        for (int i = 0; i < ARC_SAMPLES; ++i) {
            const Vec3 below = from + (to - from) * ((i + 1) * ARC_SAMPLE_STEP);
            const float line = Row(*cam, screen, Vec3(below.x, ceiling->Height(), ceiling->BackZ()));
            if (line >= 0.0f) limit[i] = std::min(limit[i], std::max(line, ends));
        }
    }
    if (ArcFits(*cam, screen, from, to, power, limit)) return power;
    float lo = MIN_JUMP_POWER, hi = power;
    for (int i = 0; i < FIT_STEPS; ++i) {
        const float mid = 0.5f * (lo + hi);
        (ArcFits(*cam, screen, from, to, mid, limit) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace tt
