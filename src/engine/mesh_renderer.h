// MeshRenderer: makes its object visible as one of the renderer's procedural
// meshes, tinted with a colour and lit as a material kind. Size comes from the
// transform's scale. Lives on its GameObject like any component; while it is
// active and enabled it sits in a registry the renderer walks once per frame
// (after LateUpdate), so game code may change its fields from any phase.
// Primitives fill the unit cube on the origin; props are modelled at their
// real size in metres, standing on y = 0 (the list is in MeshKind below).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/reflector.h"
#include "engine/render_texture.h"

namespace tt {

enum class MeshKind : std::uint8_t {
    // Primitives, centred, filling [-0.5, 0.5] on every axis.
    Box = 0,
    RoundedBox = 1,  // bevelled edges, radius 0.1
    Cylinder = 2,    // axis Y
    Capsule = 3,     // axis Y; the exception: y spans [-1, 1] (diameter 1, height 2)
    Sphere = 4,
    Plane = 5,  // unit square at y = 0, facing up
    Cone = 6,   // tip up
    Torus = 7,  // ring lying in XZ, tube radius 0.15
    // Props at real size (metres, width x height x depth), resting on y = 0,
    // front towards -Z.
    FabricRoll = 20,     // 0.9 long along X, 0.25 across, with a card core
    FoldedShirt = 21,    // 0.36 x 0.08 x 0.30, collar towards +Z
    Hanger = 22,         // a shirt on a hanger, 0.6 x 0.66; hangs from its origin, the top of the hook
    MoneyBale = 23,      // 0.32 x 0.125 x 0.175 bundle of notes with a paper band
    Coin = 24,           // 0.18 across, 0.035 thick, raised face
    Shelf = 25,          // 1.8 x 1.2 x 0.98 tiered display rising towards +Z: step tops at
                         // y 0.32, 0.64, 0.96, step centres at z -0.31, 0.01, 0.33
    ClothesRack = 26,    // 1.8 x 1.5 x 0.5 rail on two feet; hang garments at y = 1.45
    Table = 27,          // 1.6 x 0.75 x 0.9
    Counter = 28,        // 1.8 x 1.0 x 0.7 shop counter
    CashRegister = 29,   // 0.46 x 0.4 x 0.4 till with a screen and a drawer
    SewingMachine = 30,  // 1.2 x 1.22 x 0.7 work table with the machine on it
};

enum class MaterialKind : std::uint8_t { Matte = 0, Glossy = 1, Fabric = 2, Metal = 3, Emissive = 4 };

TT_ENUM_NAMES(MeshKind, {0, "Box"}, {1, "RoundedBox"}, {2, "Cylinder"}, {3, "Capsule"}, {4, "Sphere"},
              {5, "Plane"}, {6, "Cone"}, {7, "Torus"}, {20, "FabricRoll"}, {21, "FoldedShirt"},
              {22, "Hanger"}, {23, "MoneyBale"}, {24, "Coin"}, {25, "Shelf"}, {26, "ClothesRack"},
              {27, "Table"}, {28, "Counter"}, {29, "CashRegister"}, {30, "SewingMachine"});
TT_ENUM_NAMES(MaterialKind, {0, "Matte"}, {1, "Glossy"}, {2, "Fabric"}, {3, "Metal"}, {4, "Emissive"});

class MeshRenderer : public Component {
public:
    TT_COMPONENT(MeshRenderer)

    MeshKind Mesh = MeshKind::Box;
    // Display colour as picked in a palette (the renderer linearises it); alpha is ignored.
    Color BaseColor = Color::White();
    MaterialKind Material = MaterialKind::Matte;
    bool CastShadows = true;
    // Run time only: 0 draws BaseColor, 1 draws the renderer's highlight colour
    // (a station just unlocked glows for a moment).
    float Highlight = 0.0f;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // Every renderer that is active and enabled, in no particular order.
    static const std::vector<MeshRenderer*>& Enabled();

    // Textures the renderer's shader samples by property id ("_MaskTexture"
    // carries painted spots). A none ref removes the property. Only a couple
    // fit: renderers that carry one are drawn on their own, not in a batch.
    static constexpr std::size_t MAX_TEXTURES = 2;
    bool SetTexture(int nameId, TextureRef texture);
    TextureRef GetTexture(int nameId) const;
    bool HasTextures() const;

private:
    struct TextureProperty {
        int nameId = -1;
        TextureRef texture;
    };
    std::array<TextureProperty, MAX_TEXTURES> textures{};
    int registryIndex = -1;
};

}  // namespace tt
