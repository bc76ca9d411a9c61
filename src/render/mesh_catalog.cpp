/*
 * Models each mesh kind out of simple parts on the CPU. BuildMesh picks a level of detail, then
 * either adds a single primitive or calls the prop's own function, and returns what the builder
 * collected. The builder's colour and transform stay in force until changed, so the order of calls
 * matters: a shade goes before its parts, and a moved part is followed by ResetTransform. The
 * hanger hangs down from the origin; the other props rise from about y = 0.
 */
#include "render/mesh_catalog.h"

#include <algorithm>

namespace tt::render {

namespace {
// Fixed colours of the parts BaseColor does not tint.
constexpr Color CARD = Color::FromHex(0xC9A27A);
constexpr Color STEEL = Color::FromHex(0xA7ABB3);
constexpr Color DARK_STEEL = Color::FromHex(0x4A4D57);
constexpr Color HANGER_WOOD = Color::FromHex(0xB98556);
constexpr Color TABLE_WOOD = Color::FromHex(0xC99565);
constexpr Color PAPER_BAND = Color::FromHex(0xF3E7C6);
constexpr Color BUTTON = Color::FromHex(0xF7F3EA);
constexpr Color SCREEN = Color::FromHex(0x7FD8C8);
constexpr Color KEY = Color::FromHex(0xEDE6DA);
constexpr Color DRAWER = Color::FromHex(0x70737E);
constexpr Color THREAD = Color::FromHex(0xE8685A);
// Used with tint 0.25, so BaseColor still colours it a little, unlike the fixed parts.
constexpr Color COUNTER_TOP = Color::FromHex(0xF4E8D6);

// Round parts stay low-poly but smooth; props use fewer sides than primitives.
// The lower detail shares one mesh per kind among everything drawn small
// on screen and the shadow map: about half the sides, fewer rings.
struct Detail {
    int round = 16;      // primitives
    int propRound = 14;  // the large round parts of props
    int rings = 8;       // a sphere's rings; a capsule's caps take half
    int tube = 8;        // a torus's tube
    // Small round parts (pegs, buttons, stems) authored with n sides.
    int Small(int n) const { return low ? std::max(4, n / 2 + 1) : n; }
    // Makes Small cut its counts, though never below 4: 16 becomes 9, 10 becomes 6, and both 6 and
    // 4 give 4.
    bool low = false;
};
constexpr Detail FULL{};
// Filled by position, so the values must follow the field order: round, propRound, rings, tube,
// low.
constexpr Detail LOW{8, 8, 5, 5, true};

// Placed left of a rotation, as in At(p) * RotateX(a), it turns the part about its own origin
// first and then moves it to p.
Mat4 At(const Vec3& p) {
    return glm::translate(Mat4(1.0f), p);
}
// Right-handed: 90 degrees takes +Y to +Z and +Z to -Y.
Mat4 RotateX(float deg) {
    return glm::rotate(Mat4(1.0f), deg * math::DEG2RAD, Vec3(1, 0, 0));
}
Mat4 RotateZ(float deg) {
    return glm::rotate(Mat4(1.0f), deg * math::DEG2RAD, Vec3(0, 0, 1));
}

// The roll lies along X with its axis at height r, so it rests on y = 0.
void FabricRoll(MeshBuilder& b, const Detail& lod) {
    const float r = 0.12f;
    b.SetShade(1.0f);
    b.CylinderBetween({-0.42f, r, 0}, {0.42f, r, 0}, r, lod.propRound);
    // The last wrap of cloth, a little darker, reads as a rolled edge.
    b.SetShade(0.86f);
    // The wraps stand 0.006 out from the roll so that their sides do not coincide with its
    // surface.
    for (float x : {-0.40f, 0.40f})
        b.CylinderBetween({x - 0.02f, r, 0}, {x + 0.02f, r, 0}, r + 0.006f, lod.propRound);
    b.SetColor(CARD, 0.0f);
    // The card tube is longer than the cloth and shows 0.03 at each end.
    b.CylinderBetween({-0.45f, r, 0}, {0.45f, r, 0}, 0.045f, lod.Small(10));
}

// Each layer ends a little above the one below so that none is hidden: body at 0.06, panel at
// 0.065, placket at 0.0685, buttons at 0.073.
void FoldedShirt(MeshBuilder& b, const Detail& lod) {
    b.SetShade(1.0f);
    b.RoundedBox({0, 0.03f, 0}, {0.36f, 0.06f, 0.30f}, 0.02f, 1);
    b.SetShade(0.94f);
    b.Box({0, 0.0625f, -0.01f}, {0.26f, 0.005f, 0.24f});
    // Collar and placket at the top edge.
    b.SetShade(0.78f);
    // Half a ring. The low detail cuts its 8 segments to 5, but the tube has 4 sides at both
    // levels.
    b.Torus({0, 0.072f, 0.085f}, 0.045f, 0.011f, lod.Small(8), lod.Small(4), 180.0f, 360.0f);
    b.SetShade(0.88f);
    b.Box({0, 0.0665f, -0.02f}, {0.03f, 0.004f, 0.19f});
    b.SetColor(BUTTON, 0.0f);
    for (float z : {0.03f, -0.03f, -0.09f}) b.Cylinder({0, 0.07f, z}, 0.008f, 0.006f, lod.Small(6));
}

void Hanger(MeshBuilder& b, const Detail& lod) {
    // Hook in the XY plane, opening towards +X, its top at the origin.
    b.SetColor(STEEL, 0.0f);
    // The ring is built in the XZ plane, so it is turned upright. Lowering it by 0.036, ring
    // radius 0.03 plus tube radius 0.006, puts its top at the origin.
    b.SetTransform(At({0, -0.036f, 0}) * RotateX(90.0f));
    // 180 to 450 degrees is three quarters of a turn, which leaves the hook open.
    b.Torus({0, 0, 0}, 0.03f, 0.006f, lod.Small(8), lod.Small(4), 180.0f, 450.0f);
    b.ResetTransform();
    // Starts at the ring's lowest point, 0.036 + 0.03 below the origin.
    b.CylinderBetween({0, -0.066f, 0}, {0, -0.085f, 0}, 0.006f, lod.Small(6));
    b.SetColor(HANGER_WOOD, 0.0f);
    for (float side : {-1.0f, 1.0f})
        b.CylinderBetween({0, -0.085f, 0}, {side * 0.22f, -0.16f, 0}, 0.012f, lod.Small(8));
    // The shirt: body, sleeves, collar, buttons.
    b.SetShade(1.0f);
    b.RoundedBox({0, -0.42f, 0}, {0.36f, 0.48f, 0.06f}, 0.025f, 1);
    for (float side : {-1.0f, 1.0f}) {
        // The angle changes sign with the side, so the lower ends of both sleeves swing outwards.
        b.SetTransform(At({side * 0.215f, -0.30f, 0}) * RotateZ(side * 16.0f));
        b.RoundedBox({0, 0, 0}, {0.11f, 0.30f, 0.055f}, 0.02f, 1);
    }
    b.ResetTransform();
    b.SetShade(0.96f);
    b.RoundedBox({0, -0.18f, 0}, {0.40f, 0.06f, 0.065f}, 0.025f, 1);
    b.SetShade(0.78f);
    b.RoundedBox({0, -0.17f, -0.01f}, {0.12f, 0.05f, 0.05f}, 0.015f, 1);
    b.SetShade(0.9f);
    b.Box({0, -0.43f, -0.031f}, {0.035f, 0.44f, 0.004f});
    b.SetColor(BUTTON, 0.0f);
    // Turns the buttons' axes to face along Z. The rotation maps (0, -0.034, -y) to (0, y,
    // -0.034), which is why the loop passes the height negated as z.
    b.SetTransform(RotateX(90.0f));
    for (float y : {-0.25f, -0.35f, -0.45f, -0.55f})
        b.Cylinder({0, -0.034f, -y}, 0.009f, 0.006f, lod.Small(6));
    b.ResetTransform();
}

void MoneyBale(MeshBuilder& b) {
    b.SetShade(1.0f);
    b.RoundedBox({0, 0.06f, 0}, {0.32f, 0.12f, 0.17f}, 0.015f, 1);
    b.SetShade(0.78f);
    b.Box({0, 0.1205f, 0}, {0.20f, 0.002f, 0.10f});
    b.SetColor(PAPER_BAND, 0.0f);
    // Slightly larger than the bale, the band stands 0.003 out around it and covers the middle of
    // the darker patch.
    b.RoundedBox({0, 0.06f, 0}, {0.07f, 0.126f, 0.176f}, 0.008f, 1);
}

void Coin(MeshBuilder& b, const Detail& lod) {
    b.SetShade(1.0f);
    b.Cylinder({0, 0.015f, 0}, 0.09f, 0.03f, lod.Small(16));
    b.SetShade(0.84f);
    // Without caps this is just a thin darker wall, from the coin's top at 0.03 up to 0.032.
    b.Cylinder({0, 0.031f, 0}, 0.066f, 0.002f, lod.Small(12), false);
    b.SetShade(1.0f);
    b.Cylinder({0, 0.0325f, 0}, 0.055f, 0.005f, lod.Small(12));
}

void Shelf(MeshBuilder& b) {
    // Tiered, so a camera from above sees the goods on every step.
    const float w = 1.8f, step = 0.32f, front = -0.47f, back = 0.49f;
    for (int i = 0; i < 3; ++i) {
        // Each step starts 0.32 farther back and higher than the last: fronts at -0.47, -0.15 and
        // 0.17, tops at 0.32, 0.64 and 0.96.
        const float z0 = front + step * static_cast<float>(i);
        const float y0 = step * static_cast<float>(i), y1 = step * static_cast<float>(i + 1);
        b.SetShade(0.8f);
        // The riser block stops 0.04 below the step's top to leave room for the board.
        b.Box({0, (y0 + y1 - 0.04f) * 0.5f, (z0 + back) * 0.5f}, {w - 0.08f, y1 - y0 - 0.04f, back - z0});
        b.SetShade(1.0f);
        // The board reaches 0.02 past the riser in front but ends level with it at the back, hence
        // the shifted centre and the extra depth.
        b.RoundedBox({0, y1 - 0.02f, (z0 - 0.02f + back) * 0.5f}, {w, 0.04f, back - z0 + 0.02f}, 0.012f, 1);
    }
    b.SetShade(0.9f);
    // Spans 0.96 to 1.20, so it begins exactly at the top step.
    b.RoundedBox({0, 1.08f, back - 0.02f}, {w, 0.24f, 0.04f}, 0.012f, 1);
    b.SetShade(0.6f);
    b.Box({0, 0.03f, front - 0.005f}, {w - 0.08f, 0.06f, 0.01f});
}

// The uprights stand at x = -half and half; the rail joins them at height top, and a ball finishes
// each one.
void ClothesRack(MeshBuilder& b, const Detail& lod) {
    const float half = 0.85f, top = 1.45f;
    b.SetShade(1.0f);
    for (float side : {-1.0f, 1.0f}) {
        b.RoundedBox({side * half, 0.025f, 0}, {0.09f, 0.05f, 0.5f}, 0.02f, 1);
        b.CylinderBetween({side * half, 0.05f, 0}, {side * half, top, 0}, 0.022f, lod.Small(10));
        b.Sphere({side * half, top + 0.02f, 0}, 0.032f, lod.Small(10), lod.Small(6));
    }
    b.CylinderBetween({-half, top, 0}, {half, top, 0}, 0.018f, lod.Small(10));
    b.SetShade(0.7f);
    for (float side : {-1.0f, 1.0f})
        for (float z : {-0.22f, 0.22f}) b.Cylinder({side * half, 0.01f, z}, 0.03f, 0.02f, lod.Small(10));
}

void Table(MeshBuilder& b) {
    const float w = 1.6f, h = 0.75f, d = 0.9f;
    b.SetShade(1.0f);
    b.RoundedBox({0, h - 0.03f, 0}, {w, 0.06f, d}, 0.02f, 1);
    b.SetShade(0.84f);
    // The frame under the top spans 0.61 to 0.69, touching the underside of the tabletop.
    b.Box({0, h - 0.1f, 0}, {w - 0.16f, 0.08f, d - 0.16f});
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.Box({sx * (w * 0.5f - 0.09f), (h - 0.06f) * 0.5f, sz * (d * 0.5f - 0.09f)},
                  {0.07f, h - 0.06f, 0.07f});
}

void Counter(MeshBuilder& b) {
    const float w = 1.8f, h = 1.0f, d = 0.7f;
    b.SetShade(1.0f);
    b.Box({0, (h - 0.08f) * 0.5f + 0.06f, 0}, {w - 0.1f, h - 0.14f, d - 0.08f});
    b.SetShade(0.85f);
    // The panel's back lies on the body's front face at z = -0.31, so the counter faces -Z.
    b.Box({0, 0.5f, -(d - 0.08f) * 0.5f - 0.006f}, {w - 0.3f, 0.5f, 0.012f});
    b.SetShade(0.55f);
    // Set back 0.05 from the body at the front.
    b.Box({0, 0.03f, 0.02f}, {w - 0.16f, 0.06f, d - 0.14f});
    b.SetColor(COUNTER_TOP, 0.25f);
    b.RoundedBox({0, h - 0.04f, 0}, {w, 0.08f, d}, 0.03f);
}

void CashRegister(MeshBuilder& b, const Detail& lod) {
    b.SetColor(DRAWER, 0.0f);
    b.RoundedBox({0, 0.05f, 0}, {0.46f, 0.10f, 0.40f}, 0.015f, 1);
    b.SetColor(DARK_STEEL, 0.0f);
    // Reaches 0.0015 past the drawer's front face at z = -0.20, or the line would be buried in it.
    b.Box({0, 0.05f, -0.2005f}, {0.36f, 0.012f, 0.002f});
    b.SetShade(1.0f);
    b.RoundedBox({0, 0.17f, 0.03f}, {0.42f, 0.14f, 0.32f}, 0.03f, 1);
    // Sloped keypad at the front.
    b.SetTransform(At({0, 0.245f, -0.06f}) * RotateX(-18.0f));
    b.SetColor(DARK_STEEL, 0.0f);
    // Plate and keys are given in the tilted frame, whose negative angle lowers the edge towards
    // -Z.
    b.RoundedBox({0, 0, 0}, {0.28f, 0.03f, 0.15f}, 0.01f, 1);
    b.SetColor(KEY, 0.0f);
    // Nine keys around the plate's centre. They span 0.012 to 0.024 in height and the plate ends
    // at 0.015, so they sink in slightly and leave no gap.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            b.Box({-0.07f + 0.07f * i, 0.018f, -0.045f + 0.045f * j}, {0.05f, 0.012f, 0.032f});
    b.ResetTransform();
    // A two-sided display on a stem at the back: the operator's screen
    // towards -Z, the customer's towards +Z.
    b.SetColor(DARK_STEEL, 0.0f);
    b.CylinderBetween({0, 0.24f, 0.12f}, {0, 0.29f, 0.12f}, 0.018f, lod.Small(8));
    b.SetTransform(At({0, 0.33f, 0.12f}) * RotateX(-12.0f));
    b.RoundedBox({0, 0, 0}, {0.24f, 0.12f, 0.03f}, 0.01f, 1);
    b.SetColor(SCREEN, 0.0f);
    // Both screens stand 0.0015 out from the housing, whose faces are at z = -0.015 and 0.015.
    b.Box({0, 0, -0.0155f}, {0.20f, 0.085f, 0.002f});
    b.Box({0, 0.005f, 0.0155f}, {0.16f, 0.06f, 0.002f});
    b.ResetTransform();
}

void SewingMachine(MeshBuilder& b, const Detail& lod) {
    const float w = 1.2f, h = 0.75f, d = 0.7f;
    b.SetColor(TABLE_WOOD, 0.0f);
    b.RoundedBox({0, h - 0.025f, 0}, {w, 0.05f, d}, 0.015f, 1);
    b.SetColor(DARK_STEEL, 0.0f);
    for (float sx : {-1.0f, 1.0f}) {
        // The side panels are 0.70 high, meeting the underside of the 0.05 thick tabletop.
        b.Box({sx * (w * 0.5f - 0.08f), (h - 0.05f) * 0.5f, 0}, {0.05f, h - 0.05f, d - 0.12f});
        b.Box({sx * (w * 0.5f - 0.08f), 0.02f, 0}, {0.09f, 0.04f, d - 0.05f});
    }
    b.Box({0, 0.2f, d * 0.5f - 0.1f}, {w - 0.16f, 0.03f, 0.03f});
    // The machine: bed, pillar, arm, head, hand wheel, spool.
    const float top = h;
    b.SetShade(1.0f);
    // Heights from here on are relative to the tabletop; the bed, pillar, arm and head overlap so
    // that they read as one body.
    b.RoundedBox({0, top + 0.03f, 0.02f}, {0.56f, 0.06f, 0.26f}, 0.02f);
    b.RoundedBox({0.2f, top + 0.2f, 0.04f}, {0.12f, 0.3f, 0.18f}, 0.035f);
    b.RoundedBox({0.02f, top + 0.36f, 0.04f}, {0.5f, 0.11f, 0.17f}, 0.045f);
    b.RoundedBox({-0.18f, top + 0.27f, 0.04f}, {0.11f, 0.16f, 0.15f}, 0.03f, 1);
    b.SetShade(0.8f);
    // Lies against the arm's front face at z = -0.045.
    b.Box({0.02f, top + 0.36f, -0.047f}, {0.3f, 0.05f, 0.004f});
    b.SetColor(STEEL, 0.0f);
    // Runs from the bed's top at 0.06 to 0.2, just inside the head, which begins at 0.19.
    b.CylinderBetween({-0.2f, top + 0.06f, 0.0f}, {-0.2f, top + 0.2f, 0.0f}, 0.006f, lod.Small(6));
    b.SetColor(DARK_STEEL, 0.0f);
    b.CylinderBetween({0.26f, top + 0.33f, 0.04f}, {0.3f, top + 0.33f, 0.04f}, 0.07f, lod.propRound);
    b.SetColor(STEEL, 0.0f);
    // The spool's pin starts on the arm's top at 0.415; the spool hides all but its lowest 0.015.
    b.CylinderBetween({0.05f, top + 0.415f, 0.06f}, {0.05f, top + 0.46f, 0.06f}, 0.006f, lod.Small(6));
    b.SetColor(THREAD, 0.0f);
    b.Cylinder({0.05f, top + 0.45f, 0.06f}, 0.025f, 0.04f, lod.Small(10));
    // A piece of cloth under the needle.
    b.SetColor(Color::FromHex(0xF5D98B), 0.0f);
    b.Box({-0.2f, top + 0.003f, -0.16f}, {0.34f, 0.006f, 0.24f});
}
}  // namespace

// Decides both whether MeshCache uploads a second mesh and whether BuildMesh honours Low. A prop
// function may take a Detail, as the cash register's does, yet gets FULL while its kind is not
// listed here.
bool HasLowDetail(MeshKind kind) {
    switch (kind) {
        case MeshKind::Cylinder:
        case MeshKind::Capsule:
        case MeshKind::Sphere:
        case MeshKind::Cone:
        case MeshKind::Torus:
        case MeshKind::FabricRoll:
        case MeshKind::FoldedShirt:
        case MeshKind::Hanger:
        case MeshKind::Coin:
        case MeshKind::ClothesRack:
            return true;
        default:
            return false;
    }
}

MeshData BuildMesh(MeshKind kind, MeshDetail detail) {
    // Asking for Low on a kind without one gives the full mesh.
    const Detail& lod = detail == MeshDetail::Low && HasLowDetail(kind) ? LOW : FULL;
    // The UV test below compares enum values, so primitives must be declared before FabricRoll in
    // MeshKind and props from it onwards.
    MeshBuilder b;
    // Primitives may be painted, so they spread their UVs over the whole texture;
    // the props are never painted and keep theirs at 0.
    if (static_cast<int>(kind) < static_cast<int>(MeshKind::FabricRoll)) b.SetUvRect(Vec4(0, 0, 1, 1));
    switch (kind) {
        case MeshKind::Box:
            b.Box({0, 0, 0}, {1, 1, 1});
            break;
        case MeshKind::RoundedBox:
            b.RoundedBox({0, 0, 0}, {1, 1, 1}, 0.1f);
            break;
        case MeshKind::Cylinder:
            b.Cylinder({0, 0, 0}, 0.5f, 1.0f, lod.round);
            break;
        case MeshKind::Capsule:
            // Two units tall in all, 1.0 of side plus a 0.5 cap at each end. Each cap gets 4
            // rings, or 2 in the low detail.
            b.Capsule({0, 0, 0}, 0.5f, 1.0f, lod.round, lod.rings / 2);
            break;
        case MeshKind::Sphere:
            b.Sphere({0, 0, 0}, 0.5f, lod.round, lod.rings);
            break;
        case MeshKind::Plane:
            b.Plane({0, 0, 0}, {1, 1});
            break;
        case MeshKind::Cone:
            b.Cone({0, 0, 0}, 0.5f, 1.0f, lod.round);
            break;
        case MeshKind::Torus:
            // Ring and tube radius add up to 0.5, so it is one unit across like the sphere.
            b.Torus({0, 0, 0}, 0.35f, 0.15f, lod.round, lod.tube);
            break;
        case MeshKind::FabricRoll:
            FabricRoll(b, lod);
            break;
        case MeshKind::FoldedShirt:
            FoldedShirt(b, lod);
            break;
        case MeshKind::Hanger:
            Hanger(b, lod);
            break;
        case MeshKind::MoneyBale:
            MoneyBale(b);
            break;
        case MeshKind::Coin:
            Coin(b, lod);
            break;
        case MeshKind::Shelf:
            Shelf(b);
            break;
        case MeshKind::ClothesRack:
            ClothesRack(b, lod);
            break;
        case MeshKind::Table:
            Table(b);
            break;
        case MeshKind::Counter:
            Counter(b);
            break;
        case MeshKind::CashRegister:
            CashRegister(b, lod);
            break;
        case MeshKind::SewingMachine:
            SewingMachine(b, lod);
            break;
    }
    // A kind without a case arrives here with no parts added; MeshCache::Load logs and skips
    // meshes that have no triangles.
    return b.Finish();
}

}  // namespace tt::render
