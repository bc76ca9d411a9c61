/*
 * Draws the named sprites into a shared atlas image from signed-distance formulas and records
 * where each one landed. Build walks NAMES, asks the packer for a square cell, lets DrawSprite
 * paint it through a Canvas, and stores texture coordinates and the slice border at the same
 * index. DrawSprite picks shapes by name and layers them with Canvas::Fill, so later fills cover
 * earlier ones. Restore takes finished placements instead of drawing, and Find answers only after
 * one of the two has succeeded.
 */
#include "render/sprite_atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/color.h"
#include "engine/log.h"

namespace tt::render {

namespace {

// Shapes are signed distances in sprite units (the cell spans 0..1, y up);
// negative inside. Coverage turns them into anti-aliased alpha.
using Fn = float (*)(Vec2);

float Circle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}
// The half size includes the corner radius, so rounding cuts into the corners and leaves the outer
// extents alone. With half 0.3 and radius 0.04 the centre gives q = -0.26, hence -0.26 - 0.04 =
// -0.3, the true depth. Keep the radius no larger than the smaller half size.
float Box(Vec2 p, Vec2 c, Vec2 half, float radius = 0.0f) {
    Vec2 q = glm::abs(p - c) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// A capsule: the point is projected onto the line, h is clamped to the two ends, and r is the half
// thickness. The ends must differ, or the division by the squared length is 0 / 0.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// Any simple polygon (winding-number sign).
template <std::size_t N>
float Polygon(Vec2 p, const std::array<Vec2, N>& v) {
    // d holds a squared distance through the loop, so that only one square root is taken at the
    // end.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i and starts at the last vertex, which closes the outline without repeating the
    // first point.
    for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One end of the edge is tested with >= and the other with <, so a vertex level with the
        // point is not counted for both edges that meet there. c3 tells on which side of the edge
        // the point lies.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge crossed on that side flips the sign; an odd number of flips leaves s at -1,
        // which means inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float Union(float a, float b) {
    return std::min(a, b);
}
// Negating b turns its inside into outside, so what remains is the part of a beyond b.
float Subtract(float a, float b) {
    return std::max(a, -b);
}
// Also used to cut a shape with a line: 0.62 - p.y is negative above y = 0.62, so intersecting
// with it keeps only the upper part.
float Intersect(float a, float b) {
    return std::max(a, b);
}

// A square window of the atlas in which shapes use 0..1 coordinates whatever the pixel size. It
// refers to the image without owning it. Fill visits only the pixels of this window, so a shape
// that reaches past 0..1 is cut off instead of painting over a neighbour.
struct Canvas {
    AtlasImage& image;
    int x0, y0, size;

    // Premultiplied "over" of a shape filled with one colour.
    template <class F>
    void Fill(F&& shape, const Color& c) {
        // One pixel in sprite units; dividing a distance by it converts the distance to pixels.
        const float texel = 1.0f / static_cast<float>(size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Sampling at pixel centres keeps symmetric shapes symmetric. Row y0 is the bottom
                // of the sprite, because p.y grows with the row.
                Vec2 p((x + 0.5f) * texel, (y + 0.5f) * texel);
                // The edge ramp is one pixel wide: distance 0 gives 0.5, half a pixel inside gives
                // 1 and half a pixel outside gives 0. The colour's alpha then scales the result.
                float cover = std::clamp(0.5f - shape(p) / texel, 0.0f, 1.0f) * c.a;
                if (cover <= 0.0f) continue;
                std::uint8_t* px = image.At(x0 + x, y0 + y);
                // The colour is multiplied by coverage here, and the fourth channel is coverage
                // itself, so the same blend serves all four.
                const float src[4] = {c.r * cover, c.g * cover, c.b * cover, cover};
                for (int k = 0; k < 4; ++k) {
                    // White at half coverage over an empty pixel gives 127.5, stored as 128 after
                    // rounding. A second such fill gives 127.5 + 64 = 191.5, stored as 192. The
                    // old contents always take part, so a cell has to start out cleared.
                    float v = src[k] * 255.0f + px[k] * (1.0f - cover);
                    px[k] = static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
                }
            }
    }
};

constexpr Color WHITE = Color::White();
constexpr Color OUTLINE = Color::FromHex(0x3B3340);

// A fabric roll seen from the side: the cloth, a seam and the rolled end.
void DrawRoll(Canvas& k, const Color& cloth, const Color& seam, const Color& end) {
    k.Fill([&](Vec2 p) { return Box(p, {0.46f, 0.5f}, {0.3f, 0.3f}, 0.04f); }, cloth);
    k.Fill([&](Vec2 p) { return Box(p, {0.46f, 0.5f}, {0.3f, 0.03f}); }, seam);
    k.Fill([&](Vec2 p) { return Circle(p, {0.76f, 0.5f}, 0.3f); }, end);
    // Taking the absolute distance and subtracting a half width turns an outline into a band. Here
    // it runs from radius 0.15 to 0.19. The other rings in this file are made the same way.
    k.Fill([&](Vec2 p) { return std::fabs(Circle(p, {0.76f, 0.5f}, 0.17f)) - 0.02f; }, seam);
    k.Fill([&](Vec2 p) { return Circle(p, {0.76f, 0.5f}, 0.07f); }, Color::FromHex(0xF5E6D3));
}

// A worker's face on a round backdrop: shoulders in the shirt colour, the
// head, and hair by style (0 short, 1 long, 2 bun, 3 curls); a stocker wears
// a cap, a cashier a bow tie.
struct Portrait {
    // The portraits are filled from positional lists in DrawSprite, so reordering these fields
    // would silently swap colours or flags.
    Color backdrop, skin, hair, shirt;
    int hairStyle = 0;
    bool cap = false;
    bool bowTie = false;
};

// Layers run from back to front: backdrop, long hair, shirt, neck, head, top hair, cap, face and
// bow tie. Changing the order changes what hides what.
void DrawPortrait(Canvas& k, const Portrait& f) {
    const Vec2 mid(0.5f, 0.5f);
    const Vec2 head(0.5f, 0.58f);
    k.Fill([&](Vec2 p) { return Circle(p, mid, 0.48f); }, f.backdrop);
    // Trims a shape to the backdrop disc, so that shoulders and long hair do not spill past its
    // round edge.
    auto inside = [&](float d, Vec2 p) { return Intersect(d, Circle(p, mid, 0.48f)); };
    if (f.hairStyle == 1)
        k.Fill([&](Vec2 p) { return inside(Box(p, {0.5f, 0.46f}, {0.24f, 0.24f}, 0.12f), p); }, f.hair);
    // The shoulders are the top of a large circle centred on the lower edge of the cell.
    k.Fill([&](Vec2 p) { return inside(Circle(p, {0.5f, 0.0f}, 0.36f), p); }, f.shirt);
    k.Fill([&](Vec2 p) { return Box(p, {0.5f, 0.33f}, {0.06f, 0.08f}, 0.02f); }, f.skin);
    k.Fill([&](Vec2 p) { return Circle(p, head, 0.19f); }, f.skin);
    // Curls replace the plain hair cap; the other styles share the one in the else branch, and
    // long hair and the bun only add to it.
    if (f.hairStyle == 3)
        for (int i = 0; i < 7; ++i) {
            // The curls run from 18 to 162 degrees in steps of 24, so i = 3 sits at 90 degrees,
            // right on top of the head.
            const float a = math::PI * (0.1f + 0.8f * static_cast<float>(i) / 6.0f);
            const Vec2 c = head + Vec2(std::cos(a), std::sin(a)) * 0.17f;
            k.Fill([&](Vec2 p) { return Circle(p, c, 0.075f); }, f.hair);
        }
    else
        k.Fill([&](Vec2 p) { return Intersect(Circle(p, head, 0.205f), 0.62f - p.y); }, f.hair);
    if (f.hairStyle == 2) k.Fill([&](Vec2 p) { return Circle(p, {0.5f, 0.84f}, 0.09f); }, f.hair);
    if (f.cap) {
        // Slightly larger than the hair's 0.205 so that no hair shows around it. It starts at 0.66
        // while the hair starts at 0.62, which leaves a strip of hair visible below.
        k.Fill([&](Vec2 p) { return Intersect(Circle(p, head, 0.21f), 0.66f - p.y); }, f.shirt);
        // The brim is centred at x = 0.6 instead of 0.5, so it sticks out to one side.
        k.Fill([&](Vec2 p) { return Box(p, {0.6f, 0.66f}, {0.17f, 0.025f}, 0.02f); }, f.shirt);
    }
    const Color eye = Color::FromHex(0x2E2630);
    k.Fill(
        [&](Vec2 p) {
            return Union(Circle(p, {0.43f, 0.56f}, 0.022f), Circle(p, {0.57f, 0.56f}, 0.022f));
        },
        eye);
    k.Fill(
        [&](Vec2 p) {
            return Intersect(std::fabs(Circle(p, {0.5f, 0.52f}, 0.07f)) - 0.012f, 0.5f - p.y);
        },
        eye);
    if (f.bowTie) {
        // Two triangles that share the point (0.5, 0.25), which is listed twice so that one
        // outline can pass through it both ways.
        static constexpr std::array<Vec2, 6> bow = {Vec2{0.4f, 0.3f}, Vec2{0.5f, 0.25f}, Vec2{0.6f, 0.3f},
                                                    Vec2{0.6f, 0.2f}, Vec2{0.5f, 0.25f}, Vec2{0.4f, 0.2f}};
        // Subtracting a constant grows the shape by that amount and rounds its corners. It also
        // gives the knot some width where the triangles meet in a point.
        k.Fill([](Vec2 p) { return Polygon(p, bow) - 0.005f; }, Color::FromHex(0xE0344F));
    }
}

// An upgrade icon: a rounded badge in the worker kind's colour and a glyph
// for what improves (speed, capacity, hand-over time).
void DrawBadge(Canvas& k, const Color& badge) {
    k.Fill([](Vec2 p) { return Box(p, {0.5f, 0.5f}, Vec2(0.46f), 0.14f); }, badge);
}

void DrawSpeedGlyph(Canvas& k, bool cashier) {
    // A sneaker with speed lines behind it (a cashier's is darker).
    const Color shoe = cashier ? Color::FromHex(0x3B3340) : WHITE;
    k.Fill([](Vec2 p) { return Box(p, {0.58f, 0.36f}, {0.26f, 0.08f}, 0.07f); }, shoe);
    k.Fill([](Vec2 p) { return Box(p, {0.44f, 0.5f}, {0.12f, 0.12f}, 0.05f); }, shoe);
    // Painted after the shoe so that the sole covers its lower edge.
    k.Fill([](Vec2 p) { return Box(p, {0.58f, 0.27f}, {0.27f, 0.025f}, 0.02f); }, Color::FromHex(0xF2C94C));
    for (int i = 0; i < 3; ++i) {
        // The lines sit at y = 0.38, 0.49 and 0.60. With their round ends they stop at x = 0.285,
        // short of the shoe, which starts at 0.32.
        const float y = 0.38f + 0.11f * static_cast<float>(i);
        k.Fill([y](Vec2 p) { return Segment(p, {0.1f, y}, {0.26f, y}, 0.025f); }, WHITE);
    }
}

void DrawCapacityGlyph(Canvas& k, bool cashier) {
    // Three stacked parcels (bags for a cashier) and a plus.
    const Color a = cashier ? Color::FromHex(0xE9C99A) : Color::FromHex(0xC8955F);
    const Color b = cashier ? Color::FromHex(0xD9B27A) : Color::FromHex(0xA9774F);
    for (int i = 0; i < 3; ++i) {
        // Centres lie 0.17 apart and each parcel is 0.15 high, which leaves a gap of 0.02 where
        // the badge shows through.
        const float y = 0.24f + 0.17f * static_cast<float>(i);
        // The larger corner radius gives the cashier's items a softer outline.
        const float r = cashier ? 0.05f : 0.015f;
        k.Fill([y, r](Vec2 p) { return Box(p, {0.42f, y}, {0.2f, 0.075f}, r); }, i % 2 ? b : a);
    }
    // One union in a single fill, so the overlap of the two bars is blended once.
    k.Fill(
        [](Vec2 p) {
            return Union(Box(p, {0.76f, 0.72f}, {0.04f, 0.12f}), Box(p, {0.76f, 0.72f}, {0.12f, 0.04f}));
        },
        WHITE);
}

void DrawHandOverGlyph(Canvas& k, bool cashier) {
    // A stopwatch; a shop worker's carries a shirt, a cashier's a coin.
    const Vec2 c(0.5f, 0.46f);
    k.Fill([&](Vec2 p) { return Circle(p, c, 0.3f); }, WHITE);
    k.Fill([&](Vec2 p) { return Box(p, {0.5f, 0.82f}, {0.06f, 0.05f}, 0.015f); }, WHITE);
    k.Fill([&](Vec2 p) { return std::fabs(Circle(p, c, 0.25f)) - 0.015f; }, OUTLINE);
    k.Fill(
        [&](Vec2 p) {
            // Both hands start at the dial centre, one pointing straight up and the other to the
            // lower right.
            return Union(Segment(p, c, {0.5f, 0.64f}, 0.025f), Segment(p, c, {0.63f, 0.4f}, 0.025f));
        },
        OUTLINE);
    const Color tag = cashier ? Color::FromHex(0xF7C33B) : Color::FromHex(0x5C9DDB);
    // Both kinds get the same disc, painted last over the rim of the watch; only its colour tells
    // them apart.
    k.Fill([&](Vec2 p) { return Circle(p, {0.78f, 0.22f}, 0.12f); }, tag);
}

// Exact names are tested before the prefix families. A name that matches no branch paints nothing
// and reports nothing, so a new entry in NAMES needs a branch here as well.
void DrawSprite(std::string_view name, Canvas& k) {
    const Vec2 mid(0.5f, 0.5f);
    if (name == "white") {
        // A constant distance of -1 is deep inside for any cell size, so every pixel is fully
        // covered.
        k.Fill([](Vec2) { return -1.0f; }, WHITE);
    } else if (name == "circle") {
        k.Fill([&](Vec2 p) { return Circle(p, mid, 0.47f); }, WHITE);
    } else if (name == "ring") {
        k.Fill([&](Vec2 p) { return std::fabs(Circle(p, mid, 0.41f)) - 0.06f; }, WHITE);
    } else if (name == "rounded_rect") {
        k.Fill([&](Vec2 p) { return Box(p, mid, Vec2(0.48f), 0.3f); }, WHITE);
    } else if (name == "panel") {
        k.Fill([&](Vec2 p) { return Box(p, mid, Vec2(0.48f), 0.16f); }, WHITE);
    } else if (name == "bar") {
        // With the radius equal to the half size the box becomes a circle, which turns into a pill
        // once its middle is stretched.
        k.Fill([&](Vec2 p) { return Box(p, mid, Vec2(0.48f), 0.48f); }, WHITE);
    } else if (name == "arrow") {
        static constexpr std::array<Vec2, 7> pts = {Vec2{0.36f, 0.06f}, Vec2{0.64f, 0.06f}, Vec2{0.64f, 0.5f},
                                                    Vec2{0.9f, 0.5f},   Vec2{0.5f, 0.94f},  Vec2{0.1f, 0.5f},
                                                    Vec2{0.36f, 0.5f}};
        k.Fill([](Vec2 p) { return Polygon(p, pts) - 0.01f; }, WHITE);
    } else if (name == "plus") {
        k.Fill(
            [&](Vec2 p) {
                return Union(Box(p, mid, {0.12f, 0.4f}, 0.05f), Box(p, mid, {0.4f, 0.12f}, 0.05f));
            },
            WHITE);
    } else if (name == "star") {
        std::array<Vec2, 10> pts{};
        for (int i = 0; i < 10; ++i) {
            // Ten vertices, 36 degrees apart, start at the top and alternate between the outer and
            // inner radius. For i = 0 the point is (0.5, 0.48 + 0.46) = (0.5, 0.94).
            float a = math::PI * 0.5f + static_cast<float>(i) * math::PI / 5.0f;
            float r = i % 2 == 0 ? 0.46f : 0.2f;
            pts[static_cast<std::size_t>(i)] = Vec2(0.5f + r * std::cos(a), 0.48f + r * std::sin(a));
        }
        k.Fill([&](Vec2 p) { return Polygon(p, pts) - 0.015f; }, WHITE);
    } else if (name == "lock") {
        k.Fill(
            [](Vec2 p) {
                const Vec2 c(0.5f, 0.56f);
                // Only the half ring above the circle's centre is kept; the two boxes below
                // continue it as straight legs.
                float shackle = Intersect(std::fabs(Circle(p, c, 0.19f)) - 0.055f, c.y - p.y);
                // The legs sit at 0.5 - 0.19 and 0.5 + 0.19 with the ring's own half width, so
                // they line up with its ends. They reach down to 0.43, below the body's top edge
                // at 0.52, so no gap opens.
                shackle = Union(shackle, Box(p, {0.31f, 0.5f}, {0.055f, 0.07f}));
                shackle = Union(shackle, Box(p, {0.69f, 0.5f}, {0.055f, 0.07f}));
                float body = Box(p, {0.5f, 0.3f}, {0.33f, 0.22f}, 0.06f);
                float keyhole =
                    Union(Circle(p, {0.5f, 0.34f}, 0.055f), Box(p, {0.5f, 0.24f}, {0.025f, 0.08f}));
                // The keyhole is cut out of the shape, not painted, so whatever lies behind the
                // sprite shows through it.
                return Subtract(Union(body, shackle), keyhole);
            },
            WHITE);
    } else if (name == "coin") {
        k.Fill([&](Vec2 p) { return Circle(p, mid, 0.47f); }, Color::FromHex(0xD8921C));
        // Covers all but the outer 0.09 of the first disc, which remains as the rim.
        k.Fill([&](Vec2 p) { return Circle(p, mid, 0.38f); }, Color::FromHex(0xF7C33B));
        k.Fill([&](Vec2 p) { return std::fabs(Circle(p, mid, 0.3f)) - 0.025f; }, Color::FromHex(0xE8A52A));
        // A shine across the upper left.
        k.Fill(
            [&](Vec2 p) {
                return Intersect(std::fabs(Circle(p, mid, 0.34f)) - 0.035f,
                                 Box(p, {0.3f, 0.7f}, {0.2f, 0.2f}));
            },
            Color(1, 1, 1, 0.85f));
        k.Fill([&](Vec2 p) { return Box(p, mid, {0.06f, 0.16f}, 0.05f); }, Color::FromHex(0xFFE9A0));
    } else if (name == "ticket") {
        auto body = [&](Vec2 p) {
            float d = Box(p, mid, {0.46f, 0.28f}, 0.05f);
            // The notch circles are centred on the ticket's side edges, x = 0.04 and 0.96, so each
            // bites out a half circle.
            d = Subtract(d, Circle(p, {0.04f, 0.5f}, 0.09f));
            return Subtract(d, Circle(p, {0.96f, 0.5f}, 0.09f));
        };
        k.Fill(body, Color::FromHex(0xF5A83A));
        k.Fill(
            [&](Vec2 p) {
                // Within every 0.1 of height the line is drawn for the first 0.06; elsewhere 1.0
                // counts as far outside. The switch is abrupt, so the dash ends are not smoothed
                // as the sides are.
                float dash =
                    std::fmod(p.y + 1.0f, 0.1f) < 0.06f ? Box(p, {0.66f, 0.5f}, {0.018f, 0.22f}) : 1.0f;
                return Union(dash, Box(p, {0.38f, 0.5f}, {0.16f, 0.1f}, 0.04f));
            },
            Color::FromHex(0xFFF3D6));
    } else if (name == "lipstick") {
        k.Fill([&](Vec2 p) { return Box(p, {0.5f, 0.2f}, {0.18f, 0.16f}, 0.03f); }, Color::FromHex(0x3B3340));
        k.Fill(
            [&](Vec2 p) {
                return Box(p, {0.5f, 0.42f}, {0.14f, 0.07f}, 0.02f);
            },
            Color::FromHex(0xE8B84A));
        static constexpr std::array<Vec2, 5> bullet = {Vec2{0.38f, 0.48f}, Vec2{0.62f, 0.48f},
                                                       Vec2{0.62f, 0.78f}, Vec2{0.44f, 0.92f},
                                                       Vec2{0.38f, 0.86f}};
        k.Fill([](Vec2 p) { return Polygon(p, bullet) - 0.01f; }, Color::FromHex(0xE0344F));
    } else if (name == "sound_on" || name == "sound_off") {
        static constexpr std::array<Vec2, 6> speaker = {Vec2{0.1f, 0.38f},  Vec2{0.26f, 0.38f},
                                                        Vec2{0.48f, 0.18f}, Vec2{0.48f, 0.82f},
                                                        Vec2{0.26f, 0.62f}, Vec2{0.1f, 0.62f}};
        const bool on = name == "sound_on";
        k.Fill(
            [on](Vec2 p) {
                float d = Polygon(p, speaker) - 0.02f;
                if (on) {
                    const Vec2 c(0.46f, 0.5f);
                    // Negative inside a wedge that opens to the right from c. At (0.64, 0.5) it is
                    // 0 - 0.18 * 1.1 = -0.198, so the wave shows; left of c it is positive, so the
                    // rest of each ring disappears.
                    float cone = std::fabs(p.y - c.y) - (p.x - c.x) * 1.1f;
                    float waves = Union(std::fabs(Circle(p, c, 0.18f)) - 0.035f,
                                        std::fabs(Circle(p, c, 0.34f)) - 0.035f);
                    // Waves or cross are joined to the speaker before the single fill, so
                    // overlapping edges are not blended twice.
                    d = Union(d, Intersect(waves, cone));
                } else {
                    d = Union(d, Union(Segment(p, {0.6f, 0.36f}, {0.88f, 0.64f}, 0.045f),
                                       Segment(p, {0.6f, 0.64f}, {0.88f, 0.36f}, 0.045f)));
                }
                return d;
            },
            WHITE);
    } else if (name == "hand") {
        // Palm and fingers form one distance, so growing it outlines the whole hand without
        // drawing lines where the parts join.
        auto hand = [](Vec2 p) {
            float d = Box(p, {0.52f, 0.3f}, {0.2f, 0.18f}, 0.1f);
            d = Union(d, Segment(p, {0.42f, 0.4f}, {0.42f, 0.84f}, 0.075f));
            d = Union(d, Segment(p, {0.56f, 0.42f}, {0.56f, 0.56f}, 0.07f));
            d = Union(d, Segment(p, {0.68f, 0.4f}, {0.68f, 0.52f}, 0.065f));
            return Union(d, Segment(p, {0.3f, 0.3f}, {0.2f, 0.44f}, 0.065f));
        };
        // The outline is the same hand grown by 0.035 and painted first; the white hand then
        // covers all but that border.
        k.Fill([&](Vec2 p) { return hand(p) - 0.035f; }, OUTLINE);
        k.Fill(hand, WHITE);
    } else if (name == "shirt") {
        static constexpr std::array<Vec2, 10> shirt = {
            Vec2{0.28f, 0.08f}, Vec2{0.72f, 0.08f}, Vec2{0.72f, 0.56f}, Vec2{0.84f, 0.5f},
            Vec2{0.96f, 0.7f},  Vec2{0.66f, 0.9f},  Vec2{0.34f, 0.9f},  Vec2{0.04f, 0.7f},
            Vec2{0.16f, 0.5f},  Vec2{0.28f, 0.56f}};
        k.Fill([](Vec2 p) { return Polygon(p, shirt) - 0.02f; }, Color::FromHex(0x5C9DDB));
        k.Fill(
            [&](Vec2 p) {
                return Intersect(Circle(p, {0.5f, 0.92f}, 0.14f), -(p.y - 0.92f));
            },
            Color::FromHex(0xDCEBFA));
    } else if (name == "roll" || name == "fabric" || name == "roll_red") {
        DrawRoll(k, Color::FromHex(0xE2677A), Color::FromHex(0xC24E63), Color::FromHex(0xF08C9B));
    } else if (name == "roll_blue") {
        DrawRoll(k, Color::FromHex(0x5C9DDB), Color::FromHex(0x3F7DBA), Color::FromHex(0x8DBDEA));
    } else if (name == "roll_green") {
        DrawRoll(k, Color::FromHex(0x6DBB6A), Color::FromHex(0x4E9A4C), Color::FromHex(0x9AD596));
    } else if (name == "roll_yellow") {
        DrawRoll(k, Color::FromHex(0xF2C94C), Color::FromHex(0xD1A52C), Color::FromHex(0xF8DE8A));
    } else if (name == "trousers") {
        static constexpr std::array<Vec2, 8> legs = {
            Vec2{0.24f, 0.9f}, Vec2{0.76f, 0.9f},  Vec2{0.82f, 0.08f}, Vec2{0.58f, 0.08f},
            Vec2{0.5f, 0.56f}, Vec2{0.42f, 0.08f}, Vec2{0.18f, 0.08f}, Vec2{0.24f, 0.9f}};
        k.Fill([](Vec2 p) { return Polygon(p, legs) - 0.02f; }, Color::FromHex(0x4A5F9E));
        k.Fill([&](Vec2 p) { return Box(p, {0.5f, 0.84f}, {0.27f, 0.05f}); }, Color::FromHex(0x35467A));
        k.Fill(
            [&](Vec2 p) {
                return Box(p, {0.5f, 0.84f}, {0.035f, 0.035f}, 0.01f);
            },
            Color::FromHex(0xE8B84A));
    } else if (name == "shoe") {
        auto shoe = [](Vec2 p) {
            float d = Box(p, {0.52f, 0.3f}, {0.42f, 0.12f}, 0.1f);
            return Union(d, Box(p, {0.3f, 0.5f}, {0.2f, 0.2f}, 0.08f));
        };
        k.Fill(shoe, Color::FromHex(0x8A5A3C));
        k.Fill(
            [&](Vec2 p) {
                // Its half width of 0.43 is just over the shoe's 0.42, so the sole sticks out a
                // little at both ends.
                return Box(p, {0.52f, 0.2f}, {0.43f, 0.035f}, 0.03f);
            },
            Color::FromHex(0xF5E6D3));
        k.Fill(
            [&](Vec2 p) {
                return Segment(p, {0.36f, 0.56f}, {0.48f, 0.46f}, 0.025f);
            },
            Color::FromHex(0xF5E6D3));
    } else if (name == "makeup") {
        k.Fill([&](Vec2 p) { return Circle(p, {0.5f, 0.42f}, 0.36f); }, Color::FromHex(0xE8B84A));
        k.Fill([&](Vec2 p) { return Circle(p, {0.5f, 0.42f}, 0.29f); }, Color::FromHex(0xF2A7B8));
        k.Fill([&](Vec2 p) { return Circle(p, {0.4f, 0.52f}, 0.07f); }, Color(1, 1, 1, 0.7f));
        k.Fill(
            [&](Vec2 p) {
                return Segment(p, {0.7f, 0.62f}, {0.9f, 0.92f}, 0.045f);
            },
            Color::FromHex(0x3B3340));
    } else if (name == "needle") {
        k.Fill(
            [&](Vec2 p) {
                return std::fabs(Circle(p, {0.38f, 0.46f}, 0.24f)) - 0.035f;
            },
            Color::FromHex(0xE0344F));
        k.Fill(
            [&](Vec2 p) {
                float shaft = Segment(p, {0.2f, 0.12f}, {0.78f, 0.86f}, 0.04f);
                // The eye of the needle is removed from the shaft, which leaves a real opening in
                // the sprite.
                return Subtract(shaft, Segment(p, {0.68f, 0.74f}, {0.73f, 0.8f}, 0.015f));
            },
            Color::FromHex(0xB8C2CC));
    } else if (name.starts_with("bag_")) {
        // Any other name with this prefix falls through to the last colour.
        const Color band = name == "bag_shirt"      ? Color::FromHex(0x5C9DDB)
                           : name == "bag_trousers" ? Color::FromHex(0x4A5F9E)
                           : name == "bag_shoe"     ? Color::FromHex(0x8A5A3C)
                                                    : Color::FromHex(0xE0609A);
        // The handle is a full ring painted first; the bag body then hides the part of it below y
        // = 0.66.
        k.Fill(
            [&](Vec2 p) {
                return std::fabs(Circle(p, {0.5f, 0.72f}, 0.16f)) - 0.03f;
            },
            Color::FromHex(0x8A6A4A));
        k.Fill([&](Vec2 p) { return Box(p, {0.5f, 0.36f}, {0.34f, 0.3f}, 0.04f); }, Color::FromHex(0xE9C99A));
        k.Fill([&](Vec2 p) { return Box(p, {0.5f, 0.3f}, {0.34f, 0.08f}); }, band);
    } else if (name.starts_with("portrait_") || name.starts_with("staff_")) {
        const auto hex = [](std::uint32_t v) { return Color::FromHex(v); };
        // These defaults also serve any portrait_ or staff_ name that has no entry below.
        Portrait f{hex(0xBFE3F2), hex(0xF1C9A5), hex(0x5A3A22), hex(0x5C9DDB)};
        if (name == "portrait_mia") {
            f = {hex(0xF8D7E0), hex(0xF1C9A5), hex(0xC8553D), hex(0x6DBB6A), 1};
        } else if (name == "portrait_leo") {
            f = {hex(0xFFE9A0), hex(0xC98E62), hex(0x2E2630), hex(0x4A5F9E), 0, false, true};
        } else if (name == "portrait_ada") {
            f = {hex(0xD6ECCF), hex(0xE8B995), hex(0xE8B84A), hex(0xE0609A), 2};
        } else if (name == "portrait_noor") {
            f = {hex(0xE4DAF2), hex(0x8D5B3E), hex(0x1E1A22), hex(0xF2C94C), 3};
        } else if (name == "staff_stocker") {
            f = {hex(0xCFE6F5), hex(0xF1C9A5), hex(0x6B4A2E), hex(0x5C9DDB), 0, true};
        } else if (name == "staff_cashier") {
            f = {hex(0xFCEFC7), hex(0xD9A27C), hex(0x3B3340), hex(0x7FB069), 0, false, true};
        }
        DrawPortrait(k, f);
    } else if (name.starts_with("icon_")) {
        // The prefix selects the colours and the suffix the glyph. Names with neither the speed
        // nor the capacity ending get the stopwatch.
        const bool cashier = name.starts_with("icon_cashier");
        DrawBadge(k, cashier ? Color::FromHex(0x7FB069) : Color::FromHex(0x5C9DDB));
        if (name.ends_with("_speed"))
            DrawSpeedGlyph(k, cashier);
        else if (name.ends_with("_capacity"))
            DrawCapacityGlyph(k, cashier);
        else
            DrawHandOverGlyph(k, cashier);
    } else if (name == "money") {
        k.Fill(
            [&](Vec2 p) {
                return Box(p, {0.5f, 0.44f}, {0.44f, 0.24f}, 0.03f);
            },
            Color::FromHex(0x4E9A4C));
        // The front note lies 0.12 higher and is painted second, so only the lower strip of the
        // darker one stays visible.
        k.Fill(
            [&](Vec2 p) {
                return Box(p, {0.5f, 0.56f}, {0.44f, 0.24f}, 0.03f);
            },
            Color::FromHex(0x6DBB6A));
        k.Fill(
            [&](Vec2 p) {
                // The band idea works on a box too: this is a thin frame that follows the note's
                // edge.
                return std::fabs(Box(p, {0.5f, 0.56f}, {0.37f, 0.17f}, 0.02f)) - 0.012f;
            },
            Color::FromHex(0xB9E3A6));
        k.Fill([&](Vec2 p) { return Circle(p, {0.5f, 0.56f}, 0.1f); }, Color::FromHex(0xB9E3A6));
    }
}

}  // namespace

// Clearing built first means that a failed or unfinished build makes Find return null, even if an
// earlier one succeeded. When the packer runs out of room, cells painted so far stay in the image,
// and false is returned.
bool SpriteAtlas::Build(AtlasImage& image, AtlasPacker& packer) {
    built = false;
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        const std::string_view name = NAMES[i];
        // The white sprite is sampled at its centre only; a small cell is enough.
        const int size = name == "white" ? 8 : SPRITE_SIZE;
        int x = 0, y = 0;
        if (!packer.Pack(size, size, x, y)) {
            Log::Error("sprite atlas: no room for sprite '{}' in a {}x{} atlas", name, image.Width,
                       image.Height);
            return false;
        }
        Canvas k{image, x, y, size};
        DrawSprite(name, k);
        SpriteInfo& s = sprites[i];
        s.Name = name;
        s.SizePx = size;
        const Vec2 texel(1.0f / static_cast<float>(image.Width), 1.0f / static_cast<float>(image.Height));
        if (name == "white") {
            // Both corners are the same point, the middle of the cell: 4 pixels in for a size of
            // 8. Filtering there cannot reach a neighbouring cell.
            s.UvMin = s.UvMax = (Vec2(x, y) + Vec2(size * 0.5f)) * texel;
        } else {
            // UvMin belongs to row y, which holds the bottom of the drawing.
            s.UvMin = Vec2(x, y) * texel;
            s.UvMax = Vec2(x + size, y + size) * texel;
        }
        // The border must take in the rounded corner, or stretching would distort it. rounded_rect
        // has a margin of 0.02 plus a radius of 0.3, so 0.32 fits within 0.4; panel needs 0.18 of
        // its 0.25. bar leaves just the middle 2 percent to stretch. Zero marks sprites without a
        // border.
        const float sliceFraction = name == "rounded_rect" ? 0.4f
                                    : name == "panel"      ? 0.25f
                                    : name == "bar"        ? 0.49f
                                                           : 0.0f;
        s.BorderPx = sliceFraction * static_cast<float>(size);
    }
    built = true;
    return true;
}

// Adopts placements without painting, so the atlas image must already hold the matching pixels.
// Names are assigned again by position, which means the entries must be in the order of NAMES.
void SpriteAtlas::Restore(const std::array<SpriteInfo, NAMES.size()>& placed) {
    sprites = placed;
    for (std::size_t i = 0; i < NAMES.size(); ++i) sprites[i].Name = NAMES[i];
    built = true;
}

// Returns null before a successful Build or Restore and for an unknown name. The pointer refers to
// an entry in this atlas, so a later Build or Restore changes what it shows.
const SpriteInfo* SpriteAtlas::Find(std::string_view name) const {
    if (!built) return nullptr;
    for (const SpriteInfo& s : sprites)
        if (s.Name == name) return &s;
    return nullptr;
}

}  // namespace tt::render
