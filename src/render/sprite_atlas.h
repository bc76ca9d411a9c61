// SpriteAtlas: the UI's named sprites ("coin", "rounded_rect", "lock"...),
// drawn once at start from signed-distance shapes on the CPU into cells of
// the UI atlas image; no image files. Owned by the UI renderer; Build before
// the first frame, Find from the UI pass. An unknown name finds null (the
// pass then draws plain colour and logs the name once).
#pragma once
#include <array>
#include <string_view>

#include "engine/math.h"
#include "render/atlas_image.h"

namespace tt::render {

struct SpriteInfo {
    std::string_view Name;
    Vec2 UvMin{0, 0};
    Vec2 UvMax{0, 0};
    int SizePx = 0;
    // Nine-slice border in sprite texels (0: stretched whole).
    float BorderPx = 0;
};

class SpriteAtlas {
public:
    static constexpr int SPRITE_SIZE = 128;
    // "panel" (tighter corners) and "bar" (a pill) are nine-sliced like
    // "rounded_rect"; "white" stays last.
    // "portrait_*" are the hired workers' faces, "staff_*" the kinds of worker an
    // upgrade improves, "icon_*" one picture per staff upgrade.
    static constexpr std::array<std::string_view, 44> NAMES = {"coin",
                                                               "ticket",
                                                               "lipstick",
                                                               "circle",
                                                               "ring",
                                                               "rounded_rect",
                                                               "panel",
                                                               "bar",
                                                               "arrow",
                                                               "sound_on",
                                                               "sound_off",
                                                               "hand",
                                                               "shirt",
                                                               "roll",
                                                               "money",
                                                               "lock",
                                                               "star",
                                                               "plus",
                                                               "fabric",
                                                               "trousers",
                                                               "shoe",
                                                               "makeup",
                                                               "needle",
                                                               "roll_red",
                                                               "roll_blue",
                                                               "roll_green",
                                                               "roll_yellow",
                                                               "bag_shirt",
                                                               "bag_trousers",
                                                               "bag_shoe",
                                                               "bag_makeup",
                                                               "portrait_mia",
                                                               "portrait_leo",
                                                               "portrait_ada",
                                                               "portrait_noor",
                                                               "staff_stocker",
                                                               "staff_cashier",
                                                               "icon_staff_speed",
                                                               "icon_staff_capacity",
                                                               "icon_staff_handling",
                                                               "icon_cashier_speed",
                                                               "icon_cashier_capacity",
                                                               "icon_cashier_checkout",
                                                               "white"};

    // Draws every sprite into the image through the packer; false when the atlas is too small.
    bool Build(AtlasImage& image, AtlasPacker& packer);
    const SpriteInfo* Find(std::string_view name) const;
    // Every sprite in NAMES order, and the same placements put back (an atlas read from a file).
    const std::array<SpriteInfo, NAMES.size()>& All() const { return sprites; }
    void Restore(const std::array<SpriteInfo, NAMES.size()>& placed);
    // Always present after Build: the opaque white texel plain quads sample.
    const SpriteInfo& White() const { return sprites[NAMES.size() - 1]; }

private:
    std::array<SpriteInfo, NAMES.size()> sprites{};
    bool built = false;
};

}  // namespace tt::render
