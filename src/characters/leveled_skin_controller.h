// LeveledSkinController: a character whose look follows its level - skin
// k = Level - 1 of its upgradable controller (capped at the last skin) is
// shown, the others are hidden; in showroom mode only the showroom skin is
// shown. Every skin's rigid bodies are kinematic (the character moves them);
// only the shown skin's Animator runs. Component on the character;
// SetSkin runs when the controller is enabled and whenever the look must change.
#pragma once
#include <vector>

#include "characters/iskin_controller.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class Animator;
class Rigidbody;

class LeveledSkinController : public Component, public ISkinController {
public:
    TT_COMPONENT(LeveledSkinController)

    GameObject* ActiveSkin() override { return activeSkin.Get(); }
    void SetSkin(ICharacterController* characterController) override;

    bool IsShowRoom() const { return isShowRoom; }
    // Takes effect at the next SetSkin.
    void SetIsShowRoom(bool value) { isShowRoom = value; }
    int activeSkinIndex() const { return activeIndex; }
    const std::vector<Ref<GameObject>>& Skins() const { return skins; }

    void Reflect(Reflector& r) override;

private:
    struct SkinParts {
        bool looked = false;
        Ref<Animator> animator;
        std::vector<Ref<Rigidbody>> bodies;
    };
    SkinParts& PartsOf(std::size_t index, GameObject* skin);
    void Show(GameObject* skin, SkinParts& parts, bool shown);

    bool isShowRoom = false;
    std::vector<Ref<GameObject>> skins;
    Ref<GameObject> showRoomSkin;
    std::vector<SkinParts> parts;  // one per skin, then the showroom skin's
    Ref<GameObject> activeSkin;
    int activeIndex = -1;
};

}  // namespace tt
