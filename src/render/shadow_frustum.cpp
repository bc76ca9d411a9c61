/*
 * Fits an orthographic light box around the part of the floor-to-ceiling slab that the camera
 * sees, and tests spheres against it. FitShadowFrustum turns the camera's four corner rays into
 * eight points, measures them in light space and snaps the box to texels. Contains reuses the
 * stored view matrix and bounds, so it needs a fitted frustum.
 */
#include "render/shadow_frustum.h"

#include <algorithm>
#include <cmath>

namespace tt::render {

bool ShadowFrustum::Contains(const Vec3& center, float radius) const {
    const Vec3 p = Vec3(View * Vec4(center, 1.0f));
    return p.x + radius >= left && p.x - radius <= right && p.y + radius >= bottom && p.y - radius <= top &&
           -p.z + radius >= nearZ && -p.z - radius <= farZ;
}

ShadowFrustum FitShadowFrustum(const Mat4& cameraViewProjection, const Vec3& lightDirection,
                               const ShadowFitSettings& s) {
    const Mat4 inv = glm::inverse(cameraViewProjection);
    auto unproject = [&](float x, float y, float z) {
        Vec4 p = inv * Vec4(x, y, z, 1.0f);
        return Vec3(p) / p.w;
    };

    // The visible part of the receiver slab: each corner ray, clipped to the slab.
    Vec3 points[8];
    int count = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            const Vec3 a = unproject(x, y, -1.0f);
            Vec3 b = unproject(x, y, 1.0f);
            if (math::Distance(a, b) > s.MaxDistance) b = a + math::Normalized(b - a) * s.MaxDistance;
            float t0 = 0.0f, t1 = 1.0f;
            const float dy = b.y - a.y;
            // A nearly level ray would divide by almost zero here, so it keeps its whole length.
            if (std::fabs(dy) > 1e-6f) {
                float tFloor = (s.FloorY - a.y) / dy, tCeiling = (s.CeilingY - a.y) / dy;
                if (tFloor > tCeiling) std::swap(tFloor, tCeiling);
                // A ray wholly outside the slab clamps both ends to the same value and adds one
                // point twice.
                t0 = std::clamp(tFloor, 0.0f, 1.0f);
                t1 = std::clamp(tCeiling, 0.0f, 1.0f);
            }
            points[count++] = a + (b - a) * t0;
            points[count++] = a + (b - a) * t1;
        }

    const Vec3 dir = math::Normalized(lightDirection);
    // lookAt needs an up vector that is not parallel to the light, so a near-vertical light uses
    // Z.
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    ShadowFrustum f;
    f.floorY = s.FloorY;
    // The eye stays at the origin, so the view changes only with the light. Camera movement
    // reaches the bounds alone, which the snapping below relies on.
    f.View = glm::lookAt(Vec3(0.0f), dir, up);

    Vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < count; ++i) {
        const Vec3 p = Vec3(f.View * Vec4(points[i], 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A square map whose side changes in whole metres and whose centre moves
    // in whole texels keeps the texel grid fixed in the world.
    const float side = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) + 0.5f);
    f.TexelWorldSize = side / static_cast<float>(std::max(s.MapSize, 1));
    const float cx = std::round((lo.x + hi.x) * 0.5f / f.TexelWorldSize) * f.TexelWorldSize;
    const float cy = std::round((lo.y + hi.y) * 0.5f / f.TexelWorldSize) * f.TexelWorldSize;
    f.left = cx - side * 0.5f;
    f.right = cx + side * 0.5f;
    f.bottom = cy - side * 0.5f;
    f.top = cy + side * 0.5f;
    // View space looks down -Z: distances in front are -z.
    f.nearZ = -hi.z - s.CasterReach;
    f.farZ = -lo.z + 0.5f;
    f.Projection = glm::ortho(f.left, f.right, f.bottom, f.top, f.nearZ, f.farZ);
    f.ViewProjection = f.Projection * f.View;
    return f;
}

}  // namespace tt::render
