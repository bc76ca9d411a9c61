// GameUtility: jump heights for items and money flying to a station or onto
// a carry point, and squared distances. Jumps are lowered (never slowed)
// where their arc would leave the top of the play camera's picture or climb
// above the floor's ceiling line, the back wall's top edge on screen (items
// flying away from the camera climb the screen). Stateless; any phase.
#pragma once
#include "engine/math.h"

namespace tt {

class Transform;

class GameUtility {
public:
    // min(max(object height, target height), 3) + |local scale| * AnimJumpPower.
    static float GetJumpPower(const Transform* obj, const Vec3& targetPos);
    // min(max(object height, target height), 2) + AnimJumpPower.
    static float GetJumpPowerLocal(const Transform* obj, const Vec3& targetPos);
    // The largest power up to `power` whose arc from `from` to `to` (world)
    // stays below the top TOP_SCREEN_SHARE of the main camera's picture and,
    // on a floor, below its FlightCeiling line seen above the same spot (or
    // below the flight's higher end where that is above the line already);
    // unchanged without a camera or a screen.
    static float FitJumpOnScreen(const Vec3& from, const Vec3& to, float power);
    static constexpr float TOP_SCREEN_SHARE = 0.95f;
    static constexpr float MIN_JUMP_POWER = 0.2f;

    static float DistanceSqr(const Vec3& a, const Vec3& b) { return math::SqrDistance(a, b); }
    static Vec3 FlattenY(const Vec3& v) { return {v.x, 0.0f, v.z}; }
};

}  // namespace tt
