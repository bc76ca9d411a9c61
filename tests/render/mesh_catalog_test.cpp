// The procedural meshes: sane buffers for every kind, the sizes and pivots
// content relies on, and closed, outward-facing surfaces for the primitives
// (a flipped or missing face shows as a hole once back faces are culled),
// in full and in the lower detail drawn for what is small on screen.
#include "render/mesh_catalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace tt::render {
namespace {

// Checks the output of BuildMesh from several sides: raw buffers, bounds, surface topology and UV
// layout. The list of kinds comes from the enum's own entries, so a new kind enters the buffer
// test by itself and makes the bounds test fail until it has a row there. ExpectClosedAndOutward
// works on any finished MeshData, which lets it serve both catalogue meshes and one assembled
// directly with MeshBuilder. The UV test rasterises triangles on the CPU and needs no graphics
// device.
std::vector<MeshKind> AllKinds() {
    std::vector<MeshKind> kinds;
    for (const EnumEntry& e : EnumTraits<MeshKind>::Entries())
        kinds.push_back(static_cast<MeshKind>(e.value));
    return kinds;
}

TEST(MeshCatalog, EveryKindHasValidBuffers) {
    for (MeshKind kind : AllKinds()) {
        SCOPED_TRACE(EnumName(kind));
        const MeshData m = BuildMesh(kind);
        ASSERT_FALSE(m.Vertices.empty());
        ASSERT_FALSE(m.Indices.empty());
        EXPECT_EQ(m.Indices.size() % 3, 0u);
        // Indices are 16 bits wide, so a larger mesh could not address its last vertices.
        EXPECT_LT(m.Vertices.size(), 65536u);
        // A stray index stops the test here, before anything could read past the vertices.
        for (std::uint16_t i : m.Indices) ASSERT_LT(i, m.Vertices.size());
        for (const MeshVertex& v : m.Vertices) {
            ASSERT_TRUE(std::isfinite(v.Position.x) && std::isfinite(v.Position.y) &&
                        std::isfinite(v.Position.z));
            ASSERT_NEAR(glm::length(v.Normal), 1.0f, 1e-3f);
        }
    }
}

struct BoundsCase {
    MeshKind kind;
    Vec3 min, max;
};

TEST(MeshCatalog, SizesAndPivotsMatchTheirDocumentation) {
    const float h = 0.5f;
    const BoundsCase cases[] = {
        {MeshKind::Box, {-h, -h, -h}, {h, h, h}},
        {MeshKind::RoundedBox, {-h, -h, -h}, {h, h, h}},
        {MeshKind::Cylinder, {-h, -h, -h}, {h, h, h}},
        {MeshKind::Capsule, {-h, -1, -h}, {h, 1, h}},
        {MeshKind::Sphere, {-h, -h, -h}, {h, h, h}},
        {MeshKind::Plane, {-h, 0, -h}, {h, 0, h}},
        {MeshKind::Cone, {-h, -h, -h}, {h, h, h}},
        {MeshKind::Torus, {-h, -0.15f, -h}, {h, 0.15f, h}},
        {MeshKind::FabricRoll, {-0.45f, 0, -0.126f}, {0.45f, 0.252f, 0.126f}},
        {MeshKind::FoldedShirt, {-0.18f, 0, -0.15f}, {0.18f, 0.08f, 0.15f}},
        {MeshKind::Hanger, {-0.3f, -0.66f, -0.034f}, {0.3f, 0, 0.034f}},
        {MeshKind::MoneyBale, {-0.16f, 0, -0.088f}, {0.16f, 0.126f, 0.088f}},
        {MeshKind::Coin, {-0.09f, 0, -0.09f}, {0.09f, 0.036f, 0.09f}},
        {MeshKind::Shelf, {-0.9f, 0, -0.49f}, {0.9f, 1.2f, 0.49f}},
        {MeshKind::ClothesRack, {-0.9f, 0, -0.25f}, {0.9f, 1.5f, 0.25f}},
        {MeshKind::Table, {-0.8f, 0, -0.45f}, {0.8f, 0.75f, 0.45f}},
        {MeshKind::Counter, {-0.9f, 0, -0.35f}, {0.9f, 1.0f, 0.35f}},
        {MeshKind::CashRegister, {-0.23f, 0, -0.2f}, {0.23f, 0.4f, 0.2f}},
        {MeshKind::SewingMachine, {-0.6f, 0, -0.35f}, {0.6f, 1.22f, 0.35f}},
    };
    // Adding a kind to the enum without a row above breaks this equality, so its size cannot go
    // unchecked.
    ASSERT_EQ(std::size(cases), AllKinds().size()) << "every kind needs its documented bounds here";
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(EnumName(c.kind));
        const MeshData m = BuildMesh(c.kind);
        // Primitives are exact; props may differ by a few millimetres of trim.
        const float tol = static_cast<int>(c.kind) < 20 ? 1e-4f : 0.012f;
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(m.BoundsMin[a], c.min[a], tol) << "min axis " << a;
            EXPECT_NEAR(m.BoundsMax[a], c.max[a], tol) << "max axis " << a;
        }
    }
}

// Welds vertices by position and checks that every directed edge has exactly
// one partner running the other way: closed and consistently wound.
// A ring's inside is its centre circle (radius ringRadius), not the origin.
void ExpectClosedAndOutward(const MeshData& m, float ringRadius = 0.0f) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> weld(m.Vertices.size());
    for (std::size_t i = 0; i < m.Vertices.size(); ++i) {
        const Vec3& p = m.Vertices[i].Position;
        // Positions are rounded to 1e-4 units, so 0.5 becomes 5000. Vertices duplicated for a
        // different normal or UV then share a key; without this every hard edge would look open.
        auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        // The size is read before the insertion, so new positions get ids 0, 1, 2 and so on; for a
        // known position emplace changes nothing and returns the earlier id.
        weld[i] = ids.emplace(key, static_cast<int>(ids.size())).first->second;
    }
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t t = 0; t < m.Indices.size(); t += 3) {
        const int a = weld[m.Indices[t]], b = weld[m.Indices[t + 1]], c = weld[m.Indices[t + 2]];
        // Triangle a, b, c adds ab, bc and ca. A neighbour wound the same way crosses the shared
        // edge as ba, which is the twin looked up below.
        for (auto [u, v] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) ++edges[{u, v}];
        const Vec3 pa = m.Vertices[m.Indices[t]].Position, pb = m.Vertices[m.Indices[t + 1]].Position,
                   pc = m.Vertices[m.Indices[t + 2]].Position;
        const Vec3 faceNormal = glm::cross(pb - pa, pc - pa);
        const Vec3 centroid = (pa + pb + pc) / 3.0f;
        // With the default radius of 0 this is the origin, which suits shapes centred there. For a
        // ring it is the nearest point of the centre circle, since the origin lies in the hole and
        // the inner faces rightly point at it.
        const Vec3 inside = math::Normalized(math::Flat(centroid)) * ringRadius;
        // Only the sign matters, so the normal is not scaled to length 1; a triangle without area
        // gives 0 and fails too. A failed ASSERT leaves this helper only, and the caller carries
        // on.
        ASSERT_GT(glm::dot(faceNormal, centroid - inside), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
    for (const auto& [edge, count] : edges) {
        auto twin = edges.find({edge.second, edge.first});
        // Two triangles running along an edge in the same direction mean a doubled face or a
        // neighbour with flipped winding.
        ASSERT_EQ(count, 1) << "edge used twice in one direction";
        ASSERT_TRUE(twin != edges.end() && twin->second == 1) << "open or flipped edge";
    }
}

TEST(MeshCatalog, PrimitivesAreClosedAndFaceOutwards) {
    // Plane is not listed: it is flat at y = 0, so it has no inside and the dot product against
    // the origin would be 0.
    for (MeshKind kind : {MeshKind::Box, MeshKind::RoundedBox, MeshKind::Cylinder, MeshKind::Capsule,
                          MeshKind::Sphere, MeshKind::Cone}) {
        SCOPED_TRACE(EnumName(kind));
        ExpectClosedAndOutward(BuildMesh(kind));
    }
    SCOPED_TRACE("Torus");
    // The centre circle of 0.35 plus a tube of 0.15 gives the outer 0.5 in the bounds table.
    ExpectClosedAndOutward(BuildMesh(MeshKind::Torus), 0.35f);
}

// The lower detail stands in for the full mesh wherever it is small: it must
// be cheaper, cover the same space (culling and the pivots content relies on)
// and, for the primitives, stay closed.
TEST(MeshCatalog, LowerDetailIsCheaperTheSameSizeAndClosed) {
    int lowered = 0;
    for (MeshKind kind : AllKinds()) {
        SCOPED_TRACE(EnumName(kind));
        const MeshData full = BuildMesh(kind);
        const MeshData low = BuildMesh(kind, MeshDetail::Low);
        if (!HasLowDetail(kind)) {
            EXPECT_EQ(low.Indices.size(), full.Indices.size()) << "no lower detail: the full mesh";
            continue;
        }
        ++lowered;
        // Round primitives lose half their triangles or more; props, mostly boxes, a tenth or more.
        const bool primitive = static_cast<int>(kind) < static_cast<int>(MeshKind::FabricRoll);
        if (primitive)
            EXPECT_LE(low.Indices.size() * 2, full.Indices.size());
        else
            EXPECT_LT(low.Indices.size() * 10, full.Indices.size() * 9);
        for (std::uint16_t i : low.Indices) ASSERT_LT(i, low.Vertices.size());
        const Vec3 size = full.BoundsMax - full.BoundsMin;
        for (int a = 0; a < 3; ++a) {
            // A polygon with fewer sides sits a little inside the circle it stands for.
            const float tol = 0.06f * std::max(size[a], 0.05f);
            EXPECT_NEAR(low.BoundsMin[a], full.BoundsMin[a], tol) << "min axis " << a;
            EXPECT_NEAR(low.BoundsMax[a], full.BoundsMax[a], tol) << "max axis " << a;
        }
        if (primitive) ExpectClosedAndOutward(low, kind == MeshKind::Torus ? 0.35f : 0.0f);
    }
    EXPECT_GE(lowered, 5) << "the round primitives at least";
}

TEST(MeshBuilder, MirroredPartsKeepTheirOutsideOutwards) {
    MeshBuilder b;
    // Scaling x by -1 mirrors the part and so reverses the winding of its triangles; the check
    // below passes only if the builder turns them back.
    b.SetTransform(glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)));
    b.RoundedBox({0, 0, 0}, {1, 2, 1}, 0.2f);
    ExpectClosedAndOutward(b.Finish());
}

}  // namespace
}  // namespace tt::render

namespace tt::render {
namespace {

// Painting draws a mesh in its UV space: every texel must belong to at most
// one triangle (or two spots would land on one texel), and the layout must
// use a good part of the texture so spots keep their detail.
TEST(MeshCatalog, PaintableKindsLayOutNonOverlappingUvIslands) {
    constexpr int GRID = 128;
    const std::pair<MeshKind, float> cases[] = {
        {MeshKind::Plane, 0.95f}, {MeshKind::Box, 0.8f},     {MeshKind::Cylinder, 0.5f},
        {MeshKind::Sphere, 0.9f}, {MeshKind::Capsule, 0.9f},
    };
    for (const auto& [kind, minCover] : cases) {
        SCOPED_TRACE(EnumName(kind));
        const MeshData m = BuildMesh(kind);
        for (const MeshVertex& v : m.Vertices) {
            ASSERT_GE(v.Uv.x, 0.0f);
            ASSERT_LE(v.Uv.x, 1.0f);
            ASSERT_GE(v.Uv.y, 0.0f);
            ASSERT_LE(v.Uv.y, 1.0f);
        }
        std::vector<int> covered(GRID * GRID, 0);
        for (std::size_t t = 0; t + 2 < m.Indices.size(); t += 3) {
            Vec2 a = m.Vertices[m.Indices[t]].Uv, b = m.Vertices[m.Indices[t + 1]].Uv,
                 c = m.Vertices[m.Indices[t + 2]].Uv;
            auto edge = [](Vec2 p, Vec2 q, Vec2 r) {
                return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
            };
            const float area = edge(a, b, c);
            if (std::abs(area) < 1e-9f) continue;
            if (area < 0) std::swap(b, c);
            for (int y = 0; y < GRID; ++y)
                for (int x = 0; x < GRID; ++x) {
                    const Vec2 p((static_cast<float>(x) + 0.5f) / GRID,
                                 (static_cast<float>(y) + 0.5f) / GRID);
                    if (edge(a, b, p) > 0 && edge(b, c, p) > 0 && edge(c, a, p) > 0) ++covered[y * GRID + x];
                }
        }
        int used = 0, twice = 0;
        for (int n : covered) {
            used += n > 0;
            twice += n > 1;
        }
        EXPECT_EQ(twice, 0) << "texels covered by more than one triangle";
        EXPECT_GT(static_cast<float>(used) / (GRID * GRID), minCover * 0.5f);
    }
}

}  // namespace
}  // namespace tt::render
