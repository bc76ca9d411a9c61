// MeshBuilder: CPU-side construction of the renderer's procedural meshes
// from primitive parts. No GL here: the mesh cache uploads the result once,
// and tests check the geometry headless. Used at start-up, not per frame.
// Triangles wind counter-clockwise seen from the side their normal points to
// (right-handed). Parts take display colours; vertices store them linear
// (the shader does no conversion per vertex). Alpha says how much of the
// MeshRenderer's BaseColor tints the vertex (1: fully, 0: fixed colour).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"

namespace tt::render {

struct MeshVertex {
    Vec3 Position{0, 0, 0};
    Vec3 Normal{0, 1, 0};
    std::uint8_t ColorRgba[4] = {255, 255, 255, 255};
    // Texture coordinates for painting. Plane, Box, Cylinder, Capsule and
    // Sphere lay out non-overlapping islands inside [0, 1]; other parts leave 0.
    Vec2 Uv{0, 0};
};

// Display (sRGB) to linear, within half a percent, cheap enough for every instance of a frame.
inline float DisplayToLinear(float c) {
    return c * (c * (c * 0.305306011f + 0.682171111f) + 0.012522878f);
}

struct MeshData {
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint16_t> Indices;
    Vec3 BoundsMin{0, 0, 0};
    Vec3 BoundsMax{0, 0, 0};
};

class MeshBuilder {
public:
    // Placement of the parts that follow (mirroring transforms are allowed).
    void SetTransform(const Mat4& m);
    void ResetTransform() { SetTransform(Mat4(1.0f)); }
    // Display colour of the parts that follow; tint 1 lets BaseColor multiply it.
    void SetColor(Color displayColor, float tint);
    void SetShade(float shade) { SetColor(Color(shade, shade, shade), 1.0f); }

    void Box(const Vec3& center, const Vec3& size);
    void RoundedBox(const Vec3& center, const Vec3& size, float radius, int bevelSteps = 2);
    // Axis Y. Smooth sides, flat caps.
    void Cylinder(const Vec3& center, float radius, float height, int segments, bool caps = true);
    void CylinderBetween(const Vec3& a, const Vec3& b, float radius, int segments, bool caps = true);
    void Cone(const Vec3& center, float radius, float height, int segments);
    void Sphere(const Vec3& center, float radius, int segments, int rings);
    // Total height = cylinderHeight + 2 * radius.
    void Capsule(const Vec3& center, float radius, float cylinderHeight, int segments, int ringsPerCap);
    // Ring in the XZ plane; an arc when the angles span less than a turn.
    void Torus(const Vec3& center, float ringRadius, float tubeRadius, int segments, int sides,
               float startDeg = 0.0f, float endDeg = 360.0f);
    void Plane(const Vec3& center, const Vec2& size);
    // Where the UVs of the parts that follow go, as (x, y, width, height) inside [0, 1].
    void SetUvRect(const Vec4& rect) { uvRect = rect; }

    MeshData Finish();

private:
    // uv is the part's own coordinate in [0, 1]; the current rect places it.
    std::uint16_t Vertex(const Vec3& localPos, const Vec3& localNormal, Vec2 uv = Vec2(0));
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void Face(const Vec3& center, const Vec3& n, const Vec3& u, const Vec3& v, float hu, float hv);
    // Strip of rings; each ring has segments + 1 vertices (the seam repeats).
    void RingStrip(std::uint16_t first, int rings, int segments);

    MeshData data;
    Mat4 transform{1.0f};
    glm::mat3 normalMatrix{1.0f};
    std::uint8_t color[4] = {255, 255, 255, 255};
    Vec4 uvRect{0, 0, 0, 0};  // parts without a layout of their own collapse to 0
};

}  // namespace tt::render
