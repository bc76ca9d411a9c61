// StaffButtonfUI: the references of one staff button of the HR panels (a
// worker kind's picture, name and boost counter, and the cover that swallows
// presses while it is busy). Authored on the panel; no behaviour of its own.
#pragma once
#include "core/character_types.h"
#include "engine/game_object.h"
#include "engine/reflector.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tt {

struct StaffButtonfUI {
    Ref<GameObject> staffRaycastBlock;
    Ref<Button> staffButton;
    Ref<Text> staffName;
    Ref<Image> staffImage;
    tt::CharacterType CharacterType = tt::CharacterType::ShoppingStaff;
    Ref<Text> boostCount;
    void Reflect(Reflector& r) {
        r.Field("StaffRaycastBlock", staffRaycastBlock);
        r.Field("StaffButton", staffButton);
        r.Field("StaffName", staffName);
        r.Field("StaffImage", staffImage);
        r.Field("CharacterType", CharacterType);
        r.Field("BoostCount", boostCount);
    }
};

}  // namespace tt
