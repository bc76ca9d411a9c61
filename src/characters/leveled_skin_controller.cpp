/*
 * Shows the one skin that matches a character's level, or the showroom skin. SetSkin works out an
 * index, runs through the regular skins in order and handles the showroom skin last. For each,
 * PartsOf finds the Animator and rigid bodies and Show applies the state.
 */
#include "characters/leveled_skin_controller.h"

#include <algorithm>

#include "characters/upgradable_character_controller.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/reflector.h"
#include "engine/rigidbody.h"

namespace tt {

TT_REGISTER_COMPONENT(LeveledSkinController)

void LeveledSkinController::Reflect(Reflector& r) {
    r.Field("IsShowRoom", isShowRoom);
    r.Field("Skins", skins);
    r.Field("ShowRoomSkin", showRoomSkin);
}

LeveledSkinController::SkinParts& LeveledSkinController::PartsOf(std::size_t index, GameObject* skin) {
    // Sized in one go with a slot past the regular skins: with 3 skins, slots 0 to 2 are theirs
    // and index 3 is the showroom's.
    if (parts.size() <= index) parts.resize(skins.size() + 1);
    SkinParts& p = parts[index];
    // The search runs once per slot, so bodies added to a skin later are not picked up.
    if (!p.looked && skin) {
        p.looked = true;
        p.animator = skin->GetComponentInChildren<Animator>(true);
        for (Rigidbody* body : skin->GetComponentsInChildren<Rigidbody>(true)) p.bodies.emplace_back(body);
    }
    return p;
}

void LeveledSkinController::Show(GameObject* skin, SkinParts& p, bool shown) {
    skin->SetActive(shown);
    for (const Ref<Rigidbody>& body : p.bodies)
        if (Rigidbody* b = body.Get()) b->IsKinematic = true;
    if (Animator* a = p.animator.Get()) a->SetEnabled(shown);
}

void LeveledSkinController::SetSkin(ICharacterController* characterController) {
    const auto* upgradable = dynamic_cast<UpgradableCharacterController*>(characterController);
    const int count = static_cast<int>(skins.size());
    // Level 5 with 3 skins gives 4, capped to 2. A controller that is not upgradable gives -1,
    // which matches no regular skin.
    int k = upgradable ? upgradable->Level() - 1 : -1;
    if (k >= count) k = count - 1;
    activeIndex = k;
    activeSkin = nullptr;
    for (int i = 0; i < count; ++i) {
        GameObject* skin = skins[static_cast<std::size_t>(i)].Get();
        if (!skin) continue;
        const bool shown = !isShowRoom && i == k;
        Show(skin, PartsOf(static_cast<std::size_t>(i), skin), shown);
        if (shown) activeSkin = skin;
    }
    GameObject* showRoom = showRoomSkin.Get();
    // The showroom skin may double as the last regular one; outside showroom mode that one is left as set.
    const bool isLastRegular = count > 0 && showRoom == skins.back().Get();
    // In showroom mode the loop has hidden every regular skin, so a shared one is switched back on
    // here.
    if (showRoom && (isShowRoom || !isLastRegular))
        Show(showRoom, PartsOf(static_cast<std::size_t>(count), showRoom), isShowRoom);
    if (isShowRoom) activeSkin = showRoom;
}

}  // namespace tt
