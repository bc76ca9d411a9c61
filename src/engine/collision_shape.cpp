/*
 * Answers the geometric questions colliders ask: bounds, closest points, overlaps and ray hits.
 * Overlaps that involve a round shape reduce it to a point or segment and compare a squared
 * distance with a squared radius, which avoids square roots; two boxes use separating axes
 * instead. Touching counts as overlapping. Ray functions expect a unit direction and report no hit
 * when the ray starts inside the shape. Nothing here keeps state, so results depend on the
 * arguments alone.
 */
#include "engine/collision_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tt {

namespace {

// Compared with squared lengths and denominators, so a segment shorter than about 1e-6 is treated
// as a point.
constexpr float TINY = 1e-12f;

float Dot(const Vec3& a, const Vec3& b) {
    return glm::dot(a, b);
}

// Coordinates of p in the box's own frame.
Vec3 ToBoxLocal(const CollisionShape& box, const Vec3& p) {
    // Dotting with each axis undoes the box's rotation, which holds while the axes are unit length
    // and perpendicular.
    Vec3 d = p - box.center;
    return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}

float SqDistancePointBox(const CollisionShape& box, const Vec3& p) {
    Vec3 l = ToBoxLocal(box, p);
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Only the part beyond a face counts. With half extents of 1, the point (3, 0.5, 2) gives
        // 4 + 0 + 1 = 5, and a point inside gives 0.
        float excess = std::fabs(l[i]) - box.halfExtents[i];
        if (excess > 0.0f) sum += excess * excess;
    }
    return sum;
}

float SqDistancePointSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 d = p - ClosestPointOnSegment(a, b, p);
    return Dot(d, d);
}

// Separating-axis test of two oriented boxes (face axes of both, then the nine edge cross products).
bool BoxesOverlap(const CollisionShape& a, const CollisionShape& b) {
    // Near-parallel edges have a cross product close to zero, where rounding could fake a
    // separation; this small margin leans such cases towards overlap.
    constexpr float PARALLEL_EPSILON = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Expresses b's axes in a's frame, so the tests below work on plain components.
            r[i][j] = Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + PARALLEL_EPSILON;
        }
    Vec3 t = ToBoxLocal(a, b.center);
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        // The half width of b projected on a's axis i. The boxes are apart if the centre distance
        // exceeds both half widths together.
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        // The offset is stored in a's frame, so r projects it on b's axis j.
        float dist = std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (dist > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The cross product of a's axis i and b's axis j is perpendicular to both, so those
            // two extents drop out. It isn't normalised, but both sides of the comparison scale
            // alike.
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float dist = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

// Solves t*t + 2*b*t + cc = 0 and takes the nearer root. From 5 units away towards a sphere of
// radius 1, b = -5 and cc = 24, so disc = 1 and t = 4.
bool RaySphere(const Vec3& c, float radius, const Vec3& o, const Vec3& d, float& t) {
    Vec3 m = o - c;
    float b = Dot(m, d);
    float cc = Dot(m, m) - radius * radius;
    if (cc <= 0.0f) return false;  // starts inside
    if (b > 0.0f) return false;    // points away
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

// Clips the ray against the three pairs of face planes in the box's frame. It hits if the latest
// entry comes no later than the earliest exit.
bool RayBox(const CollisionShape& box, const Vec3& o, const Vec3& d, float& t, Vec3& normal) {
    Vec3 lo = ToBoxLocal(box, o);
    Vec3 ld{Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
    const Vec3& h = box.halfExtents;
    if (std::fabs(lo.x) <= h.x && std::fabs(lo.y) <= h.y && std::fabs(lo.z) <= h.z) return false;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so it must already lie between them;
        // skipping the axis also avoids dividing by almost zero.
        if (std::fabs(ld[i]) < 1e-9f) {
            if (std::fabs(lo[i]) > h[i]) return false;
            continue;
        }
        float inv = 1.0f / ld[i];
        float t1 = (-h[i] - lo[i]) * inv;
        float t2 = (h[i] - lo[i]) * inv;
        // A ray heading down the axis meets the positive face first, so the two distances change
        // places.
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            // The face entered last is where the ray reaches the box, so its axis supplies the
            // normal.
            enterAxis = i;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0.0f) return false;
    t = tEnter;
    normal = box.axes[enterAxis] * (ld[enterAxis] > 0.0f ? -1.0f : 1.0f);
    return true;
}

bool RayCapsule(const CollisionShape& cap, const Vec3& o, const Vec3& d, float& t, Vec3& normal) {
    if (SqDistancePointSegment(cap.p0, cap.p1, o) <= cap.radius * cap.radius) return false;
    float best = std::numeric_limits<float>::infinity();
    float candidate = 0.0f;
    // A cap sphere can also be hit within the capsule, but a ray from outside has then crossed the
    // outer surface sooner, and the minimum keeps that earlier hit.
    if (RaySphere(cap.p0, cap.radius, o, d, candidate)) best = std::min(best, candidate);
    if (RaySphere(cap.p1, cap.radius, o, d, candidate)) best = std::min(best, candidate);
    // The cylinder between the caps.
    Vec3 ba = cap.p1 - cap.p0;
    Vec3 oa = o - cap.p0;
    float baba = Dot(ba, ba);
    if (baba > TINY) {
        float bard = Dot(ba, d), baoa = Dot(ba, oa), rdoa = Dot(d, oa), oaoa = Dot(oa, oa);
        // Falls to zero as the ray becomes parallel to the capsule's axis; the side is then
        // skipped and the caps decide. The quadratic is multiplied through by baba, which saves
        // dividing by it.
        float a = baba - bard * bard;
        float b = baba * rdoa - baoa * bard;
        float c = baba * oaoa - baoa * baoa - cap.radius * cap.radius * baba;
        float h = b * b - a * c;
        if (a > TINY && h >= 0.0f) {
            float tc = (-b - std::sqrt(h)) / a;
            float y = baoa + tc * bard;
            // y is the position along the axis scaled so that p1 sits at baba. For an axis of
            // length 2, the middle is y = 2 of 4; hits beyond either end belong to the caps.
            if (tc >= 0.0f && y > 0.0f && y < baba) best = std::min(best, tc);
        }
    }
    if (!std::isfinite(best)) return false;
    t = best;
    Vec3 p = o + d * t;
    // Measuring from the nearest axis point gives the right normal for both the caps and the side.
    normal = math::Normalized(p - ClosestPointOnSegment(cap.p0, cap.p1, p));
    return true;
}

}  // namespace

CollisionShape CollisionShape::Box(const Vec3& center, const Vec3 (&unitAxes)[3], const Vec3& halfExtents) {
    CollisionShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    for (int i = 0; i < 3; ++i) s.axes[i] = unitAxes[i];
    s.halfExtents = glm::max(halfExtents, Vec3(0.0f));
    return s;
}

CollisionShape CollisionShape::Sphere(const Vec3& center, float radius) {
    CollisionShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = std::max(radius, 0.0f);
    return s;
}

CollisionShape CollisionShape::Capsule(const Vec3& a, const Vec3& b, float radius) {
    CollisionShape s;
    s.kind = ShapeKind::Capsule;
    s.p0 = a;
    s.p1 = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::max(radius, 0.0f);
    return s;
}

CollisionShape CollisionShape::BoxInFrame(const ShapeFrame& frame, const Vec3& localCenter,
                                          const Vec3& size) {
    Vec3 axes[3];
    Vec3 half;
    for (int i = 0; i < 3; ++i) {
        const Vec3& column = frame.axis[i];
        float len = glm::length(column);
        // A zero scale flattens the box; any unit axis then describes it.
        axes[i] = len > 1e-9f ? column / len : Vec3(i == 0, i == 1, i == 2);
        // The scale moves from the axis into the extent: size 2 on an axis of length 3 gives a
        // half extent of 3.
        half[i] = 0.5f * std::fabs(size[i]) * len;
    }
    return Box(frame.Point(localCenter), axes, half);
}

Aabb CollisionShape::Bounds() const {
    switch (kind) {
        case ShapeKind::Box: {
            Vec3 e{0.0f};
            // Sums each axis's reach along the world axes. A box with half extents of 1 turned 45
            // degrees about Y reaches about 1.414 along X and Z.
            for (int i = 0; i < 3; ++i) e += glm::abs(axes[i]) * halfExtents[i];
            return {center - e, center + e};
        }
        case ShapeKind::Sphere:
            return {center - Vec3(radius), center + Vec3(radius)};
        case ShapeKind::Capsule:
            return {glm::min(p0, p1) - Vec3(radius), glm::max(p0, p1) + Vec3(radius)};
    }
    return {};
}

Vec3 CollisionShape::ClosestPoint(const Vec3& p) const {
    switch (kind) {
        case ShapeKind::Box: {
            Vec3 l = ToBoxLocal(*this, p);
            Vec3 q = center;
            // Coordinates already within the extents pass through the clamp unchanged, so an inner
            // point maps to itself.
            for (int i = 0; i < 3; ++i) q += axes[i] * std::clamp(l[i], -halfExtents[i], halfExtents[i]);
            return q;
        }
        case ShapeKind::Sphere: {
            Vec3 d = p - center;
            float len = glm::length(d);
            // The inside test also covers p at the centre, where dividing by len would fail.
            return len <= radius ? p : center + d * (radius / len);
        }
        case ShapeKind::Capsule: {
            Vec3 s = ClosestPointOnSegment(p0, p1, p);
            Vec3 d = p - s;
            float len = glm::length(d);
            return len <= radius ? p : s + d * (radius / len);
        }
    }
    return p;
}

bool CollisionShape::ContainsPoint(const Vec3& p) const {
    // A sphere of radius zero is a point, so points on the surface count as contained.
    return ShapeOverlapsSphere(*this, p, 0.0f);
}

Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 ab = b - a;
    float len2 = Dot(ab, ab);
    if (len2 < TINY) return a;
    float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Finds the parameters s and t of the closest pair, each kept within 0 to 1, with separate
// branches for segments that shrink to a point.
float SqDistanceSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= TINY && e <= TINY) return Dot(r, r);
    if (a <= TINY) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= TINY) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2);
            float denom = a * e - b * b;
            // For parallel segments no single s is best, so it starts from 0 and lets t and the
            // clamping below settle the pair.
            s = denom > TINY ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is pinned to an end, the earlier s no longer fits, so s is solved again for
            // that end point.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    Vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
    return Dot(d, d);
}

// The squared distance from a point moving along the segment to the box is a
// convex, piecewise quadratic function of the segment parameter; its pieces
// change where a coordinate crosses a face plane, so the minimum is found
// exactly by minimising each piece.
float SqDistanceSegmentBox(const Vec3& a, const Vec3& b, const CollisionShape& box) {
    Vec3 la = ToBoxLocal(box, a);
    Vec3 d = ToBoxLocal(box, b) - la;
    const Vec3& h = box.halfExtents;
    auto f = [&](float t) {
        float sum = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float x = la[i] + d[i] * t;
            float excess = std::fabs(x) - h[i];
            if (excess > 0.0f) sum += excess * excess;
        }
        return sum;
    };
    // Room for both ends plus two face crossings on each of three axes.
    float breaks[8];
    int n = 0;
    breaks[n++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A coordinate that doesn't change along the segment has no crossing to find.
        if (std::fabs(d[i]) < 1e-9f) continue;
        for (float plane : {-h[i], h[i]}) {
            float t = (plane - la[i]) / d[i];
            if (t > 0.0f && t < 1.0f) breaks[n++] = t;
        }
    }
    breaks[n++] = 1.0f;
    std::sort(breaks, breaks + n);
    float best = std::min(f(0.0f), f(1.0f));
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = breaks[k], t1 = breaks[k + 1];
        // No coordinate crosses a face within a piece, so the midpoint tells which faces are
        // exceeded throughout it.
        float mid = (t0 + t1) * 0.5f;
        float num = 0.0f, den = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float x = la[i] + d[i] * mid;
            if (x > h[i]) {
                // Setting the derivative to zero gives t = -num / den. From x = 3 with d = -4 and
                // h = 1, num = -8 and den = 16, so t = 0.5, just where the segment meets the face.
                num += d[i] * (la[i] - h[i]);
                den += d[i] * d[i];
            } else if (x < -h[i]) {
                num += d[i] * (la[i] + h[i]);
                den += d[i] * d[i];
            }
        }
        // With no slope left the distance is constant over the piece, so its midpoint stands for
        // all of it.
        if (den > TINY)
            best = std::min(best, f(std::clamp(-num / den, t0, t1)));
        else
            best = std::min(best, f(mid));
    }
    return best;
}

bool ShapeOverlapsSphere(const CollisionShape& s, const Vec3& c, float r) {
    switch (s.kind) {
        case ShapeKind::Box:
            return SqDistancePointBox(s, c) <= r * r;
        case ShapeKind::Sphere: {
            Vec3 d = s.center - c;
            float rr = s.radius + r;
            return Dot(d, d) <= rr * rr;
        }
        case ShapeKind::Capsule: {
            float rr = s.radius + r;
            return SqDistancePointSegment(s.p0, s.p1, c) <= rr * rr;
        }
    }
    return false;
}

bool ShapesOverlap(const CollisionShape& a, const CollisionShape& b) {
    // Order the pair so that each combination is handled once.
    if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return ShapesOverlap(b, a);
    // Relies on ShapeKind ordering Box, Sphere, Capsule: b is never a kind that comes before a.
    switch (a.kind) {
        case ShapeKind::Box:
            switch (b.kind) {
                case ShapeKind::Box:
                    return BoxesOverlap(a, b);
                case ShapeKind::Sphere:
                    return SqDistancePointBox(a, b.center) <= b.radius * b.radius;
                case ShapeKind::Capsule:
                    return SqDistanceSegmentBox(b.p0, b.p1, a) <= b.radius * b.radius;
            }
            break;
        case ShapeKind::Sphere:
            // Here b is a sphere or a capsule, and both are handled by the sphere test.
            return ShapeOverlapsSphere(b, a.center, a.radius);
        case ShapeKind::Capsule: {
            float rr = a.radius + b.radius;
            return SqDistanceSegmentSegment(a.p0, a.p1, b.p0, b.p1) <= rr * rr;
        }
    }
    return false;
}

bool RaycastShape(const CollisionShape& s, const Vec3& origin, const Vec3& dir, float maxDistance,
                  float& outDistance, Vec3& outNormal) {
    float t = 0.0f;
    Vec3 normal{0.0f, 1.0f, 0.0f};
    bool hit = false;
    switch (s.kind) {
        case ShapeKind::Box:
            hit = RayBox(s, origin, dir, t, normal);
            break;
        case ShapeKind::Sphere:
            hit = RaySphere(s.center, s.radius, origin, dir, t);
            if (hit) normal = math::Normalized(origin + dir * t - s.center);
            break;
        case ShapeKind::Capsule:
            hit = RayCapsule(s, origin, dir, t, normal);
            break;
    }
    // The outputs are written only for a hit within range, so callers keep their old values
    // otherwise. t equals a distance because dir has unit length.
    if (!hit || t > maxDistance) return false;
    outDistance = t;
    outNormal = normal;
    return true;
}

}  // namespace tt
