// GameMath: distance tests and small numeric helpers shared by movement, AI
// and the HUD. Stateless; callable from any phase.
#pragma once
#include <string>

#include "engine/math.h"

namespace tt {

class Transform;

class GameMath {
public:
    static bool IsInRange(const Vec3& a, const Vec3& b, float range, bool inclusive = false);
    static bool IsInRange(const Transform* a, const Transform* b, float range, bool inclusive = false);
    static bool IsOutRange(const Vec3& a, const Vec3& b, float range, bool inclusive = false);
    static bool IsOutRange(const Transform* a, const Transform* b, float range, bool inclusive = false);
    static Vec3 RandomOnCircleXZ(float radius);
    static float MapBetweenValues(float val, float valMin, float valMax, float targetMin, float targetMax);
    static Vec3 LerpQuadraticBezier(const Vec3& start, const Vec3& control, const Vec3& end, float t);
    // "999.5", "1.5K", "2M": two decimals at most, trailing zeros dropped.
    static std::string FormatNumber(double number);
    static int GetNumberOfDigit(long long number);
};

}  // namespace tt
