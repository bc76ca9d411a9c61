/*
 * Builds meshes out of simple solids, collecting vertices and 16-bit indices in data until Finish
 * hands them over. Shapes work in local space and pass each point to Vertex, which applies the
 * current transform, colour and uvRect, so these must be set before a shape is added. Round shapes
 * lay down rings of vertices and let RingStrip join them, while Triangle drops empty triangles and
 * settles the winding. Several shapes can go into one mesh, which is why ring shapes note the
 * index they start from.
 */
#include "render/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace tt::render {

namespace {
constexpr float TAU = 2.0f * math::PI;

// Clamping comes before the cast, so values outside 0 to 1 stick at 0 or 255 instead of wrapping.
// 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(math::Clamp01(v) * 255.0f));
}

// Gives the matrix that lays a shape centred on the origin along Y between two points: turned from
// up to the direction, then moved to the midpoint. From (0, 0, 0) to (0, 0, 4) the centre lands at
// (0, 0, 2). Points that coincide have no direction, so the turn is left out rather than dividing
// by zero.
Mat4 AlignYTo(const Vec3& from, const Vec3& to) {
    const Vec3 dir = to - from;
    const float len = glm::length(dir);
    Quat q = math::Identity();
    if (len > math::EPSILON) q = glm::rotation(math::Up(), dir / len);
    return glm::translate(Mat4(1.0f), (from + to) * 0.5f) * glm::mat4_cast(q);
}
}  // namespace

void MeshBuilder::SetTransform(const Mat4& m) {
    transform = m;
    // Normals need the inverse transpose to stay at right angles to a surface that is scaled
    // unevenly: under a scale of (2, 1, 1), a normal along (1, 1, 0) turns to (0.5, 1, 0). The
    // matrix must be invertible, so no axis may be scaled to zero.
    normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
}

// Colours come in as display values and are stored linear. The fourth byte holds tint,
// unconverted, in place of the colour's own alpha. Vertices added earlier keep the colour they
// had.
void MeshBuilder::SetColor(Color c, float tint) {
    color[0] = ToByte(DisplayToLinear(c.r));
    color[1] = ToByte(DisplayToLinear(c.g));
    color[2] = ToByte(DisplayToLinear(c.b));
    color[3] = ToByte(tint);
}

// Returns the new vertex's index, which the shapes use to build triangles. The highest index
// allowed is 65534.
std::uint16_t MeshBuilder::Vertex(const Vec3& p, const Vec3& n, Vec2 uv) {
    assert(data.Vertices.size() < 65535 && "mesh too large for 16-bit indices");
    MeshVertex v;
    v.Position = Vec3(transform * Vec4(p, 1.0f));
    v.Normal = math::Normalized(normalMatrix * n);
    std::copy(std::begin(color), std::end(color), std::begin(v.ColorRgba));
    // uvRect holds an offset in x, y and a size in z, w: with (0.5, 0, 0.5, 1), a u of 0.5 ends up
    // at 0.75.
    v.Uv = Vec2(uvRect.x, uvRect.y) + uv * Vec2(uvRect.z, uvRect.w);
    data.Vertices.push_back(v);
    return static_cast<std::uint16_t>(data.Vertices.size() - 1);
}

void MeshBuilder::Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const MeshVertex& va = data.Vertices[a];
    const MeshVertex& vb = data.Vertices[b];
    const MeshVertex& vc = data.Vertices[c];
    const Vec3 geometric = glm::cross(vb.Position - va.Position, vc.Position - va.Position);
    // The squared length is compared, so the limit is a cross product 1e-7 long. Such a triangle
    // has no usable direction for the winding test below.
    if (glm::dot(geometric, geometric) < 1e-14f) return;  // poles and collapsed seams
    // Parts are written without caring for winding; the shading normals
    // decide which side is outside, so mirrored parts stay correct too.
    if (glm::dot(geometric, va.Normal + vb.Normal + vc.Normal) < 0.0f) std::swap(b, c);
    data.Indices.push_back(a);
    data.Indices.push_back(b);
    data.Indices.push_back(c);
}

// u and v are unit directions in the plane of the face, hu and hv half its size along them. The
// face gets four vertices of its own, so its normal is not shared with a neighbour and the edges
// stay sharp.
void MeshBuilder::Face(const Vec3& c, const Vec3& n, const Vec3& u, const Vec3& v, float hu, float hv) {
    const std::uint16_t i0 = Vertex(c - u * hu - v * hv, n, Vec2(0, 0));
    const std::uint16_t i1 = Vertex(c + u * hu - v * hv, n, Vec2(1, 0));
    const std::uint16_t i2 = Vertex(c + u * hu + v * hv, n, Vec2(1, 1));
    const std::uint16_t i3 = Vertex(c - u * hu + v * hv, n, Vec2(0, 1));
    Quad(i0, i1, i2, i3);
}

void MeshBuilder::Box(const Vec3& c, const Vec3& size) {
    const Vec3 h = size * 0.5f;
    const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Kept because cell() overwrites uvRect: every cell is worked out from the caller's rectangle,
    // which is put back at the end for the next shape.
    const Vec4 outer = uvRect;
    // Each face gets its own cell of a 3 x 2 grid, with a gutter the painted
    // islands can grow into without reaching the next face.
    auto cell = [&](int i) {
        constexpr float GUTTER = 0.02f;
        const float w = outer.z / 3.0f, hgt = outer.w / 2.0f;
        // For the full unit rectangle, cell 4 is column 1 of row 1: it starts at (0.34, 0.51) and
        // measures 0.32 by 0.48.
        uvRect = Vec4(outer.x + w * static_cast<float>(i % 3) + w * GUTTER,
                      outer.y + hgt * static_cast<float>(i / 3) + hgt * GUTTER, w * (1 - 2 * GUTTER),
                      hgt * (1 - 2 * GUTTER));
    };
    cell(0);
    Face(c + x * h.x, x, y, z, h.y, h.z);
    cell(1);
    Face(c - x * h.x, -x, y, z, h.y, h.z);
    cell(2);
    Face(c + y * h.y, y, x, z, h.x, h.z);
    cell(3);
    Face(c - y * h.y, -y, x, z, h.x, h.z);
    cell(4);
    Face(c + z * h.z, z, x, y, h.x, h.y);
    cell(5);
    Face(c - z * h.z, -z, x, y, h.x, h.y);
    uvRect = outer;
}

void MeshBuilder::RoundedBox(const Vec3& c, const Vec3& size, float radius, int steps) {
    const Vec3 h = size * 0.5f;
    // The radius cannot exceed the smallest half size, or the inner box would turn inside out: a 2
    // x 1 x 1 box with radius 0.8 gets 0.5.
    const float r = std::min({radius, h.x, h.y, h.z});
    if (r <= 1e-4f || steps < 1) {
        Box(c, size);
        return;
    }
    // The rounded surface is every point at distance r from this smaller box.
    const Vec3 inner = h - Vec3(r);
    // Grid lines per axis: the flat middle plus bevel steps spaced so the
    // projected normals turn by equal angles; both faces of an edge meet at 45°.
    auto axisCoords = [&](float innerHalf, std::array<float, 16>& out) {
        int n = 0;
        // With innerHalf 0.4, r 0.1 and two steps the lines fall at -0.5, -0.441, -0.4, 0.4, 0.441
        // and 0.5. That is 2 * steps + 2 entries, so the 16 slots allow for up to 7 steps.
        for (int k = steps; k >= 1; --k) out[n++] = -innerHalf - r * std::tan(k * 0.25f * math::PI / steps);
        out[n++] = -innerHalf;
        // When the flat middle has no width, both of its lines would coincide, so one is left out.
        if (innerHalf > 1e-5f) out[n++] = innerHalf;
        for (int k = 1; k <= steps; ++k) out[n++] = innerHalf + r * std::tan(k * 0.25f * math::PI / steps);
        return n;
    };
    for (int axis = 0; axis < 3; ++axis) {
        const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        std::array<float, 16> us{}, vs{};
        const int nu = axisCoords(inner[ua], us), nv = axisCoords(inner[va], vs);
        for (float sign : {1.0f, -1.0f}) {
            // Each of the six faces has its own grid of vertices, counted from here by at().
            const auto first = static_cast<std::uint16_t>(data.Vertices.size());
            for (int j = 0; j < nv; ++j)
                for (int i = 0; i < nu; ++i) {
                    Vec3 p(0.0f);
                    p[axis] = sign * h[axis];
                    p[ua] = us[static_cast<std::size_t>(i)];
                    p[va] = vs[static_cast<std::size_t>(j)];
                    // q is the nearest point of the inner box, and d points from it to the grid
                    // point. On the flat middle d is simply the face normal; on the bevel it leans
                    // outwards, and r along it gives the rounded position. The grid point lies at
                    // least r away from q, so there is always a direction to normalise.
                    const Vec3 q = glm::clamp(p, -inner, inner);
                    const Vec3 d = math::Normalized(p - q);
                    Vertex(c + q + d * r, d);
                }
            for (int j = 0; j + 1 < nv; ++j)
                for (int i = 0; i + 1 < nu; ++i) {
                    auto at = [&](int ii, int jj) {
                        return static_cast<std::uint16_t>(first + jj * nu + ii);
                    };
                    Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
                }
        }
    }
}

// Joins neighbouring rings with quads. The rings must lie one after another from first, each with
// segments + 1 vertices: the last repeats the first position so that the texture can end at 1
// there instead of jumping back to 0. With 8 segments, ring 1 begins at first + 9.
void MeshBuilder::RingStrip(std::uint16_t first, int rings, int segments) {
    const int stride = segments + 1;
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            auto at = [&](int rr, int ss) { return static_cast<std::uint16_t>(first + rr * stride + ss); };
            Quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
        }
}

void MeshBuilder::Cylinder(const Vec3& c, float radius, float height, int segments, bool caps) {
    const float hh = height * 0.5f;
    const auto first = static_cast<std::uint16_t>(data.Vertices.size());
    // The side fills the lower half of the rect, the caps are discs in the upper half.
    for (float y : {-hh, hh})
        for (int s = 0; s <= segments; ++s) {
            const float a = TAU * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n(std::cos(a), 0.0f, std::sin(a));
            const Vec2 uv(static_cast<float>(s) / static_cast<float>(segments), y < 0 ? 0.02f : 0.48f);
            Vertex(c + Vec3(n.x * radius, y, n.z * radius), n, uv);
        }
    RingStrip(first, 2, segments);
    if (!caps) return;
    for (float sign : {-1.0f, 1.0f}) {
        const Vec3 n(0, sign, 0);
        // The discs have radius 0.23 around (0.25, 0.75) and (0.75, 0.75), so they cover u from
        // 0.02 to 0.48 and from 0.52 to 0.98, clear of each other and of the side's strip below
        // 0.48.
        const Vec2 disc(sign < 0 ? 0.25f : 0.75f, 0.75f);
        const std::uint16_t centre = Vertex(c + Vec3(0, sign * hh, 0), n, disc);
        for (int s = 0; s < segments; ++s) {
            const float a = TAU * static_cast<float>(s) / static_cast<float>(segments);
            // The rim is laid down again for the cap, because its normal points along the axis
            // while the side's points outwards.
            Vertex(c + Vec3(std::cos(a) * radius, sign * hh, std::sin(a) * radius), n,
                   disc + Vec2(std::cos(a), std::sin(a)) * 0.23f);
        }
        // A cap rim has no repeated vertex, so the remainder closes the circle: with 8 segments,
        // the last triangle goes from rim vertex 7 back to 0.
        for (int s = 0; s < segments; ++s)
            Triangle(centre, static_cast<std::uint16_t>(centre + 1 + s),
                     static_cast<std::uint16_t>(centre + 1 + (s + 1) % segments));
    }
}

void MeshBuilder::CylinderBetween(const Vec3& a, const Vec3& b, float radius, int segments, bool caps) {
    const Mat4 saved = transform;
    // The alignment is applied first and the caller's transform after it, so a and b are read in
    // the caller's space. The second SetTransform puts back the normal matrix along with the
    // transform.
    SetTransform(saved * AlignYTo(a, b));
    Cylinder(Vec3(0), radius, glm::length(b - a), segments, caps);
    SetTransform(saved);
}

void MeshBuilder::Cone(const Vec3& c, float radius, float height, int segments) {
    const float hh = height * 0.5f;
    // A side normal rises by radius / height for each unit outwards, which puts it at right angles
    // to the slanted side: radius 1 and height 2 give (cos a, 0.5, sin a). The lower limit on
    // height avoids dividing by zero.
    const float slope = radius / std::max(height, 1e-4f);
    for (int s = 0; s < segments; ++s) {
        const float a0 = TAU * static_cast<float>(s) / static_cast<float>(segments);
        const float a1 = TAU * static_cast<float>(s + 1) / static_cast<float>(segments);
        const float am = 0.5f * (a0 + a1);
        auto normal = [&](float a) { return math::Normalized(Vec3(std::cos(a), slope, std::sin(a))); };
        // The tip has no single normal, so each segment gets its own tip vertex, facing the middle
        // of that segment.
        const std::uint16_t tip = Vertex(c + Vec3(0, hh, 0), normal(am));
        const std::uint16_t b0 =
            Vertex(c + Vec3(std::cos(a0) * radius, -hh, std::sin(a0) * radius), normal(a0));
        const std::uint16_t b1 =
            Vertex(c + Vec3(std::cos(a1) * radius, -hh, std::sin(a1) * radius), normal(a1));
        Triangle(tip, b0, b1);
    }
    const Vec3 down(0, -1, 0);
    // The base has separate vertices facing down, which keeps the edge to the side sharp.
    const std::uint16_t centre = Vertex(c + Vec3(0, -hh, 0), down);
    for (int s = 0; s < segments; ++s) {
        const float a = TAU * static_cast<float>(s) / static_cast<float>(segments);
        Vertex(c + Vec3(std::cos(a) * radius, -hh, std::sin(a) * radius), down);
    }
    for (int s = 0; s < segments; ++s)
        Triangle(centre, static_cast<std::uint16_t>(centre + 1 + s),
                 static_cast<std::uint16_t>(centre + 1 + (s + 1) % segments));
}

void MeshBuilder::Sphere(const Vec3& c, float radius, int segments, int rings) {
    const auto first = static_cast<std::uint16_t>(data.Vertices.size());
    for (int r = 0; r <= rings; ++r) {
        // Latitude runs from the top pole at 90 degrees to the bottom at -90: with 4 rings, r = 1
        // is at 45. The loop lays down rings + 1 circles, and the count passed to RingStrip has to
        // match.
        const float lat = math::PI * (0.5f - static_cast<float>(r) / static_cast<float>(rings));
        for (int s = 0; s <= segments; ++s) {
            const float a = TAU * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n(std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a));
            const Vec2 uv(static_cast<float>(s) / static_cast<float>(segments),
                          1.0f - static_cast<float>(r) / static_cast<float>(rings));
            // At the poles a whole circle falls on one point. The empty triangles this makes are
            // dropped in Triangle.
            Vertex(c + n * radius, n, uv);
        }
    }
    RingStrip(first, rings + 1, segments);
}

// cylinderHeight is the straight part only, so the whole capsule is that plus twice the radius.
void MeshBuilder::Capsule(const Vec3& c, float radius, float cylinderHeight, int segments, int ringsPerCap) {
    const float hh = cylinderHeight * 0.5f;
    const auto first = static_cast<std::uint16_t>(data.Vertices.size());
    int rings = 0;
    // Top cap from the pole to the equator, then the bottom cap: the two
    // equator rings bound the straight part.
    for (int half = 0; half < 2; ++half)
        for (int k = 0; k <= ringsPerCap; ++k) {
            // Both halves include the equator, at t = 0.5: once raised by hh and once lowered by
            // it, with the same normals. The strip between these two rings is the straight wall.
            const float t =
                static_cast<float>(half == 0 ? k : ringsPerCap + k) / static_cast<float>(2 * ringsPerCap);
            const float lat = math::PI * (0.5f - t);
            const float yOffset = half == 0 ? hh : -hh;
            for (int s = 0; s <= segments; ++s) {
                const float a = TAU * static_cast<float>(s) / static_cast<float>(segments);
                const Vec3 n(std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a));
                // v goes by the ring's number: 3 rings per cap make 8 circles, so v falls from 1
                // to 0 in steps of 1/7.
                const Vec2 uv(static_cast<float>(s) / static_cast<float>(segments),
                              1.0f - static_cast<float>(rings) / static_cast<float>(2 * ringsPerCap + 1));
                Vertex(c + n * radius + Vec3(0, yOffset, 0), n, uv);
            }
            ++rings;
        }
    RingStrip(first, rings, segments);
}

// Sweeps a circle of tubeRadius along an arc in the XZ plane, measured from +X towards +Z. A full
// turn repeats the first circle at the end; a shorter arc is left open at both ends, without caps.
void MeshBuilder::Torus(const Vec3& c, float ringRadius, float tubeRadius, int segments, int sides,
                        float startDeg, float endDeg) {
    const auto first = static_cast<std::uint16_t>(data.Vertices.size());
    const float a0 = startDeg * math::DEG2RAD, a1 = endDeg * math::DEG2RAD;
    for (int s = 0; s <= segments; ++s) {
        const float a = a0 + (a1 - a0) * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 radial(std::cos(a), 0.0f, std::sin(a));
        for (int k = 0; k <= sides; ++k) {
            const float b = TAU * static_cast<float>(k) / static_cast<float>(sides);
            const Vec3 n = radial * std::cos(b) + Vec3(0, std::sin(b), 0);
            Vertex(c + radial * ringRadius + n * tubeRadius, n);
        }
    }
    // Here a ring is one circle round the tube, so sides takes the place of segments and there are
    // segments + 1 rings.
    RingStrip(first, segments + 1, sides);
}

// A flat rectangle facing up: size.x runs along X and size.y along Z.
void MeshBuilder::Plane(const Vec3& c, const Vec2& size) {
    Face(c, Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1), size.x * 0.5f, size.y * 0.5f);
}

MeshData MeshBuilder::Finish() {
    if (!data.Vertices.empty()) {
        // Starting from a real vertex keeps the origin out of the bounds when the mesh lies away
        // from it. Positions are already transformed, so the bounds are too. An empty mesh keeps
        // its default bounds.
        data.BoundsMin = data.BoundsMax = data.Vertices.front().Position;
        for (const MeshVertex& v : data.Vertices) {
            data.BoundsMin = glm::min(data.BoundsMin, v.Position);
            data.BoundsMax = glm::max(data.BoundsMax, v.Position);
        }
    }
    MeshData out = std::move(data);
    // A moved-from object has no promised content, so data is set afresh before the builder is
    // used for another mesh.
    data = MeshData{};
    ResetTransform();
    return out;
}

}  // namespace tt::render
