// BasicSkinController: a character with one look. The shown skin is the
// object of the first active animation controller below the character (or,
// without one, its first active child); nothing is shown or hidden.
// Component on the character; SetSkin runs when the controller is enabled.
#pragma once
#include <string>

#include "characters/iskin_controller.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class BasicSkinController : public Component, public ISkinController {
public:
    TT_COMPONENT(BasicSkinController)

    GameObject* ActiveSkin() override { return activeSkin.Get(); }
    void SetSkin(ICharacterController* characterController) override;
    void Reflect(Reflector& r) override;

private:
    std::string modelFolderPath = "CharacterModels/";
    std::string modelPath;
    Ref<GameObject> activeSkin;
};

}  // namespace tt
