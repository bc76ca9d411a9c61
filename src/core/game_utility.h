// GameUtility: jump heights for items and money flying to a station or onto
// a carry point, and squared distances. Stateless; any phase.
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
    static float DistanceSqr(const Vec3& a, const Vec3& b) { return math::SqrDistance(a, b); }
    static Vec3 FlattenY(const Vec3& v) { return {v.x, 0.0f, v.z}; }
};

}  // namespace tt
