// The sun's shadow box must cover everything the camera sees (or shadows
// vanish at the screen's edges) and keep its texel grid fixed in the world
// while the camera trails the player (or shadow edges crawl).
#include "render/shadow_frustum.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"

namespace tt::render {
namespace {

Mat4 TopDownViewProjection(const Vec3& target, float aspect = 540.0f / 960.0f) {
    const Vec3 eye = target + Vec3(0, 14, -9);
    const Mat4 view = Camera::ViewMatrixFor(eye, math::LookRotation(target - eye));
    return glm::perspective(40.0f * math::DEG2RAD, aspect, 0.3f, 120.0f) * view;
}

// Floor points whose projection lands on the screen.
std::vector<Vec3> VisibleFloorPoints(const Mat4& viewProjection) {
    std::vector<Vec3> out;
    for (float x = -30; x <= 30; x += 0.5f)
        for (float z = -30; z <= 40; z += 0.5f) {
            const Vec4 clip = viewProjection * Vec4(x, 0, z, 1);
            if (clip.w <= 0) continue;
            const Vec3 ndc = Vec3(clip) / clip.w;
            if (std::fabs(ndc.x) <= 1 && std::fabs(ndc.y) <= 1 && std::fabs(ndc.z) <= 1)
                out.emplace_back(x, 0, z);
        }
    return out;
}

TEST(ShadowFrustum, CoversTheVisibleFloorForEverySunDirection) {
    const Vec3 suns[] = {math::Euler(55, 30, 0) * math::Forward(), math::Euler(80, -120, 0) * math::Forward(),
                         math::Euler(25, 170, 0) * math::Forward(), Vec3(0, -1, 0)};
    for (const Vec3& target : {Vec3(0), Vec3(12.3f, 0, -7.7f)})
        for (const Vec3& sun : suns) {
            const Mat4 vp = TopDownViewProjection(target);
            const ShadowFrustum f = FitShadowFrustum(vp, sun, ShadowFitSettings{});
            const std::vector<Vec3> floor = VisibleFloorPoints(vp);
            ASSERT_GT(floor.size(), 50u);
            for (const Vec3& p : floor) {
                ASSERT_TRUE(f.Contains(p, 0.0f))
                    << "floor point " << p.x << "," << p.z << " outside the shadow box";
                // Whatever throws its shadow onto the point lies towards the sun from it.
                ASSERT_TRUE(f.Contains(p - sun * 5.0f, 0.0f)) << "caster for " << p.x << "," << p.z;
            }
            EXPECT_FALSE(f.Contains(target + Vec3(200, 0, 200), 1.0f)) << "far away objects are culled";
        }
}

TEST(ShadowFrustum, TexelGridStaysPutWhileTheCameraMoves) {
    const Vec3 sun = math::Euler(55, 30, 0) * math::Forward();
    const ShadowFrustum first = FitShadowFrustum(TopDownViewProjection(Vec3(0)), sun, ShadowFitSettings{});
    for (float step = 0.013f; step < 1.0f; step += 0.137f) {
        const ShadowFrustum f =
            FitShadowFrustum(TopDownViewProjection(Vec3(step, 0, step * 0.7f)), sun, ShadowFitSettings{});
        EXPECT_FLOAT_EQ(f.TexelWorldSize, first.TexelWorldSize)
            << "the box must not breathe with small moves";
        // The box's corner sits on the same world grid: a whole number of texels from the first one.
        const float texels = (f.left - first.left) / f.TexelWorldSize;
        EXPECT_NEAR(texels, std::round(texels), 0.02f) << "at offset " << step;
    }
}

}  // namespace
}  // namespace tt::render
