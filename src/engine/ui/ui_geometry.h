// 2D geometry of the UI toolkit: axis-aligned rectangles and the affine map
// from a RectTransform's local space to its canvas. Plain values, no
// ownership; usable from any frame phase. Canvas units have the origin at
// the bottom-left of the canvas and y pointing up, like window pixels.
#pragma once
#include <cmath>

#include "engine/math.h"

namespace tt {

struct Rect {
    Vec2 Min{0, 0};
    Vec2 Max{0, 0};

    static Rect FromPositionSize(Vec2 position, Vec2 size) { return {position, position + size}; }
    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    // Edges count as inside, so a point on the border of two siblings hits the later one.
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    Rect Intersect(const Rect& o) const {
        Rect r{glm::max(Min, o.Min), glm::min(Max, o.Max)};
        r.Max = glm::max(r.Max, r.Min);
        return r;
    }
    bool operator==(const Rect&) const = default;
};

// p' = X * p.x + Y * p.y + T: columns X and Y carry rotation and scale.
struct Affine2 {
    Vec2 X{1, 0};
    Vec2 Y{0, 1};
    Vec2 T{0, 0};

    static Affine2 Translation(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
    // Translate * rotate (counter-clockwise radians) * scale.
    static Affine2 Trs(Vec2 t, float radians, Vec2 scale) {
        if (radians == 0.0f) return {{scale.x, 0}, {0, scale.y}, t};
        float c = std::cos(radians), s = std::sin(radians);
        return {Vec2(c, s) * scale.x, Vec2(-s, c) * scale.y, t};
    }
    Vec2 Apply(Vec2 p) const { return X * p.x + Y * p.y + T; }
    Vec2 ApplyVector(Vec2 v) const { return X * v.x + Y * v.y; }
    Affine2 operator*(const Affine2& o) const { return {ApplyVector(o.X), ApplyVector(o.Y), Apply(o.T)}; }
    float Determinant() const { return X.x * Y.y - Y.x * X.y; }
    // False (and out untouched) for a degenerate map, e.g. a scale of zero.
    bool Inverse(Affine2& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        float inv = 1.0f / det;
        Affine2 r;
        r.X = Vec2(Y.y, -X.y) * inv;
        r.Y = Vec2(-Y.x, X.x) * inv;
        r.T = -(r.X * T.x + r.Y * T.y);
        out = r;
        return true;
    }
};

// Where a RectTransform ended up: its rect in its own local space (the pivot
// is the origin) and the map from that space to canvas units.
struct RectLayout {
    Affine2 ToCanvas;
    Rect LocalRect;

    Vec2 LocalToCanvas(Vec2 p) const { return ToCanvas.Apply(p); }
    // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    void CanvasCorners(Vec2 out[4]) const {
        out[0] = ToCanvas.Apply(LocalRect.Min);
        out[1] = ToCanvas.Apply({LocalRect.Min.x, LocalRect.Max.y});
        out[2] = ToCanvas.Apply(LocalRect.Max);
        out[3] = ToCanvas.Apply({LocalRect.Max.x, LocalRect.Min.y});
    }
    // Axis-aligned bounds of the corners in canvas units.
    Rect CanvasBounds() const {
        Vec2 c[4];
        CanvasCorners(c);
        Rect r{c[0], c[0]};
        for (int i = 1; i < 4; ++i) {
            r.Min = glm::min(r.Min, c[i]);
            r.Max = glm::max(r.Max, c[i]);
        }
        return r;
    }
    bool ContainsCanvasPoint(Vec2 p) const {
        Affine2 inv;
        if (!ToCanvas.Inverse(inv)) return false;
        return LocalRect.Contains(inv.Apply(p));
    }
};

}  // namespace tt
