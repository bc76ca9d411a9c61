#include "characters/camera_framing.h"

#include <algorithm>
#include <cmath>

namespace tt {

namespace {
// Keeps the top screen row below the horizon and the bottom row in front of the camera.
constexpr float MIN_ROW_ANGLE_DEGREES = 2.0f;
constexpr float MAX_ROW_ANGLE_DEGREES = 89.5f;
constexpr float MAX_DISTANCE = 400.0f;
constexpr int DISTANCE_SEARCH_STEPS = 40;

struct Geometry {
    float sinPitch = 0, cosPitch = 0, tanHalfV = 0, tanHalfH = 0;
};

Geometry GeometryOf(const CameraFramingInput& in) {
    const float pitch = std::clamp(in.pitchDegrees, 5.0f, 89.0f) * math::DEG2RAD;
    const float halfV = std::clamp(in.verticalFovDegrees, 1.0f, 150.0f) * 0.5f * math::DEG2RAD;
    Geometry g;
    g.sinPitch = std::sin(pitch);
    g.cosPitch = std::cos(pitch);
    g.tanHalfV = std::tan(halfV);
    g.tanHalfH = std::max(in.aspect, 0.05f) * g.tanHalfV;
    return g;
}

// Ground z of a screen row per metre of camera distance, relative to the focus.
float RowFactor(const CameraFramingInput& in, const Geometry& g, float heightShare) {
    const float ndcY = 2.0f * heightShare - 1.0f;
    float below = std::clamp(in.pitchDegrees, 5.0f, 89.0f) - std::atan(ndcY * g.tanHalfV) * math::RAD2DEG;
    below = std::clamp(below, MIN_ROW_ANGLE_DEGREES, MAX_ROW_ANGLE_DEGREES) * math::DEG2RAD;
    return g.sinPitch / std::tan(below) - g.cosPitch;
}

// The focus z for a distance: a floor that fits between the safe rows is
// centred there (all of it seen, she always clear of the HUD and the stick);
// otherwise the target is followed without showing ground beyond the floor
// (the floor's ends may reach into the HUD bands, never under them), and she
// stays inside the safe rows whatever that costs.
float FocusZ(const CameraFramingInput& in, const Geometry& g, float distance) {
    const float kNear = RowFactor(in, g, std::clamp(in.hudBottom, 0.0f, 0.45f)) * distance;
    const float kFar = RowFactor(in, g, 1.0f - std::clamp(in.hudTop, 0.0f, 0.45f)) * distance;
    const float sNear = RowFactor(in, g, in.safeBottom) * distance;
    const float sFar = RowFactor(in, g, 1.0f - in.safeTop) * distance;
    const float zMin = in.boundsMin.y, zMax = in.boundsMax.y;
    const float middle = 0.5f * (zMin + zMax);
    if (sFar - sNear >= zMax - zMin) return middle - 0.5f * (sNear + sFar);
    const float lo = zMin - kNear, hi = zMax - kFar;
    const float wanted =
        in.target.z + (in.lookAhead.z - in.target.z) * std::clamp(in.lookAheadShare, 0.0f, 1.0f);
    const float z = lo <= hi ? std::clamp(wanted, lo, hi) : middle - 0.5f * (kNear + kFar);
    return std::clamp(z, in.target.z - sFar, in.target.z - sNear);
}

// Half the visible width on the ground row at z, for a camera at distance from focusZ.
float HalfWidthAt(const Geometry& g, float distance, float focusZ, float z) {
    const float height = distance * g.sinPitch;
    const float cameraZ = focusZ - distance * g.cosPitch;
    const float depth = height * g.sinPitch + (z - cameraZ) * g.cosPitch;
    return depth * g.tanHalfH;
}

// The focus x: the floor's middle when its width fits on her row, else
// her x, held back so that her row never shows ground beyond a side edge.
float FocusX(const CameraFramingInput& in, const Geometry& g, float distance, float focusZ) {
    const float middle = 0.5f * (in.boundsMin.x + in.boundsMax.x);
    const float nearZ = focusZ + RowFactor(in, g, 0.0f) * distance;
    const float farZ = focusZ + RowFactor(in, g, 1.0f) * distance;
    const float row = std::clamp(in.target.z, nearZ, farZ);
    const float halfView = HalfWidthAt(g, distance, focusZ, row);
    const float halfFloor = 0.5f * (in.boundsMax.x - in.boundsMin.x);
    if (halfView >= halfFloor) return middle;
    const float wanted =
        in.target.x + (in.lookAhead.x - in.target.x) * std::clamp(in.lookAheadShare, 0.0f, 1.0f);
    // She keeps a fifth of the half view clear of the side edges.
    const float keep = 0.8f * halfView;
    const float x = std::clamp(wanted, in.target.x - keep, in.target.x + keep);
    return std::clamp(x, in.boundsMin.x + halfView, in.boundsMax.x - halfView);
}

bool WidthFits(const CameraFramingInput& in, const Geometry& g, float distance) {
    const float focusZ = FocusZ(in, g, distance);
    const float nearestRow = std::max(focusZ + RowFactor(in, g, 0.0f) * distance, in.boundsMin.y);
    const float halfWidth = 0.5f * (in.boundsMax.x - in.boundsMin.x);
    return HalfWidthAt(g, distance, focusZ, nearestRow) >= halfWidth;
}
}  // namespace

float CameraFraming::GroundZAt(const CameraFramingInput& in, float distance, float heightShare) {
    return RowFactor(in, GeometryOf(in), heightShare) * distance;
}

CameraFrame CameraFraming::Frame(const CameraFramingInput& in) {
    const Geometry g = GeometryOf(in);
    // The visible width on any floor row grows with the distance: the
    // smallest distance that fits is found by halving the interval.
    float lo = std::max(in.minDistance, 0.1f), hi = MAX_DISTANCE;
    if (!WidthFits(in, g, lo)) {
        for (int i = 0; i < DISTANCE_SEARCH_STEPS; ++i) {
            const float mid = 0.5f * (lo + hi);
            (WidthFits(in, g, mid) ? hi : lo) = mid;
        }
        lo = hi;
    }
    // Farther than readable: the view follows her sideways instead.
    if (in.maxDistance > 0.0f) lo = std::max(std::min(lo, in.maxDistance), std::max(in.minDistance, 0.1f));
    CameraFrame f;
    f.distance = lo;
    const float focusZ = FocusZ(in, g, f.distance);
    f.focus = {FocusX(in, g, f.distance, focusZ), 0.0f, focusZ};
    f.position = f.focus - Vec3(0.0f, -g.sinPitch, g.cosPitch) * f.distance;
    f.nearZ = focusZ + RowFactor(in, g, 0.0f) * f.distance;
    f.farZ = focusZ + RowFactor(in, g, 1.0f) * f.distance;
    return f;
}

}  // namespace tt
