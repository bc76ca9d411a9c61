/*
 * Distance tests compare squares to avoid a square root, and the remaining helpers map,
 * interpolate and format numbers. Nothing is kept between calls; only RandomOnCircleXZ depends on
 * outside state, the random generator. FormatNumber picks a thousands group and leaves the digits
 * to TwoDecimals.
 */
#include "core/game_math.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/random.h"
#include "engine/transform.h"

namespace tt {

// Squaring loses the sign, so a range of -5 behaves like 5.
bool GameMath::IsInRange(const Vec3& a, const Vec3& b, float range, bool inclusive) {
    float d = math::SqrDistance(a, b), r = range * range;
    return inclusive ? d <= r : d < r;
}
bool GameMath::IsInRange(const Transform* a, const Transform* b, float range, bool inclusive) {
    return IsInRange(a->Position(), b->Position(), range, inclusive);
}
// The opposite of IsInRange only when the inclusive flags differ. At distance 5 and range 5 both
// are false by default, and both are true when inclusive.
bool GameMath::IsOutRange(const Vec3& a, const Vec3& b, float range, bool inclusive) {
    float d = math::SqrDistance(a, b), r = range * range;
    return inclusive ? d >= r : d > r;
}
bool GameMath::IsOutRange(const Transform* a, const Transform* b, float range, bool inclusive) {
    return IsOutRange(a->Position(), b->Position(), range, inclusive);
}

// Gives a point on the rim, never inside the disc, as an offset from the origin; callers add their
// own centre.
Vec3 GameMath::RandomOnCircleXZ(float radius) {
    float theta = Random::Range(0.0f, 2.0f * math::PI);
    return {std::cos(theta) * radius, 0.0f, std::sin(theta) * radius};
}

// Not clamped: from 10..20 to 0..100, 15 gives 50 and 25 gives 150.
float GameMath::MapBetweenValues(float val, float valMin, float valMax, float targetMin, float targetMax) {
    // Equal bounds would divide by zero.
    if (valMax == valMin) return targetMin;
    return (val - valMin) / (valMax - valMin) * (targetMax - targetMin) + targetMin;
}

// The curve starts and ends on the outer points but is only pulled towards control: at t = 0.5 the
// weights are 0.25, 0.5 and 0.25.
Vec3 GameMath::LerpQuadraticBezier(const Vec3& start, const Vec3& control, const Vec3& end, float t) {
    t = math::Clamp01(t);
    float u = 1.0f - t;
    return u * u * start + 2.0f * u * t * control + t * t * end;
}

namespace {
std::string TwoDecimals(double v) {
    // The fixed two decimals guarantee a point, so stripping zeros stops there: "100.00" becomes
    // "100", not "1".
    std::string s = fmt::format("{:.2f}", std::round(v * 100.0) / 100.0);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.001 rounds to "-0.00" and is trimmed to "-0".
    if (s == "-0") s = "0";
    return s;
}
}  // namespace

std::string GameMath::FormatNumber(double number) {
    static const char* SUFFIXES[] = {"K", "M", "B", "T", "q", "Q", "s", "S", "O", "N", "d", "D", "U", "V"};
    double magnitude = std::fabs(number);
    // Also keeps zero away from log10.
    if (magnitude < 1.0) return TwoDecimals(number);
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    if (exponent < 3) return TwoDecimals(number);
    int group = exponent / 3;
    // Past the last suffix the number itself grows: 1e45 prints as "1000V".
    if (group > 14) group = 14;
    double scaled = number / std::pow(1000.0, group);
    return TwoDecimals(scaled) + SUFFIXES[group - 1];
}

// Zero and negative numbers give 0; 1234 gives 4.
int GameMath::GetNumberOfDigit(long long number) {
    int n = 0;
    while (number > 0) {
        ++n;
        number /= 10;
    }
    return n;
}

}  // namespace tt
