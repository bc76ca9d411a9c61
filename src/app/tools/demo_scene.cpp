/*
 * Assembles a store from primitive meshes and adds a few components that keep it moving. Prop
 * creates each mesh with its transform and look; the furniture builders pass the furniture's
 * transform as parent for what lies on it, so those offsets are local and turn with the piece.
 * BuildDemoScene sets up camera, light and render settings first, then the room, furniture,
 * figures and effects. Stock has to run last, because it tops up the number of renderers the other
 * builders left. From then on DemoWalker, the animators and the particle systems supply the
 * motion.
 */
#include "app/tools/demo_scene.h"

#include <array>
#include <cmath>

#include "core/particle_stop_caller.h"
#include "engine/animator.h"
#include "engine/blueprint.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/directional_light.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/procedural_pose.h"
#include "engine/render_settings.h"
#include "engine/resources.h"
#include "engine/rigidbody.h"
#include "engine/sphere_collider.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "presentation/collision_painter.h"
#include "presentation/paintable.h"
#include "presentation/particles_controller.h"

namespace tt::app {

namespace {
namespace palette {
constexpr Color FLOOR_A = Color::FromHex(0xEEDCC0);
constexpr Color FLOOR_B = Color::FromHex(0xE6D0AE);
constexpr Color WALL = Color::FromHex(0xE7A57C);
constexpr Color WALL_TRIM = Color::FromHex(0xF4E3CF);
constexpr Color WOOD = Color::FromHex(0xC68A57);
constexpr Color LIGHT_WOOD = Color::FromHex(0xDDB07F);
constexpr Color RACK = Color::FromHex(0x8E96A3);
constexpr Color COUNTER = Color::FromHex(0x5E8C7E);
constexpr Color TILL = Color::FromHex(0xF05D5E);
constexpr Color MONEY = Color::FromHex(0x6DBB6A);
constexpr Color GOLD = Color::FromHex(0xF2C14E);
constexpr Color MACHINE = Color::FromHex(0xF0EEE9);
constexpr Color POT = Color::FromHex(0xD9775B);
constexpr Color LEAVES = Color::FromHex(0x79B36A);
constexpr Color SKIN = Color::FromHex(0xF3C7A4);
constexpr Color HAIR = Color::FromHex(0x5B3A29);
constexpr Color RUG = Color::FromHex(0xD96C5F);
// Shelves, racks and stock wrap their index to the array's size, but the workshop, the display
// table and the dye corner use fixed indices up to 5, so the array must keep at least six entries.
constexpr std::array<Color, 6> CLOTH = {Color::FromHex(0xF26B5B), Color::FromHex(0x3AAFA9),
                                        Color::FromHex(0xF2C14E), Color::FromHex(0x9B8BD9),
                                        Color::FromHex(0x5C9DDB), Color::FromHex(0xF59FBF)};
}  // namespace palette

GameObject* Prop(const char* name, MeshKind mesh, Color color, const Vec3& position,
                 const Vec3& scale = Vec3(1), float yawDeg = 0.0f, Transform* parent = nullptr,
                 MaterialKind material = MaterialKind::Matte) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetLocalEulerAngles({0, yawDeg, 0});
    auto* r = go->AddComponent<MeshRenderer>();
    r->Mesh = mesh;
    r->BaseColor = color;
    r->Material = material;
    return go;
}

// Walks a circle around a centre, facing where it goes, with a little bob.
class DemoWalker : public Component {
public:
    Vec3 Center{0, 0, 0};
    float RadiusMetres = 2.0f;
    float DegreesPerSecond = 30.0f;
    float PhaseDeg = 0.0f;

    void Update() override {
        // The angle comes from the total time and not from added steps, so the frame rate cannot
        // make the walk drift. With the default values, 3 seconds give 90 degrees, the point 2
        // units along +z from Center.
        const float a = (PhaseDeg + DegreesPerSecond * Time::TimeSinceStart()) * math::DEG2RAD;
        const Vec3 p = Center + Vec3(std::cos(a), 0.0f, std::sin(a)) * RadiusMetres;
        // The direction of travel, which is the derivative of the position without its constant
        // factors. Keeping DegreesPerSecond in it makes a negative speed face the other way; a
        // speed of zero would leave LookRotation no direction.
        const Vec3 heading(-std::sin(a) * DegreesPerSecond, 0.0f, std::cos(a) * DegreesPerSecond);
        transform()->SetPosition(p);
        transform()->SetRotation(math::LookRotation(heading));
    }
};

// The root has no mesh and its origin is at floor level, so whoever moves or turns the root
// carries the whole figure along. DemoWalker relies on this.
GameObject* Character(const char* name, Color outfit, const Vec3& position, float yawDeg) {
    GameObject* root = GameObject::Create(name);
    root->transform()->SetLocalPosition(position);
    root->transform()->SetLocalEulerAngles({0, yawDeg, 0});
    Transform* t = root->transform();
    Prop("Body", MeshKind::Capsule, outfit, {0, 0.62f, 0}, {0.56f, 0.34f, 0.46f}, 0, t, MaterialKind::Fabric);
    Prop("Head", MeshKind::Sphere, palette::SKIN, {0, 1.22f, 0}, Vec3(0.36f), 0, t);
    Prop("Hair", MeshKind::Sphere, palette::HAIR, {0, 1.29f, -0.03f}, {0.38f, 0.26f, 0.38f}, 0, t);
    for (float side : {-1.0f, 1.0f}) {
        Prop(side < 0 ? "ArmLeft" : "ArmRight", MeshKind::Capsule, outfit, {side * 0.33f, 0.72f, 0},
             {0.13f, 0.2f, 0.13f}, 0, t, MaterialKind::Fabric);
        Prop(side < 0 ? "LegLeft" : "LegRight", MeshKind::Capsule, Color::FromHex(0x4B4E6D),
             {side * 0.12f, 0.2f, 0}, {0.16f, 0.2f, 0.16f}, 0, t);
    }
    Prop("Nose", MeshKind::Sphere, palette::SKIN, {0, 1.2f, 0.18f}, Vec3(0.06f), 0, t);
    root->AddComponent<Animator>();
    root->AddComponent<ProceduralPose>();
    return root;
}

void Floor() {
    Prop("Underfloor", MeshKind::Plane, palette::FLOOR_B, {0, -0.01f, 2.0f}, {40, 1, 40})
        ->GetComponent<MeshRenderer>()
        ->CastShadows = false;
    // The half-unit offset puts each tile in the middle of its cell, so the floor covers x -4..4
    // and z -7..9 with 8 * 16 = 128 tiles.
    for (int x = -4; x < 4; ++x)
        for (int z = -7; z < 9; ++z) {
            const Color c = ((x + z) & 1) ? palette::FLOOR_A : palette::FLOOR_B;
            GameObject* tile =
                Prop("Tile", MeshKind::Box, c, {x + 0.5f, -0.01f, z + 0.5f}, {0.99f, 0.02f, 0.99f});
            tile->GetComponent<MeshRenderer>()->CastShadows = false;
        }
    auto* rug = Prop("Rug", MeshKind::RoundedBox, palette::RUG, {0, 0.0f, 4.2f}, {3.0f, 0.02f, 2.2f}, 0,
                     nullptr, MaterialKind::Fabric);
    rug->GetComponent<MeshRenderer>()->CastShadows = false;
}

// The walls are 0.3 thick and centred 0.15 outside the tiled area, so their inner faces meet its
// edge: 4.15 - 0.15 = 4 at the sides, 9.15 - 0.15 = 9 at the back. The front stays open, as the
// camera looks in from there.
void Walls() {
    Prop("BackWall", MeshKind::Box, palette::WALL, {0, 0.6f, 9.15f}, {8.6f, 1.2f, 0.3f});
    Prop("BackTrim", MeshKind::Box, palette::WALL_TRIM, {0, 1.23f, 9.15f}, {8.7f, 0.06f, 0.36f});
    for (float side : {-1.0f, 1.0f}) {
        Prop("SideWall", MeshKind::Box, palette::WALL, {side * 4.15f, 0.4f, 1.0f}, {0.3f, 0.8f, 16.6f});
        Prop("SideTrim", MeshKind::Box, palette::WALL_TRIM, {side * 4.15f, 0.83f, 1.0f},
             {0.36f, 0.06f, 16.7f});
    }
}

void ShelfWithShirts(const Vec3& position, float yawDeg, int colorOffset) {
    GameObject* shelf = Prop("Shelf", MeshKind::Shelf, palette::WOOD, position, Vec3(1), yawDeg);
    for (int step = 0; step < 3; ++step)
        for (int s = 0; s < 4; ++s) {
            // Each step moves the palette on by two and each stack by one: offset 3, step 1, stack
            // 2 gives 3 + 2 + 2 = 7, which wraps to index 1.
            const Color c =
                palette::CLOTH[static_cast<std::size_t>(colorOffset + step * 2 + s) % palette::CLOTH.size()];
            // Between one and three shirts: step 2, stack 3 gives 1 + 5 % 3 = 3.
            const int height = 1 + (s + step) % 3;
            for (int k = 0; k < height; ++k)
                Prop("Shirt", MeshKind::FoldedShirt, c,
                     {-0.63f + 0.42f * s, 0.32f * (step + 1) + 0.08f * k, -0.31f + 0.32f * step}, Vec3(1),
                     180.0f, shelf->transform(), MaterialKind::Fabric);
        }
}

void RackWithHangers(const Vec3& position, float yawDeg) {
    GameObject* rack = Prop("Rack", MeshKind::ClothesRack, palette::RACK, position, Vec3(1), yawDeg, nullptr,
                            MaterialKind::Metal);
    // Seven hangers 0.22 apart run from -0.66 to 0.66, centred on the rack. Their colours start at
    // index 1 and wrap, so the sixth hanger gets index 0.
    for (int i = 0; i < 7; ++i) {
        const Color c = palette::CLOTH[static_cast<std::size_t>(i + 1) % palette::CLOTH.size()];
        Prop("Hanger", MeshKind::Hanger, c, {-0.66f + 0.22f * i, 1.475f, 0}, Vec3(1), 90.0f,
             rack->transform(), MaterialKind::Fabric);
    }
}

// The register is a child of the counter, but bales and coins are placed in the world by adding
// position, so they would stay behind if the counter were moved later. In the pile, layer / 2 is
// an integer division: layers 0 and 1 are three bales deep and layer 2 is two deep, 6 + 6 + 4 = 16
// bales.
void Till(const Vec3& position) {
    GameObject* counter = Prop("Counter", MeshKind::Counter, palette::COUNTER, position);
    Prop("CashRegister", MeshKind::CashRegister, palette::TILL, {0.35f, 1.0f, 0.05f}, Vec3(1), 180.0f,
         counter->transform(), MaterialKind::Glossy);
    // The pile of takings beside the counter.
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3 - layer / 2; ++j)
                Prop("MoneyBale", MeshKind::MoneyBale, palette::MONEY,
                     position + Vec3(1.35f + 0.34f * i, 0.125f * layer, -0.4f + 0.19f * j), Vec3(1), 0);
    const Vec3 coins[] = {{1.2f, 0, -1.0f}, {1.45f, 0, -1.15f}, {1.75f, 0, -0.95f}, {1.05f, 0, -1.3f}};
    for (const Vec3& c : coins)
        Prop("Coin", MeshKind::Coin, palette::GOLD, position + c, Vec3(1.3f), c.x * 40.0f, nullptr,
             MaterialKind::Metal);
}

void Workshop() {
    Prop("SewingMachine", MeshKind::SewingMachine, palette::MACHINE, {-1.5f, 0, 7.6f}, Vec3(1), 0.0f, nullptr,
         MaterialKind::Glossy);
    GameObject* table = Prop("Table", MeshKind::Table, palette::LIGHT_WOOD, {1.5f, 0, 7.6f});
    // The rolls take cloths 1, 3 and 5 without wrapping, so a fourth roll would ask for index 7,
    // past the end of the array.
    for (int i = 0; i < 3; ++i)
        Prop("FabricRoll", MeshKind::FabricRoll, palette::CLOTH[static_cast<std::size_t>(i * 2 + 1)],
             {0, 0.75f, -0.28f + 0.27f * i}, Vec3(1), 0, table->transform(), MaterialKind::Fabric);
    Prop("FabricRoll", MeshKind::FabricRoll, palette::CLOTH[4], {0, 0.99f, -0.14f}, Vec3(1), 0,
         table->transform(), MaterialKind::Fabric);
}

void DisplayTable(const Vec3& position) {
    // The shirts inherit the table's 0.8 scale. Their own 1.25 in x cancels it (0.8 * 1.25 = 1),
    // while the 0.5 spacing between stacks becomes 0.4 in the world.
    GameObject* table = Prop("DisplayTable", MeshKind::Table, palette::LIGHT_WOOD, position, {0.8f, 1, 0.8f});
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2 + i % 2; ++k)
            Prop("Shirt", MeshKind::FoldedShirt, palette::CLOTH[static_cast<std::size_t>(i + 3)],
                 {-0.5f + 0.5f * i, 0.75f + 0.08f * k, 0.0f}, {1.25f, 1, 1}, 180.0f, table->transform(),
                 MaterialKind::Fabric);
}

void Plant(const Vec3& p) {
    Prop("Pot", MeshKind::Cylinder, palette::POT, p + Vec3(0, 0.22f, 0), {0.5f, 0.44f, 0.5f});
    Prop("Leaves", MeshKind::Sphere, palette::LEAVES, p + Vec3(0, 0.75f, 0), {0.8f, 0.75f, 0.8f});
    Prop("Leaves", MeshKind::Sphere, palette::LEAVES, p + Vec3(0.18f, 1.05f, 0.05f), {0.5f, 0.5f, 0.5f});
}

// The count starts from the renderers already enabled, so a minimum of 0, or one the scene already
// reaches, adds nothing. Each Prop brings exactly one renderer, which is why n can simply be
// counted up without asking again.
void Stock(int minimumRenderers) {
    // Rows of shirt stacks and coins over the whole store and beyond it, so
    // some fall outside the view and exercise culling.
    int n = static_cast<int>(MeshRenderer::Enabled().size());
    for (int i = 0; n < minimumRenderers; ++i, ++n) {
        // Forty columns cover x -7.8 to 7.8, and rows go on along z for as long as needed: i = 85
        // is column 5, row 2, at x -5.8, z -6.8.
        const int col = i % 40, row = i / 40;
        const Vec3 p(-7.8f + col * 0.4f, 0.0f, -8.0f + row * 0.6f);
        const Color c = palette::CLOTH[static_cast<std::size_t>(i) % palette::CLOTH.size()];
        if (i % 3 == 0)
            Prop("Coin", MeshKind::Coin, palette::GOLD, p, Vec3(1), static_cast<float>(i), nullptr,
                 MaterialKind::Metal);
        else
            Prop("Shirt", MeshKind::FoldedShirt, c, p, Vec3(1), 0, nullptr, MaterialKind::Fabric);
    }
}
// A dye corner: a length of pale cloth on the floor, a dye ball rolling
// circles on it (painting where it touches) and a spray nozzle dotting it
// from above, so a still shot shows painted spots.
void DyeCloth() {
    constexpr Vec3 CENTRE{0.0f, 0.0f, 1.3f};
    GameObject* cloth = Prop("DyeCloth", MeshKind::Plane, Color::FromHex(0xF7F1E6),
                             CENTRE + Vec3(0, 0.012f, 0), {2.2f, 1, 1.6f}, 0, nullptr, MaterialKind::Fabric);
    cloth->GetComponent<MeshRenderer>()->CastShadows = false;
    cloth->AddComponent<BoxCollider>()->Size = Vec3(1, 0.02f, 1);
    cloth->AddComponent<Paintable>();

    GameObject* ball = Prop("DyeBall", MeshKind::Sphere, palette::CLOTH[4], Vec3(0), Vec3(0.24f), 0, nullptr,
                            MaterialKind::Glossy);
    auto* touch = ball->AddComponent<SphereCollider>();
    // The trigger and the kinematic body leave the movement to DemoWalker, which sets the position
    // outright each frame; a simulated body would also be pulled by gravity.
    touch->IsTrigger = true;
    ball->AddComponent<Rigidbody>()->IsKinematic = true;
    auto* roller = ball->AddComponent<CollisionPainter>();
    roller->paintColor = palette::CLOTH[4];
    roller->radius = 0.12f;
    roller->hardness = 0.6f;
    auto* walker = ball->AddComponent<DemoWalker>();
    // The centre rides 0.11 up, a little less than half the ball's 0.24 scale, so the ball keeps
    // touching the cloth. At 140 degrees a second one lap takes about 2.6 seconds.
    walker->Center = CENTRE + Vec3(0, 0.11f, 0);
    walker->RadiusMetres = 0.55f;
    walker->DegreesPerSecond = 140.0f;

    GameObject* nozzle = GameObject::Create("DyeSpray");
    // Inactive while its components are added and set. The SetActive(true) below must stay last,
    // so that they start with these values and not with their defaults.
    nozzle->SetActive(false);
    nozzle->transform()->SetPosition(CENTRE + Vec3(0.6f, 1.6f, -0.1f));
    nozzle->transform()->SetRotation(math::Euler(180.0f, 0.0f, 0.0f));
    auto* spray = nozzle->AddComponent<ParticleSystem>();
    spray->Loop = true;
    // The steady rate alone keeps up to 60 * 1.5 = 90 drops alive, so raising the rate or the
    // lifetime calls for a higher cap as well.
    spray->MaxParticles = 96;
    spray->RatePerSecond = 60.0f;
    spray->Burst = 12;
    spray->Speed = Vec2(3.0f, 4.5f);
    spray->ConeDegrees = 14.0f;
    spray->LifetimeSeconds = Vec2(1.5f, 1.5f);
    spray->Size = Vec2(0.05f, 0.08f);
    spray->Shape = ParticleShape::Dot;
    spray->Colors = {palette::CLOTH[0]};
    auto* dots = nozzle->AddComponent<ParticlesController>();
    dots->paintColor = palette::CLOTH[0];
    dots->minRadius = 0.05f;
    dots->maxRadius = 0.14f;
    nozzle->SetActive(true);
}

// The pooled effects' looks, looping in place so a still shot catches them mid-flight.
void Effects() {
    const struct {
        const char* path;
        Vec3 at;
        float cycleSeconds;
    } effects[] = {{"Pool/Effects/NewTileParticle", {1.2f, 0.1f, -4.6f}, 1.2f},
                   {"Pool/Effects/SparkleAreaParticle", {0, 0.9f, 4.2f}, 2.0f},
                   {"Pool/Effects/DollarScatterParticle", {-1.2f, 1.1f, -3.2f}, 0.8f}};
    for (const auto& e : effects) {
        GameObject* fx = Instantiate(Resources::Load<Blueprint>(e.path));
        if (!fx) continue;
        // Only the emitter: the demo is not pooled.
        if (auto* stopper = fx->GetComponent<ParticleStopCaller>()) Object::Destroy(stopper);
        fx->transform()->SetPosition(e.at);
        if (auto* ps = fx->GetComponent<ParticleSystem>()) {
            // Set before Play, so the run it starts already loops at this effect's own cycle.
            ps->Loop = true;
            ps->DurationSeconds = e.cycleSeconds;
            ps->Play();
        }
    }
}
}  // namespace

void BuildDemoScene(World& /*world*/, int minimumRenderers) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 14, -9});
    // Has to follow SetPosition, since the direction depends on where the camera stands.
    camera->transform()->LookAt({0, 0, 0});
    camera->AddComponent<Camera>();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(math::Euler(55.0f, 30.0f, 0.0f));
    sun->AddComponent<DirectionalLight>();
    GameObject::Create("Render Settings")->AddComponent<RenderSettings>();

    Floor();
    Walls();
    ShelfWithShirts({2.75f, 0, 1.2f}, 90.0f, 0);
    ShelfWithShirts({2.85f, 0, 3.8f}, 90.0f, 3);
    RackWithHangers({-2.7f, 0, 0.8f}, 90.0f);
    RackWithHangers({-2.8f, 0, 3.6f}, 90.0f);
    RackWithHangers({-2.5f, 0, -1.2f}, 90.0f);
    ShelfWithShirts({2.55f, 0, -1.4f}, 90.0f, 5);
    DisplayTable({0, 0, 4.2f});
    Till({-1.2f, 0, -3.2f});
    Workshop();
    Plant({2.3f, 0, -4.6f});
    Plant({-3.3f, 0, 7.9f});
    Plant({3.3f, 0, 7.9f});

    // The saleswoman holds her arms out as if carrying; the customers walk.
    Animator* seller =
        Character("Saleswoman", Color::FromHex(0xE4572E), {0.4f, 0, -1.8f}, 200.0f)->GetComponent<Animator>();
    seller->SetLayerWeight(seller->GetLayerIndex("Arms"), 1.0f);
    const Color customers[] = {Color::FromHex(0x4F86C6), Color::FromHex(0x8A6FC4), Color::FromHex(0x3FA38B)};
    for (int i = 0; i < 3; ++i) {
        GameObject* c = Character("Customer", customers[i], {0, 0, 0}, 0);
        auto* walker = c->AddComponent<DemoWalker>();
        // The customers circle the display table, which stands at this same point. Equal speeds
        // and phases 120 degrees apart keep them from catching up with one another; the second
        // starts at x -0.9, z 5.76. The position given to Character is replaced at the walker's
        // first Update.
        walker->Center = {0.0f, 0, 4.2f};
        walker->RadiusMetres = 1.8f;
        walker->PhaseDeg = 120.0f * i;
        c->GetComponent<Animator>()->SetBool("Walk", true);
    }
    Effects();
    DyeCloth();
    Stock(minimumRenderers);
}

}  // namespace tt::app
