// CollisionShape: a collider's box, sphere or capsule in world space, and the
// overlap, distance and ray tests between such shapes. Plain values with no
// owner: the physics world keeps one per registered collider (refreshed each
// fixed step), queries and the navigation grid build their own whenever they
// need one. Pure functions, safe from any frame phase.
#pragma once
#include <cstdint>

#include "engine/math.h"

namespace tt {

struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
};

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

// A transform's placement as scaled world axes and an origin (no shear assumed).
struct ShapeFrame {
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 origin{0.0f};
    Vec3 Point(const Vec3& local) const {
        return origin + axis[0] * local.x + axis[1] * local.y + axis[2] * local.z;
    }
};

struct CollisionShape {
    ShapeKind kind = ShapeKind::Sphere;
    // Box and sphere centre; the capsule's midpoint.
    Vec3 center{0.0f};
    // Box: unit world axes and the half size along each.
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 halfExtents{0.0f};
    // Sphere and capsule radius.
    float radius = 0.0f;
    // Capsule: centres of the two end caps.
    Vec3 p0{0.0f};
    Vec3 p1{0.0f};

    static CollisionShape Box(const Vec3& center, const Vec3 (&unitAxes)[3], const Vec3& halfExtents);
    static CollisionShape Sphere(const Vec3& center, float radius);
    static CollisionShape Capsule(const Vec3& a, const Vec3& b, float radius);
    // A box of the given full size around a local centre, placed by a frame.
    static CollisionShape BoxInFrame(const ShapeFrame& frame, const Vec3& localCenter, const Vec3& size);

    Aabb Bounds() const;
    // The point of the shape (surface or inside) nearest to p.
    Vec3 ClosestPoint(const Vec3& p) const;
    bool ContainsPoint(const Vec3& p) const;
};

// Touching counts as overlapping.
bool ShapesOverlap(const CollisionShape& a, const CollisionShape& b);
bool ShapeOverlapsSphere(const CollisionShape& s, const Vec3& center, float radius);

// Where a ray first enters the shape. A ray that starts inside the shape does
// not hit it, nor does one whose entry lies beyond maxDistance.
bool RaycastShape(const CollisionShape& s, const Vec3& origin, const Vec3& unitDirection, float maxDistance,
                  float& outDistance, Vec3& outNormal);

// Geometry helpers shared with the navigation grid.
Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p);
float SqDistanceSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2);
// Box given by centre, unit axes and half extents.
float SqDistanceSegmentBox(const Vec3& a, const Vec3& b, const CollisionShape& box);

}  // namespace tt
