// ShadowFrustum: where the sun's shadow map looks. Fitted each frame around
// the part of the world the camera sees (a slab above the floor), extended
// towards the sun so casters outside the view still throw shadows into it,
// and snapped to whole texels so shadows do not shimmer while the camera
// trails the player. CPU only; SceneRenderer fits it before collecting.
#pragma once
#include "engine/math.h"

namespace tt::render {

struct ShadowFrustum {
    Mat4 View{1.0f};
    Mat4 Projection{1.0f};
    Mat4 ViewProjection{1.0f};
    float TexelWorldSize = 0.01f;  // metres covered by one shadow-map texel

    // Sphere test against the light's box (view space, before the projection).
    bool Contains(const Vec3& center, float radius) const;

    float left = 0, right = 0, bottom = 0, top = 0, nearZ = 0, farZ = 0;
    float floorY = 0;  // the lowest receiver it was fitted for
};

struct ShadowFitSettings {
    float FloorY = -0.25f;      // lowest receiver
    float CeilingY = 3.0f;      // highest receiver the camera must see shadows on
    float MaxDistance = 45.0f;  // along view rays that never reach the floor
    float CasterReach = 25.0f;  // how far towards the sun casters are kept
    int MapSize = 2048;
};

// cameraViewProjection: world to clip of the main view; lightDirection: unit
// vector the light travels along.
ShadowFrustum FitShadowFrustum(const Mat4& cameraViewProjection, const Vec3& lightDirection,
                               const ShadowFitSettings& settings);

}  // namespace tt::render
